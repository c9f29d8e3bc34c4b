/*
 * Takes a battle from the arrival of its record to the return to the main screens. Server
 * messages, stored wars and configured battles meet in onPlayBattle, which drops the battle
 * before, picks a map and puts up the loading screen. Once preparation is complete the loading
 * screen calls startBattle, which opens the HUD and schedules the steps; onBattleCompleted then
 * leads to a result screen or straight to clean-up. The current record, the map and the ready
 * status are shared by these stages, and callbacks that run later test them again. Without an
 * event loop, the delays for closing windows and showing results fall away.
 */
#include "battle/playback/BattleSession.h"

#include "battle/BattleServices.h"
#include "battle/playback/BattleEnvironment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <rapidjson/document.h>

#include "base/Debugger.h"
#include "base/Environment.h"
#include "base/HeapTrim.h"
#include "base/LooseJson.h"
#include "base/RunScope.h"
#include "base/res/LoadingEvent.h"
#include "base/res/ResourceBag.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleMap.h"
#include "battle/playback/BattleSessionInternal.h"
#include "battle/roles/HeapNumberEffect.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvModelConfig.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/MapManager.h"
#include "engine/skill/SkillConfig.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "game/GameContext.h"
#include "game/map/GameRole.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/records/player.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {

namespace loose = base::loose;
using session_detail::localPlayer;

// The loading screen used until the real one is installed: the battle starts 1,000 ms after it is ready.
class BattleSession::PlainLoadingScreen : public IBattleLoadingScreen {
public:
    // Keeps a plain reference, which holds because the session creates this screen for itself and
    // owns it.
    explicit PlainLoadingScreen(BattleSession& session)
        : m_session(session)
    {
    }
    void loadingComplete() override
    {
        // With no loop there is nothing to wait on, so the battle starts inside this call.
        if (!m_session.m_loop) {
            m_session.startBattle();
            return;
        }
        m_timer = std::make_unique<platform::Timer>(*m_session.m_loop);
        m_timer->startOnce(1000, [this] { m_session.startBattle(); });
    }
    // Destroying the timer drops the pending start; with none pending this does nothing.
    void cancel() override { m_timer.reset(); }

private:
    BattleSession& m_session;
    std::unique_ptr<platform::Timer> m_timer;
};

// --- set-up -----------------------------------------------------------------------------------------------

BattleSession::BattleSession(BattleEnvironment& environment, net::GameClient* client, platform::EventLoop* loop)
    : m_env(environment)
    , m_client(client)
    , m_loop(loop)
    , m_plainLoading(std::make_shared<PlainLoadingScreen>(*this))
    , m_currentBattleMapCode(DEFAULT_MAP)
    , m_battleTextureManager(std::make_unique<engine::KvTextureManager>(255))
{
    // Puts the session in the slot that current() reads; the destructor empties it again.
    fillBattleSlot(&BattleServices::session, this);
    // The session's timers for the results and the heap's trim, made with it rather than at the end of a battle.
    if (m_loop) {
        m_resultTimer = std::make_unique<platform::Timer>(*m_loop);
        m_trimTimer = std::make_unique<platform::Timer>(*m_loop);
    }
    base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
    if (client) {
        using namespace net::messages;
        client->regNetCommand<BattleAttackPlayerRequest, ListBattlePlayerNotify>();
        // Playback keeps the record past the message's dispatch: it gets a copy of its own.
        m_listeners.push_back(client->on<PlayBattleNotify>(
            [this](const PlayBattleNotify& notify) { onPlayBattle(std::make_shared<PlayBattleNotify>(notify)); }));
        m_listeners.push_back(client->on<PlayerWarViewAnswer>(
            [this](const PlayerWarViewAnswer& answer) { onPlayerWarViewAnswer(answer.warId, answer.warInfo); }));
        // Counted from the start: the world tells it on entry, before the bonus cards' window exists.
        m_listeners.push_back(
            client->on<BattleBonusTimesCheckNotify>([this](const BattleBonusTimesCheckNotify& notify) {
                m_battleBonusTimes = static_cast<std::int32_t>(notify.times);
            }));
    }
    if (loop) {
        // Looks at the battle's resources every 30 ms for as long as the session lives, whether or
        // not a battle is being prepared.
        m_advTimer = std::make_unique<platform::Timer>(*loop);
        m_advTimer->startRepeating(30, [this] { checkBattleRes(); });
    }
    // The function captures no session and asks current() on each call, so it still works after
    // this session is gone: having no session counts as not being in battle. For example, a wanted
    // value of false passes then, while true fails with the "need" wording.
    game::ConditionManager::regConditionFunction(
        "isInBattle", [](const std::string& name, const base::JsonValue& wanted) {
            game::ConditionResult result(false, "");
            if (name != "isInBattle")
                return result;
            const bool want = loose::truthy(&wanted);
            const BattleSession* session = current();
            if ((session && session->isInBattle()) == want) {
                result.result = true;
                return result;
            }
            const std::vector<std::string> word{ui::DiversityManager::getString("Condition", want ? "need" : "not")};
            result.failDetail = ui::DiversityManager::getString("Condition", "isInBattle", word);
            return result;
        });
}

