#pragma once

#include <cstdint>

#include <rapidjson/document.h>

namespace kv::battle {

// The buff table's class-wide calls (config/buffConfig.inf by buff id: icon, once and lasting effects, status
// flags): each forwards to the run's BattleTables and holds nothing; without one no buff has a row.
class BuffManager {
public:
    BuffManager() = delete;
    // Merges: a later row of an id replaces the earlier one, ids the table lacks stay. Rows that are not
    // objects are skipped; a value that is not an array adds nothing.
    static void initConfig(const rapidjson::Value* config);
    // Null for an id without a row.
    static const rapidjson::Value* getBuffConfig(std::int32_t buffId);
};

} // namespace kv::battle
