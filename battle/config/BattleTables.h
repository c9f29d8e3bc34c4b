#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"

namespace kv::battle {

// The run's battle tables as content sends them: the battle configuration (config/battleConfig.inf: map lists
// by level, hit-gold steps, fixed battle targets and the prices other screens read), the configured battles
// (config/battleInfo.inf, by battleID), the buffs (config/buffConfig.inf, by buff id) and the monsters
// (config/monsterConfig.inf, by monster code). Filled once as the tables arrive and only read after; the run
// makes one when it registers the tables and drops it with the battle feature. While it lives it is current(),
// which BattleConfig's, BuffManager's and MonsterManager's class-wide calls forward to.
class BattleTables {
public:
    BattleTables();
    ~BattleTables();
    BattleTables(const BattleTables&) = delete;
    BattleTables& operator=(const BattleTables&) = delete;

    static BattleTables* current();

    void initConfig(const rapidjson::Value* cfg);
    // Null before initConfig.
    const rapidjson::Value* battleConfig() const { return m_hasConfig ? &m_battleConfig : nullptr; }
    std::vector<std::string> getBattleMapListByLevel(std::int32_t lv) const;
    std::int32_t getHitGoldCount(std::int32_t hit) const;
    // The entry's condition map for battleTimes, null without one.
    const rapidjson::Value* fixBattleTarget(std::int32_t battleTimes) const;

    void initBattleInfoConfig(const rapidjson::Value* config);
    const rapidjson::Value* getBattleInfoConfig(std::string_view id) const;

    void initBuffConfig(const rapidjson::Value* config);
    const rapidjson::Value* getBuffConfig(std::int32_t buffId) const;

    void initMonsterConfig(const rapidjson::Value* configList);
    const rapidjson::Value* getMonsterConfig(std::string_view monsterCode) const;

private:
    struct HitGold {
        std::int32_t hit;
        std::int32_t goldThrow;
    };

    base::TableDocument m_battleConfig;
    bool m_hasConfig = false;
    std::vector<std::int32_t> m_battleMapLevels;
    std::vector<HitGold> m_battleHitGoldList;
    std::map<std::int32_t, const rapidjson::Value*> m_fixBattleTargetConfigMap;
    base::TableDocument m_battleInfo{rapidjson::kArrayType};
    std::map<std::string, const rapidjson::Value*, std::less<>> m_battleInfoMap;
    base::TableDocument m_buffs{rapidjson::kArrayType};
    std::map<std::int32_t, const rapidjson::Value*> m_buffIndex;
    base::TableDocument m_monsters{rapidjson::kArrayType};
    std::map<std::string, const rapidjson::Value*, std::less<>> m_monsterIndex;
};

} // namespace kv::battle
