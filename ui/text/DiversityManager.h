#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kv::ui {

// The language pack: texts by section and key, with numbered placeholders "_%0_", "_%1_", ... filled from
// parameters. A missing text reads as "". CR and TAB are dropped from every text: the pack's JSON already
// decodes its escapes, and the text fields break lines on LF alone.
class DiversityManager {
public:
    DiversityManager() = delete;

    // Keeps the pack (a later call replaces it) and makes it the utilities' language lookup.
    static void init(std::shared_ptr<const rapidjson::Document> config);
    static std::string getString(std::string_view name, std::string_view subName,
                                 std::span<const std::string> varStr = {});
    // A role name from the "CreateRolePage" parts; the sex does not take part. Draws from base::Environment's
    // random source.
    static std::string getRandomName(std::int32_t sex);
    static const rapidjson::Value* diversityStrConfig();
    static void clearAll();

private:
    static std::shared_ptr<const rapidjson::Document> s_config;
};

} // namespace kv::ui
