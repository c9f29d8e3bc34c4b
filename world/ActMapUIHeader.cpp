/*
 * Turns the local player's record into the texts, bar and effect at the top of the campaign
 * screen, and words the SP and experience tips. A numeric code picks which part is redrawn, and
 * writeHeader sends several of those codes itself to fill everything at once. The record is read
 * afresh on each call, and without one the redraws leave the screen as it stands. The formatting
 * functions take their figures as arguments, while spFun and expTipsFun gather the live values for
 * them.
 */
#include "world/ActMapUI.h"

#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/map/ActMapManager.h"
#include "game/map/GameRole.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "kit/ProgressBar.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Tween.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapNameBar.h"
#include "world/ActMapStagePath.h"
#include "world/ChestMapUI.h"
#include "world/VoskWorldMapUI.h"
#include "world/arena/ArenaUI.h"

namespace kv::world {

using base::JSONUtil;
using ui::DiversityManager;

namespace {

// Pads to at least two digits and never cuts: 7 gives "07", 100 gives "100". The sign is not
// handled, so callers pass zero or more.
std::string pad2(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Serves both as the number after the slash in the header and as the full mark in the SP tip, so
// the two agree.
std::int32_t initSp() { return JSONUtil::getInt(game::NumberSetting::spConfig(), {"initSp"}); }

} // namespace

void ActMapUI::onPlayerCMD(std::int32_t code)
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    // Runs for every code, also for those the switch does not list, but not while there is no
    // player record.
    updateAdvance();
    switch (code) {
    case 260:
        if (m_txtPlayerLevel)
            m_txtPlayerLevel->setText(std::to_string(player->level));
        // Only this code raises the level effect, which is why writeHeader must not go through it
        // for a plain refill.
        m_flow->setShowLvEffect(true);
        break;
    case 262:
        if (m_expBar)
            m_expBar->setValue(
                expPercent(player->exp, game::NumberSetting::getExpByLevel(static_cast<std::int32_t>(player->level))));
        break;
    case 263:
        if (m_txtSP)
            m_txtSP->setText(std::to_string(player->sp) + "/" + std::to_string(initSp()));
        // The SP value has just changed, so the effect on the button may have to appear or go.
        refreshSpEffect();
        break;
    case 261:
        if (m_txtGold)
            m_txtGold->setText(goldText(player->gold));
        break;
    default:
        break;
    }
}

std::optional<std::string> ActMapUI::timeConversion(double ms)
{
    // NaN fails every comparison, so it needs its own test before the cast to an integer below.
    if (ms < 0 || std::isnan(ms))
        return std::nullopt;
    // Part seconds are dropped and hours do not wrap at a day: 3661000 ms gives "01:01:01" and
    // 90000000 ms gives "25:00:00".
    const auto total = static_cast<std::int64_t>(ms / 1000);
    return pad2(total / 3600) + ":" + pad2((total / 60) % 60) + ":" + pad2(total % 60);
}

std::string ActMapUI::goldText(std::int32_t gold)
{
    // 100000 is still written out in full; from 100001 on the number is cut to whole
    // ten-thousands, so 123456 shows as 12 plus the suffix.
    if (gold < 100001)
        return std::to_string(gold);
    return std::to_string(gold / 10000) + DiversityManager::getString("Common", "wan");
}

double ActMapUI::expPercent(std::int32_t exp, std::int32_t need)
{
    // Keeps the division below away from zero; a level with no positive need shows a full bar.
    if (need <= 0)
        return 100;
    // Widening to double before multiplying avoids integer overflow for large exp. 50 of 200 gives
    // 25, and 300 of 200 gives 150, as nothing is capped here.
    return static_cast<double>(exp) * 100 / need;
}

std::string ActMapUI::spTipText(std::int32_t maxSp, std::int32_t sp, std::int64_t elapsedMs, std::string_view clock)
{
    const auto common = [](std::string_view key) { return DiversityManager::getString("Common", key); };
    std::string out = common("serverTime") + std::string(clock) + "\n";
    // A cycle that ran over (the tip was not opened for a while) counts from where the current one stands.
    const std::int64_t left = SP_CYCLE_MS - ((elapsedMs % SP_CYCLE_MS) + SP_CYCLE_MS) % SP_CYCLE_MS;
    const bool full = sp >= maxSp;
    out += common("nextResume") + (full ? common("spIsFull") : timeConversion(static_cast<double>(left)).value_or("")) +
           "\n";
    // One point arrives at the end of the running cycle and each further one takes a whole cycle:
    // with 7 of 10, that is the time left plus two cycles. When SP is full the result goes unused.
    const std::int64_t all = left + static_cast<std::int64_t>(maxSp - sp - 1) * SP_CYCLE_MS;
    out += common("resumeAllSp") + (full ? common("spIsFull") : timeConversion(static_cast<double>(all)).value_or("")) +
           "\n";
    out += common("eachResume") + common("perTime");
    return out;
}

std::string ActMapUI::expTipText(std::int32_t exp, std::int32_t need, std::int32_t level, std::int32_t maxLevel)
{
    const auto text = [](std::string_view key) { return DiversityManager::getString("actMapUI", key); };
    // With 30 of 100 the tip names the 70 still needed. At zero or below, the level decides
    // between the two closing texts.
    const std::int32_t rest = need - exp;
    if (rest > 0)
        return text("nowExp") + std::to_string(exp) + "，" + text("needExp") + std::to_string(rest);
    return text("nowExp") + std::to_string(exp) + "，" + (level < maxLevel ? text("fullExp") : text("moreExp"));
}

std::string ActMapUI::spFun()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    const std::int64_t now = base::Environment::getTimer();
    // Taken before the restart below, so this tip is still worded from the old cycle start;
    // spTipText folds an overrun back into one cycle.
    const std::int64_t elapsed = now - m_spCycleStart;
    if (elapsed >= SP_CYCLE_MS)
        m_spCycleStart = now;
    const std::string time =
        base::DateUtil::getFormatTime(game::LocalPlayerManager::serverTimeMS(), "YYYY-MM-DD hh:mm:ss");
    // The date and the blank after it take 11 characters, so only the clock part remains. The
    // length test keeps substr from throwing on a shorter string.
    return spTipText(initSp(), player ? player->sp : 0, elapsed, time.size() > 11 ? time.substr(11) : time);
}

