#include "battle/playback/BattleManager.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "base/Debugger.h"
#include "base/Environment.h"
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
#include "battle/playback/steps/BattlePointControls.h"
#include "battle/roles/HeapNumberEffect.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "engine/core/KvModelConfig.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/MapManager.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureManager.h"
#include "game/GameContext.h"
#include "game/map/BattleController.h"
#include "game/map/BattleMap.h"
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
#include "ui/KvUIManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {

namespace loose = base::loose;
using game::GameRole;

std::function<void()> BattleManager::onBattleCompleteFun;
std::shared_ptr<PlayBattleNotify> BattleManager::s_currentBattleCMD;
std::string BattleManager::s_currentBattleMapCode{DEFAULT_MAP};
std::shared_ptr<game::BattleMap> BattleManager::s_currentBattleMap;
bool BattleManager::s_isConfigBattle = false;
bool BattleManager::s_isPlayerWar = false;
std::string BattleManager::s_warID;
bool BattleManager::s_isRePlayBattle = false;
bool BattleManager::s_showBattleUI = false;
std::int32_t BattleManager::s_battleResReadyStatus = 0;
std::unique_ptr<engine::KvTextureManager> BattleManager::s_battleTextureManager;
std::int32_t BattleManager::s_battleBonusTimes = 0;
std::string BattleManager::s_battleBonusId;
std::optional<BattleManager::TeamMap> BattleManager::s_leftTeam;
std::optional<BattleManager::TeamMap> BattleManager::s_rightTeam;
std::int32_t BattleManager::s_leftTeamMaxHP = 0;
std::int32_t BattleManager::s_rightTeamMaxHP = 0;
std::int32_t BattleManager::s_leftTeamHP = 0;
std::int32_t BattleManager::s_rightTeamHP = 0;
std::vector<std::string> BattleManager::s_battleEffectCodeList;
std::vector<std::string> BattleManager::s_battleResList;
std::optional<std::vector<std::string>> BattleManager::s_battleTextureResList;
std::vector<std::string> BattleManager::s_preparedResources;
std::shared_ptr<base::ResourceBag> BattleManager::s_battleResBag;

namespace {

// The loading screen used until the real one is installed: the battle starts 1,000 ms after it is ready.
class PlainLoadingScreen : public IBattleLoadingScreen {
public:
    void loadingComplete() override;
    void cancel() override;
    std::unique_ptr<platform::Timer> timer;
};

struct Runtime {
    net::GameClient* client = nullptr;
    std::vector<std::pair<std::int32_t, scene::ListenerKey>> listeners;
    platform::EventLoop* loop = nullptr;
    std::unique_ptr<platform::Timer> advTimer;
    std::unique_ptr<platform::Timer> closeUITimer;
    std::unique_ptr<platform::Timer> resultTimer;
    std::unique_ptr<platform::Timer> prepareTimeout;
    BattleManager::Hooks hooks;
    std::function<IBattleHud*()> hudProvider;
    BattleHudState defaultHud;
    std::shared_ptr<IBattleLoadingScreen> loadingScreen;
    std::shared_ptr<PlainLoadingScreen> plainLoading = std::make_shared<PlainLoadingScreen>();
    BattleResultScreens results;
    BattlePlotHooks plot;
    std::vector<std::shared_ptr<scene::DelayedCall>> startCalls;
    std::vector<std::shared_ptr<scene::IAnimatable>> escapes;
};

Runtime& rt()
{
    static Runtime r;
    return r;
}

void PlainLoadingScreen::loadingComplete()
{
    if (!rt().loop) {
        BattleManager::startBattle();
        return;
    }
    timer = std::make_unique<platform::Timer>(*rt().loop);
    timer->startOnce(1000, [] { BattleManager::startBattle(); });
}

void PlainLoadingScreen::cancel() { timer.reset(); }

IBattleLoadingScreen& loadingScreen() { return rt().loadingScreen ? *rt().loadingScreen : *rt().plainLoading; }

const net::messages::LocalPlayerInfo* localPlayer() { return game::LocalPlayerManager::localPlayerInfo().get(); }

// Walks a role to an x in a time on the UI juggler, then calls back.
class EscapeMove : public scene::IAnimatable {
public:
    EscapeMove(std::shared_ptr<GameRole> role, double toX, double seconds, bool left, bool removeAtEnd = true)
        : m_role(std::move(role))
        , m_fromX(m_role->rootPX())
        , m_toX(toX)
        , m_total(seconds)
        , m_left(left)
        , m_removeAtEnd(removeAtEnd)
    {
    }
    void advanceTime(double time) override
    {
        if (m_done)
            return;
        m_elapsed += time;
        const double ratio = m_total <= 0 ? 1.0 : std::min(1.0, m_elapsed / m_total);
        m_role->setRootPX(m_fromX + (m_toX - m_fromX) * ratio);
        if (ratio < 1.0)
            return;
        m_done = true;
        std::shared_ptr<GameRole> role = m_role;
        const bool left = m_left;
        if (scene::Juggler* ui = engine::JugglerManager::uiJuggler())
            ui->remove(this);
        if (m_removeAtEnd)
            BattleManager::removeMember(role.get(), left);
        else
            role->doDefaultAction();
    }

private:
    std::shared_ptr<GameRole> m_role;
    double m_fromX;
    double m_toX;
    double m_total;
    double m_elapsed = 0;
    bool m_left;
    bool m_removeAtEnd;
    bool m_done = false;
};

std::shared_ptr<game::BattlePointControlBase> makeControl(std::shared_ptr<const BattlePointInfo> info)
{
    return makeBattlePointControl(std::move(info));
}

} // namespace

