/*
 * Shows one trial in full (ranks, progress, cost, rewards and the monsters of its wave) and starts
 * an attempt or a sweep of it. refreshShow() stores the trial's code in m_mType, and the later
 * refreshes and button handlers look up config and record by that code. Both buttons lead to
 * checkAndEnterWorld(), which tests the conditions in turn and passes on to
 * sendChallengeRequest(); the server's check notify then comes back to
 * onMercenaryCopyCheckNotify(). A sweep also switches on a mode in the surroundings, which stays
 * on until that answer arrives.
 */
#include "heroes/trials/MercenaryCopyDetailUI.h"

#include <cstdio>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/StringUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "heroes/trials/MercenaryCopyList.h"
#include "heroes/trials/TrialSurroundings.h"
#include "kit/ProgressBar.h"
#include "net/GameClient.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::heroes {

using base::JSONUtil;
using game::MercenaryCopyManager;

namespace {
std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
std::string say(std::string_view section, std::string_view key, std::vector<std::string> values = {})
{
    return ui::DiversityManager::getString(section, key, values);
}
// Null while no manager exists, so callers test the result before using it.
MercenaryCopyManager* trials() { return MercenaryCopyManager::current(); }
// The run's list screen, as its registry holds it (none before it is made).
std::shared_ptr<MercenaryCopyList> registeredList()
{
    return std::dynamic_pointer_cast<MercenaryCopyList>(
        ui::KvUIManager::getRegedUIInstance(ui::WindowName::MercenaryCopyUI));
}
} // namespace

MercenaryCopyDetailUI::MercenaryCopyDetailUI(net::GameClient* client, TrialSurroundings& surroundings)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_surroundings(surroundings)
{
    // The digit in the layout name is the position in the row: posFront2 takes the third monster
    // code of the front row.
    for (std::size_t i = 0; i < MARKERS; ++i) {
        member("posFront" + std::to_string(i), m_posFront[i]);
        member("posCenter" + std::to_string(i), m_posCenter[i]);
        member("posBehind" + std::to_string(i), m_posBehind[i]);
    }
    for (std::size_t k = 0; k < AWARD_SLOTS; ++k)
        member("item" + std::to_string(k), m_items[k]);
    member("bg_sprite", m_bg_sprite);
    member("backButton", m_backButton);
    member("btnEnter", m_btnEnter);
    member("btnClear", m_btnClear);
    member("btnAddTimes", m_btnAddTimes);
    member("txtTitle", m_txtTitle);
    member("txtSpTip", m_txtSpTip);
    member("txtSp", m_txtSp);
    member("txtTimesTip", m_txtTimesTip);
    member("txtTimes", m_txtTimes);
    member("txtCurrentTip", m_txtCurrentTip);
    member("txtCurrentNumTip", m_txtCurrentNumTip);
    member("txtMaxTip", m_txtMaxTip);
    member("txtMaxNumTip", m_txtMaxNumTip);
    member("txtItems", m_txtItems);
    member("txtProgressBar", m_txtProgressBar);
    member("txtCurrent", m_txtCurrent);
    member("txtCurrentNum", m_txtCurrentNum);
    member("txtMax", m_txtMax);
    member("txtMaxNum", m_txtMaxNum);
    member("progressBar", m_progressBar);
}

MercenaryCopyDetailUI::~MercenaryCopyDetailUI() { clearMonsters(); }

ui::KvUIBase::DisplayObjectPtr MercenaryCopyDetailUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::atlasChild(child, UI_RES))
        return made;
    return ui::IconItemUIBase::getOtherComponent(child);
}

void MercenaryCopyDetailUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    if (auto slot = std::dynamic_pointer_cast<ui::UIIconAnchorage>(object)) {
        // Seven rewards share one row: the 100-unit slots stand at the layout's 60.
        slot->setScaleX(REWARD_SCALE);
        slot->setScaleY(REWARD_SCALE);
        // Remembered so that clearContent() can empty the slots without knowing their names.
        m_iconAnchorList.push_back(slot);
    }
    // Whatever goes into this sprite is baked with it, so it takes only still parts. The position
    // markers go in too; placeRow() reads their coordinates for monsters in another sprite, which
    // works as long as both sprites keep the same origin.
    const bool plate = child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image;
    if (plate || child.name.starts_with("bg_") || child.name.starts_with("pos"))
        m_bgSprite->addChild(object);
}

