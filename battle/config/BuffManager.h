#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <rapidjson/document.h>

namespace kv::battle {

// The buff table (config/buffConfig.inf) by buff id: icon, once and lasting effects, status flags.
class BuffManager {
public:
    BuffManager() = delete;
    // Merges: a later row of an id replaces the earlier one, ids the table lacks stay. Rows that are not
    // objects are skipped; a value that is not an array adds nothing.
    static void initConfig(const rapidjson::Value* config);
    // Null for an id without a row.
    static const rapidjson::Value* getBuffConfig(std::int32_t buffId);
    static void clearAll();

private:
    static rapidjson::Document& store();
    static std::map<std::int32_t, const rapidjson::Value*>& index();
};

} // namespace kv::battle