// --- set-up -----------------------------------------------------------------------------------------------

void BattleManager::init(net::GameClient* client, platform::EventLoop* loop)
{
    Runtime& r = rt();
    r.loop = loop;
    if (client && r.client != client) {
        r.client = client;
        using namespace net::messages;
        client
            ->regNetCommand<BattleAttackPlayerRequest, PlayBattleNotify, ListBattlePlayerNotify, PlayerWarViewAnswer>();
        r.listeners.emplace_back(
            CommandCodeBattle::PLAY_BATTLE_NOTIFY,
            client->addCommandEventListener(CommandCodeBattle::PLAY_BATTLE_NOTIFY, [](const net::NetCommandPtr& cmd) {
                onPlayBattle(std::dynamic_pointer_cast<PlayBattleNotify>(cmd));
            }));
        r.listeners.emplace_back(CommandCodeBattle::PLAYER_WAR_VIEW_ANSWER,
                                 client->addCommandEventListener(
                                     CommandCodeBattle::PLAYER_WAR_VIEW_ANSWER, [](const net::NetCommandPtr& cmd) {
                                         auto answer = std::dynamic_pointer_cast<PlayerWarViewAnswer>(cmd);
                                         if (answer)
                                             onPlayerWarViewAnswer(answer->warId, answer->warInfo);
                                     }));
        // Counted from the start: the world tells it on entry, before the bonus cards' window exists.
        client->regNetCommand<BattleBonusTimesCheckNotify>();
        r.listeners.emplace_back(
            CommandCodeBattle::BATTLE_BONUS_TIMES_CHECK_NOTIFY,
            client->addCommandEventListener(
                CommandCodeBattle::BATTLE_BONUS_TIMES_CHECK_NOTIFY, [](const net::NetCommandPtr& cmd) {
                    if (auto notify = std::dynamic_pointer_cast<BattleBonusTimesCheckNotify>(cmd))
                        s_battleBonusTimes = static_cast<std::int32_t>(notify->times);
                }));
    }
    if (!s_battleTextureManager) {
        s_battleTextureManager = std::make_unique<engine::KvTextureManager>(255);
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
        base::RunScope::atEnd("BattleManager", &BattleManager::clearAll);
    }
    if (loop) {
        r.advTimer = std::make_unique<platform::Timer>(*loop);
        r.advTimer->startRepeating(30, [] { checkBattleRes(); });
    }
    game::BattleController::Hooks controllerHooks;
    controllerHooks.makeControl = makeControl;
    controllerHooks.leftStartMemberCount = [] { return leftStartMemberCount(); };
    controllerHooks.rightStartMemberCount = [] { return rightStartMemberCount(); };
    controllerHooks.onBattlePointNumber = [](game::BattleController& control, GameRole* target, std::int32_t damage,
                                             std::int32_t health) {
        onBattlePointNumber(control, target, damage, health);
    };
    controllerHooks.removeRightMember = [] { removeRightMember(); };
    game::BattleController::setHooks(std::move(controllerHooks));
    game::RoleTables tables = game::GameRole::tables();
    tables.buffConfig = [](std::int32_t buffId) { return BuffManager::getBuffConfig(buffId); };
    tables.monsterConfig = [](std::string_view code) { return MonsterManager::getMonsterConfig(code); };
    game::GameRole::setTables(std::move(tables));
    game::ConditionManager::regConditionFunction(
        "isInBattle", [](const std::string& name, const base::JsonValue& wanted) {
            game::ConditionResult result(false, "");
            if (name != "isInBattle")
                return result;
            const bool want = loose::truthy(&wanted);
            if (isInBattle() == want) {
                result.result = true;
                return result;
            }
            const std::vector<std::string> word{ui::DiversityManager::getString("Condition", want ? "need" : "not")};
            result.failDetail = ui::DiversityManager::getString("Condition", "isInBattle", word);
            return result;
        });
}

std::int64_t BattleManager::realTimeMS() { return rt().loop ? rt().loop->now() : 0; }

void BattleManager::setHooks(Hooks hooks) { rt().hooks = std::move(hooks); }