void MercenaryCopyDetailUI::onConstructed()
{
    addChildAt(m_bgSprite, 0);
    m_bgSprite->setTouchable(false);
    m_bgSprite->flatten();
    const auto label = [](const std::shared_ptr<ui::KvTextField>& field, std::string_view section,
                          std::string_view key) {
        if (field)
            field->setText(say(section, key));
    };
    label(m_txtSpTip, "mercenaryCopyUI", "txtSpTip");
    label(m_txtTimesTip, "mercenaryCopyUI", "txtLeftTimes");
    label(m_txtItems, "mercenaryCopyUI", "txtGainItems");
    // The "Current" fields carry the highest rank reached and the "Max" fields the rank being
    // worked on, the reverse of what their names suggest. refreshProgress() fills the values by
    // the same pairing, so change both together.
    label(m_txtCurrentTip, "mercenaryCopyUI", "maxDifficulty");
    label(m_txtMaxTip, "mercenaryCopyUI", "currentDifficulty");
    label(m_txtCurrentNumTip, "EliteUI", "maxNumDifficulty");
    label(m_txtMaxNumTip, "EliteUI", "currentNumDifficulty");
    if (m_btnClear)
        m_btnClear->setLabel(say("EliteUI", "btnClear"));
    if (m_btnEnter)
        m_btnEnter->setLabel(say("EliteUI", "btnEnter"));
    if (m_btnAddTimes)
        m_btnAddTimes->setVisible(false);
    // Added after the background and the layout's parts, so the monsters stand in front of them.
    addChild(m_monstersSprite);
}

void MercenaryCopyDetailUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    // Old subscriptions go first, so showing the window twice without a close between doesn't make
    // one tap act twice.
    m_taps.clear();
    if (m_backButton)
        m_taps.push_back(m_backButton->subscribe(scene::Event::TRIGGERED, [](scene::Event&) {
            // The list was closed when this window opened, so going back has to show it again.
            ui::KvUIManager::closeUI(REG_UI_NAME);
            ui::KvUIManager::showUI(ui::WindowName::MercenaryCopyUI, true, true);
        }));
    if (m_btnClear)
        m_taps.push_back(m_btnClear->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onSweepButton(); }));
    if (m_btnEnter)
        m_taps.push_back(
            m_btnEnter->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { checkAndEnterWorld(false); }));
    m_commands.clear();
    if (m_client) {
        using namespace net::messages;
        // False marks this as a real check notify; the login listener in sendChallengeRequest()
        // calls the same method with true.
        m_commands.push_back(m_client->on<MercCopyCheckNotify>(
            [this](const MercCopyCheckNotify&) { onMercenaryCopyCheckNotify(false); }));
        m_commands.push_back(
            m_client->on<PlayerCounterCheckNotify>([this](const PlayerCounterCheckNotify&) { refreshTimes(); }));
    }
    // These use the code of the trial shown last. A new trial's figures come with refreshShow().
    refreshTimes();
    refreshProgress();
    m_surroundings.attachTopBar(REG_UI_NAME);
    // The list handles its level-ups before it is closed below.
    if (const auto list = registeredList())
        list->checkLevelUp();
    ui::KvUIManager::closeUI(ui::WindowName::MercenaryCopyUI);
}

void MercenaryCopyDetailUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    m_taps.clear();
    m_commands.clear();
}

void MercenaryCopyDetailUI::clearContent()
{
    // refreshShow() runs this before filling the slots: a trial with three rewards after one with
    // seven would otherwise keep four old icons.
    for (const auto& slot : m_iconAnchorList)
        if (slot)
            slot->clearIcon(true);
}

void MercenaryCopyDetailUI::clearMonsters()
{
    for (const auto& monster : m_monsters)
        if (monster)
            monster->removeFromParent(true);
    m_monsters.clear();
}

std::string MercenaryCopyDetailUI::getStringByRank(std::int32_t rank)
{
    // Only the name is escaped. Escaping the whole string would turn the font tag into visible
    // text.
    return "<font color='" + ui::GameItemRank::getColorRankString(rank) + "'>" +
           base::StringUtil::htmlRender(say("equipLevel", std::to_string(rank)));
}

