#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/fwd.h>

#include "battle/playback/BattleController.h"
#include "battle/playback/BattleRecord.h"
#include "battle/playback/BattleScreens.h"
#include "battle/playback/steps/SkillChain.h"
#include "net/CommandSubscription.h"
#include "platform/SpareNodes.h"
#include "scene_events/ListenerKey.h"

namespace kv::base {
class ResourceBag;
}
namespace kv::engine {
class KvTextureManager;
}
namespace kv::net {
class GameClient;
}
namespace kv::platform {
class EventLoop;
class Timer;
} // namespace kv::platform
namespace kv::scene {
class DelayedCall;
class IAnimatable;
} // namespace kv::scene

namespace kv::battle {

class BattleEnvironment;
class BattleMap;

// The battles of one run: receives a battle record (from the server, a stored war or the configured battles),
// chooses its map, prepares its resources behind the loading screen, builds the map with a role per member,
// starts playback, keeps the team hit points, and at the end names the return screen and opens a result
// screen. It owns the record, the map with its controller, the teams and the timers of the battle being
// played (one at a time) and reads the rest of the game through its environment. While it lives it is the
// session BattleManager's class-wide calls reach.
class BattleSession : public BattleController::Host {
public:
    // How long after a battle's end the heap is trimmed: the town's screens stand by then.
    static constexpr std::int64_t kTrimAfterMs = 1000;
    static constexpr std::string_view DEFAULT_MAP = "m00";
    static constexpr std::string_view BATTLE_RES_BAG = "_BattleRes#";
    static constexpr std::string_view SOUND_BATTLE_FIGHT_RES = "effectSound/ui/battleFight.mp3";
    // How long preparation may take before the battle starts with what has loaded (or gives up).
    static constexpr std::int32_t PREPARE_TIMEOUT_MS = 20000;

    struct BattleStatistics {
        std::int32_t maxRoundHit = 0;
        std::int32_t maxRoundDamage = 0;
        std::int32_t maxRoundJun = 0;
    };

    // Registers the battle messages and listeners on `client`, the 30 ms preparation poll on `loop`, the
    // condition "isInBattle"; either may be null (no messages, no timers).
    BattleSession(BattleEnvironment& environment, net::GameClient* client, platform::EventLoop* loop);
    ~BattleSession() override;
    BattleSession(const BattleSession&) = delete;
    BattleSession& operator=(const BattleSession&) = delete;

    // The session of the run, null before the run builds one and after it goes.
    static BattleSession* current();
    // The battle juggler's speed: 2 doubles it, -1 is normal time, anything else 1.3.
    static void setBattleSpeed(std::int32_t s);

    BattleEnvironment& environment() { return m_env; }
    // The HUD: the installed window, or the plain counting one.
    void setHudProvider(std::function<IBattleHud*()> provider);
    IBattleHud& battleUI();
    BattleHudState& defaultHud() { return m_defaultHud; }
    void setLoadingScreen(std::shared_ptr<IBattleLoadingScreen> screen);
    void setResultScreens(BattleResultScreens screens);
    void setPlotHooks(BattlePlotHooks hooks);
    const BattlePlotHooks& plotHooks() const { return m_plot; }

    // Entries.
    // False when the record is refused (logged) and nothing is played.
    bool onPlayBattle(const std::shared_ptr<PlayBattleNotify>& cmd);
    void onPlayerWarViewAnswer(const std::string& warId, const std::string& warInfo);
    void playBattleByJSON(std::string_view battleJSON);
    bool playBattleByConfigObj(const rapidjson::Value* config);
    bool playBattleInfoConfig(std::string_view id);
    void startBattle();
    bool canReplayBattle() const;
    void replayBattle();
    void clearAndDisposeBattle();
    void recoveryToClear();
    std::optional<BattleStatistics> getCurrentBattleInfoObject();
    std::string getRightTeamPlayerId() const;
    std::string getRightTeamPlayerName() const;

