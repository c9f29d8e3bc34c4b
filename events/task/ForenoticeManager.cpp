/*
 * Decides when the forenotice window opens and supplies the text it shows. A level-up sets a
 * pending flag and tries to open the window at once; a copy forenotice goes straight to the
 * window, provided neither the pending nor the battle flag is set. Both paths store the kind
 * first, and the window reads it back when shown, then asks for the matching lines. The lines are
 * put together on each request from the number settings, the translated texts and the hero trial
 * records.
 */
#include "events/task/ForenoticeManager.h"

#include "base/JSONUtil.h"
#include "events/EventServices.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/records/player.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {

namespace {

constexpr std::string_view kBreak = "<BR>";

// Cuts at each break and keeps empty pieces, so n breaks give n + 1 lines: "a", two breaks and "b"
// give "a", "" and "b". The caller has to drop the empty ones.
std::vector<std::string> splitLines(const std::string& info)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = info.find(kBreak, from);
        lines.push_back(info.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + kBreak.size();
    }
    return lines;
}

std::string text(std::string_view section, std::string_view key, std::string arg)
{
    const std::string args[] = {std::move(arg)};
    return ui::DiversityManager::getString(section, key, args);
}

} // namespace

std::int32_t TrialCopyRecords::maxDifficultyRank(std::int32_t heroType) const
{
    const game::MercenaryCopyManager* trials = game::MercenaryCopyManager::current();
    const auto record = trials ? trials->getRecordByType(heroType) : nullptr;
    return record ? static_cast<std::int32_t>(record->maxDifficultyRank) : 0;
}

std::int32_t TrialCopyRecords::monsterWave(std::int32_t heroType, std::int32_t difficulty) const
{
    const game::MercenaryCopyManager* trials = game::MercenaryCopyManager::current();
    if (!trials)
        return 0;
    const auto* row = trials->getMercenaryConfigByType(heroType);
    return base::JSONUtil::getInt(game::MercenaryCopyManager::difficulty(row, difficulty), {"monsterWave"}, 0);
}

ForenoticeManager::ForenoticeManager(const HeroCopyRecords* copies)
    : m_copies(copies)
    , m_slot(&EventServices::forenotice, this)
{
}

ForenoticeManager::~ForenoticeManager() = default;

ForenoticeManager* ForenoticeManager::current() { return base::inRunSlot(&EventServices::forenotice); }

void ForenoticeManager::listen(net::GameClient& client)
{
    m_levelUp = client.on<net::messages::PlayerLevelUpNotify>(this, &ForenoticeManager::onPlayerLevelUp);
}

void ForenoticeManager::onPlayerLevelUp(const net::messages::PlayerLevelUpNotify&)
{
    // The flag goes up before the attempt, since showLvForenoticeUI does nothing without it, and
    // it stays up when a battle holds the window back. Lowering the battle flag does not retry by
    // itself: showLvForenoticeUI has to be called again after it.
    m_showLvUI = true;
    showLvForenoticeUI();
}

void ForenoticeManager::showLvForenoticeUI()
{
    if (!m_showLvUI || m_showBattleUI)
        return;
    // Checking the lines here keeps a level without configured text from opening an empty window.
    // The level comes from the local player info, not from the level-up message, so the info has
    // to hold the new level by now.
    if (!getOpen() || getStringArr(currentLevel()).empty())
        return;
    // Has to be set before opening: the window picks its lines and title by it, and a copy kind
    // left from an earlier showing would bring up the wrong text.
    m_typeForenotice = std::string(LEVEL_FORENOTICE);
    ui::KvUIManager::centerShowUI(ui::WindowName::levelForenoticeUI, true, ui::KvUIManager::UI_LIST_1);
}

bool ForenoticeManager::showCopyForenoticeUI(std::int32_t heroType)
{
    // A refused request is not queued; false tells the caller that nothing opened.
    if (!canShowLvUI())
        return false;
    m_typeForenotice = std::string(COPY_FORENOTICE);
    m_copyCode = heroType;
    return ui::KvUIManager::centerShowUI(ui::WindowName::levelForenoticeUI, true) != nullptr;
}

