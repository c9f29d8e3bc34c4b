#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace kv::battle {

// The battle configuration's and the configured battles' class-wide calls: each forwards to the run's
// BattleTables and holds nothing; without one there is no configuration and no battle.
class BattleConfig {
public:
    BattleConfig() = delete;

    static void initConfig(const rapidjson::Value* cfg);
    // Null before initConfig.
    static const rapidjson::Value* battleConfig();
    // The list of the first configured level at or above lv; empty above every level.
    static std::vector<std::string> getBattleMapListByLevel(std::int32_t lv);
    // Coins thrown for one damage number at this hit count.
    static std::int32_t getHitGoldCount(std::int32_t hit);
    // True without an entry for battleTimes; else the entry's condition map, its failure shown when asked.
    static bool checkFixBattleTarget(std::int32_t battleTimes, bool showPrompt = true);

    // Merges by battleID (a later entry replaces an earlier one).
    static void initBattleInfoConfig(const rapidjson::Value* config);
    static const rapidjson::Value* getBattleInfoConfig(std::string_view id);
};

} // namespace kv::battle