BattleSession::~BattleSession()
{
    // Runs first, while the members that the teardown uses are still whole.
    teardownCurrent();
    // The numbers are the run's: a session of an earlier run that goes late leaves the next run's alone.
    if (current() == this)
        HeapTotleNumberEffect::clearAll();
    m_listeners.clear();
    m_battleTextureManager->destoryAllTexture();
    // Comes last, because the test above needs current() to still return this session.
    emptyBattleSlot(&BattleServices::session, this);
}

BattleSession* BattleSession::current() { return inBattleSlot(&BattleServices::session); }

// 2 gives double speed and -1 gives normal speed; any other value, 0 included, gives 1.3. The
// multiple belongs to JugglerManager and not to the battle, so onBattleCompleted sets it back with
// -1.
void BattleSession::setBattleSpeed(std::int32_t s)
{
    engine::JugglerManager::setTimeMultiple(s == 2 ? 2.0 : s == -1 ? 1.0 : 1.3);
}

// Reads 0 at all times when the session has no loop, so differences between two readings are then
// 0 too.
std::int64_t BattleSession::realTimeMS() const { return m_loop ? m_loop->now() : 0; }

void BattleSession::setHudProvider(std::function<IBattleHud*()> provider) { m_hudProvider = std::move(provider); }

// The provider is asked on each call, so the HUD can change between calls. When it has none to
// give, the session's own default HUD takes the reports, so callers need no null check.
IBattleHud& BattleSession::battleUI()
{
    if (m_hudProvider) {
        if (IBattleHud* hud = m_hudProvider())
            return *hud;
    }
    return m_defaultHud;
}

IBattleLoadingScreen& BattleSession::loading() { return m_loadingScreen ? *m_loadingScreen : *m_plainLoading; }

void BattleSession::setLoadingScreen(std::shared_ptr<IBattleLoadingScreen> screen)
{
    m_loadingScreen = std::move(screen);
}

void BattleSession::setResultScreens(BattleResultScreens screens) { m_results = std::move(screens); }

void BattleSession::setPlotHooks(BattlePlotHooks hooks) { m_plot = std::move(hooks); }

// --- entries ----------------------------------------------------------------------------------------------

void BattleSession::cancelTimers()
{
    // Each of these would call back into a battle that is going away. The timer for results is
    // only stopped, since it is made once in the constructor; the other two are made anew for each
    // battle.
    m_closeUITimer.reset();
    if (m_resultTimer)
        m_resultTimer->stop();
    m_prepareTimeout.reset();
    loading().cancel();
    // The juggler holds the calls and moves by itself, so they must be taken out of it before the
    // lists are cleared, or they would still fire.
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
        for (const auto& call : m_startCalls)
            ui->remove(call.get());
        for (const auto& move : m_escapes)
            ui->remove(move.get());
    }
    m_startCalls.clear();
    // Moves are stopped and put on the spare list instead of being freed. The entries left in
    // m_escapes are empty pointers by then, so the list is cleared right after.
    for (std::shared_ptr<EscapeMove>& move : m_escapes) {
        move->stop();
        m_spareMoves.push_back(std::move(move));
    }
    m_escapes.clear();
}

