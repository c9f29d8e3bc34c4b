#pragma once
// The battle's windows as the demo content builds them: its layouts, atlases and language pack put in directly,
// on a recording GPU context and a manual loop.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "platform/EventLoop.h"
#include "scene/animation/Juggler.h"
#include "tests/game/TestRunContext.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::test {

// A file of the demo content by its path there; empty when it is missing.
inline std::string readDemoContent(const std::string& relative)
{
    std::ifstream in(sourceDir() / "demo" / "world" / "content" / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The demo content's layouts of these window classes, in the layout library.
inline ::testing::AssertionResult addDemoLayouts(std::initializer_list<std::string_view> classNames)
{
    for (const std::string_view name : classNames) {
        if (!ui::LayoutLibrary::add(name, readDemoContent("ui/layout/" + std::string(name) + ".json")))
            return ::testing::AssertionFailure() << "no layout " << name;
    }
    return ::testing::AssertionSuccess();
}

// A demo atlas, its image and its frame list, as loaded resources under their paths.
inline ::testing::AssertionResult addDemoAtlas(std::string_view path)
{
    const std::string res(path);
    const std::string bytes = readDemoContent(res);
    if (bytes.empty())
        return ::testing::AssertionFailure() << "no atlas " << res;
    UiResources::add(res, std::make_shared<base::Bytes>(bytes.begin(), bytes.end()));
    UiResources::add(res + ".xml", readDemoContent(res + ".xml"));
    return ::testing::AssertionSuccess();
}

// The demo language pack, where the windows take their texts from.
inline ::testing::AssertionResult loadDemoLanguagePack()
{
    auto pack = std::make_shared<rapidjson::Document>();
    pack->Parse(readDemoContent("config/idc.json").c_str());
    if (pack->HasParseError())
        return ::testing::AssertionFailure() << "the language pack does not parse";
    ui::DiversityManager::init(pack);
    return ::testing::AssertionSuccess();
}

// Resources put in directly, on a loader with a loop (the windows' sounds load through it).
struct LoopResources {
    explicit LoopResources(platform::EventLoop& loop)
    {
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setPlatform(loop, nullptr);
        base::ResourceManager::initializeInstance(R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
    }
    ~LoopResources() { base::ResourceManager::clearInstance(); }
};

// A test of windows built from the demo content: its loop, a recording GPU context, resources on that loop, the
// run's game context and the window system's class-wide state clean before and after.
class DemoScreenTest : public ::testing::Test {
protected:
    // UI time, in frames of `frame` seconds.
    static void advanceUi(double seconds, double frame = 0.1)
    {
        for (double t = 0; t < seconds - 1e-9; t += frame)
            engine::JugglerManager::uiJuggler()->advanceTime(frame);
    }

    platform::ManualLoop loop;
    RecordingScene gpu;
    LoopResources resources{loop};
    game::test::TestRunContext run;
    UiClean clean;
};

} // namespace kv::test
