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

#include "battle/playback/BattleRecord.h"
#include "battle/playback/BattleScreens.h"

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
}
namespace kv::scene {
class Tween;
}
namespace kv::game {
class BattleController;
class BattleMap;
class GameRole;
} // namespace kv::game

namespace kv::battle {

// The one front end of battles: receives a battle record (from the server, a stored war or the configured
// battles), chooses its map, prepares its resources behind the loading screen, builds the map with a role per
// member, starts playback, keeps the team hit points, and at the end names the return screen and opens a
// result screen. All static: one battle at a time; clearAll starts clean.
class BattleManager {
public:
    // What playback reads of other game modes and screens; each empty function answers "nothing".
    struct Hooks {
        std::function<std::string()> levelMapBattleMapCode; // campaign: the current level map's battle map
        std::function<std::string()> activityCurrMap; // activity battles
        std::function<std::string()> currentChallengeMapId; // hero-challenge tower
        std::function<std::string()> eliteBattleMapCode; // elite stages
        std::function<bool()> isActNormal; // the campaign screen started this normal battle
        std::function<void(bool)> setForenoticeShowBattleUI; // holds back level-unlock previews
        std::function<void()> showLvForenoticeUI;
        std::function<void()> closeMainUI;
        std::function<void()> showMainUI;
        std::function<bool()> loginSceneOnStage;
        // The body model of a hero id; null for a hero without configuration (no role).
        std::function<std::optional<std::string>(const std::string& roleId)> mercenaryModelId;
        // The body model of a player holding a weapon equip.
        std::function<std::string(const std::string& weaponEquipCode, std::int32_t sex)> playerModelId;
        std::function<std::vector<std::string>(const std::string& skillCode)> skillEffectList;
        std::function<std::vector<std::string>(const std::string& skillCode)> skillSoundResList;
        std::function<std::int32_t(const std::string& skillCode)> skillHits;
    };

    static constexpr std::string_view DEFAULT_MAP = "m00";
    static constexpr std::string_view BATTLE_RES_BAG = "_BattleRes#";
    static constexpr std::string_view SOUND_BATTLE_FIGHT_RES = "effectSound/ui/battleFight.mp3";
    // How long preparation may take before the battle starts with what has loaded (or gives up).
    static constexpr std::int32_t PREPARE_TIMEOUT_MS = 20000;

    BattleManager() = delete;

    // Registers the battle messages and listeners, the 30 ms preparation poll on `loop`, the condition
    // "isInBattle" and the controller's step controls.
    static void init(net::GameClient* client, platform::EventLoop* loop);
    static void setHooks(Hooks hooks);
    static Hooks& hooks();
    // The HUD: the installed window, or the plain counting one (never null).
    static void setHudProvider(std::function<IBattleHud*()> provider);
    static IBattleHud& battleUI();
    static BattleHudState& defaultHud();
    static void setLoadingScreen(std::shared_ptr<IBattleLoadingScreen> screen);
    static void setResultScreens(BattleResultScreens screens);
    static void setPlotHooks(BattlePlotHooks hooks);
    static const BattlePlotHooks& plotHooks();

    // Configuration.
    static void initConfig(const rapidjson::Value* cfg);
    static void initBattleInfoConfig(const rapidjson::Value* config);

    // Entries.
    static void onPlayBattle(const std::shared_ptr<PlayBattleNotify>& cmd);
    static void onPlayerWarViewAnswer(const std::string& warId, const std::string& warInfo);
    static void playBattleByJSON(std::string_view battleJSON);
    static void playBattleByConfigObj(const rapidjson::Value* config);
    static bool playBattleInfoConfig(std::string_view id);
    static void startBattle();
    static bool canReplayBattle();
    static void replayBattle();
    static void clearAndDisposeBattle();
    static void recoveryToClear();
    static void setBattleSpeed(std::int32_t s);
    struct BattleStatistics {
        std::int32_t maxRoundHit = 0;
        std::int32_t maxRoundDamage = 0;
        std::int32_t maxRoundJun = 0;
    };
    static std::optional<BattleStatistics> getCurrentBattleInfoObject();
    static std::string getRightTeamPlayerId();
    static std::string getRightTeamPlayerName();