    // Queries.
    bool isInBattle() const { return m_currentBattleCMD != nullptr; }
    const std::shared_ptr<PlayBattleNotify>& currentBattle() const { return m_currentBattleCMD; }
    std::int32_t currentBattleType() const;
    BattleMap* currentBattleMap() const { return m_currentBattleMap.get(); }
    const std::string& currentBattleMapCode() const { return m_currentBattleMapCode; }
    bool isConfigBattle() const { return m_isConfigBattle; }
    void setIsConfigBattle(bool value) { m_isConfigBattle = value; }
    bool isPlayerWar() const { return m_isPlayerWar; }
    void setIsPlayerWar(bool value) { m_isPlayerWar = value; }
    const std::string& curtWarID() const { return m_warID; }
    bool isRePlayBattle() const { return m_isRePlayBattle; }
    void setIsRePlayBattle(bool value) { m_isRePlayBattle = value; }
    bool getIsWin() const;
    std::int32_t battleResReadyStatus() const { return m_battleResReadyStatus; }
    bool forenoticeShowBattleUI() const { return m_showBattleUI; }
    // Called once instead of the result screens when the battle ends (the opening story's battle).
    std::function<void()> onBattleCompleteFun;

    // Teams and members.
    void createBattleMap();
    void clearBattleMap();
    void addMember(const BattleMemberInfo& mem, bool toLeft, bool isNewAdd = true, bool moveToSeat = false);
    void removeMember(GameRole* member, bool toLeft);
    void removeMemberById(std::string_view id);
    void removeRightMember() override;
    void escapeMemberById(std::string_view id, std::int32_t escapeTime);
    void onBattlePointNumber(BattleController& control, GameRole* numberTarget, std::int32_t damageNumber,
                             std::int32_t healthNumber) override;
    GameRole* getBattleRoleById(std::string_view id) const;
    bool roleIsInBattle(std::string_view id) const { return getBattleRoleById(id) != nullptr; }
    std::int32_t getIdTeamSide(std::string_view id) const;
    std::int32_t getLocalPlayerTeamSide() const;
    std::int32_t leftStartMemberCount() override;
    std::int32_t rightStartMemberCount() override;
    // Sums of the members' server numbers, so 64-bit: a few members near the 32-bit limit do not wrap.
    std::int64_t leftTeamHP() const { return m_leftTeamHP; }
    std::int64_t rightTeamHP() const { return m_rightTeamHP; }
    std::int64_t leftTeamMaxHP() const { return m_leftTeamMaxHP; }
    std::int64_t rightTeamMaxHP() const { return m_rightTeamMaxHP; }

    // Preparation.
    void loadAllEffectConfig();
    void checkBattleRes();
    void disposeBattleTexture();
    engine::KvTextureManager* battleTextureManager() const { return m_battleTextureManager.get(); }
    // The texture resources still to be created (null outside preparation).
    const std::vector<std::string>* battleTextureResList() const;
    // Every resource the bag was asked for, in import order (sounds, then textures).
    const std::vector<std::string>& preparedResources() const { return m_preparedResources; }
    // The roles built for the steps' members and not shown yet.
    std::size_t preparedRoleCount() const { return m_preparedRoles.size(); }
    const std::vector<std::string>& battleEffectCodeList() const { return m_battleEffectCodeList; }
    const std::vector<std::string>& battleResList() const { return m_battleResList; }

    // Bonus front end.
    std::int32_t battleBonusTimes() const { return m_battleBonusTimes; }
    const std::string& battleBonusId() const { return m_battleBonusId; }

    // The platform's running time in milliseconds (real time, not battle time); 0 without a loop.
    std::int64_t realTimeMS() const;

    SkillChain& skillChain() { return m_skillChain; }

    // Defined with the steps (steps/BattlePointControls.cpp), which sit above the session.
    std::shared_ptr<BattlePointControlBase>
    makeControl(std::shared_ptr<const net::messages::BattlePointInfo> info) override;

private:
    class PlainLoadingScreen;
    class EscapeMove;
    using TeamMap = std::map<std::string, std::shared_ptr<GameRole>, std::less<>>;

