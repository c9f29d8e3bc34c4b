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

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string packed(std::string_view text)
{
    const Bytes bytes = EncodedConfig::pack(text);
    return std::string(bytes.begin(), bytes.end());
}

// The PNG of one pixel (9, 8, 7, 255); empty when it could not be written.
std::string onePixelPng()
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 1;
    png.height = 1;
    png.format = PNG_FORMAT_RGBA;
    const std::uint8_t pixel[] = {9, 8, 7, 255};
    png_alloc_size_t size = 0;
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
        rm.reset();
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
        for (int step = 0; step < 500; ++step) {
            if (loader.loadingState() == LoadingState::COMPLETE)
                return true;
            if (http->runningCount() > 0)
                loop.runUntil([&] { return http->runningCount() == 0; }, 2000);
            loop.advance(10);
        }
        return loader.loadingState() == LoadingState::COMPLETE;
    }

    platform::ManualLoop loop;
    test::HttpTestServer server;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    test::TempDir app;
    test::TempDir storage;
    std::shared_ptr<platform::Files> files;
    std::unique_ptr<ResourceManager> rm;
    platform::LogCapture log;
    std::vector<Seen> seen;
};

TEST_F(ResourceBagLoaderTest, EmptyBagCompletesAfter50Ms)
{
    makeManager("");
    auto bag = makeBag({});
    bag->load();
    EXPECT_TRUE(seen.empty());
    loop.advance(49);
    EXPECT_TRUE(seen.empty());
    loop.advance(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, "complete");
    EXPECT_EQ(seen[0].itemsTotal, 0);
    EXPECT_EQ(seen[0].bytesTotal, 0u);
    EXPECT_EQ(seen[0].percent, 0);
    EXPECT_EQ(bag->loader()->loadingState(), LoadingState::COMPLETE);
}