void BattleSession::teardownCurrent()
{
    // Timers go first, as their callbacks use the map and the record released below. m_isPlayerWar
    // is left alone on purpose: when a stored war replaces another battle, the flag already
    // describes the new one.
    cancelTimers();
    m_skillChain.stop();
    clearBattleMap();
    if (m_battleResBag) {
        m_battleResBag->dispose();
        m_battleResBag.reset();
    }
    m_battleTextureResList.reset();
    m_currentBattleCMD = nullptr;
}

bool BattleSession::onPlayBattle(const std::shared_ptr<PlayBattleNotify>& cmd)
{
    if (!cmd)
        return false;
    std::string why;
    // Checked before anything running is touched, so a refused record leaves the current battle in
    // place. chooseMapCode later reads leftTeam without a check and relies on this.
    if (!BattleRecord::validate(*cmd, &why)) {
        base::Debugger::log("BattleManager.onPlayBattle: " + why + "; nothing is played");
        m_isConfigBattle = false;
        m_isPlayerWar = false;
        return false;
    }
    m_showBattleUI = true;
    m_env.setForenoticeShowBattleUI(true);
    // Such a message only names a configured battle. playBattleInfoConfig builds the real record
    // and comes back into this method with it, so the rest is skipped for the message itself.
    if (!cmd->fixBattleId.empty()) {
        if (!playBattleInfoConfig(cmd->fixBattleId)) {
            base::Debugger::log("BattleManager.onPlayBattle: no configured battle \"" + cmd->fixBattleId + "\"");
            return false;
        }
        return true;
    }
    // The newest record wins: whatever was prepared or played goes first.
    if (m_currentBattleCMD || m_currentBattleMap)
        teardownCurrent();
    m_isRePlayBattle = false;
    m_isConfigBattle = cmd->_isconfigBa;
    // Must be set before chooseMapCode, which reads the record from the member.
    m_currentBattleCMD = cmd;
    chooseMapCode();
    loadAllEffectConfig();
    if (m_loop) {
        // Limits how long preparation may take; onPreparationComplete drops this timer when it
        // ends in time.
        m_prepareTimeout = std::make_unique<platform::Timer>(*m_loop);
        m_prepareTimeout->startOnce(PREPARE_TIMEOUT_MS, [this] { onPrepareTimeout(); });
    }
    IBattleLoadingScreen& loading = this->loading();
    loading.showBattleInfo(*cmd);
    loading.showClose();
    auto closeOthers = [this] {
        m_env.closeMainUI();
        const std::vector<std::string> keep{"battleLoadingUI", "RunningTextUI"};
        ui::KvUIManager::closeAllUI(false, &keep);
    };
    if (m_loop) {
        // The other windows close only once the loading screen covers them: its default tweenTime
        // of 0.4 s gives 400 ms.
        m_closeUITimer = std::make_unique<platform::Timer>(*m_loop);
        m_closeUITimer->startOnce(static_cast<platform::TimeMs>(loading.tweenTime() * 1000), closeOthers);
    } else {
        closeOthers();
    }
    return true;
}

