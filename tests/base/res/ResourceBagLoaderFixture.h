/*
 * Provides the helpers and the fixture for the loader tests: a manual loop, an HTTP client, a test
 * server, one folder for shipped files and one for stored downloads. A test calls makeManager
 * first, since makeBag needs rm, then loads the bag and lets finish turn the loop. The loader's
 * events are copied into seen, which count and last search. Replacing the manager keeps the server
 * and both folders, and this is how a test plays the next start of the application.
 */
#pragma once
// A resource bag loader over a loopback resource host and a local copy in a temporary folder.

#include "base/res/ResourceBagLoader.h"

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>
#include <png.h>

#include "base/EncodedConfig.h"
#include "base/Errors.h"
#include "base/Settings.h"
#include "base/res/PreloadedBag.h"
#include "base/res/ResourceManager.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv::base {
namespace {

// A copy of one loading event with the loop's time, to be looked at after the dispatch is over. id
// is empty when the event has no current item.
struct Seen {
    std::string type;
    platform::TimeMs time;
    std::string id;
    std::uint32_t bytesLoaded;
    std::uint32_t bytesTotal;
    std::int32_t itemsLoaded;
    std::int32_t itemsError;
    std::int32_t itemsTotal;
    double percent;
};

// A missing file gives an empty string, not a failure. Binary mode keeps line ends as they are
// stored.
inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held before, so a test can cut a stored copy short.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tests pack the same text again to get the expected bytes, so they rely on equal input giving
// equal output.
inline std::string packed(std::string_view text)
{
    const Bytes bytes = EncodedConfig::pack(text);
    return std::string(bytes.begin(), bytes.end());
}

// The PNG of one pixel (9, 8, 7, 255); empty when it could not be written.
inline std::string onePixelPng()
{
    png_image png;
    // The simplified libpng interface wants the structure zeroed, with the version set, before its
    // first use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 1;
    png.height = 1;
    png.format = PNG_FORMAT_RGBA;
    const std::uint8_t pixel[] = {9, 8, 7, 255};
    png_alloc_size_t size = 0;
    // Without a buffer the call only reports the size needed; the second call writes the data and
    // sets size to the bytes written.
    png_image_write_to_memory(&png, nullptr, &size, 0, pixel, 0, nullptr);
    std::string encoded(size, '\0');
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, pixel, 0, nullptr))
        return {};
    encoded.resize(size);
    return encoded;
}

class ResourceBagLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings settings;
        settings.set("configKey", "0f1e2d3c4b5a6978"); // a key made up for these tests
        Settings::setCurrent(settings);
        std::filesystem::create_directories(app.path());
        files = std::make_shared<platform::Files>(app.path(), storage.path());
    }
    void TearDown() override
    {
        // The manager goes while the test's settings are still current. After that the defaults
        // are put back, so the key does not reach other tests.
        rm.reset();
        Settings::setCurrent(Settings());
    }

    // A manager over the test's two folders and server; baseURL "res/".
    void makeManager(std::string_view resources, bool release = false, bool browser = false)
    {
        auto context = std::make_shared<ResourceLoaderContext>();
        if (browser)
            context->setBrowserEnvironment(server.baseUrl() + "/");
        else
            context->setAppEnvironment(server.baseUrl() + "/", files);
        context->setPlatform(loop, http);
        // The old manager is destroyed before the new one is built. Assignment alone would build
        // the new one first and have both alive at once.
        rm.reset();
        // The records are spliced into the array as they are: comma-separated objects without
        // brackets, or an empty string for an empty table.
        rm = std::make_unique<ResourceManager>(std::string("{\"baseURL\":\"res\",\"isReleaseVersion\":") +
                                                   (release ? "true" : "false") + ",\"resources\":[" +
                                                   std::string(resources) + "]}",
                                               context);
    }

    // A bag of the given ids with a recording listener on its loader.
    std::shared_ptr<ResourceBag> makeBag(std::initializer_list<const char*> ids, const std::string& name = "bag")
    {
        auto bag = rm->createBag(name);
        for (const char* id : ids)
            EXPECT_TRUE(bag->importResource(id)) << id;
        ResourceBagLoader* loader = bag->loader();
        // The listeners are in place before the caller can start the load, so events reported
        // inside load are recorded too.
        for (auto type :
             {LoadingEvent::ITEM_LOAD, LoadingEvent::ITEM_ERROR, LoadingEvent::PROGRESS, LoadingEvent::COMPLETE}) {
            loader->addEventListener(type, [this](scene::Event& event) {
                auto& e = static_cast<LoadingEvent&>(event);
                seen.push_back({e.type(), loop.now(), e.itemCurrent ? e.itemCurrent->id : "", e.bytesLoaded,
                                e.bytesTotal, e.itemsLoaded, e.itemsError, e.itemsTotal, e.loadingPercent});
            });
        }
        return bag;
    }

    int count(std::string_view type) const
    {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.type == type; }));
    }
    // Gives the newest event of the type, or null when there is none. The pointer goes into seen,
    // so it must not be used after another event arrives or seen is cleared.
    const Seen* last(std::string_view type) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->type == type)
                return &*it;
        }
        return nullptr;
    }

    // Runs transfers and the manual clock until the bag completes.
    bool finish(ResourceBagLoader& loader)
    {
        // The bound keeps a stuck bag from hanging the test: 500 steps of 10 ms make 5 s on the
        // manual clock. An empty bag, which completes after 50 ms, needs five of them.
        for (int step = 0; step < 500; ++step) {
            if (loader.loadingState() == LoadingState::COMPLETE)
                return true;
            // Transfers need the loop to wait for the network, while the loader's timers need the
            // manual clock to move. Running requests are therefore drained before each advance.
            if (http->runningCount() > 0)
                loop.runUntil([&] { return http->runningCount() == 0; }, 2000);
            loop.advance(10);
        }
        return loader.loadingState() == LoadingState::COMPLETE;
    }

    // The loop is declared before the client built on it, so it is also destroyed after the
    // client.
    platform::ManualLoop loop;
    test::HttpTestServer server;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    test::TempDir app;
    test::TempDir storage;
    std::shared_ptr<platform::Files> files;
    std::unique_ptr<ResourceManager> rm;
    platform::LogCapture log;
    // Collects the events of each bag and manager a test makes through makeBag; clear it to look
    // at one run alone.
    std::vector<Seen> seen;
};

} // namespace
} // namespace kv::base