BattleManager::Hooks& BattleManager::hooks() { return rt().hooks; }

void BattleManager::setHudProvider(std::function<IBattleHud*()> provider) { rt().hudProvider = std::move(provider); }

IBattleHud& BattleManager::battleUI()
{
    if (rt().hudProvider) {
        if (IBattleHud* hud = rt().hudProvider())
            return *hud;
    }
    return rt().defaultHud;
}

BattleHudState& BattleManager::defaultHud() { return rt().defaultHud; }

void BattleManager::setLoadingScreen(std::shared_ptr<IBattleLoadingScreen> screen)
{
    rt().loadingScreen = std::move(screen);
}

void BattleManager::setResultScreens(BattleResultScreens screens) { rt().results = std::move(screens); }

void BattleManager::setPlotHooks(BattlePlotHooks hooks) { rt().plot = std::move(hooks); }

const BattlePlotHooks& BattleManager::plotHooks() { return rt().plot; }

void BattleManager::initConfig(const rapidjson::Value* cfg) { BattleConfig::initConfig(cfg); }

void BattleManager::initBattleInfoConfig(const rapidjson::Value* config) { BattleConfig::initBattleInfoConfig(config); }

// --- entries ----------------------------------------------------------------------------------------------

void BattleManager::cancelTimers()
{
    Runtime& r = rt();
    r.closeUITimer.reset();
    r.resultTimer.reset();
    r.prepareTimeout.reset();
    loadingScreen().cancel();
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
        for (const auto& call : r.startCalls)
            ui->remove(call.get());
        for (const auto& move : r.escapes)
            ui->remove(move.get());
    }
    r.startCalls.clear();
    r.escapes.clear();
}

void BattleManager::teardownCurrent()
{
    cancelTimers();
    BattlePointControlSkill::stopAll();
    clearBattleMap();
    if (s_battleResBag) {
        s_battleResBag->dispose();
        s_battleResBag.reset();
    }
    s_battleTextureResList.reset();
    s_currentBattleCMD = nullptr;
}

void BattleManager::onPlayBattle(const std::shared_ptr<PlayBattleNotify>& cmd)
{
    if (!cmd)
        return;
    Runtime& r = rt();
    std::string why;
    if (!BattleRecord::validate(*cmd, &why)) {
        base::Debugger::log("BattleManager.onPlayBattle: " + why + "; nothing is played");
        s_isConfigBattle = false;
        s_isPlayerWar = false;
        return;
    }
    s_showBattleUI = true;
    if (r.hooks.setForenoticeShowBattleUI)
        r.hooks.setForenoticeShowBattleUI(true);
    if (!cmd->fixBattleId.empty()) {
        if (!playBattleInfoConfig(cmd->fixBattleId))
            base::Debugger::log("BattleManager.onPlayBattle: no configured battle \"" + cmd->fixBattleId + "\"");
        return;
    }
    // The newest record wins: whatever was prepared or played goes first.
    if (s_currentBattleCMD || s_currentBattleMap)
        teardownCurrent();
    s_isRePlayBattle = false;
    s_isConfigBattle = cmd->_isconfigBa;
    s_currentBattleCMD = cmd;
    chooseMapCode();
    loadAllEffectConfig();
    if (r.loop) {
        r.prepareTimeout = std::make_unique<platform::Timer>(*r.loop);
        r.prepareTimeout->startOnce(PREPARE_TIMEOUT_MS, [] { onPrepareTimeout(); });
    }
    IBattleLoadingScreen& loading = loadingScreen();
    loading.showBattleInfo(*cmd);
    loading.showClose();
    auto closeOthers = [] {
        if (rt().hooks.closeMainUI)
            rt().hooks.closeMainUI();
        const std::vector<std::string> keep{"battleLoadingUI", "RunningTextUI"};
        ui::KvUIManager::closeAllUI(false, &keep);
    };
    if (r.loop) {
        r.closeUITimer = std::make_unique<platform::Timer>(*r.loop);
        r.closeUITimer->startOnce(static_cast<platform::TimeMs>(loading.tweenTime() * 1000), closeOthers);
    } else {
        closeOthers();
    }
}

