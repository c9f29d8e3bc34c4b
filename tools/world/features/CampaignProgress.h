#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

namespace kv::world {

class WorldPlayer;

// The campaign's stages as the content's campaign table lists them (config/actMapConfig.inf: areas, level
// maps, acts), in walking order, with the boss battles the world fights for some of them.
struct CampaignStage {
    std::string code;
    // 0: an ordinary stage battle.
    std::int32_t battleType = 0;
    // A boss battle's prizes on the enemy's bar: HP percentage (decimal text) and item code.
    std::vector<std::pair<std::string, std::string>> awardHpItems;
};

class CampaignProgress {
public:
    // Used when the content has no campaign table the world can read.
    static constexpr std::string_view FIRST_STAGE = "a0101";

    static std::vector<CampaignStage> stages(const std::filesystem::path& content);
    // The stage of that code, or an ordinary one of that code when the table does not list it.
    static CampaignStage stage(const std::vector<CampaignStage>& stages, const std::string& code);
    // Where the player stands: the first stage not yet won (`passed`: an array of codes), the last one when
    // every stage is won.
    static std::size_t playerAt(const std::vector<CampaignStage>& stages, const rapidjson::Value* passed);
    // The stamina one stage costs: the table's "spCost", 0 without a table.
    static std::int32_t spCost(const std::filesystem::path& content);
    // Charges the player a stage's stamina and tells the bar; false, with nothing charged and the bar told
    // what the player has, when the player has less.
    static bool chargeStamina(WorldPlayer& player);
    // The open position and the player's stage, at world entry.
    static void sendInfo(WorldPlayer& player, const rapidjson::Value* passed);
    // The player's stage after a won stage.
    static void sendPassCheck(WorldPlayer& player, const rapidjson::Value* passed);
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
