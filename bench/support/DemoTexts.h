#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

// The demo world's content for the screen benchmarks: its files, the language pack and the layouts a screen is
// built from. A benchmark that includes this defines KV_SOURCE_DIR (its .cmake file does).
namespace kv::bench {

inline std::filesystem::path demoContent()
{
    return std::filesystem::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
}

// The whole file, "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of the demo's content by its path there ("config/idc.json").
inline std::string demoFile(const std::string& relative) { return readFile(demoContent() / relative); }

// The language pack, and each named layout of the demo's ui/layout/.
inline void loadDemoTexts(std::initializer_list<const char*> layouts)
{
    auto texts = std::make_shared<rapidjson::Document>();
    const std::string pack = readFile(demoContent() / "config" / "idc.json");
    texts->Parse(pack.c_str(), pack.size());
    ui::DiversityManager::init(texts);
    for (const char* layout : layouts)
        ui::LayoutLibrary::add(layout, readFile(demoContent() / "ui" / "layout" / (std::string(layout) + ".json")));
}

} // namespace kv::bench
