#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

namespace kv::battle {

// The battle configuration (config/battleConfig.inf: map lists by level, hit-gold steps, fixed battle targets
// and the prices other screens read) and the configured battles (config/battleInfo.inf, by battleID).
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

    static void clearAll();

private:
    struct HitGold {
        std::int32_t hit;
        std::int32_t goldThrow;
    };
    static rapidjson::Document s_battleConfig;
    static bool s_hasConfig;
    static std::vector<std::int32_t> s_battleMapLevels;
    static std::vector<HitGold> s_battleHitGoldList;
    static std::map<std::int32_t, const rapidjson::Value*> s_fixBattleTargetConfigMap;
    static rapidjson::Document s_battleInfo;
    static std::map<std::string, const rapidjson::Value*, std::less<>> s_battleInfoMap;
};

} // namespace kv::battle