void ForenoticeManager::recoveryToInit()
{
    // The kind and the copy code may stay, since each opening sets those it needs.
    m_showLvUI = false;
    m_showBattleUI = false;
}

bool ForenoticeManager::getOpen()
{
    return base::JSONUtil::getBoolean(game::NumberSetting::configObj(), {"functionSwitch", "openForenotice"}, false);
}

std::string ForenoticeManager::getString(std::int32_t level)
{
    const base::JsonValue* list =
        base::JSONUtil::getObject(game::NumberSetting::configObj(), {"forenoticeSetting", "forenoticeLevelArray"});
    std::string info;
    if (!list || !list->IsArray())
        return info;
    // There is no break on a match, so a later entry for the same level replaces an earlier one,
    // even with an empty text. An entry without a level reads as -1.
    for (const auto& entry : list->GetArray())
        if (entry.IsObject() && base::JSONUtil::getInt(entry, {"forenoticeLevel"}, -1) == level)
            info = base::JSONUtil::getStr(entry, {"forenoticeInfo"});
    return info;
}

std::vector<std::string> ForenoticeManager::getStringArr(std::int32_t level)
{
    // The configured text decides alone: without it the level and stamina lines are not built
    // either.
    const std::string info = getString(level);
    if (info.empty())
        return {};
    std::vector<std::string> lines{text("actMapUI", "levelForenotice", std::to_string(level)),
                                   text("actMapUI", "spForenotice", std::to_string(getLevelUpSp(level)))};
    // An empty configured line (two breaks in a row) would leave a gap between the lines: it is dropped.
    for (std::string& line : splitLines(info))
        if (!line.empty())
            lines.push_back(std::move(line));
    return lines;
}

std::int32_t ForenoticeManager::getLevelUpSp(std::int32_t level)
{
    const base::JsonValue* list =
        base::JSONUtil::getObject(game::NumberSetting::configObj(), {"spSetting", "roleLevelUpSp"});
    if (!list || !list->IsArray() || level < 1 || static_cast<std::size_t>(level) > list->Size())
        return 0;
    // Level 1 is entry 0, so level 12 reads index 11. The empty path reads the entry itself, as
    // the list holds plain numbers.
    return base::JSONUtil::getInt(&(*list)[static_cast<rapidjson::SizeType>(level - 1)], {}, 0);
}

std::vector<std::string> ForenoticeManager::getCopyStringArr(std::int32_t code) const
{
    return {text("mercenaryCopyUI", "forenotice", getStringByRank(code)),
            text("mercenaryCopyUI", "monsterNum", getStringByMonster(code))};
}

std::string ForenoticeManager::getStringByRank(std::int32_t code) const
{
    const std::int32_t rank = m_copies ? m_copies->maxDifficultyRank(code) : 0;
    return "<font color='#fed325' size='30'>" + ui::DiversityManager::getString("equipLevel", std::to_string(rank)) +
           "</font>";
}

std::string ForenoticeManager::getStringByMonster(std::int32_t code) const
{
    const std::int32_t rank = m_copies ? m_copies->maxDifficultyRank(code) : 0;
    // The rank counts from 1 and the waves from 0, so rank - 1 is the difficulty just reached and
    // rank is the next one. With rank 2, 10 waves at index 1 and 12 at index 2, the text is 10
    // followed by a coloured +2. Rank 0 has nothing before it and counts up from 0.
    const std::int32_t before = m_copies && rank >= 1 ? m_copies->monsterWave(code, rank - 1) : 0;
    const std::int32_t after = m_copies ? m_copies->monsterWave(code, rank) : 0;
    if (before == after)
        return std::to_string(after);
    return std::to_string(before) + "<font color='#fed325' size='35'>+" + std::to_string(after - before) + "</font>";
}

std::int32_t ForenoticeManager::currentLevel()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

} // namespace kv::events
