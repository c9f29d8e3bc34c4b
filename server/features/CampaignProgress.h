#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "server/ServerConfig.h"

namespace kv::world {

class WorldPlayer;

// One act of the content's campaign table (config/actMapConfig.inf: areas, level maps, acts), with what the
// world needs to pass it: its place, type, gains, level gate and the battle it is fought as.
struct CampaignStage {
    std::string code;
    // 0: an ordinary stage battle; else the boss battle's type.
    std::int32_t battleType = 0;
    // A boss battle's prizes on the enemy's bar: HP percentage (decimal text) and item code.
    std::vector<std::pair<std::string, std::string>> awardHpItems;
    std::int32_t actType = 1;
    bool bonusAtOnce = false;
    std::int32_t passExp = 0;
    std::int32_t passGold = 0;
    // Whether a win earns a draw of the bonus cards.
    bool earnsBonusDraw = true;
    // The monster codes of its battle, in order; empty for every monster of the table.
    std::vector<std::string> monsters;
    std::uint32_t areaIndex = 0;
    std::uint32_t levelMapIndex = 0;
    std::uint32_t actIndex = 0;
    std::string levelMapCode;
    // The player level its level map asks for.
    std::int32_t playerLevel = 0;
    bool lastOfLevelMap = false;
};

class CampaignProgress {
public:
    // Used when the content has no campaign table the world can read.
    static constexpr std::string_view FIRST_STAGE = "a0101";

    // Every act in walking order; one ordinary first stage without a table.
    static std::vector<CampaignStage> stages(const ContentFolder& content);
    // The stage of that code, or an ordinary one of that code when the table does not list it.
    static CampaignStage stage(const std::vector<CampaignStage>& stages, const std::string& code);
    // The walking-order index of the code; -1 when the table does not list it.
    static std::int32_t indexOf(const std::vector<CampaignStage>& stages, std::string_view code);
    // The stamina one stage costs: the table's "spCost", 0 without a table.
    static std::int32_t spCost(const ContentFolder& content);
    // The share of a pass's gains a lost battle still pays: the table's "loseBattleExpRate".
    static double loseRate(const ContentFolder& content);
    // Charges the player a stage's stamina and tells the bar; false, with nothing charged and the bar told
    // what the player has, when the player has less.
    static bool chargeStamina(WorldPlayer& player);
};

// The player's combat power: the score the world computes from the player's level and the heroes (their
// levels and the experience toward the next). A change is pushed to the player.
class CombatPower {
public:
    static constexpr std::int32_t PER_PLAYER_LEVEL = 200;
    static constexpr std::int32_t PER_HERO_LEVEL = 100;

    static std::int32_t heroScore(WorldPlayer& player);
    static std::int32_t of(WorldPlayer& player);
    // Sends the score change when the score moved away from `before`.
    static void sendChange(WorldPlayer& player, std::int32_t before);
    // Sends the score as it stands, with no change (world entry: the client knows no score before it).
    static void sendCurrent(WorldPlayer& player);
};

} // namespace kv::world