TEST_F(ResourceBagLoaderTest, RecordsWithContentReportInsideLoad)
{
    makeManager(R"({"id":"a","url":"a.txt"},{"id":"b","url":"b.txt"})");
    rm->getResource("a")->content = std::string("A");
    rm->getResource("b")->content = std::string("B");
    auto bag = makeBag({"a", "b"});
    bag->load(0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, "a");
    EXPECT_EQ(seen[1].id, "b");
    bag->load(); // a second load changes nothing
    EXPECT_EQ(seen.size(), 2u);
    loop.advance(50);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_EQ(last("complete")->percent, 100);
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(ResourceBagLoaderTest, LocalCopyMeansNoRequest)
{
    makeManager(R"({"id":"a","url":"config/a.inf","type":"txt"},{"id":"s","url":"shipped.bin","type":"bin"})");
    writeFile(storage.path() / "res/config/a.inf", "hello");
    writeFile(app.path() / "res/shipped.bin", "xyz");
    auto bag = makeBag({"a", "s"});
    bag->load();
    EXPECT_TRUE(log.contains("a loaded(5) from local!"));
    EXPECT_TRUE(log.contains("s loaded(3) from local!"));
    loop.advance(19);
    EXPECT_EQ(count("itemLoad"), 0) << "the parse step runs 20 ms after the read";
    loop.advance(1);
    EXPECT_EQ(count("itemLoad"), 2);
    EXPECT_EQ(rm->getText("a"), "hello");
    EXPECT_EQ(rm->getBytes("s")->size(), 3u);
    EXPECT_EQ(rm->getResource("a")->bytesLength, 5u);
    loop.advance(50);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_EQ(server.totalRequests(), 0);
}

TEST_F(ResourceBagLoaderTest, DownloadIsStoredAfterItVerifiedAndTheNextRunLoadsItLocally)
{
    server.setBody("/res/config/a.inf", packed("{\"n\":1}"));
    server.setBody("/res/b.txt", "plain text");
    const char* table = R"({"id":"a","url":"config/a.inf","type":"txt","isEncoded":true},
                           {"id":"b","url":"b.txt","type":"txt"})";
    makeManager(table);
    auto bag = makeBag({"a", "b"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_TRUE(log.contains("a loaded(") && log.contains(") from server!"));
    EXPECT_EQ(rm->getText("a"), "{\"n\":1}");
    EXPECT_EQ(rm->getText("b"), "plain text");
    // Stored exactly as received: still encoded.
    EXPECT_EQ(readFile(storage.path() / "res/config/a.inf"), packed("{\"n\":1}"));
    EXPECT_EQ(readFile(storage.path() / "res/b.txt"), "plain text");
    EXPECT_EQ(server.totalRequests(), 2);

    // The next run of the application.
    makeManager(table);
    log.clear();
    auto again = makeBag({"a", "b"});
    again->load();
    ASSERT_TRUE(finish(*again->loader()));
    EXPECT_EQ(rm->getText("a"), "{\"n\":1}");
    EXPECT_TRUE(log.contains("a loaded(") && log.contains(") from local!"));
    EXPECT_EQ(server.totalRequests(), 2);
}

TEST_F(ResourceBagLoaderTest, MissingFileGivesOneItemErrorAndTheBagStillCompletes)
{
    server.setBody("/res/ok.txt", "ok");
    makeManager(R"({"id":"ok","url":"ok.txt","type":"txt"},{"id":"gone","url":"gone.txt","type":"txt"})");
    auto bag = makeBag({"ok", "gone"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(last("itemError")->id, "gone");
    const Seen* complete = last("complete");
    EXPECT_EQ(complete->itemsError, 1);
    EXPECT_EQ(complete->itemsLoaded, 1);
    EXPECT_EQ(complete->itemsTotal, 2);
    EXPECT_EQ(complete->percent, 50);
    EXPECT_TRUE(log.contains("resource loading error: gone(gone.txt)\nHTTP status 404"));
    EXPECT_EQ(server.requestCount("/res/gone.txt"), 1) << "no retry";
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/gone.txt"));
    EXPECT_EQ(http->runningCount(), 0u) << "the failed request is closed";
    EXPECT_FALSE(rm->isResourceLoaded("gone"));
}

TEST_F(ResourceBagLoaderTest, ProgressArrivesAboutEvery500Ms)
{
    server.setHeldBody("/res/big.bin", std::string(1200, 'x'), 12, false);
    makeManager(R"({"id":"big","url":"big.bin","type":"bin"})");
    auto bag = makeBag({"big"});
    ResourceBagLoader& loader = *bag->loader();
    bag->load();
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    for (std::uint32_t piece = 1; piece <= 11; ++piece) {
        server.release();
        ASSERT_TRUE(loop.runUntil([&] { return loader.getBytesLoaded() == 100 * piece; }));
        loop.advance(100);
    }
    std::vector<platform::TimeMs> times;
    for (const Seen& s : seen) {
        if (s.type == "progress")
            times.push_back(s.time);
    }
    EXPECT_EQ(times, (std::vector<platform::TimeMs>{0, 500, 1000}));
    const Seen* first = last("progress");
    EXPECT_EQ(first->bytesTotal, 1200u);
    EXPECT_EQ(first->itemsTotal, 1);
    EXPECT_GT(first->percent, 0);
    EXPECT_LT(first->percent, 100);
    server.release();
    ASSERT_TRUE(finish(loader));
    EXPECT_EQ(rm->getBytes("big")->size(), 1200u);
}

TEST_F(ResourceBagLoaderTest, RaisingMaxConnStartsMoreTransfers)
{
    std::string table;
    for (int i = 0; i < 6; ++i) {
        server.setHeldBody("/res/f" + std::to_string(i) + ".bin", "data", 1, false);
        table += (i ? "," : "") + std::string("{\"id\":\"f") + std::to_string(i) + "\",\"url\":\"f" +
                 std::to_string(i) + ".bin\",\"type\":\"bin\"}";
    }
    makeManager(table);
    auto bag = makeBag({"f0", "f1", "f2", "f3", "f4", "f5"});
    ResourceBagLoader& loader = *bag->loader();
    bag->load(2);
    EXPECT_EQ(loader.getLoadingCount(), 2);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 2; }));
    loader.setMaxConn(5);
    EXPECT_EQ(loader.getLoadingCount(), 5);
    EXPECT_EQ(http->runningCount(), 5u);
    loader.setMaxConn(1); // lowering cancels nothing
    EXPECT_EQ(loader.getLoadingCount(), 5);
    loader.setMaxConn(0); // ignored
    EXPECT_EQ(loader.maxConn(), 1);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 5; }));
    for (int round = 0; round < 20 && loader.loadingState() != LoadingState::COMPLETE; ++round) {
        server.release();
        loop.runUntil([&] { return server.heldOpen() > 0 || http->runningCount() == 0; });
        loop.advance(50);
    }
    EXPECT_EQ(count("itemLoad"), 6);
}