void BattleManager::chooseMapCode()
{
    const PlayBattleNotify& cmd = *s_currentBattleCMD;
    Hooks& h = rt().hooks;
    std::string code{DEFAULT_MAP};
    const auto type = static_cast<std::int32_t>(cmd.battleType);
    auto fromHook = [](const std::function<std::string()>& hook) { return hook ? hook() : std::string(); };
    if (BattleTypeEnum::isActMapBattle(type)) {
        if (std::string c = fromHook(h.levelMapBattleMapCode); !c.empty())
            code = c;
    } else if (type == BattleTypeEnum::NORMAL) {
        std::shared_ptr<BattleMemberInfo> member = BattleRecord::getPlayerMemberInfo(*cmd.leftTeam);
        if (!member && !cmd.leftTeam->teamMember.empty())
            member = cmd.leftTeam->teamMember.front();
        if (member) {
            const std::vector<std::string> list =
                BattleConfig::getBattleMapListByLevel(static_cast<std::int32_t>(member->level));
            if (!list.empty()) {
                const auto index = static_cast<std::size_t>(
                    std::lround(base::Environment::random() * static_cast<double>(list.size() - 1)));
                code = list[std::min(index, list.size() - 1)];
            }
        }
    } else if (type == BattleTypeEnum::ACTIVITY) {
        code = fromHook(h.activityCurrMap);
    } else if (type == BattleTypeEnum::PVE_ACT) {
        code = fromHook(h.currentChallengeMapId);
    } else if (type == BattleTypeEnum::ELITE) {
        code = fromHook(h.eliteBattleMapCode);
    }
    if (const rapidjson::Value* configured = BattleConfig::getBattleInfoConfig(cmd.battleID)) {
        if (loose::boolAt(*configured, "battleMap"))
            code = loose::textAt(*configured, "battleMap");
    }
    // Codes from server state and configuration become resource paths: only plain names pass.
    if (!engine::KvMap::isSafeMapCode(code)) {
        if (!code.empty())
            platform::logWarning("[BattleManager] refused battle map code \"" + code + "\"; using " +
                                 std::string(DEFAULT_MAP));
        code = std::string(DEFAULT_MAP);
    }
    s_currentBattleMapCode = code;
}

void BattleManager::onPlayerWarViewAnswer(const std::string& warId, const std::string& warInfo)
{
    s_isPlayerWar = true;
    s_warID = warId;
    playBattleByJSON(warInfo);
}

void BattleManager::playBattleByJSON(std::string_view battleJSON)
{
    std::shared_ptr<PlayBattleNotify> record = BattleRecord::createFromJSON(battleJSON, localPlayer());
    if (!record) {
        s_isPlayerWar = false;
        return;
    }
    record->_isconfigBa = !s_isPlayerWar;
    onPlayBattle(record);
}

void BattleManager::playBattleByConfigObj(const rapidjson::Value* config)
{
    if (!config)
        return;
    std::shared_ptr<PlayBattleNotify> record = BattleRecord::createFromConfig(*config, localPlayer());
    if (!record) {
        s_isPlayerWar = false;
        return;
    }
    record->_isconfigBa = !s_isPlayerWar;
    onPlayBattle(record);
}

bool BattleManager::playBattleInfoConfig(std::string_view id)
{
    const rapidjson::Value* config = BattleConfig::getBattleInfoConfig(id);
    if (!config) {
        base::Debugger::log("BattleManager.playBattleInfoConfig: no configured battle \"" + std::string(id) + "\"");
        // Nothing plays, so nothing holds the unlock previews back.
        if (!s_currentBattleCMD) {
            s_showBattleUI = false;
            if (rt().hooks.setForenoticeShowBattleUI)
                rt().hooks.setForenoticeShowBattleUI(false);
        }
        return false;
    }
    playBattleByConfigObj(config);
    return true;
}

void BattleManager::onPreparationComplete()
{
    rt().prepareTimeout.reset();
    loadingScreen().loadingComplete();
}

void BattleManager::startBattle()
{
    if (s_battleResReadyStatus != -1 || !s_currentBattleMap || !s_currentBattleCMD)
        return;
    Runtime& r = rt();
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
        auto play = std::make_shared<scene::DelayedCall>(
            [] {
                if (s_currentBattleMap && s_currentBattleCMD)
                    s_currentBattleMap->battleController()->startBattlePlay(s_currentBattleCMD->battleInfo);
            },
            2.0);
        auto sound = std::make_shared<scene::DelayedCall>(
            [] { engine::GameSoundManager::playEffectSound(SOUND_BATTLE_FIGHT_RES); }, 1.0);
        ui->add(play);
        ui->add(sound);
        r.startCalls = {play, sound};
    }
    IBattleHud& hud = battleUI();
    hud.showTeamInfo(*s_currentBattleCMD);
    hud.setRoundCount(-1);
    hud.setAwardItems(s_currentBattleCMD->awardItemMap);
    s_battleResReadyStatus = 0;
    hud.resetHitAndCombo();
    hud.clearCombo();
    engine::GameSoundManager::playMusic("battle", true, true);
    const rapidjson::Value& config = game::GameContext::userConfig();
    setBattleSpeed(config.IsObject() ? loose::intAt(config, "battleSpeed") : 0);
}

void BattleManager::setBattleSpeed(std::int32_t s)
{
    engine::JugglerManager::timeMultiple = s == 2 ? 2.0 : s == -1 ? 1.0 : 1.3;
}

