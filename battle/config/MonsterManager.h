#pragma once

#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace kv::battle {

// The monster table's class-wide calls (config/monsterConfig.inf by monster code: body model, extra part,
// scale, moves): each forwards to the run's BattleTables and holds nothing; without one no monster has a row.
class MonsterManager {
public:
    MonsterManager() = delete;
    // Rows without a non-empty "monsterCode" are skipped; a later row of a code replaces the earlier one.
    static void initConfig(const rapidjson::Value* configList);
    static const rapidjson::Value* getMonsterConfig(std::string_view monsterCode);
    // The row's "modelId" as text, "" without a row or key.
    static std::string getMonsterModelId(std::string_view monsterCode);
    // The row's "monsterScale", 0 when it is absent, 0, false or not a number.
    static double getMonsterScale(std::string_view monsterCode);
};

} // namespace kv::battle