void MercenaryCopyDetailUI::refreshShow(const rapidjson::Value* config, const Record& info)
{
    // Without a config the window keeps showing the trial it had.
    if (!config)
        return;
    // One map picture for the window's life: later trials reuse it.
    if (!m_bg && m_bg_sprite) {
        m_bg = m_surroundings.makeMapPicture();
        if (m_bg)
            m_bg_sprite->addChildAt(m_bg, 0);
        m_bg_sprite->setScaleX(0.68);
        m_bg_sprite->setScaleY(0.57);
    }
    // Set before refreshTimes() and refreshProgress(), which look the trial up by this code.
    m_mType = JSONUtil::getInt(config, {"copyCode"});
    clearContent();
    if (m_txtTitle)
        m_txtTitle->setText(JSONUtil::getStr(config, {"copyName"}));
    // The cost follows the rank being worked on, or rank 0 without a record. checkAndEnterWorld()
    // parses the number back out of this field, so it must hold nothing but the number.
    if (m_txtSp)
        m_txtSp->setText(std::to_string(
            MercenaryCopyManager::spCost(config, info ? static_cast<std::int64_t>(info->doingDifficultyRank) : 0)));
    refreshTimes();
    refreshProgress(info, config);
    const auto awards = MercenaryCopyManager::awardItems(config);
    // Reward k belongs to slot k. A missing slot or icon leaves a gap instead of shifting the
    // others, and rewards beyond the last slot aren't shown.
    for (std::size_t k = 0; k < awards.size() && k < AWARD_SLOTS; ++k) {
        if (!m_items[k])
            continue;
        if (auto icon = game::GameItemManager::getGameItemIcon(awards[k].first)) {
            icon->setItemCount(awards[k].second);
            m_items[k]->addIcon(icon);
        }
    }
    refreshMonster(config, info);
}

void MercenaryCopyDetailUI::refreshTimes()
{
    auto* manager = trials();
    // With no trial chosen yet the code has no config, and the text stays as it is.
    if (!manager || !manager->getMercenaryConfigByType(m_mType) || !m_txtTimes)
        return;
    m_txtTimes->setText(std::to_string(std::max(0, manager->leftChallengeTimes(m_mType))) + "/" +
                        std::to_string(manager->totalChallengeTimes()));
}

void MercenaryCopyDetailUI::refreshProgress(Record info, const rapidjson::Value* config)
{
    auto* manager = trials();
    // Whatever the caller leaves out is looked up by m_mType, so the notify handler can call this
    // with no arguments. If there is still no record, both ranks count as 0.
    if (!info && manager)
        info = manager->getRecordByType(m_mType);
    if (!config && manager)
        config = manager->getMercenaryConfigByType(m_mType);
    const double percentage = MercenaryCopyManager::rankPercentage(config, info.get());
    if (m_txtProgressBar)
        m_txtProgressBar->setText(say("mercenaryCopyUI", "currentFinishper", {oneDecimal(percentage)}));
    if (m_progressBar)
        m_progressBar->setValue(percentage);
    const std::int32_t maxRank = info ? static_cast<std::int32_t>(info->maxDifficultyRank) : 0;
    const std::int32_t doing = info ? static_cast<std::int32_t>(info->doingDifficultyRank) : 0;
    if (m_txtCurrent)
        m_txtCurrent->setText(getStringByRank(maxRank));
    if (m_txtMax)
        m_txtMax->setText(getStringByRank(doing));
    // The wave counts below need the difficulty table; the percentage and rank names above are set
    // without it.
    if (!config)
        return;
    // The wave count of the highest rank comes from the config, while the one for the current rank
    // comes from the record. Without a record the latter shows the config's count for rank 0.
    if (m_txtCurrentNum)
        m_txtCurrentNum->setText(
            std::to_string(JSONUtil::getInt(MercenaryCopyManager::difficulty(config, maxRank), {"monsterWave"})));
    if (m_txtMaxNum)
        m_txtMaxNum->setText(
            info ? std::to_string(info->maxMonsterWave)
                 : std::to_string(JSONUtil::getInt(MercenaryCopyManager::difficulty(config, 0), {"monsterWave"})));
}

