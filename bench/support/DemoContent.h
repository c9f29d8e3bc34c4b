#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "platform/gpu/RecordingGpuContext.h"
#include "scene/core/RenderHost.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

// The demo world's content for the screen benchmarks: the language pack and the layouts a screen is built from.
// A benchmark that includes this defines KV_SOURCE_DIR (its .cmake file does).
namespace kv::bench {

inline std::filesystem::path demoContent()
{
    return std::filesystem::path(KV_SOURCE_DIR) / "demo" / "world" / "content";
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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

// A screen benchmark's backend: the recording context (our CPU work only), current, and the demo's texts with
// the named layouts.
struct DemoScreenBackend {
    explicit DemoScreenBackend(std::initializer_list<const char*> layouts)
    {
        host.makeCurrent();
        loadDemoTexts(layouts);
    }
    platform::RecordingGpuContext context{nullptr, 1152, 768};
    scene::RenderHost host{&context};
};

} // namespace kv::bench