TEST_F(ResourceBagLoaderTest, LoadArgumentSetsTheSlots)
{
    std::string table;
    for (int i = 0; i < 8; ++i) {
        server.setHeldBody("/res/h" + std::to_string(i) + ".bin", "data", 1, false);
        table += (i ? "," : "") + std::string("{\"id\":\"h") + std::to_string(i) + "\",\"url\":\"h" +
                 std::to_string(i) + ".bin\",\"type\":\"bin\"}";
    }
    makeManager(table);
    auto bag = makeBag({"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7"});
    ResourceBagLoader& loader = *bag->loader();
    const std::pair<std::optional<std::int32_t>, std::int32_t> cases[] = {{0, 1}, {-3, 1}, {std::nullopt, 6}, {8, 8}};
    for (const auto& [argument, slots] : cases) {
        SCOPED_TRACE(argument.value_or(999));
        if (argument)
            loader.load(*argument);
        else
            loader.load();
        EXPECT_EQ(loader.getLoadingCount(), slots);
        EXPECT_EQ(loader.maxConn(), slots);
        loader.reset();
        EXPECT_EQ(http->runningCount(), 0u);
    }
}

TEST_F(ResourceBagLoaderTest, ResetClosesRunningTransfersAndLoadStartsOver)
{
    writeFile(storage.path() / "res/local.txt", "L");
    server.setHeldBody("/res/slow.txt", "slow", 2, false);
    makeManager(R"({"id":"local","url":"local.txt","type":"txt"},{"id":"slow","url":"slow.txt","type":"txt"})");
    auto bag = makeBag({"local", "slow"});
    ResourceBagLoader& loader = *bag->loader();
    bag->load();
    loop.advance(20);
    EXPECT_EQ(count("itemLoad"), 1);
    ASSERT_TRUE(loop.runUntil([&] { return server.heldOpen() == 1; }));
    EXPECT_EQ(http->runningCount(), 1u);

    loader.reset();
    EXPECT_EQ(http->runningCount(), 0u);
    EXPECT_EQ(loader.loadingState(), LoadingState::WAITING);
    EXPECT_TRUE(loader.itemsLoaded().empty());
    server.release();
    server.release();
    loop.runUntil([] { return false; }, 30);
    loop.advance(100);
    EXPECT_EQ(count("complete"), 0) << "nothing of the cleared run arrives";

    server.setBody("/res/slow.txt", "slow");
    seen.clear();
    bag->load();
    ASSERT_EQ(count("itemLoad"), 1) << "the record loaded before is reported at once";
    EXPECT_EQ(seen[0].id, "local");
    ASSERT_TRUE(finish(loader));
    EXPECT_EQ(rm->getText("slow"), "slow");
    EXPECT_EQ(server.requestCount("/res/slow.txt"), 2);
}