// Starts from DEFAULT_MAP, lets the battle type choose, then lets a "battleMap" in the battle's
// configuration override that choice. The name check comes last, so it covers each of these
// sources.
void BattleSession::chooseMapCode()
{
    const PlayBattleNotify& cmd = *m_currentBattleCMD;
    std::string code{DEFAULT_MAP};
    const auto type = static_cast<std::int32_t>(cmd.battleType);
    if (BattleTypeEnum::isActMapBattle(type)) {
        if (std::string c = m_env.levelMapBattleMapCode(); !c.empty())
            code = c;
    } else if (type == BattleTypeEnum::NORMAL) {
        // The level comes from the player's member on the left, or from the first member if the
        // team has no player. If there is neither, the default map stays.
        std::shared_ptr<BattleMemberInfo> member = BattleRecord::getPlayerMemberInfo(*cmd.leftTeam);
        if (!member && !cmd.leftTeam->teamMember.empty())
            member = cmd.leftTeam->teamMember.front();
        if (member) {
            const std::vector<std::string> list =
                BattleConfig::getBattleMapListByLevel(static_cast<std::int32_t>(member->level));
            if (!list.empty()) {
                // Scales the random number over the indexes and rounds: with 4 maps, 0.5 gives 1.5
                // and so index 2. The min on the next line keeps the index inside the list even if
                // rounding went past its end.
                const auto index = static_cast<std::size_t>(
                    std::lround(base::Environment::random() * static_cast<double>(list.size() - 1)));
                code = list[std::min(index, list.size() - 1)];
            }
        }
    } else if (type == BattleTypeEnum::ACTIVITY) {
        code = m_env.activityCurrMap();
    } else if (type == BattleTypeEnum::PVE_ACT) {
        code = m_env.currentChallengeMapId();
    } else if (type == BattleTypeEnum::ELITE) {
        code = m_env.eliteBattleMapCode();
    }
    if (const rapidjson::Value* configured = BattleConfig::getBattleInfoConfig(cmd.battleID)) {
        if (loose::boolAt(*configured, "battleMap"))
            code = loose::textAt(*configured, "battleMap");
    }
    // Codes from server state and configuration become resource paths: only plain names pass.
    if (!engine::KvMap::isSafeMapCode(code)) {
        // An empty code means that no map was named, so it falls back to the default without a
        // warning.
        if (!code.empty())
            platform::logWarning("[BattleManager] refused battle map code \"" + code + "\"; using " +
                                 std::string(DEFAULT_MAP));
        code = std::string(DEFAULT_MAP);
    }
    m_currentBattleMapCode = code;
}

void BattleSession::onPlayerWarViewAnswer(const std::string& warId, const std::string& warInfo)
{
    // Set before playing, because playBattleByJSON reads it to decide whether the record counts as
    // a configured battle.
    m_isPlayerWar = true;
    m_warID = warId;
    playBattleByJSON(warInfo);
}

void BattleSession::playBattleByJSON(std::string_view battleJSON)
{
    std::shared_ptr<PlayBattleNotify> record = BattleRecord::createFromJSON(battleJSON, localPlayer());
    if (!record) {
        // The flag was set for a war that cannot be played; left on, it would mark the next
        // configured battle as a war.
        m_isPlayerWar = false;
        return;
    }
    record->_isconfigBa = !m_isPlayerWar;
    onPlayBattle(record);
}

bool BattleSession::playBattleByConfigObj(const rapidjson::Value* config)
{
    if (!config)
        return false;
    std::shared_ptr<PlayBattleNotify> record = BattleRecord::createFromConfig(*config, localPlayer());
    if (!record) {
        m_isPlayerWar = false;
        return false;
    }
    record->_isconfigBa = !m_isPlayerWar;
    // The result tells the caller whether a battle was taken up, not that it has started:
    // preparation still lies ahead.
    return onPlayBattle(record);
}

bool BattleSession::playBattleInfoConfig(std::string_view id)
{
    const rapidjson::Value* config = BattleConfig::getBattleInfoConfig(id);
    if (!config)
        base::Debugger::log("BattleManager.playBattleInfoConfig: no configured battle \"" + std::string(id) + "\"");
    // A configured battle that is refused plays nothing either: its caller goes on as without one.
    if (config && playBattleByConfigObj(config))
        return true;
    // Nothing plays, so nothing holds the unlock previews back.
    if (!m_currentBattleCMD) {
        // onPlayBattle may have set both flags before it came here for a fixed battle, so they are
        // taken back. If an earlier battle is still current, they stay as they are.
        m_showBattleUI = false;
        m_env.setForenoticeShowBattleUI(false);
    }
    return false;
}

void BattleSession::onPreparationComplete()
{
    // The timeout goes first, so it cannot fire while the loading screen plays its ending. That
    // screen then decides when to call startBattle.
    m_prepareTimeout.reset();
    loading().loadingComplete();
}

