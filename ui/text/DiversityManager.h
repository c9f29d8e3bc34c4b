#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kv::ui {

// The language pack of one run, a member of its window resources: texts by section and key, with numbered
// placeholders "_%0_", "_%1_", ... filled from parameters. A missing text reads as "". CR and TAB are dropped
// from every text: the pack's JSON already decodes its escapes, and the text fields break lines on LF alone.
class LanguagePack {
public:
    // The current window system's pack (defined with it, so this layer does not include it): ofRun() makes a
    // window system when there is none, ofRunIfAny() answers null then.
    static LanguagePack& ofRun();
    static LanguagePack* ofRunIfAny();
    // Keeps the pack; a later call replaces it.
    void setDocument(std::shared_ptr<const rapidjson::Document> config) { m_config = std::move(config); }
    std::string getString(std::string_view name, std::string_view subName,
                          std::span<const std::string> varStr = {}) const;
    // A role name from the "CreateRolePage" parts; the sex does not take part. Draws from base::Environment's
    // random source.
    std::string getRandomName(std::int32_t sex) const;
    const rapidjson::Value* document() const { return m_config.get(); }
    void clear() { m_config = nullptr; }

private:
    std::shared_ptr<const rapidjson::Document> m_config;
};

// The class-wide front of the current window system's language pack; holds nothing. Without a window system,
// init makes the one the run's end drops (KvUIManager); the rest answer nothing ("").
class DiversityManager {
public:
    DiversityManager() = delete;

    // Keeps the pack (a later call replaces it) and makes it the utilities' language lookup.
    static void init(std::shared_ptr<const rapidjson::Document> config);
    static std::string getString(std::string_view name, std::string_view subName,
                                 std::span<const std::string> varStr = {});
    static std::string getRandomName(std::int32_t sex);
    static const rapidjson::Value* diversityStrConfig();
    static void clearAll();
};

} // namespace kv::ui