TEST_F(ResourceBagLoaderTest, EncodedRecordsAreUnpackedOnlyWhenEncoded)
{
    server.setBody("/res/enc.txt", packed("unpacked text"));
    server.setBody("/res/raw.txt", "never unpacked");
    server.setBody("/res/release.txt", packed("release text"));
    makeManager(R"({"id":"enc","url":"enc.txt","type":"txt","isEncoded":true},
                   {"id":"raw","url":"raw.txt","type":"txt","isEncoded":false},
                   {"id":"release","url":"release.txt","type":"txt","charset":""})",
                /*release=*/true, /*browser=*/true);
    auto bag = makeBag({"enc", "raw", "release"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(rm->getText("enc"), "unpacked text");
    EXPECT_EQ(rm->getText("raw"), "never unpacked");
    EXPECT_EQ(rm->getText("release"), "release text") << "no isEncoded of its own: the release setting decides";
    EXPECT_EQ(rm->getResource("enc")->bytesLength, packed("unpacked text").size());
    EXPECT_TRUE(std::filesystem::is_empty(storage.path())) << "the browser environment stores nothing";
}

TEST_F(ResourceBagLoaderTest, DamagedLocalCopyIsDeletedAndFetchedOnce)
{
    writeFile(storage.path() / "res/t.inf", "this is not an encoded file");
    server.setBody("/res/t.inf", packed("good"));
    writeFile(storage.path() / "res/u.inf", "damaged too");
    server.setBody("/res/u.inf", "and damaged on the host");
    makeManager(R"({"id":"t","url":"t.inf","type":"txt","isEncoded":true},
                   {"id":"u","url":"u.inf","type":"txt","isEncoded":true})");
    auto bag = makeBag({"t", "u"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(rm->getText("t"), "good");
    EXPECT_EQ(readFile(storage.path() / "res/t.inf"), packed("good"));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(last("itemError")->id, "u");
    EXPECT_EQ(server.requestCount("/res/u.inf"), 1) << "fetched once, not again";
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/u.inf")) << "no corrupt copy is kept";
    EXPECT_TRUE(log.contains("==== decode resource error: "));
    EXPECT_TRUE(log.contains("resource parsing error: u(u.inf)"));
}

TEST_F(ResourceBagLoaderTest, PathEscapingAndCodeRecordsAreRefusedWithoutFetching)
{
    makeManager(R"({"id":"up","url":"../../outside.txt","type":"txt"},
                   {"id":"abs","url":"//host/x.txt","type":"txt"},
                   {"id":"scheme","url":"/http://evil/x.txt","type":"txt"},
                   {"id":"back","url":"a\\..\\..\\x.txt","type":"txt"},
                   {"id":"nourl","type":"txt"},
                   {"id":"code","url":"code.lib","type":"lib"},
                   {"id":"clip","url":"anim.bin","type":"mc"},
                   {"id":"film","url":"intro.flv","type":"vdo"},
                   {"id":"folder","url":"ui","type":"dir"},
                   {"id":"odd","url":"x.odd","type":"weird"})");
    auto bag = makeBag({"up", "abs", "scheme", "back", "nourl", "code", "clip", "film", "folder", "odd"});
    bag->load(3);
    EXPECT_EQ(count("itemError"), 0) << "refusals finish from the loop";
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 10);
    EXPECT_EQ(last("complete")->itemsError, 10);
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_TRUE(log.contains("resource path refused: up(../../outside.txt)"));
    EXPECT_TRUE(log.contains("Unsupported resource type: lib"));
    EXPECT_TRUE(log.contains("Unsupported resource type: mc"));
    EXPECT_TRUE(log.contains("Unsupported resource type: vdo"));
    EXPECT_TRUE(log.contains("ResourceBagLoader can not load dir directly: folder"));
    EXPECT_TRUE(log.contains("Unkown resource type: weird"));
    EXPECT_TRUE(std::filesystem::is_empty(storage.path()));
}

// Effect sounds and music reach the bags as MP3 files, typed "snd" by their extension when the list gives no
// type: they are kept as their bytes for the audio output, and stored like any other download.
TEST_F(ResourceBagLoaderTest, SoundsLoadAsTheirBytes)
{
    const std::string mp3("ID3\x03\0\0\0\0\0\0\xff\xfb\x90\x64\0\x0d\x0a", 17);
    server.setBody("/res/sound/hit.mp3", mp3);
    server.setBody("/res/music/town.mp3", mp3 + "town");
    makeManager(R"({"id":"hit","url":"sound/hit.mp3","type":"snd"},{"id":"music","url":"music","type":"dir"})");
    auto bag = makeBag({"hit"});
    ASSERT_TRUE(bag->importResourceByUrd("music/town.mp3"));
    const std::string townId = bag->resourceArray().back()->id;
    ASSERT_EQ(bag->resourceArray().back()->kind(), ResourceType::SOUND) << "typed by its extension";
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(count("itemLoad"), 2);
    const std::pair<std::string, std::string> sounds[] = {{"hit", mp3}, {townId, mp3 + "town"}};
    for (const auto& [id, expected] : sounds) {
        SCOPED_TRACE(id);
        std::shared_ptr<Bytes> bytes = rm->getBytes(id);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected) << "the bytes as served, CR LF and zeros kept";
    }
    EXPECT_EQ(readFile(storage.path() / "res/sound/hit.mp3"), mp3) << "stored for the next start";

    // The next start plays it from the stored copy.
    makeManager(R"({"id":"hit","url":"sound/hit.mp3"})");
    seen.clear();
    auto again = makeBag({"hit"});
    again->load();
    ASSERT_TRUE(finish(*again->loader()));
    EXPECT_EQ(server.requestCount("/res/sound/hit.mp3"), 1);
    ASSERT_TRUE(rm->getBytes("hit"));
    EXPECT_EQ(rm->getBytes("hit")->size(), mp3.size());
}

TEST_F(ResourceBagLoaderTest, ImportIntoACompleteBagLoadsItAndCompletesAgain)
{
    server.setBody("/res/a.txt", "A");
    server.setBody("/res/b.txt", "B");
    makeManager(R"({"id":"a","url":"a.txt"},{"id":"b","url":"b.txt"})");
    auto bag = makeBag({"a"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("complete"), 1);
    bag->importResource("b");
    EXPECT_EQ(bag->loader()->loadingState(), LoadingState::LOADING);
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("complete"), 2);
    EXPECT_EQ(rm->getText("b"), "B") << "type decided by the extension when the record has none";
}

TEST_F(ResourceBagLoaderTest, ImagesAreDecodedAndSharedBagsKeepThem)
{
    const std::string encoded = onePixelPng();
    ASSERT_FALSE(encoded.empty());
    server.setBody("/res/p.png", encoded);
    server.setBody("/res/broken.png", "not a picture");
    makeManager(R"({"id":"p","url":"p.png","type":"img"},{"id":"broken","url":"broken.png","type":"img"})");
    auto bag = makeBag({"p", "broken"});
    auto other = rm->createBag("other");
    other->importResource("p");
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    auto image = rm->getBitmapData("p");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{9, 8, 7, 255}));
    EXPECT_TRUE(log.contains("p parsed!"));
    EXPECT_EQ(last("itemError")->id, "broken");
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/broken.png"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/p.png"));

    rm->destroyBag("bag");
    EXPECT_TRUE(rm->isResourceLoaded("p")) << "still held by the other bag";
    rm->destroyBag("other");
    EXPECT_FALSE(rm->isResourceLoaded("p"));
    EXPECT_EQ(image->width, 0) << "the cached bitmap was released";
}