void BattleSession::startBattle()
{
    // The status must be -1, and it is set to 0 below, so a second call for the same battle does
    // nothing. A late call after a teardown stops here as well, for want of a map or record.
    if (m_battleResReadyStatus != -1 || !m_currentBattleMap || !m_currentBattleCMD)
        return;
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
        // The steps begin 2 seconds from now and the fight sound plays after 1, so the sound leads
        // in. Both calls are kept in m_startCalls so that cancelTimers can remove them.
        auto play = std::make_shared<scene::DelayedCall>(
            [this] {
                if (m_currentBattleMap && m_currentBattleCMD)
                    m_currentBattleMap->battleController()->startBattlePlay(m_currentBattleCMD->battleInfo);
            },
            2.0);
        auto sound = std::make_shared<scene::DelayedCall>(
            [] { engine::GameSoundManager::playEffectSound(SOUND_BATTLE_FIGHT_RES); }, 1.0);
        ui->add(play);
        ui->add(sound);
        m_startCalls = {play, sound};
    }
    ui::KvUIManager::showUI(ui::WindowName::battleUI);
    // Fetched after showUI, because the provider may only have the window's HUD to give once that
    // window exists.
    IBattleHud& hud = battleUI();
    hud.showTeamInfo(*m_currentBattleCMD);
    hud.setRoundCount(-1);
    hud.setAwardItems(m_currentBattleCMD->awardItemMap);
    m_battleResReadyStatus = 0;
    hud.resetHitAndCombo();
    hud.clearCombo();
    engine::GameSoundManager::playMusic("battle", true, true);
    const rapidjson::Value& config = game::GameContext::userConfig();
    // Without a configuration object the value is 0, which setBattleSpeed turns into 1.3.
    setBattleSpeed(config.IsObject() ? loose::intAt(config, "battleSpeed") : 0);
}

// Without a record the answer is NORMAL, so code that needs the real type must ask before the
// record is dropped.
std::int32_t BattleSession::currentBattleType() const
{
    return m_currentBattleCMD ? static_cast<std::int32_t>(m_currentBattleCMD->battleType) : BattleTypeEnum::NORMAL;
}

bool BattleSession::getIsWin() const { return m_currentBattleCMD && m_currentBattleCMD->battleWin; }

void BattleSession::onBattleCompleted()
{
    setBattleSpeed(-1);
    battleUI().battleEnd();
    if (onBattleCompleteFun) {
        // The callback is moved out and the member cleared before the call, so it runs once and
        // may itself set a new one. It replaces the whole usual ending: no window is queued and no
        // result is shown.
        std::function<void()> callback = std::move(onBattleCompleteFun);
        onBattleCompleteFun = nullptr;
        callback();
        return;
    }
    const std::int32_t type = currentBattleType();
    using T = BattleTypeEnum;
    // The window to go back to is only registered here; it opens after a later close, so this has
    // to come before the result screen.
    ui::KvUIManager::AfterCloseArgs popCentred{true, true, std::nullopt};
    switch (type) {
    case T::NORMAL: {
        const bool fromCampaign = m_env.isActNormal();
        ui::KvUIManager::setAfterCloseShowUI({fromCampaign ? "actMapUI" : "BatterMatchUI"});
        break;
    }
    case T::ARENA:
        ui::KvUIManager::setAfterCloseShowUI({"ArenaUI"}, popCentred);
        break;
    case T::PVE_ACT:
        ui::KvUIManager::setAfterCloseShowUI({"HeroChallengeUI"}, {true, std::nullopt, std::nullopt});
        break;
    case T::FRAGMENT_ROB:
        ui::KvUIManager::setAfterCloseShowUI({"weaponEquipUI"}, popCentred);
        break;
    case T::ROB_FRIEND_SP:
    case T::DUEL:
        ui::KvUIManager::setAfterCloseShowUI({"FriendNewUI"}, popCentred);
        break;
    case T::ACTIVITY:
        ui::KvUIManager::setAfterCloseShowUI({"activityUI"}, popCentred);
        break;
    case T::EXPEDITION:
        ui::KvUIManager::setAfterCloseShowUI({"ExpeditionUI"});
        break;
    default:
        if (T::isActMapBattle(type))
            ui::KvUIManager::setAfterCloseShowUI({"actMapUI"});
        break;
    }
    // A plot battle shows no result and is cleaned up at once.
    if (type == T::PLOT) {
        clearAndDisposeBattle();
        return;
    }
    if (m_loop) {
        // Leaves a second before the result. cancelTimers stops this timer, so a battle replaced
        // in that second shows none.
        m_resultTimer->startOnce(1000, [this] { showResult(); });
    } else {
        showResult();
    }
}