    // Queries.
    static bool isInBattle() { return s_currentBattleCMD != nullptr; }
    static const std::shared_ptr<PlayBattleNotify>& currentBattle() { return s_currentBattleCMD; }
    static std::int32_t currentBattleType();
    static game::BattleMap* currentBattleMap() { return s_currentBattleMap.get(); }
    static const std::string& currentBattleMapCode() { return s_currentBattleMapCode; }
    static bool isConfigBattle() { return s_isConfigBattle; }
    static void setIsConfigBattle(bool value) { s_isConfigBattle = value; }
    static bool isPlayerWar() { return s_isPlayerWar; }
    static void setIsPlayerWar(bool value) { s_isPlayerWar = value; }
    static const std::string& curtWarID() { return s_warID; }
    static bool isRePlayBattle() { return s_isRePlayBattle; }
    static void setIsRePlayBattle(bool value) { s_isRePlayBattle = value; }
    static bool getIsWin();
    static std::int32_t battleResReadyStatus() { return s_battleResReadyStatus; }
    static bool forenoticeShowBattleUI() { return s_showBattleUI; }
    static std::function<void()> onBattleCompleteFun;

    // Teams and members.
    static void createBattleMap();
    static void clearBattleMap();
    static void addMember(const BattleMemberInfo& mem, bool toLeft, bool isNewAdd = true, bool moveToSeat = false);
    static void removeMember(game::GameRole* member, bool toLeft);
    static void removeMemberById(std::string_view id);
    static void removeRightMember();
    static void escapeMemberById(std::string_view id, std::int32_t escapeTime);
    static void onBattlePointNumber(game::BattleController& control, game::GameRole* numberTarget,
                                    std::int32_t damageNumber, std::int32_t healthNumber);
    static game::GameRole* getBattleRoleById(std::string_view id);
    static bool roleIsInBattle(std::string_view id);
    static std::int32_t getIdTeamSide(std::string_view id);
    static std::int32_t getLocalPlayerTeamSide();
    static std::int32_t leftStartMemberCount();
    static std::int32_t rightStartMemberCount();
    static std::int32_t leftTeamHP() { return s_leftTeamHP; }
    static std::int32_t rightTeamHP() { return s_rightTeamHP; }
    static std::int32_t leftTeamMaxHP() { return s_leftTeamMaxHP; }
    static std::int32_t rightTeamMaxHP() { return s_rightTeamMaxHP; }

    // Preparation.
    static void loadAllEffectConfig();
    static void checkBattleRes();
    static void disposeBattleTexture();
    static engine::KvTextureManager* battleTextureManager() { return s_battleTextureManager.get(); }
    // The texture resources still to be created (null outside preparation).
    static const std::vector<std::string>* battleTextureResList();
    // Every resource the bag was asked for, in import order (sounds, then textures).
    static const std::vector<std::string>& preparedResources() { return s_preparedResources; }
    static const std::vector<std::string>& battleEffectCodeList() { return s_battleEffectCodeList; }
    static const std::vector<std::string>& battleResList() { return s_battleResList; }

    // Bonus front end.
    static std::int32_t battleBonusTimes() { return s_battleBonusTimes; }
    static const std::string& battleBonusId() { return s_battleBonusId; }

    // The platform's running time in milliseconds (real time, not battle time); 0 before init.
    static std::int64_t realTimeMS();

    static void clearAll();

private:
    static void onBattleCompleted();
    static void chooseMapCode();
    static void loadAllEffectRes();
    static void createBattleEffectTexture();
    static void onPrepareTimeout();
    static void onPreparationComplete();
    static void teardownCurrent();
    static void showResult();
    static void cancelTimers();

    static std::shared_ptr<PlayBattleNotify> s_currentBattleCMD;
    static std::string s_currentBattleMapCode;
    static std::shared_ptr<game::BattleMap> s_currentBattleMap;
    static bool s_isConfigBattle;
    static bool s_isPlayerWar;
    static std::string s_warID;
    static bool s_isRePlayBattle;
    static bool s_showBattleUI;
    static std::int32_t s_battleResReadyStatus;
    static std::unique_ptr<engine::KvTextureManager> s_battleTextureManager;
    static std::int32_t s_battleBonusTimes;
    static std::string s_battleBonusId;
    using TeamMap = std::map<std::string, std::shared_ptr<game::GameRole>, std::less<>>;
    static std::optional<TeamMap> s_leftTeam;
    static std::optional<TeamMap> s_rightTeam;
    static std::int32_t s_leftTeamMaxHP;
    static std::int32_t s_rightTeamMaxHP;
    static std::int32_t s_leftTeamHP;
    static std::int32_t s_rightTeamHP;
    static std::vector<std::string> s_battleEffectCodeList;
    static std::vector<std::string> s_battleResList;
    static std::optional<std::vector<std::string>> s_battleTextureResList;
    static std::vector<std::string> s_preparedResources;
    static std::shared_ptr<base::ResourceBag> s_battleResBag;
};

} // namespace kv::battle