// A bag held for the run keeps no bytes of what was built from it: the content is dropped where the local copy
// gives it again, bags holding the record count it as loaded without a read, and what asks for it reads the copy.
TEST_F(ResourceBagLoaderTest, BuiltContentIsDroppedAndReadAgainFromTheLocalCopy)
{
    const std::string encoded = onePixelPng();
    ASSERT_FALSE(encoded.empty());
    const std::string atf = "ATF-like bytes of an atlas";
    struct Case {
        const char* what;
        bool browser;
        bool release;
        bool dropped;
    };
    for (const Case& c : {Case{"downloaded and stored", false, false, true}, Case{"encoded", false, true, true},
                          Case{"no local storage", true, false, false}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        server.setBody("/res/a.atf", c.release ? packed(atf) : atf);
        server.setBody("/res/p.png", c.release ? packed(encoded) : encoded);
        makeManager(R"({"id":"a","url":"a.atf","type":"bin"},{"id":"p","url":"p.png","type":"img"},
                       {"id":"t","url":"t.txt","type":"txt"})",
                    c.release, c.browser);
        server.setBody("/res/t.txt", c.release ? packed("text") : "text");
        auto bag = makeBag({"a", "p", "t"});
        bag->load();
        ASSERT_TRUE(finish(*bag->loader()));
        const int requests = server.totalRequests();
        EXPECT_EQ(rm->dropContent("a"), c.dropped);
        EXPECT_FALSE(rm->dropContent("t")) << "texts are not built into anything";
        bag->dropArt();
        EXPECT_TRUE(rm->getResource("t")->hasContent());
        EXPECT_EQ(rm->getResource("a")->hasContent(), !c.dropped);
        EXPECT_EQ(rm->getResource("p")->hasContent(), !c.dropped);
        EXPECT_TRUE(rm->isResourceLoaded("a"));
        EXPECT_TRUE(rm->isResourceLoaded("p"));
        const std::shared_ptr<Bytes> again = rm->getBytes("a");
        ASSERT_TRUE(again);
        EXPECT_EQ(std::string(again->begin(), again->end()), atf);
        const ResourceContent picture = rm->contentOf("p");
        ASSERT_TRUE(std::holds_alternative<std::shared_ptr<platform::Image>>(picture));
        EXPECT_EQ(std::get<std::shared_ptr<platform::Image>>(picture)->pixels,
                  (std::vector<std::uint8_t>{9, 8, 7, 255}));
        EXPECT_EQ(rm->getResource("p")->hasContent(), !c.dropped) << "read for the caller, not kept";

        // Another bag of the same records completes without reading or fetching anything.
        auto other = makeBag({"a", "p"}, "other");
        other->load();
        ASSERT_TRUE(finish(*other->loader()));
        EXPECT_EQ(server.totalRequests(), requests);
        EXPECT_EQ(rm->getResource("a")->hasContent(), !c.dropped);
        if (!c.dropped)
            continue;

        // The copy went away: nothing to give, and the record loads again with its next bag.
        std::filesystem::remove(storage.path() / "res/a.atf");
        log.clear();
        EXPECT_TRUE(std::holds_alternative<std::monostate>(rm->contentOf("a")));
        EXPECT_TRUE(log.contains("resource a could not be read again"));
        EXPECT_FALSE(rm->isResourceLoaded("a"));
        auto third = makeBag({"a"}, "third");
        third->load();
        ASSERT_TRUE(finish(*third->loader()));
        EXPECT_EQ(server.totalRequests(), requests + 1);
        EXPECT_TRUE(rm->getResource("a")->hasContent());
    }
}