void BattleSession::showResult()
{
    if (!m_currentBattleCMD)
        return;
    const std::optional<BattleStatistics> stats = getCurrentBattleInfoObject();
    const std::int32_t maxDamage = stats ? stats->maxRoundDamage : 0;
    const std::int32_t maxHits = stats ? stats->maxRoundHit : 0;
    const std::int32_t type = currentBattleType();
    using T = BattleTypeEnum;
    // CHALLENGE gets the common screen even where isActMapBattle accepts it; ELITE, ACTIVITY and
    // MERC_COPY get the simple one.
    const bool simple = (T::isActMapBattle(type) && type != T::CHALLENGE) || type == T::ELITE || type == T::ACTIVITY ||
                        type == T::MERC_COPY;
    const BattleResultScreens& screens = m_results;
    const auto& show = simple ? screens.showSimpleBattleWinLose : screens.showBattleWinLose;
    if (show) {
        // The battle is not cleared here: record and map stay, which is what lets replayBattle run
        // from the result.
        show(*m_currentBattleCMD, maxDamage, maxHits);
        return;
    }
    // No result screen to end the battle from: the battle ends here and the player goes back.
    clearAndDisposeBattle();
}

// Finds the best chain of skills in the record, not totals for the battle. Each of the three
// maxima is kept on its own, so they may come from different chains.
std::optional<BattleSession::BattleStatistics> BattleSession::getCurrentBattleInfoObject()
{
    if (!m_currentBattleCMD)
        return std::nullopt;
    BattleStatistics stats;
    std::int64_t hits = 0;
    std::int64_t damage = 0;
    std::int32_t count = 0;
    for (const auto& step : m_currentBattleCMD->battleInfo) {
        // Other steps are passed over without ending a chain, so a chain can run across them.
        if (!step || step->battlePointType != BattlePointType::SKILL || !step->skillInfo)
            continue;
        const BattlePointSkillInfo& skill = *step->skillInfo;
        // A skill without configuration, or whose "hits" is no number, strikes no hit.
        if (std::shared_ptr<const engine::SkillRecord> config = engine::SkillConfig::getSkillConfig(skill.skillCode))
            hits += loose::intAt(config->object(), "hits");
        for (const auto& target : skill.targets) {
            if (target)
                damage += target->damageNumber;
        }
        ++count;
        // A negative junctionIndex closes the chain. Two skills with 3 and 2 hits and damage of
        // 100 and 250, the second one negative, give 5 hits, 350 damage and a chain of 2; the sums
        // then start again from 0.
        if (skill.junctionIndex < 0) {
            stats.maxRoundHit = std::max<std::int32_t>(stats.maxRoundHit, static_cast<std::int32_t>(hits));
            // Damage is summed in 64 bits and clamped before narrowing, so a huge sum stops at the
            // 32-bit limit instead of wrapping.
            stats.maxRoundDamage = std::max<std::int32_t>(
                stats.maxRoundDamage,
                static_cast<std::int32_t>(std::clamp<std::int64_t>(damage, INT32_MIN, INT32_MAX)));
            stats.maxRoundJun = std::max(stats.maxRoundJun, count);
            hits = damage = 0;
            count = 0;
        }
    }
    return stats;
}