void MercenaryCopyDetailUI::placeRow(const std::vector<std::string>& codes,
                                     const std::array<std::shared_ptr<scene::DisplayObject>, MARKERS>& markers)
{
    // Puts each monster at the middle of its marker: x = 100 and width = 40 give 120. Codes beyond
    // the last marker are dropped, and a code with no marker or no monster is skipped without
    // moving the rest.
    for (std::size_t i = 0; i < codes.size() && i < MARKERS; ++i) {
        const auto& marker = markers[i];
        auto monster = m_surroundings.makeMonster(codes[i]);
        if (!marker || !monster)
            continue;
        monster->setScaleX(0.7);
        monster->setScaleY(0.7);
        monster->setX(marker->x() + marker->width() * 0.5);
        monster->setY(marker->y() + marker->height() * 0.5);
        m_monsters.push_back(monster);
        // Later children are drawn in front. Index 0 is behind every monster placed so far,
        // earlier rows included: four in the first row end up, from back to front, as 3, 1, 0, 2.
        m_monstersSprite->addChild(monster);
        // Positions 1 and 3 stand behind their neighbours.
        if (i == 1 || i == 3)
            m_monstersSprite->setChildIndex(monster.get(), 0);
    }
}

void MercenaryCopyDetailUI::refreshMonster(const rapidjson::Value* config, const Record& info)
{
    if (!config)
        return;
    clearMonsters();
    // The record counts waves from 1 and the lookup from 0: wave 5 reads index 4. A record at 0
    // gives -1, which is raised to 0, the same index as for no record.
    const std::int64_t wave = info ? static_cast<std::int64_t>(info->maxMonsterWave) - 1 : 0;
    const MercenaryCopyManager::Wave monsters = MercenaryCopyManager::wave(config, std::max<std::int64_t>(0, wave));
    placeRow(monsters.front, m_posFront);
    placeRow(monsters.middle, m_posCenter);
    placeRow(monsters.back, m_posBehind);
    // Baked again because refreshShow() may have put the map picture into bg_sprite, which is part
    // of this sprite, after the first bake.
    m_bgSprite->flatten();
}

// The checks run in a fixed order (hero summoned, player level, attempts left, cost, the trial's
// own condition) and the first that fails ends the call, so the player gets one reason at a time.
void MercenaryCopyDetailUI::checkAndEnterWorld(bool isClear)
{
    auto* manager = trials();
    if (!manager)
        return;
    const rapidjson::Value* row = manager->getMercenaryConfigByType(m_mType);
    if (!game::MercenaryManager::haveMercenaryInfoByType(m_mType)) {
        ui::MessageManager::showLiteMessage(
            say("mercenaryCopyUI", "mercNotAcitvity", {JSONUtil::getStr(row, {"copyName"})}));
        return;
    }
    // Before the player's data has arrived this check is passed over.
    if (const auto& player = game::LocalPlayerManager::localPlayerInfo();
        player && static_cast<std::int64_t>(player->level) < manager->getOpenLevel()) {
        ui::MessageManager::showLiteMessage(
            say("Condition", "playerLevelGE", {std::to_string(manager->getOpenLevel())}));
        return;
    }
    if (manager->leftChallengeTimes(m_mType) < 1) {
        ui::MessageManager::showLiteMessage(say("mercenaryCopyUI", "noLeftTimes"));
        return;
    }
    // Takes the cost shown in the window; without the field it counts as 0.
    const std::int32_t sp = m_txtSp ? base::JSONUtil::parseIntValue(m_txtSp->text()) : 0;
    if (!game::LocalPlayerManager::checkPlayerSp(sp, true))
        return;
    if (const auto* condition = JSONUtil::getObject(row, {"condition"}); condition && condition->IsObject()) {
        const game::ConditionResult result = game::ConditionManager::checkConditionMap(condition);
        if (!result.result) {
            ui::MessageManager::showLiteMessage(result.failDetail);
            return;
        }
    }
    // A plain attempt needs nothing more. The checks that follow are for sweeps alone.
    if (!isClear) {
        sendChallengeRequest(false);
        return;
    }
    const Record record = manager->getRecordByType(m_mType);
    // A sweep needs some progress in the current rank, and either source is enough: a bar at 0
    // still passes if the record's currFinishedValue is 3.
    if ((m_progressBar ? m_progressBar->value() : 0) == 0 && !(record && record->currFinishedValue != 0)) {
        ui::MessageManager::showLiteMessage(say("mercenaryCopyUI", "clearCondition"));
        return;
    }
    // Both texts come from getStringByRank(), so equal texts mean the current rank is also the
    // highest. With 3 and 3 the sweep is sent at once; with highest 3 and current 2 the player is
    // asked first. A missing field also leads to the question.
    if (m_txtCurrent && m_txtMax && m_txtCurrent->text() == m_txtMax->text()) {
        sendChallengeRequest(true);
        return;
    }
    // The message names the rank in two places, so the same value is passed twice.
    const std::string name = say("equipLevel", std::to_string(record ? record->doingDifficultyRank : 0));
    ui::MessageManager::showConfirmMessage(
        say("mercenaryCopyUI", "confirmClear", {name, name}), "",
        [this](ui::ConfirmBoxReturnInfo& answer) { confirmClear(answer); }, {}, true);
}