std::int32_t BattleManager::currentBattleType()
{
    return s_currentBattleCMD ? static_cast<std::int32_t>(s_currentBattleCMD->battleType) : BattleTypeEnum::NORMAL;
}

bool BattleManager::getIsWin() { return s_currentBattleCMD && s_currentBattleCMD->battleWin; }

void BattleManager::onBattleCompleted()
{
    setBattleSpeed(-1);
    battleUI().battleEnd();
    if (onBattleCompleteFun) {
        std::function<void()> callback = std::move(onBattleCompleteFun);
        onBattleCompleteFun = nullptr;
        callback();
        return;
    }
    const std::int32_t type = currentBattleType();
    using T = BattleTypeEnum;
    ui::KvUIManager::AfterCloseArgs popCentred{true, true, std::nullopt};
    switch (type) {
    case T::NORMAL: {
        const bool fromCampaign = rt().hooks.isActNormal && rt().hooks.isActNormal();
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
    if (type == T::PLOT) {
        clearAndDisposeBattle();
        return;
    }
    Runtime& r = rt();
    if (r.loop) {
        r.resultTimer = std::make_unique<platform::Timer>(*r.loop);
        r.resultTimer->startOnce(1000, [] { showResult(); });
    } else {
        showResult();
    }
}

void BattleManager::showResult()
{
    if (!s_currentBattleCMD)
        return;
    const std::optional<BattleStatistics> stats = getCurrentBattleInfoObject();
    const std::int32_t maxDamage = stats ? stats->maxRoundDamage : 0;
    const std::int32_t maxHits = stats ? stats->maxRoundHit : 0;
    const std::int32_t type = currentBattleType();
    using T = BattleTypeEnum;
    const bool simple = (T::isActMapBattle(type) && type != T::CHALLENGE) || type == T::ELITE || type == T::ACTIVITY ||
                        type == T::MERC_COPY;
    const BattleResultScreens& screens = rt().results;
    const auto& show = simple ? screens.showSimpleBattleWinLose : screens.showBattleWinLose;
    if (show) {
        show(*s_currentBattleCMD, maxDamage, maxHits);
        return;
    }
    // No result screen to end the battle from: the battle ends here and the player goes back.
    clearAndDisposeBattle();
}

std::optional<BattleManager::BattleStatistics> BattleManager::getCurrentBattleInfoObject()
{
    if (!s_currentBattleCMD)
        return std::nullopt;
    BattleStatistics stats;
    std::int64_t hits = 0;
    std::int64_t damage = 0;
    std::int32_t count = 0;
    for (const auto& step : s_currentBattleCMD->battleInfo) {
        if (!step || step->battlePointType != BattlePointType::SKILL || !step->skillInfo)
            continue;
        const BattlePointSkillInfo& skill = *step->skillInfo;
        if (rt().hooks.skillHits)
            hits += rt().hooks.skillHits(skill.skillCode);
        for (const auto& target : skill.targets) {
            if (target)
                damage += target->damageNumber;
        }
        ++count;
        if (skill.junctionIndex < 0) {
            stats.maxRoundHit = std::max<std::int32_t>(stats.maxRoundHit, static_cast<std::int32_t>(hits));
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

void BattleManager::clearAndDisposeBattle()
{
    Runtime& r = rt();
    s_showBattleUI = false;
    if (r.hooks.setForenoticeShowBattleUI)
        r.hooks.setForenoticeShowBattleUI(false);
    cancelTimers();
    if (s_currentBattleCMD) {
        clearBattleMap();
        ui::KvUIManager::closeUI("battleUI");
        ui::KvUIManager::closeUI("battleHitGoldUI");
        if (r.hooks.showMainUI)
            r.hooks.showMainUI();
        const std::int32_t type = currentBattleType();
        if (type == BattleTypeEnum::ELITE)
            ui::KvUIManager::showUI("VoskWorldMapUI", false, false);
        if (type == BattleTypeEnum::MERC_COPY)
            ui::KvUIManager::showUI("MercenaryCopyDetailUI", true, true);
        if (!BattleTypeEnum::isActMapBattle(type) && r.hooks.showLvForenoticeUI)
            r.hooks.showLvForenoticeUI();
    }
    s_currentBattleCMD = nullptr;
    s_isPlayerWar = false;
    s_battleResReadyStatus = 0;
    if (s_battleResBag) {
        s_battleResBag->dispose();
        s_battleResBag.reset();
    }
    disposeBattleTexture();
    engine::GameSoundManager::playMusic("main");
}

void BattleManager::recoveryToClear()
{
    cancelTimers();
    clearBattleMap();
    ui::KvUIManager::closeUI("battleUI");
    ui::KvUIManager::closeUI("battleHitGoldUI");
    s_currentBattleCMD = nullptr;
    s_isPlayerWar = false;
    s_battleResReadyStatus = 0;
    if (s_battleResBag) {
        s_battleResBag->dispose();
        s_battleResBag.reset();
    }
    disposeBattleTexture();
}

bool BattleManager::canReplayBattle() { return s_currentBattleCMD && s_currentBattleMap; }

void BattleManager::replayBattle()
{
    if (!canReplayBattle())
        return;
    IBattleHud& hud = battleUI();
    hud.setTeamMaxHP(true, s_leftTeamMaxHP);
    hud.setTeamMaxHP(false, s_rightTeamMaxHP);
    hud.setAwardItems(s_currentBattleCMD->awardItemMap);
    hud.reSetSpeed();
    hud.resetHitAndCombo();
    hud.clearCombo();
    hud.resetEnergy();
    createBattleMap();
    if (s_currentBattleMap)
        s_currentBattleMap->battleController()->startBattlePlay(s_currentBattleCMD->battleInfo);
    s_isRePlayBattle = true;
}

std::string BattleManager::getRightTeamPlayerId()
{
    if (!s_currentBattleCMD || !s_currentBattleCMD->rightTeam)
        return {};
    auto member = BattleRecord::getPlayerMemberInfo(*s_currentBattleCMD->rightTeam);
    return member ? member->id : std::string();
}

std::string BattleManager::getRightTeamPlayerName()
{
    if (!s_currentBattleCMD || !s_currentBattleCMD->rightTeam)
        return {};
    return s_currentBattleCMD->rightTeam->teamName;
}

// --- teams and members --------------------------------------------------------------------------------------

void BattleManager::createBattleMap()
{
    if (!s_currentBattleCMD)
        return;
    if (rt().hooks.loginSceneOnStage && rt().hooks.loginSceneOnStage())
        return;
    clearBattleMap();
    s_currentBattleMap = game::BattleMap::create(s_currentBattleMapCode);
    s_currentBattleMap->battleCompletedCallBack = [] { onBattleCompleted(); };
    if (engine::KvRootScene* root = engine::KvEng::instance().rootScene())
        root->addChildAt(s_currentBattleMap, 0);
    IBattleHud& hud = battleUI();
    hud.battleType(static_cast<std::int32_t>(s_currentBattleCMD->battleType), s_currentBattleCMD->awardHpItems);
    s_leftTeam.emplace();
    s_rightTeam.emplace();
    s_leftTeamMaxHP = s_rightTeamMaxHP = s_leftTeamHP = s_rightTeamHP = 0;
    for (const auto& member : s_currentBattleCMD->leftTeam->teamMember) {
        if (member)
            addMember(*member, true, false, false);
    }
    for (const auto& member : s_currentBattleCMD->rightTeam->teamMember) {
        if (member)
            addMember(*member, false, false, false);
    }
    hud.setTeamMaxHP(true, s_leftTeamMaxHP);
    hud.setTeamMaxHP(false, s_rightTeamMaxHP);
    hud.setTeamHP(true, s_leftTeamHP - s_leftTeamMaxHP);
    hud.setTeamHP(false, s_rightTeamHP - s_rightTeamMaxHP);
    hud.resetEnergy();
    hud.setOpenEnergy(static_cast<std::int32_t>(s_currentBattleCMD->leftTeam->maxEnergy), true);
    hud.setOpenEnergy(static_cast<std::int32_t>(s_currentBattleCMD->rightTeam->maxEnergy), false);
}

void BattleManager::clearBattleMap()
{
    if (!s_currentBattleMap)
        return;
    std::shared_ptr<game::BattleMap> map = std::move(s_currentBattleMap);
    s_currentBattleMap = nullptr;
    for (auto* team : {&s_leftTeam, &s_rightTeam}) {
        if (*team) {
            for (auto& [id, role] : **team)
                role->addToJuggler(nullptr);
        }
    }
    map->destroy(true);
    map->removeFromParent(true);
    s_leftTeamMaxHP = s_rightTeamMaxHP = s_leftTeamHP = s_rightTeamHP = 0;
    s_leftTeam.reset();
    s_rightTeam.reset();
}

void BattleManager::addMember(const BattleMemberInfo& mem, bool toLeft, bool isNewAdd, bool moveToSeat)
{
    if (!s_currentBattleMap || !s_leftTeam || !s_rightTeam)
        return;
    Hooks& h = rt().hooks;
    const auto roleType = static_cast<std::int32_t>(mem.roleType);
    std::shared_ptr<GameRole> role;
    double scale = 0;
    engine::KvTextureManager* textures = s_battleTextureManager.get();
    switch (roleType) {
    case game::RoleType::PLAYER: {
        const std::string model =
            h.playerModelId ? h.playerModelId(mem.weaponEquipCode, static_cast<std::int32_t>(mem.sex)) : std::string();
        role = game::GamePlayer::createWithModel(model, static_cast<std::int32_t>(mem.sex), textures);
        break;
    }
    case game::RoleType::MERCENARY:
        if (h.mercenaryModelId) {
            if (std::optional<std::string> model = h.mercenaryModelId(mem.roleId)) {
                auto hero = std::make_shared<game::GameMercenary>(mem.roleId, *model, textures);
                hero->init();
                role = std::move(hero);
            }
        }
        break;
    case game::RoleType::MONSTER: {
        const std::string model = MonsterManager::getMonsterModelId(mem.roleId);
        if (!model.empty())
            role = game::GameMonster::create(mem.roleId, model, textures);
        scale = MonsterManager::getMonsterScale(mem.roleId);
        break;
    }
    default:
        break;
    }
    if (!role)
        return;
    role->setSkillEffectTextureManager(textures);
    role->setId(mem.id);
    role->enableHpBar();
    role->setMaxHp(mem.maxHp);
    role->setHp(mem.hp);
    TeamMap& team = toLeft ? *s_leftTeam : *s_rightTeam;
    // A member id names one role: an earlier role with the id leaves the battle before the new one comes.
    for (auto* side : {&*s_leftTeam, &*s_rightTeam}) {
        if (auto found = side->find(mem.id); found != side->end()) {
            std::shared_ptr<GameRole> earlier = found->second;
            const bool earlierLeft = side == &*s_leftTeam;
            (earlierLeft ? s_leftTeamMaxHP : s_rightTeamMaxHP) -= earlier->maxHp();
            (earlierLeft ? s_leftTeamHP : s_rightTeamHP) -= earlier->hp();
            removeMember(earlier.get(), earlierLeft);
        }
    }
    if (toLeft) {
        s_leftTeamMaxHP += mem.maxHp;
        s_leftTeamHP += mem.hp;
    } else {
        s_rightTeamMaxHP += mem.maxHp;
        s_rightTeamHP += mem.hp;
    }
    role->addToJuggler(engine::JugglerManager::roleJuggler());
    s_currentBattleMap->addRoleToSeat(*role, static_cast<std::int32_t>(mem.seat), toLeft ? 0 : 1, mem.row, scale);
    for (std::uint32_t buff : mem.buffs)
        role->addBuff(static_cast<std::int32_t>(buff), 3);
    team[mem.id] = role;
    if (isNewAdd) {
        if (moveToSeat) {
            const double width = role->width();
            const double seatX = role->rootPX();
            role->setRootPX(toLeft ? -width : engine::KvEng::instance().sceneWidth() + width);
            // Walks in from outside the screen on its own side.
            auto move = std::make_shared<EscapeMove>(role, seatX, 1.0, toLeft, false);
            role->doAction(game::RoleAction::WALK, -1, -1);
            if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
                ui->add(move);
                rt().escapes.push_back(move);
            } else {
                role->setRootPX(seatX);
            }
        }
        battleUI().addTeamHP(toLeft, mem.hp, mem.maxHp);
    }
}

void BattleManager::removeMember(GameRole* member, bool toLeft)
{
    if (!member || !s_leftTeam || !s_rightTeam)
        return;
    TeamMap& team = toLeft ? *s_leftTeam : *s_rightTeam;
    auto found = team.find(member->id());
    if (found == team.end() || found->second.get() != member)
        return;
    std::shared_ptr<GameRole> keep = found->second;
    battleUI().addTeamHP(toLeft, -member->hp(), -member->maxHp());
    team.erase(found);
    member->addToJuggler(nullptr);
    if (s_currentBattleMap)
        s_currentBattleMap->removeGamePlayer(*member, true);
}

void BattleManager::removeMemberById(std::string_view id)
{
    if (!s_leftTeam || !s_rightTeam)
        return;
    if (auto found = s_leftTeam->find(id); found != s_leftTeam->end()) {
        removeMember(found->second.get(), true);
        return;
    }
    if (auto found = s_rightTeam->find(id); found != s_rightTeam->end())
        removeMember(found->second.get(), false);
}

void BattleManager::removeRightMember()
{
    if (!s_rightTeam)
        return;
    for (auto& [id, role] : *s_rightTeam)
        role->die();
}

void BattleManager::escapeMemberById(std::string_view id, std::int32_t escapeTime)
{
    if (!s_leftTeam || !s_rightTeam)
        return;
    std::shared_ptr<GameRole> role;
    bool left = true;
    if (auto found = s_leftTeam->find(id); found != s_leftTeam->end()) {
        role = found->second;
    } else if (auto other = s_rightTeam->find(id); other != s_rightTeam->end()) {
        role = other->second;
        left = false;
    }
    if (!role)
        return;
    const double width = role->width();
    role->setDir(left ? 7 : 3);
    const double toX = left ? -width : engine::KvEng::instance().sceneWidth() + width;
    auto move = std::make_shared<EscapeMove>(role, toX, escapeTime / 1000.0, left);
    role->doAction(game::RoleAction::WALK, -1, -1);
    if (scene::Juggler* ui = engine::JugglerManager::uiJuggler()) {
        ui->add(move);
        rt().escapes.push_back(move);
    }
}

void BattleManager::onBattlePointNumber(game::BattleController& control, GameRole* numberTarget,
                                        std::int32_t damageNumber, std::int32_t healthNumber)
{
    if (!s_currentBattleMap || s_currentBattleMap->battleController() != &control || !numberTarget || !s_leftTeam)
        return;
    IBattleHud& hud = battleUI();
    auto found = s_leftTeam->find(numberTarget->id());
    const bool left = found != s_leftTeam->end() && found->second.get() == numberTarget;
    if (damageNumber > 0) {
        const std::int32_t change = numberTarget->addHp(-damageNumber, true);
        (left ? s_leftTeamHP : s_rightTeamHP) += change;
        hud.setTeamHP(left, change);
        // Campaign battles: the player's side's hits throw coins, more as its hit count grows.
        const game::BattlePointControlBase* step = control.currentBattleControl();
        if (step && step->pointInfo() && step->owner() != numberTarget &&
            BattleTypeEnum::isActMapBattle(currentBattleType())) {
            const std::int32_t side = getIdTeamSide(step->pointInfo()->pointTarget);
            if (side != 0 && side == getLocalPlayerTeamSide())
                hud.addCoinThrow(*numberTarget, BattleConfig::getHitGoldCount(hud.getTeamHitNumber(side == 1)));
        }
    }
    if (healthNumber > 0) {
        const std::int32_t change = numberTarget->addHp(healthNumber, true);
        (left ? s_leftTeamHP : s_rightTeamHP) += change;
        hud.setTeamHP(left, change);
    }
}

GameRole* BattleManager::getBattleRoleById(std::string_view id)
{
    if (s_leftTeam) {
        if (auto found = s_leftTeam->find(id); found != s_leftTeam->end())
            return found->second.get();
    }
    if (s_rightTeam) {
        if (auto found = s_rightTeam->find(id); found != s_rightTeam->end())
            return found->second.get();
    }
    return nullptr;
}

bool BattleManager::roleIsInBattle(std::string_view id) { return getBattleRoleById(id) != nullptr; }

std::int32_t BattleManager::getIdTeamSide(std::string_view id)
{
    if (s_leftTeam && s_leftTeam->contains(id))
        return 1;
    if (s_rightTeam && s_rightTeam->contains(id))
        return 2;
    return 0;
}

std::int32_t BattleManager::getLocalPlayerTeamSide()
{
    const net::messages::LocalPlayerInfo* player = localPlayer();
    if (!player || !s_currentBattleCMD)
        return 0;
    if (s_currentBattleCMD->leftTeam && s_currentBattleCMD->leftTeam->teamName == player->playerName)
        return 1;
    if (s_currentBattleCMD->rightTeam && s_currentBattleCMD->rightTeam->teamName == player->playerName)
        return 2;
    return 0;
}

std::int32_t BattleManager::leftStartMemberCount()
{
    return s_currentBattleCMD ? static_cast<std::int32_t>(s_currentBattleCMD->leftTeam->teamMember.size()) : 0;
}

std::int32_t BattleManager::rightStartMemberCount()
{
    return s_currentBattleCMD ? static_cast<std::int32_t>(s_currentBattleCMD->rightTeam->teamMember.size()) : 0;
}

void BattleManager::clearAll()
{
    teardownCurrent();
    HeapTotleNumberEffect::clearAll();
    Runtime& r = rt();
    if (r.client) {
        for (const auto& [code, key] : r.listeners)
            r.client->removeCommandEventListener(code, key);
    }
    r.listeners.clear();
    r.client = nullptr;
    r.advTimer.reset();
    r.loop = nullptr;
    r.hooks = {};
    r.hudProvider = nullptr;
    r.defaultHud = BattleHudState{};
    r.loadingScreen.reset();
    r.plainLoading = std::make_shared<PlainLoadingScreen>();
    r.results = {};
    r.plot = {};
    game::BattleController::setHooks({});
    game::RoleTables tables = game::GameRole::tables();
    tables.buffConfig = nullptr;
    tables.monsterConfig = nullptr;
    game::GameRole::setTables(std::move(tables));
    onBattleCompleteFun = nullptr;
    s_currentBattleMapCode = std::string(DEFAULT_MAP);
    s_isConfigBattle = s_isPlayerWar = s_isRePlayBattle = s_showBattleUI = false;
    s_warID.clear();
    s_battleResReadyStatus = 0;
    if (s_battleTextureManager)
        s_battleTextureManager->destoryAllTexture();
    s_battleTextureManager.reset();
    s_battleBonusTimes = 0;
    s_battleBonusId.clear();
    s_battleEffectCodeList.clear();
    s_battleResList.clear();
    s_preparedResources.clear();
}

} // namespace kv::battle