void BattleSession::clearAndDisposeBattle()
{
    m_showBattleUI = false;
    m_env.setForenoticeShowBattleUI(false);
    cancelTimers();
    // The main screens are brought back only if there was a battle to leave; the music and the
    // trim below run either way.
    if (m_currentBattleCMD) {
        clearBattleMap();
        ui::KvUIManager::closeUI(ui::WindowName::battleUI);
        ui::KvUIManager::closeUI(ui::WindowName::battleHitGoldUI);
        m_env.showMainUI();
        // Read before forgetBattle, after which the type would always come out as NORMAL.
        const std::int32_t type = currentBattleType();
        if (type == BattleTypeEnum::ELITE)
            ui::KvUIManager::showUI(ui::WindowName::VoskWorldMapUI, false, false);
        if (type == BattleTypeEnum::MERC_COPY)
            ui::KvUIManager::showUI(ui::WindowName::MercenaryCopyDetailUI, true, true);
        if (!BattleTypeEnum::isActMapBattle(type))
            m_env.showLvForenoticeUI();
    }
    forgetBattle();
    engine::GameSoundManager::playMusic("main");
    // What the battle's screens, records and textures held is freed in the middle of the heap, and the town's
    // screens, rebuilt over the next frames, free more: given back once they stand, it is not kept resident
    // through the town.
    if (m_trimTimer)
        m_trimTimer->startOnce(kTrimAfterMs, [] { base::trimHeap(); });
}

// Lets go of the battle as clearAndDisposeBattle does, but opens no main screen, changes no music
// and schedules no trim.
void BattleSession::recoveryToClear()
{
    cancelTimers();
    clearBattleMap();
    ui::KvUIManager::closeUI(ui::WindowName::battleUI);
    ui::KvUIManager::closeUI(ui::WindowName::battleHitGoldUI);
    forgetBattle();
}

// What both ends of a battle let go: the record, the stored war, the preparation's bag and the textures.
void BattleSession::forgetBattle()
{
    // With the record gone and the status at 0, a startBattle that still arrives does nothing.
    m_currentBattleCMD = nullptr;
    m_isPlayerWar = false;
    m_battleResReadyStatus = 0;
    if (m_battleResBag) {
        m_battleResBag->dispose();
        m_battleResBag.reset();
    }
    disposeBattleTexture();
}

// Needs both parts: the record holds the steps, and the map shows that the battle has not been
// cleared yet.
bool BattleSession::canReplayBattle() const { return m_currentBattleCMD && m_currentBattleMap; }

void BattleSession::replayBattle()
{
    if (!canReplayBattle())
        return;
    IBattleHud& hud = battleUI();
    // Puts the bars back to the maxima kept for this battle; in BattleHudState this call also
    // refills the current value.
    hud.setTeamMaxHP(true, m_leftTeamMaxHP);
    hud.setTeamMaxHP(false, m_rightTeamMaxHP);
    hud.setAwardItems(m_currentBattleCMD->awardItemMap);
    hud.reSetSpeed();
    hud.resetHitAndCombo();
    hud.clearCombo();
    hud.resetEnergy();
    // Replay gets a new map and starts its steps at once, with no loading screen or delay. The map
    // is tested again afterwards, since creating it may leave none.
    createBattleMap();
    if (m_currentBattleMap)
        m_currentBattleMap->battleController()->startBattlePlay(m_currentBattleCMD->battleInfo);
    m_isRePlayBattle = true;
}

// Gives the member's id, or an empty string when there is no record, no right team or no player on
// it, as when the opponents are all monsters.
std::string BattleSession::getRightTeamPlayerId() const
{
    if (!m_currentBattleCMD || !m_currentBattleCMD->rightTeam)
        return {};
    auto member = BattleRecord::getPlayerMemberInfo(*m_currentBattleCMD->rightTeam);
    return member ? member->id : std::string();
}

// Takes the name from the team, so it can be present even when getRightTeamPlayerId finds no
// player.
std::string BattleSession::getRightTeamPlayerName() const
{
    if (!m_currentBattleCMD || !m_currentBattleCMD->rightTeam)
        return {};
    return m_currentBattleCMD->rightTeam->teamName;
}

} // namespace kv::battle
