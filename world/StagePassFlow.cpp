/*
 * Carries one advance on the campaign map from the GO tap to the follow-up of the server's answer.
 * onClickGO moves the role, doBeforePassActMap checks bag room and plays the plot or entry effect,
 * doPassActMap chooses the fight, and sendPassActMapRequest sends it and starts a watchdog.
 * onActMapPassAnswer then leads to checkActMapPass for the gains, or to checkActMap, which puts
 * the role where the model says. m_lockGo blocks further GO taps in between. Delayed callbacks
 * hold m_alive weakly and do nothing once it is replaced or gone.
 */
#include "world/StagePassFlow.h"

#include "base/JSONUtil.h"
#include "game/map/ActMapManager.h"
#include "game/map/ActMapTypeEnum.h"
#include "game/player/ConditionManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/map/actMap.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "ui/WindowName.h"
#include "ui/effect/CommonEffect.h"

namespace kv::world {

using base::JSONUtil;
using game::ActMapTypeEnum;
using namespace net::messages;

namespace {

constexpr std::string_view BATTLE_SOUND = "effectSound/ui/actMapBattle.mp3";
constexpr std::string_view CHEST_SOUND = "effectSound/ui/beforeGain.mp3";
constexpr std::string_view GOLD_SOUND = "effectSound/ui/pickGold.mp3";

std::int32_t actType(const rapidjson::Value* act) { return JSONUtil::getInt(act, {"actType"}, -1); }

} // namespace

// The model, view and environment are kept by reference and must outlive the flow. m_alive wraps
// the flow's own address, and its lifetime tells delayed callbacks whether they may still use it.
StagePassFlow::StagePassFlow(game::CampaignModel& model, StagePassView& view, ActMapEnvironment& environment,
                             StagePassClocks clocks, Send send)
    : m_model(model)
    , m_view(view)
    , m_env(environment)
    , m_clocks(clocks)
    , m_send(std::move(send))
    , m_alive(std::make_shared<StagePassFlow*>(this))
{
}

StagePassFlow::~StagePassFlow() { cancelWatchdog(); }

// Without a juggler fn runs before this returns, and the result is null.
std::shared_ptr<scene::DelayedCall> StagePassFlow::later(scene::Juggler* juggler, double seconds,
                                                         void (StagePassFlow::*fn)())
{
    std::weak_ptr<StagePassFlow*> alive = m_alive;
    auto call = [alive, fn] {
        if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
            ((*flow)->*fn)();
    };
    if (!juggler) {
        call();
        return nullptr;
    }
    return juggler->delayCall(call, seconds);
}

void StagePassFlow::cancelWatchdog()
{
    if (m_delayCheckMapCall && m_clocks.ui)
        m_clocks.ui->remove(m_delayCheckMapCall);
    m_delayCheckMapCall.reset();
}

std::string StagePassFlow::playerAt() const { return m_model.playerAtActMapCode(); }

// The new m_alive holds the same address in a new shared pointer; it is the old one's expiry that
// stops calls still pending.
void StagePassFlow::reset()
{
    cancelWatchdog();
    // Calls already on a juggler find no flow of this generation.
    m_alive = std::make_shared<StagePassFlow*>(this);
    m_lockGo = false;
    m_passedActMapCode.reset();
    m_readyActMapPlot.reset();
    m_passedActLevelMap = false;
    m_showLvEffect = false;
    m_model.setActNormal(false);
}

bool StagePassFlow::isActNormal() const { return m_model.isActNormal(); }

// Past the lock, a tap leads to a box when something is lacking, a walk to the next act of this
// level map, or a direct request for the first act of a further level map. It does nothing when no
// such target exists.
void StagePassFlow::onClickGO()
{
    m_view.playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    if (m_lockGo || m_view.isCreatePath())
        return;
    m_view.playSound(ui::CommonEffect::ACT_MAP_GO_UI_SOUND_RES);
    if (m_view.playerSp() < m_model.spCost()) {
        m_view.showBox(StagePassView::Box::LiteNoSp);
        if (m_clocks.ui) {
            std::weak_ptr<StagePassFlow*> alive = m_alive;
            m_clocks.ui->delayCall(
                [alive] {
                    if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                        (*flow)->m_view.openWindow(ui::WindowName::playerSpUI);
                },
                SP_WINDOW_DELAY);
        }
        return;
    }
    const std::string at = playerAt();
    if (const rapidjson::Value* next = m_model.getNextActMapConfig(at)) {
        if (!m_model.isBonusAtOnce(at) && actType(next) == ActMapTypeEnum::MERCENARY && !m_env.hasFightMercenary()) {
            m_view.showBox(StagePassView::Box::MustFightMercenary);
            return;
        }
        // The lock is set before later, which may run doBeforePassActMap at once; that method can
        // release the lock on a refusal, and setting it afterwards would leave GO dead.
        m_lockGo = true;
        later(m_clocks.ui, ROLE_MOVE_TIME, &StagePassFlow::doBeforePassActMap);
        m_view.setRolePiece(JSONUtil::getStr(next, {"actMapCode"}), true);
        return;
    }
    // The last act of the level map: GO moves on to the next level map.
    const rapidjson::Value* area = m_model.getNextActMapAreaConfig(at);
    // Positions are counted from 0. On the last level map of area 2 the target is the first of
    // area 3; from level map 1 of an area that goes on, it is level map 2 of the same area.
    const std::int32_t a = m_model.getAreaIndex(m_model.playerAtAreaCode());
    const std::int32_t l = m_model.getLevelMapAtAreaIndex(m_model.playerAtLevelMapCode());
    const rapidjson::Value* target = m_model.isLastLevel(a, l) ? m_model.getLevelMapConfigByIndex(a + 1, 0)
                                                               : m_model.getLevelMapConfigByIndex(a, l + 1);
    if (target) {
        const std::int32_t need = JSONUtil::getInt(target, {"playerLevel"});
        if (m_view.playerLevel() < need) {
            m_view.showBox(StagePassView::Box::LevelNotEnough,
                           {std::to_string(need),
                            JSONUtil::getStr(area, {"areaName"}) + JSONUtil::getStr(target, {"levelMapName"})});
            return;
        }
    } else {
        // With no level map after the player's place, the one tried is the first of the area after
        // openedAreaIndex.
        target = m_model.getLevelMapConfigByIndex(m_model.openedAreaIndex() + 1, 0);
        if (!target)
            return;
    }
    // An empty code sends nothing and leaves GO unlocked.
    const std::string first = JSONUtil::getStr(target, {"actMapList", 0, "actMapCode"});
    if (!first.empty())
        sendPassActMapRequest(first, false);
}

// Bag cells an act of this type needs, read from entry 0 of the VIP levels. A missing list or
// type, or a count of 0 or less, gives 1; a count of 3 gives 3.
std::int32_t StagePassFlow::needBagNum(std::int32_t type)
{
    const rapidjson::Value* list =
        JSONUtil::getValue(game::NumberSetting::configObj(), {"vipSetting", "vipLevelArray", 0, "actMapAwardArray"});
    if (!list || !list->IsArray())
        return 1;
    for (const rapidjson::Value& entry : list->GetArray()) {
        if (JSONUtil::getInt(&entry, {"actMapType"}, -1) != type)
            continue;
        const std::int32_t count = JSONUtil::getInt(&entry, {"actMapAwardX"});
        return count > 0 ? count : 1;
    }
    return 1;
}

void StagePassFlow::doBeforePassActMap()
{
    const std::string at = playerAt();
    const rapidjson::Value* next = m_model.getNextActMapConfig(at);
    if (!next)
        return;
    const std::string code = JSONUtil::getStr(next, {"actMapCode"});
    if (m_model.isBonusAtOnce(code)) {
        sendPassActMapRequest(code, true);
        return;
    }
    const std::int32_t type = actType(next);
    if (type != ActMapTypeEnum::EMPTY && !m_env.hasFreeBagCells(needBagNum(type))) {
        std::weak_ptr<StagePassFlow*> alive = m_alive;
        m_view.showBox(StagePassView::Box::BagLimit, {}, [alive] {
            if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                (*flow)->m_view.openWindow(ui::WindowName::bagUI);
        });
        m_view.setRolePiece(at, true);
        m_lockGo = false;
        return;
    }
    const std::string plot = JSONUtil::getStr(next, {"beforePlot"});
    // The plot before an act plays only while the act is unopened. When it starts, its end goes on
    // to doPassActMap and the entry effect is left out; when it does not, the code falls through
    // to the effect.
    if (!plot.empty() && !m_model.actMapIsOpened(code)) {
        std::weak_ptr<StagePassFlow*> alive = m_alive;
        const bool playing = m_env.startPlot(plot, [alive] {
            if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                (*flow)->doPassActMap();
        });
        if (playing)
            return;
    }
    // The length is in milliseconds and later takes seconds, so 1500 waits 1.5; 0 or less passes
    // the act at once.
    const double effectMs = m_view.showEntryEffect(type);
    if (effectMs > 0)
        later(m_clocks.ui, effectMs / 1000.0, &StagePassFlow::doPassActMap);
    else
        doPassActMap();
    if (ActMapTypeEnum::isBattleType(type))
        m_view.playSound(BATTLE_SOUND);
    else if (type == ActMapTypeEnum::CHEST)
        m_view.playSound(CHEST_SOUND);
}

// Looks up the next act afresh, because a plot or effect may have run since doBeforePassActMap.
void StagePassFlow::doPassActMap()
{
    const rapidjson::Value* next = m_model.getNextActMapConfig(playerAt());
    if (!next)
        return;
    const std::string code = JSONUtil::getStr(next, {"actMapCode"});
    const std::int32_t type = actType(next);
    const rapidjson::Value* fixBattles = JSONUtil::getValue(next, {"fixBattles"});
    bool sent = false;
    if (fixBattles && fixBattles->IsArray() && !m_model.actMapIsOpened(code)) {
        for (const rapidjson::Value& entry : fixBattles->GetArray()) {
            const rapidjson::Value* condition = JSONUtil::getValue(&entry, {"condition"});
            if (condition && !game::ConditionManager::checkConditionMap(condition).result)
                continue;
            m_env.playFixBattle(JSONUtil::getStr(&entry, {"fixBattleId"}));
            sendPassActMapRequest(code, false);
            sent = true;
            break;
        }
        // No scripted battle fits: the act is still asked for, fought as the server has it, so GO never
        // stays dead.
        if (!sent)
            platform::logInfo("campaign: no scripted battle of " + code + " applies; passing it as it stands");
    }
    if (!sent) {
        m_model.setActNormal(type == ActMapTypeEnum::NORMAL);
        if (type == ActMapTypeEnum::MERCENARY && !m_env.hasFightMercenary()) {
            m_view.showBox(StagePassView::Box::MustFightMercenary);
            // The refusal ends the advance: the role walks back and GO answers again.
            m_view.setRolePiece(playerAt(), true);
            m_lockGo = false;
            return;
        }
        sendPassActMapRequest(code, false);
    }
    // Item popups wait from here until showAddItem lifts the hold. The refusal above returns
    // earlier, so it starts no hold.
    m_env.holdItemPopups(true);
}

// With no leader placed, the request goes to the formation instead of through m_send; GO is locked
// either way. The watchdog needs the ui juggler, and without one none is started.
void StagePassFlow::sendPassActMapRequest(const std::string& actMapCode, bool fastPass)
{
    auto request = std::make_shared<PassActMapRequest>();
    request->actMapCode = actMapCode;
    request->fastPass = fastPass;
    request->costGold = false;
    if (m_env.leaderSiteEmpty())
        m_env.handToFormation(request);
    else if (m_send)
        m_send(request);
    m_lockGo = true;
    // An older watchdog must go first, or it would fire during the new request and unlock GO
    // early.
    cancelWatchdog();
    std::weak_ptr<StagePassFlow*> alive = m_alive;
    if (m_clocks.ui)
        m_delayCheckMapCall = m_clocks.ui->delayCall(
            [alive] {
                if (std::shared_ptr<StagePassFlow*> flow = alive.lock()) {
                    (*flow)->m_delayCheckMapCall.reset();
                    (*flow)->checkActMap(false);
                }
            },
            WATCHDOG);
}

void StagePassFlow::onActMapPassAnswer(const PassActMapAnswer& cmd)
{
    const rapidjson::Value* act = m_model.getActMapConfig(cmd.actMapCode);
    if (!act)
        return;
    if (cmd.isPassed) {
        // Must be set before checkActMapPass, which returns at once without it.
        m_passedActMapCode = cmd.actMapCode;
        const std::string plot = JSONUtil::getStr(act, {"afterPlot"});
        if (!plot.empty() && cmd.isNewPass)
            m_readyActMapPlot = plot;
        if (ActMapTypeEnum::isBattleType(actType(act)))
            later(m_clocks.unscaled, BATTLE_FOLLOW_UP, &StagePassFlow::checkActMapPass);
        else
            checkActMapPass();
        if (m_clocks.loop) {
            std::weak_ptr<StagePassFlow*> alive = m_alive;
            m_clocks.loop->setTimeout(EXP_TIP_HIDE_MS, [alive] {
                if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                    (*flow)->m_view.hideExpBarTip();
            });
        }
    } else {
        checkActMap(false);
    }
}

void StagePassFlow::onActMapCheck(const ActMapPassCheckNotify& cmd)
{
    // A stage the table does not hold has no piece on any level map: following it would bounce between the
    // screen and the stage path without end. The notice is refused; the role stays where it stands.
    if (!m_model.getActMapConfig(cmd.playerAtActMapCode)) {
        platform::logWarning("campaign: the server puts the player on the unknown stage \"" +
                             cmd.playerAtActMapCode.substr(0, 64) + "\"; the notice is ignored");
        return;
    }
    if (m_view.shownLevelMapCode() != m_model.playerAtLevelMapCode() || m_model.playerAtActMapIndex() == 0)
        m_view.closeWindow(ui::WindowName::VoskWorldMapUI);
    // During an advance the new position is left alone, because checkActMap would unlock GO in the
    // middle of it.
    if (!m_lockGo)
        checkActMap(false);
}

void StagePassFlow::onActLevelMapPass(const ActLevelMapPassNotify& cmd)
{
    m_passedActLevelMap = true;
    if (cmd.levelMapCode == m_view.shownLevelMapCode()) {
        // m_passedActMapCode is still set while an act awaits its follow-up. If that act was a
        // battle, checkActMapPass opens the window later; any other type, or -1 for none, opens it
        // now.
        const std::int32_t type = m_passedActMapCode ? m_model.getActMapType(*m_passedActMapCode) : -1;
        if (!ActMapTypeEnum::isBattleType(type))
            checkLevelMapPass();
        return;
    }
    clearActLevelMapPassed();
}

// Can run twice for one act: a plot stops the first run, and the plot's end starts the second,
// which goes on to the gains. While the view is off stage it returns with m_passedActMapCode kept,
// so a later call can still do the follow-up.
void StagePassFlow::checkActMapPass()
{
    if (!m_passedActMapCode || !m_view.onStage())
        return;
    const std::string code = *m_passedActMapCode;
    const bool fought = ActMapTypeEnum::isBattleType(m_model.getActMapType(code));
    m_view.checkNextPath(code);
    const rapidjson::Value* act = m_model.getActMapConfig(code);
    if (!act)
        return;
    if (m_readyActMapPlot) {
        const std::string plot = *m_readyActMapPlot;
        // Cleared before the plot starts, or the second run would start it again.
        m_readyActMapPlot.reset();
        std::weak_ptr<StagePassFlow*> alive = m_alive;
        if (m_env.startPlot(plot, [alive] {
                if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                    (*flow)->checkActMapPass();
            }))
            return;
    }
    // Slots 0 to 3 take passExp, passGold, campsiteSp and arena. An act with 50 and 200 for the
    // first two fills slots 0 and 1 and leaves the others 0; when nothing was gained showGains is
    // skipped.
    StagePassView::Gains gains{};
    const bool atOnce = m_model.isBonusAtOnce(code);
    if (!atOnce) {
        if (const std::int32_t exp = JSONUtil::getInt(act, {"passExp"}); exp > 0) {
            m_view.showAddExpEffect(exp);
            gains[0] = exp;
        }
        if (const std::int32_t gold = JSONUtil::getInt(act, {"passGold"}); gold > 0) {
            m_view.playSound(GOLD_SOUND);
            m_view.showAddGoldEffect(gold);
            gains[1] = gold;
        }
    }
    m_view.checkGuide();
    if (!atOnce) {
        const std::int32_t type = actType(act);
        if (type == ActMapTypeEnum::CAMPSITE) {
            gains[2] = JSONUtil::getInt(act, {"campsiteSp"});
        } else if (type == ActMapTypeEnum::ARENA) {
            using game::PeriodCounterManager;
            using game::SystemCounterFlag;
            const std::int32_t used = PeriodCounterManager::getCounterNumOfDay(SystemCounterFlag::ARENA_COUNT);
            const std::int32_t bought = PeriodCounterManager::getCounterNumOfDay(SystemCounterFlag::BUY_ARENA_COUNT);
            const std::int32_t inAct = PeriodCounterManager::getCounterNumOfDay(SystemCounterFlag::ARENA_COUNT_INACT);
            // With 5 used, 2 bought and 3 from acts, 2 + 3 >= 5 shows the box and adds no gain;
            // with 2 from acts, 4 < 5 and the arena gain is filled in.
            if (bought + inAct >= used && m_view.onStage())
                m_view.showBox(StagePassView::Box::AreaTimesFull, {}, [alive = std::weak_ptr(m_alive)] {
                    if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                        (*flow)->m_view.openWindow(ui::WindowName::ArenaUI);
                });
            else
                gains[3] = JSONUtil::getInt(act, {"arena"});
        }
    }
    if (gains != StagePassView::Gains{})
        m_view.showGains(gains);
    m_view.setPassedActMapIndex(m_model.getActMapIndex(code));
    const bool bonus = m_env.showBattleBonus();
    m_passedActMapCode.reset();
    if (!bonus) {
        checkLevelUpEffect();
        if (!m_showLvEffect && m_view.isOpenUI())
            showAddItem();
    }
    m_lockGo = false;
    // The level map's pass notice waited for a fought last act: its window shows once the act is followed up,
    // or the level map's awards would never be shown and the role would stay put.
    if (fought && m_passedActLevelMap)
        checkLevelMapPass();
}

// While the UI is closed the request stays in m_showLvEffect, so a later call can still show it;
// once shown it is cleared and not repeated.
void StagePassFlow::checkLevelUpEffect()
{
    if (!m_showLvEffect || !m_view.isOpenUI())
        return;
    m_showLvEffect = false;
    m_view.showLevelUpEffect();
    m_env.showLvForenotice();
    m_env.showPendingScoreChange();
    later(m_clocks.ui, ITEM_RELEASE_DELAY, &StagePassFlow::showAddItem);
}

void StagePassFlow::showAddItem()
{
    m_env.holdItemPopups(false);
    m_env.showNextItemPopup();
}

// GO is unlocked and the watchdog stopped even when the role then stays put.
void StagePassFlow::checkActMap(bool showMove)
{
    m_lockGo = false;
    cancelWatchdog();
    if (m_passedActLevelMap)
        return;
    const std::string at = playerAt();
    if (at.empty() || m_view.roleAtPieceCode() == at)
        return;
    // The model keeps what the server said last, known or not; an unknown stage is never walked to.
    if (!m_model.getActMapConfig(at))
        return;
    if (m_view.shownLevelMapCode() == m_model.playerAtLevelMapCode()) {
        m_view.setRolePiece(at, showMove);
        return;
    }
    // The new level map must be shown before the role is placed, since its piece belongs to that
    // map; the role is placed without a walk.
    m_view.setLevelMap(m_model.playerAtLevelMapCode());
    m_view.setRolePiece(at, false);
    m_view.refreshMapFriends();
}

// The flag goes first, since checkActMap moves nothing while it is set. Lengths are in
// milliseconds: 800 and 1200 call checkActMap after 1.2 seconds and return 1200, the longer one.
double StagePassFlow::clearActLevelMapPassed()
{
    m_passedActLevelMap = false;
    const std::array<double, 2> lengths = m_view.showTeleport();
    if (lengths[1] > 0 && m_clocks.ui) {
        std::weak_ptr<StagePassFlow*> alive = m_alive;
        m_clocks.ui->delayCall(
            [alive] {
                if (std::shared_ptr<StagePassFlow*> flow = alive.lock())
                    (*flow)->checkActMap(false);
            },
            lengths[1] / 1000.0);
    } else {
        checkActMap(false);
    }
    return std::max(lengths[0], lengths[1]);
}

// Leaves the flag set, so checkActMap keeps the role in place until clearActLevelMapPassed runs.
void StagePassFlow::checkLevelMapPass()
{
    if (!m_passedActLevelMap)
        return;
    m_view.showLevelMapPass(m_model.playerAtActMapCode(), m_model.playerAtLevelMapCode());
}

} // namespace kv::world
