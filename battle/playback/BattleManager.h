/*
 * Lets steps and screens reach the current battle without holding a pointer to it. The session is
 * looked up afresh in each call that needs it, so callers follow whichever one is current.
 * Forwarding calls that return nothing drop the request when there is no session, while queries
 * answer false, 0, null, empty or a default, which alone does not prove that a battle ran. The HUD
 * and plot hook accessors make no such test. The configuration loaders and setBattleSpeed() work
 * without a session.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/fwd.h>

#include "battle/playback/BattleSession.h"

namespace kv::battle {

// The class-wide front end of battles the steps and screens call: each call forwards to the run's battle
// session (BattleSession::current()) and holds nothing of its own. Without a session there is no battle:
// queries answer "nothing" and entries do nothing.
class BattleManager {
public:
    // These are aliases of the session's constants, so code naming either class uses the same
    // value. DEFAULT_MAP is also the answer of currentBattleMapCode() without a session.
    static constexpr std::string_view DEFAULT_MAP = BattleSession::DEFAULT_MAP;
    static constexpr std::string_view BATTLE_RES_BAG = BattleSession::BATTLE_RES_BAG;
    static constexpr std::string_view SOUND_BATTLE_FIGHT_RES = BattleSession::SOUND_BATTLE_FIGHT_RES;
    static constexpr std::int32_t PREPARE_TIMEOUT_MS = BattleSession::PREPARE_TIMEOUT_MS;
    using BattleStatistics = BattleSession::BattleStatistics;

    BattleManager() = delete;

    // May be null, and the pointer gives no ownership.
    static BattleSession* session() { return BattleSession::current(); }

    // The HUD: the installed window, or the session's plain counting one. Only called while a session plays.
    static IBattleHud& battleUI() { return session()->battleUI(); }
    // Dereferences the session untested, as plotHooks() does, so the caller must know that one
    // exists.
    static BattleHudState& defaultHud() { return session()->defaultHud(); }
    static const BattlePlotHooks& plotHooks() { return session()->plotHooks(); }

    // Configuration (class-wide tables).
    static void initConfig(const rapidjson::Value* cfg);
    static void initBattleInfoConfig(const rapidjson::Value* config);

    // Entries.
    static void onPlayBattle(const std::shared_ptr<PlayBattleNotify>& cmd)
    {
        if (auto* s = session())
            s->onPlayBattle(cmd);
    }
    static void playBattleByJSON(std::string_view battleJSON)
    {
        if (auto* s = session())
            s->playBattleByJSON(battleJSON);
    }
    // False stands both for a missing session and for a session that answered false.
    static bool playBattleInfoConfig(std::string_view id) { return session() && session()->playBattleInfoConfig(id); }
    static void startBattle()
    {
        if (auto* s = session())
            s->startBattle();
    }
    static bool canReplayBattle() { return session() && session()->canReplayBattle(); }
    static void replayBattle()
    {
        if (auto* s = session())
            s->replayBattle();
    }
    static void clearAndDisposeBattle()
    {
        if (auto* s = session())
            s->clearAndDisposeBattle();
    }
    static void recoveryToClear()
    {
        if (auto* s = session())
            s->recoveryToClear();
    }
    // Calls a static function of the session class, so unlike the entries around it the speed is
    // set even when no session exists; here s is the speed, not the session.
    static void setBattleSpeed(std::int32_t s) { BattleSession::setBattleSpeed(s); }
    static std::optional<BattleStatistics> getCurrentBattleInfoObject()
    {
        return session() ? session()->getCurrentBattleInfoObject() : std::nullopt;
    }
    static std::string getRightTeamPlayerId() { return session() ? session()->getRightTeamPlayerId() : std::string(); }
    static std::string getRightTeamPlayerName()
    {
        return session() ? session()->getRightTeamPlayerName() : std::string();
    }

    // Queries.
    static bool isInBattle() { return session() && session()->isInBattle(); }
    // The caller shares ownership, so the record stays valid for as long as the result is held,
    // even if the session moves on to another battle.
    static std::shared_ptr<PlayBattleNotify> currentBattle()
    {
        return session() ? session()->currentBattle() : nullptr;
    }
    static std::int32_t currentBattleType();
    // Can be null with a session too: the preparation builds the map only after its last texture
    // is made. The raw pointer does not keep the map alive.
    static BattleMap* currentBattleMap() { return session() ? session()->currentBattleMap() : nullptr; }
    // The fallback is a real map code, not an empty string, so the result cannot tell whether a
    // battle exists.
    static std::string currentBattleMapCode()
    {
        return session() ? session()->currentBattleMapCode() : std::string(DEFAULT_MAP);
    }
    static bool isConfigBattle() { return session() && session()->isConfigBattle(); }
    static void setIsConfigBattle(bool value)
    {
        if (auto* s = session())
            s->setIsConfigBattle(value);
    }
    static bool isPlayerWar() { return session() && session()->isPlayerWar(); }
    // Without a session the value is lost, not kept for the next one, and isPlayerWar() goes on
    // answering false.
    static void setIsPlayerWar(bool value)
    {
        if (auto* s = session())
            s->setIsPlayerWar(value);
    }
    static std::string curtWarID() { return session() ? session()->curtWarID() : std::string(); }
    static bool isRePlayBattle() { return session() && session()->isRePlayBattle(); }
    static void setIsRePlayBattle(bool value)
    {
        if (auto* s = session())
            s->setIsRePlayBattle(value);
    }
    // False is also the answer without a session, so it does not by itself mean a defeat.
    static bool getIsWin() { return session() && session()->getIsWin(); }
    // During preparation the session reports 1 while it waits for the map configuration, 2 from
    // the start of the bag's loading until the textures are made, and -1 once the map has been
    // built. Without a session the answer is 0.
    static std::int32_t battleResReadyStatus() { return session() ? session()->battleResReadyStatus() : 0; }
    static bool forenoticeShowBattleUI() { return session() && session()->forenoticeShowBattleUI(); }

    // Teams and members.
    static void addMember(const BattleMemberInfo& mem, bool toLeft, bool isNewAdd = true, bool moveToSeat = false)
    {
        if (auto* s = session())
            s->addMember(mem, toLeft, isNewAdd, moveToSeat);
    }
    static void removeMember(GameRole* member, bool toLeft)
    {
        if (auto* s = session())
            s->removeMember(member, toLeft);
    }
    static void removeMemberById(std::string_view id)
    {
        if (auto* s = session())
            s->removeMemberById(id);
    }
    static void escapeMemberById(std::string_view id, std::int32_t escapeTime)
    {
        if (auto* s = session())
            s->escapeMemberById(id, escapeTime);
    }
    // The controller comes by reference and must exist; the target is passed on without a null
    // test.
    static void onBattlePointNumber(BattleController& control, GameRole* numberTarget, std::int32_t damageNumber,
                                    std::int32_t healthNumber)
    {
        if (auto* s = session())
            s->onBattlePointNumber(control, numberTarget, damageNumber, healthNumber);
    }
    static GameRole* getBattleRoleById(std::string_view id)
    {
        return session() ? session()->getBattleRoleById(id) : nullptr;
    }
    static bool roleIsInBattle(std::string_view id) { return session() && session()->roleIsInBattle(id); }
    // Without a session this gives 0, so ask roleIsInBattle() first where a missing battle must be
    // told apart from a side.
    static std::int32_t getIdTeamSide(std::string_view id) { return session() ? session()->getIdTeamSide(id) : 0; }
    static std::int32_t getLocalPlayerTeamSide() { return session() ? session()->getLocalPlayerTeamSide() : 0; }
    static std::int64_t leftTeamHP() { return session() ? session()->leftTeamHP() : 0; }
    static std::int64_t rightTeamHP() { return session() ? session()->rightTeamHP() : 0; }
    // Without a session both the health and its maximum are 0, so a caller working out a ratio
    // must guard the division.
    static std::int64_t leftTeamMaxHP() { return session() ? session()->leftTeamMaxHP() : 0; }
    static std::int64_t rightTeamMaxHP() { return session() ? session()->rightTeamMaxHP() : 0; }

    // Preparation.
    static void disposeBattleTexture()
    {
        if (auto* s = session())
            s->disposeBattleTexture();
    }
    static engine::KvTextureManager* battleTextureManager()
    {
        return session() ? session()->battleTextureManager() : nullptr;
    }
    // Points into the session's own list, which shrinks from the front by up to five entries a
    // tick as textures are made. It is null until the bag's contents are chosen and again once
    // preparation ends, so do not keep it across ticks.
    static const std::vector<std::string>* battleTextureResList()
    {
        return session() ? session()->battleTextureResList() : nullptr;
    }
    // Holds only the names whose import into the battle's bag succeeded: sounds first, then
    // textures, then hero head atlases with their .xml. The result is a copy.
    static std::vector<std::string> preparedResources()
    {
        return session() ? session()->preparedResources() : std::vector<std::string>();
    }
    // Filled when preparation starts and emptied when it completes, so it is normally empty while
    // the battle plays.
    static std::vector<std::string> battleEffectCodeList()
    {
        return session() ? session()->battleEffectCodeList() : std::vector<std::string>();
    }
    // Lists sounds, not textures: those of each skill step, then the common ones. Repeats are
    // kept, so a skill cast twice contributes its sounds twice.
    static std::vector<std::string> battleResList()
    {
        return session() ? session()->battleResList() : std::vector<std::string>();
    }

    // Bonus front end.
    static std::int32_t battleBonusTimes() { return session() ? session()->battleBonusTimes() : 0; }

    // The platform's running time in milliseconds (real time, not battle time); 0 without a session.
    static std::int64_t realTimeMS() { return session() ? session()->realTimeMS() : 0; }
};

} // namespace kv::battle