// A copy that is missing or not whole keeps the content in memory.
TEST_F(ResourceBagLoaderTest, ContentWithoutAWholeLocalCopyIsKept)
{
    makeManager(R"({"id":"a","url":"a.atf","type":"bin"})");
    writeFile(storage.path() / "res/a.atf", "all the bytes");
    auto bag = makeBag({"a"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    writeFile(storage.path() / "res/a.atf", "cut");
    EXPECT_FALSE(rm->dropContent("a"));
    std::filesystem::remove(storage.path() / "res/a.atf");
    EXPECT_FALSE(rm->dropContent("a"));
    EXPECT_FALSE(rm->dropContent("nothing"));
    EXPECT_EQ(rm->getBytes("a")->size(), 13u);
}

TEST_F(ResourceBagLoaderTest, ReleasingTheBagFromAListenerStopsEverything)
{
    server.setBody("/res/a.txt", "A");
    server.setHeldBody("/res/b.txt", "B", 1, false);
    makeManager(R"({"id":"a","url":"a.txt","type":"txt"},{"id":"b","url":"b.txt","type":"txt"})");
    auto bag = makeBag({"a", "b"});
    bag->loader()->addEventListener(LoadingEvent::ITEM_LOAD, [&] { rm->destroyBag("bag"); });
    bag->load(1);
    ASSERT_TRUE(loop.runUntil([&] { return count("itemLoad") == 1; }));
    EXPECT_TRUE(bag->disposed());
    EXPECT_EQ(bag->loader(), nullptr);
    loop.advance(100);
    EXPECT_EQ(server.requestCount("/res/b.txt"), 0);
    EXPECT_EQ(count("itemLoad"), 1);
    EXPECT_EQ(count("complete"), 0);
    EXPECT_EQ(http->runningCount(), 0u);
}

TEST_F(ResourceBagLoaderTest, EnvironmentMustBeKnown)
{
    makeManager("");
    rm->context()->environment = 7;
    auto bag = makeBag({});
    try {
        bag->load();
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Resource loader environment error!");
    }
    EXPECT_EQ(bag->loader()->loadingState(), LoadingState::WAITING);
}

TEST_F(ResourceBagLoaderTest, StrayByteInATextIsReplacedAndTheLocalCopyKept)
{
    const std::string table = "{\"name\":\"bad \xFF byte\"}";
    writeFile(storage.path() / "res/table.txt", table);
    makeManager(R"({"id":"table","url":"table.txt","type":"txt"})");
    auto bag = makeBag({"table"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(rm->getText("table"), "{\"name\":\"bad \uFFFD byte\"}");
    EXPECT_EQ(readFile(storage.path() / "res/table.txt"), table) << "the local copy stays";
    EXPECT_EQ(server.totalRequests(), 0);
    EXPECT_TRUE(log.contains("resource table: 1 malformed UTF-8 byte(s) read as U+FFFD"));
}

TEST_F(ResourceBagLoaderTest, LargeReleaseResourceLoadsAndIsStored)
{
    // Nine MiB of varied text: over the old fixed cap, far below the bomb bounds.
    std::string big;
    std::uint32_t seed = 7;
    while (big.size() < 9 * 1024 * 1024) {
        seed = seed * 1103515245u + 12345u;
        big += std::to_string(seed) + (seed % 7 == 0 ? "\n" : ",");
    }
    server.setBody("/res/big.txt", packed(big));
    makeManager(R"({"id":"big","url":"big.txt","type":"txt"})", /*release=*/true);
    auto bag = makeBag({"big"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(rm->getText("big")->size(), big.size());
    EXPECT_EQ(readFile(storage.path() / "res/big.txt"), packed(big));

    makeManager(R"({"id":"big","url":"big.txt","type":"txt"})", /*release=*/true);
    auto again = makeBag({"big"});
    again->load();
    ASSERT_TRUE(finish(*again->loader()));
    EXPECT_EQ(count("itemError"), 0);
    EXPECT_EQ(server.requestCount("/res/big.txt"), 1) << "the second run reads the stored copy";
}

TEST_F(ResourceBagLoaderTest, BombIsReportedOnceKeptAndNotFetchedAgain)
{
    const std::string bomb = packed(std::string(4 * 1024 * 1024, '['));
    writeFile(storage.path() / "res/bomb.txt", bomb);
    makeManager(R"({"id":"bomb","url":"bomb.txt","type":"txt"})", /*release=*/true);
    auto bag = makeBag({"bomb"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(server.totalRequests(), 0) << "fetching it again would give the same bytes";
    EXPECT_TRUE(log.contains("==== resource refused, unpacked size over the limit: bomb"));
    EXPECT_EQ(readFile(storage.path() / "res/bomb.txt"), bomb);
}

TEST_F(ResourceBagLoaderTest, RecordFailingAfterAFreshDownloadIsLeftAloneForTheSession)
{
    writeFile(storage.path() / "res/u.inf", "damaged");
    server.setBody("/res/u.inf", "and damaged on the host");
    makeManager(R"({"id":"u","url":"u.inf","type":"txt","isEncoded":true})");
    auto first = makeBag({"u"}, "first");
    first->load();
    ASSERT_TRUE(finish(*first->loader()));
    auto second = makeBag({"u"}, "second");
    second->load();
    ASSERT_TRUE(finish(*second->loader()));
    EXPECT_EQ(count("itemError"), 2) << "each bag still reports the record";
    EXPECT_EQ(server.requestCount("/res/u.inf"), 1) << "one fresh download per session";
    const auto& lines = log.lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& line) { return line.find("resource parsing error: u") != std::string::npos; }),
        1);
}

TEST_F(ResourceBagLoaderTest, TooDeepJsonIsRefusedAndNeverStored)
{
    const std::string deep = packed(std::string(200000, '[') + std::string(200000, ']'));
    ASSERT_LT(deep.size(), 1000u) << "a few hundred bytes on the wire";
    server.setBody("/res/deep.inf", deep);
    server.setBody("/res/fine.inf", packed("[[1],{\"a\":[2]}]"));
    server.setBody("/res/gbk.inf", packed("[\"\xDD\x5C\"]")); // one GBK character whose trail byte is "\"
    makeManager(R"({"id":"deep","url":"deep.inf","type":"txt"},{"id":"fine","url":"fine.inf","type":"txt"},
                   {"id":"gbk","url":"gbk.inf","type":"txt","isFastJson":true,"charset":"GBK"})",
                /*release=*/true);
    auto bag = makeBag({"deep", "fine", "gbk"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(count("itemError"), 1);
    EXPECT_EQ(last("itemError")->id, "deep");
    EXPECT_TRUE(log.contains("==== resource is not valid JSON: deep (JSON nested deeper than 512 levels"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/deep.inf"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/fine.inf"));
    EXPECT_TRUE(rm->getAndParseJSON("gbk"));
}

TEST_F(ResourceBagLoaderTest, DownloadAddressesEscapeEverythingButUnreservedAndSlash)
{
    // The host's router sees the path before any query: a name with "?" must arrive whole, escaped.
    server.setBody("/res/plain.txt%3Fx%3D1", "named with a question mark");
    server.setBody("/res/plain.txt", "the wrong file");
    server.setBody("/res/a%20b%25c%23d.txt", "odd name");
    server.setBody("/res/%E4%B8%AD.txt", "zhong");
    makeManager(R"({"id":"q","url":"plain.txt?x=1","type":"txt"},
                   {"id":"odd","url":"a b%c#d.txt","type":"txt"},
                   {"id":"cjk","url":"中.txt","type":"txt"},
                   {"id":"dots","url":"%2e%2e/%2E%2E/secret.txt","type":"txt"},
                   {"id":"slash","url":"a%2f..%2f..%2fsecret.txt","type":"txt"})");
    auto bag = makeBag({"q", "odd", "cjk", "dots", "slash"});
    bag->load();
    ASSERT_TRUE(finish(*bag->loader()));
    EXPECT_EQ(rm->getText("q"), "named with a question mark");
    EXPECT_EQ(rm->getText("odd"), "odd name");
    EXPECT_EQ(rm->getText("cjk"), "zhong");
    EXPECT_EQ(server.requestCount("/res/plain.txt"), 0);
    EXPECT_EQ(count("itemError"), 2);
    EXPECT_TRUE(log.contains("resource path refused: dots(%2e%2e/%2E%2E/secret.txt)"));
    EXPECT_TRUE(log.contains("resource path refused: slash(a%2f..%2f..%2fsecret.txt)"));
    EXPECT_EQ(server.totalRequests(), 3);
}

// Screens' art preloaded when the run makes them: one bag however often it is asked for, loaded once; art kept on
// disk leaves memory when the bag has loaded and is read from the local copy when asked for; no manager, nothing.
TEST_F(ResourceBagLoaderTest, APreloadedBagIsMadeOnceAndItsArtCanWaitOnDisk)
{
    ResourceManager::clearInstance();
    preloadBag("#Art", {"a"}, PreloadedArt::OnDisk, "screens");
    const std::string atf = "ATF-like bytes of an atlas";
    server.setBody("/res/a.atf", atf);
    server.setBody("/res/b.atf", atf);
    for (const PreloadedArt art : {PreloadedArt::OnDisk, PreloadedArt::InMemory}) {
        const bool onDisk = art == PreloadedArt::OnDisk;
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        auto context = std::make_shared<ResourceLoaderContext>();
        context->setAppEnvironment(server.baseUrl() + "/", files);
        context->setPlatform(loop, http);
        ResourceManager& manager = ResourceManager::initializeInstance(
            R"({"baseURL":"res","isReleaseVersion":false,"resources":[{"id":"a","url":"a.atf","type":"bin"},
               {"id":"b","url":"b.atf","type":"bin"}]})",
            context);
        const int requests = server.totalRequests();
        preloadBag("#Art", {"a", "b"}, art, "screens");
        preloadBag("#Art", {"a"}, art, "screens");
        const std::shared_ptr<ResourceBag> bag = manager.getBag("#Art");
        ASSERT_TRUE(bag);
        EXPECT_EQ(bag->resourceArray().size(), 2u);
        ASSERT_TRUE(finish(*bag->loader()));
        EXPECT_EQ(server.totalRequests(), requests + 2);
        EXPECT_TRUE(manager.isResourceLoaded("a"));
        EXPECT_EQ(manager.getResource("a")->hasContent(), !onDisk);
        EXPECT_EQ(manager.getResource("b")->hasContent(), !onDisk);
        const std::shared_ptr<Bytes> again = manager.getBytes("a");
        ASSERT_TRUE(again);
        EXPECT_EQ(std::string(again->begin(), again->end()), atf);
        ResourceManager::clearInstance();
    }
}

} // namespace
} // namespace kv::base