    IBattleLoadingScreen& loading();
    void onBattleCompleted();
    void chooseMapCode();
    void loadAllEffectRes();
    void createBattleEffectTexture();
    // Builds the effects the battle will show, so that its frames build none.
    void prepareBattleEffects();
    // The member's role with its HP and bar, not yet on the map; null when nothing plays the member.
    std::shared_ptr<GameRole> buildRole(const BattleMemberInfo& record, double& scale);
    // Builds the roles the record's steps add, so that a wave coming mid-battle builds none; each waits
    // off the map for its own step.
    void prepareWaveRoles();
    // Makes room for `joiners` members coming mid-battle: their team records, walks and juggler slots.
    void prepareJoiners(std::size_t joiners);
    void prepareAnimations();
    // Room in the frame's batches for the most quads a battle's frame pours into one.
    void prepareFrameBatches();
    std::shared_ptr<EscapeMove> makeMove(std::shared_ptr<GameRole> role, double toX, double seconds, bool left,
                                         bool removeAtEnd);
    std::shared_ptr<GameRole> takePreparedRole(const BattleMemberInfo& record, double& scale);
    void onPrepareTimeout();
    void onPreparationComplete();
    void teardownCurrent();
    void forgetBattle();
    void showResult();
    void cancelTimers();

    BattleEnvironment& m_env;
    net::GameClient* m_client = nullptr;
    platform::EventLoop* m_loop = nullptr;
    std::vector<net::CommandSubscription> m_listeners;
    std::unique_ptr<platform::Timer> m_advTimer;
    std::unique_ptr<platform::Timer> m_closeUITimer;
    std::unique_ptr<platform::Timer> m_resultTimer;
    std::unique_ptr<platform::Timer> m_trimTimer;
    std::unique_ptr<platform::Timer> m_prepareTimeout;
    std::function<IBattleHud*()> m_hudProvider;
    BattleHudState m_defaultHud;
    std::shared_ptr<IBattleLoadingScreen> m_loadingScreen;
    std::shared_ptr<PlainLoadingScreen> m_plainLoading;
    BattleResultScreens m_results;
    BattlePlotHooks m_plot;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_startCalls;
    std::vector<std::shared_ptr<EscapeMove>> m_escapes;
    // Walks not in use: made while a battle prepares, and back from the battles before.
    std::vector<std::shared_ptr<EscapeMove>> m_spareMoves;
    // A role built for a step of the current record (the step's own member record) and its seat scale.
    struct PreparedRole {
        const BattleMemberInfo* record = nullptr;
        std::shared_ptr<GameRole> role;
        double scale = 0;
    };
    std::vector<PreparedRole> m_preparedRoles;

    std::shared_ptr<PlayBattleNotify> m_currentBattleCMD;
    std::string m_currentBattleMapCode;
    std::shared_ptr<BattleMap> m_currentBattleMap;
    bool m_isConfigBattle = false;
    bool m_isPlayerWar = false;
    std::string m_warID;
    bool m_isRePlayBattle = false;
    bool m_showBattleUI = false;
    std::int32_t m_battleResReadyStatus = 0;
    std::unique_ptr<engine::KvTextureManager> m_battleTextureManager;
    std::int32_t m_battleBonusTimes = 0;
    std::string m_battleBonusId;
    std::optional<TeamMap> m_leftTeam;
    std::optional<TeamMap> m_rightTeam;
    // Team records not in use: those of members that left, and those made for members still to come.
    platform::SpareNodes<TeamMap> m_spareTeamRecords;
    std::int64_t m_leftTeamMaxHP = 0;
    std::int64_t m_rightTeamMaxHP = 0;
    std::int64_t m_leftTeamHP = 0;
    std::int64_t m_rightTeamHP = 0;
    std::vector<std::string> m_battleEffectCodeList;
    std::vector<std::string> m_battleResList;
    std::optional<std::vector<std::string>> m_battleTextureResList;
    std::vector<std::string> m_preparedResources;
    std::shared_ptr<base::ResourceBag> m_battleResBag;
    SkillChain m_skillChain;
};

} // namespace kv::battle