void MercenaryCopyDetailUI::onSweepButton()
{
    const std::int32_t needed = MercenaryCopyManager::clearVipLevel();
    // If 3 is needed, a player at 2 is offered the VIP window and a player at 3 goes on. With no
    // player data the level isn't tested here.
    if (const auto& player = game::LocalPlayerManager::localPlayerInfo();
        player && static_cast<std::int64_t>(player->vipLevel) < needed) {
        ui::MessageManager::showConfirmMessage(
            say("Common", "needVipLevel", {std::to_string(needed)}), "",
            [this](ui::ConfirmBoxReturnInfo& answer) { goVip(answer); }, {}, true);
        return;
    }
    checkAndEnterWorld(true);
}

void MercenaryCopyDetailUI::confirmClear(const ui::ConfirmBoxReturnInfo& answer)
{
    if (answer.confirm)
        sendChallengeRequest(true);
}

void MercenaryCopyDetailUI::goVip(const ui::ConfirmBoxReturnInfo& answer)
{
    if (answer.confirm)
        m_surroundings.openVipIntroduction();
}

void MercenaryCopyDetailUI::setIsClearCopy(bool on)
{
    // The flag and the surroundings' mode change together, so switch either only through this
    // method.
    m_isClearCopy = on;
    m_surroundings.sweepMode(on);
}

void MercenaryCopyDetailUI::sendChallengeRequest(bool isClear)
{
    if (isClear) {
        setIsClearCopy(true);
        m_isReLogin = false;
        // Listens before the request is sent, so a login answer that arrives while the sweep is
        // pending is noticed. Storing the new subscription replaces that of an earlier sweep.
        if (m_client)
            m_loginAnswer = m_client->on<net::messages::LoginAnswer>(
                [this](const net::messages::LoginAnswer&) { onMercenaryCopyCheckNotify(true); });
    }
    auto request = std::make_shared<net::messages::MercCopyChallengeRequest>();
    // The field is unsigned, so a negative code is sent as 0 instead of wrapping to a huge number.
    request->copyCode = static_cast<std::uint32_t>(std::max(0, m_mType));
    request->isClear = isClear;
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
    else
        base::Debugger::log("MercenaryCopyDetailUI: no game connection; the attempt is not sent");
    // Keeps the kind of the latest request, which the notify handler reads to decide whether the
    // list should look for level-ups.
    m_isClear = isClear;
}

void MercenaryCopyDetailUI::onMercenaryCopyCheckNotify(bool isLoginAnswer)
{
    // In a sweep without a new login, the first notify finishes it. With one, the login answer
    // sets the flag, the next notify only clears it, and the one after that finishes the sweep.
    if (isLoginAnswer) {
        m_isReLogin = true;
        return;
    }
    if (m_isReLogin) {
        // The first record after a re-login during a sweep is the entry's, not the sweep's answer.
        m_isReLogin = false;
        return;
    }
    // The sweep is answered, so later logins no longer concern it. For a plain attempt there may
    // be nothing to drop.
    m_loginAnswer.reset();
    // Reads the record again by code and updates ranks and progress; the monsters and rewards stay
    // as refreshShow() placed them.
    refreshProgress();
    if (m_isClearCopy)
        setIsClearCopy(false);
    if (m_isClear)
        if (const auto list = registeredList())
            list->checkLevelUp();
}

void MercenaryCopyDetailUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::heroes