std::string ActMapUI::expTipsFun() const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return {};
    const auto level = static_cast<std::int32_t>(player->level);
    return expTipText(player->exp, game::NumberSetting::getExpByLevel(level), level,
                      game::NumberSetting::maxRoleLevel());
}

void ActMapUI::writeHeader()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    // Code 260 is left out of the replay because it would start the level effect; the level text
    // is written directly below instead.
    for (const std::int32_t code : {260, 262, 263, 261})
        if (code != 260)
            onPlayerCMD(code);
    if (m_txtPlayerLevel)
        m_txtPlayerLevel->setText(std::to_string(player->level));
    if (m_txtfightingNum)
        m_txtfightingNum->setText(std::to_string(game::LocalPlayerManager::fightingNum()));
}

void ActMapUI::refreshSpEffect()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player || !m_spButton)
        return;
    // The effect shows only while SP is below the cost of a stage. Dropping the pointer together
    // with the child lets a later shortage create it again.
    if (player->sp >= m_model.spCost()) {
        if (m_spEffect) {
            m_spEffect->removeFromParent(true);
            m_spEffect.reset();
        }
        return;
    }
    // Repeated calls during one shortage must not stack a second effect on the first.
    if (m_spEffect)
        return;
    // The effect goes into the button's own parent, so the centre is worked out in that parent's
    // coordinates. Without a parent nothing is created, and a later call tries again.
    if (scene::DisplayObjectContainer* holder = m_spButton->parent()) {
        m_spEffect = ui::KvUIManager::showUIEffect(
            ACTSP_EFFECT, static_cast<std::int32_t>(m_spButton->x() + m_spButton->width() / 2),
            static_cast<std::int32_t>(m_spButton->y() + m_spButton->height() / 2), nullptr, -1, {}, holder);
        // It lies over the button and would otherwise take the taps meant for it.
        if (m_spEffect)
            m_spEffect->setTouchable(false);
    }
}

} // namespace kv::world
