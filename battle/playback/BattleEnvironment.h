#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::battle {

// What a battle reads of the other game modes, the screens around it and the configuration of heroes.
// The program implements it once and hands it to the battle session it builds; each answer here is the one of
// a game without that part ("nothing"), so a test overrides only what it plays.
class BattleEnvironment {
public:
    virtual ~BattleEnvironment() = default;

    // The battle map of the mode that started the battle: the campaign's level map, the activity, the
    // hero-challenge tower, the elite stage.
    virtual std::string levelMapBattleMapCode() { return {}; }
    virtual std::string activityCurrMap() { return {}; }
    virtual std::string currentChallengeMapId() { return {}; }
    virtual std::string eliteBattleMapCode() { return {}; }
    // The campaign screen started this normal battle.
    virtual bool isActNormal() { return false; }
    // Holds back (true) or lets through the level-unlock previews.
    virtual void setForenoticeShowBattleUI(bool /*show*/) { }
    virtual void showLvForenoticeUI() { }
    virtual void closeMainUI() { }
    virtual void showMainUI() { }
    virtual bool loginSceneOnStage() { return false; }
    // The body model of a hero id; none for a hero without configuration (no role).
    virtual std::optional<std::string> mercenaryModelId(const std::string& /*roleId*/) { return std::nullopt; }
    // The body model of a player holding a weapon equip.
    virtual std::string playerModelId(const std::string& /*weaponEquipCode*/, std::int32_t /*sex*/) { return {}; }
    // What a skill shows and plays (prepared before the battle) and how many hits it strikes.
    virtual std::vector<std::string> skillEffectList(const std::string& /*skillCode*/) { return {}; }
    virtual std::vector<std::string> skillSoundResList(const std::string& /*skillCode*/) { return {}; }
    virtual std::int32_t skillHits(const std::string& /*skillCode*/) { return 0; }
};

} // namespace kv::battle
