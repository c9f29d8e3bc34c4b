// Engine textures loaded end to end: the resource manager and bag loader over a loopback HTTP host and temporary
// folders, textures made on the recording GPU backend (no device: handles and counts).
#include "engine/texture/KvTextureLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/Errors.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/PngWriter.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/http/HttpClient.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene_events/Event.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::engine {
namespace {

namespace fs = std::filesystem;

std::string atfBytes(std::int32_t width, std::int32_t height)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 180);
    auto bytes = platform::writeCompressedTexture(rgba, width, height, platform::TextureFormat::Compressed,
                                                  platform::PayloadCodec::Etc2, false);
    return std::string(bytes.begin(), bytes.end());
}

constexpr const char* kAtlas =
    R"(<TextureAtlas imagePath="x"><SubTexture name="sky" x="0" y="0" width="4" height="2"/>)"
    R"(<SubTexture name="hill" x="0" y="2" width="4" height="2"/></TextureAtlas>)";

class KvTextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setHandleLostContext(true);
        host.makeCurrent();
        host.setEventLoop(&loop);
        server.serveFolder(web.path());
        auto files = std::make_shared<platform::Files>(app.path(), storage.path());
        fs::create_directories(app.path());
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setAppEnvironment(server.baseUrl() + "/", files);
        context->setPlatform(loop, http);
        base::ResourceManager::initializeInstance(
            R"({"baseURL":"res","isReleaseVersion":false,"resources":[{"id":"tex","url":"tex"},)"
            R"({"id":"imgs","url":"imgs","fileType":"img"}]})",
            context);
    }
    void TearDown() override
    {
        managers.clear();
        base::ResourceManager::clearInstance();
        host.setEventLoop(nullptr);
    }

    void serve(const std::string& path, const std::string& bytes)
    {
        fs::create_directories((web.path() / "res" / path).parent_path());
        std::ofstream(web.path() / "res" / path, std::ios::binary) << bytes;
    }
    void servePng(const std::string& path, std::int32_t width, std::int32_t height)
    {
        platform::PixelBuffer pixels{width, height, std::vector<std::uint8_t>(width * height * 4, 255)};
        fs::create_directories((web.path() / "res" / path).parent_path());
        ASSERT_TRUE(platform::writePng(web.path() / "res" / path, pixels));
    }
    // Takes a file off the host and out of local storage.
    void withdraw(const std::string& path)
    {
        fs::remove(web.path() / "res" / path);
        fs::remove(storage.path() / "res" / path);
    }

    KvTextureManager& manager(std::size_t index = 0)
    {
        while (managers.size() <= index)
            managers.push_back(std::make_unique<KvTextureManager>(10));
        return *managers[index];
    }

    // Runs transfers, decoders and the manual clock until `done` (or gives up).
    bool settle(const std::function<bool()>& done)
    {
        for (int step = 0; step < 400 && !done(); ++step) {
            if (http->runningCount() > 0)
                loop.runUntil([&] { return http->runningCount() == 0; }, 2000);
            loop.advance(10);
        }
        return done();
    }
    bool settleLoaded(const std::shared_ptr<KvTexture>& handle)
    {
        return settle([&] { return handle->textureLoaded() && !handle->isLoadingTexture(); });
    }
    bool settleRestored()
    {
        return settle([] { return KvTextureManager::reuploadTextureCount() == 0; });
    }

    void loseAndRestoreContext()
    {
        context.loseContext();
        context.restoreContext();
        host.contextCreated();
    }

    platform::ManualLoop loop;
    platform::RecordingGpuContext context{nullptr, 800, 600};
    kv::test::EngineRun m_run;
    scene::RenderHost host{&context};
    test::HttpTestServer server;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    test::TempDir web;
    test::TempDir app;
    test::TempDir storage;
    platform::LogCapture log;
    std::vector<std::unique_ptr<KvTextureManager>> managers;
};

TEST_F(KvTextureLoaderTest, LoadsATextureAndItsAtlasFromTheLoopbackHost)
{
    serve("tex/hills.atf", atfBytes(8, 8));
    serve("tex/hills.atf.xml", kAtlas);
    auto handle = manager(0).createKvTexture("tex/hills.atf", true);
    auto waiting = manager(1).createKvTexture("tex/hills.atf", true, false);
    std::vector<std::string> events;
    for (auto type : {KvTexture::TEXTURE_CHANGED, KvTexture::TEXTURE_FRAME_CHANGED, scene::Event::COMPLETE})
        handle->addEventListener(type, [&events](scene::Event& e) { events.push_back(e.type()); });
    const auto placeholder = handle->texture();
    EXPECT_TRUE(handle->isLoadingTexture());

    ASSERT_TRUE(settleLoaded(handle));
    EXPECT_EQ(events, (std::vector<std::string>{"Texture_Changed", "Texture_Frame_Changed", "complete"}));
    EXPECT_NE(handle->texture(), placeholder);
    EXPECT_EQ(handle->texture()->root()->format(), "compressed");
    ASSERT_NE(handle->frameTexture(), nullptr);
    EXPECT_EQ(handle->frameTexture()->size(), 2u);
    ASSERT_NE(handle->getFrameTextureByName("hill"), nullptr);
    EXPECT_EQ(handle->getFrameTextureByName("hill")->height(), 2);
    EXPECT_EQ(handle->getFrameTextureByName("river"), nullptr);
    EXPECT_EQ(server.requestCount("/res/tex/hills.atf"), 1);
    EXPECT_EQ(server.requestCount("/res/tex/hills.atf.xml"), 1);
    // The handle that did not load itself heard the shared loader.
    EXPECT_TRUE(waiting->textureLoaded());
    EXPECT_EQ(waiting->texture(), handle->texture());
    // The bag lives only while a load runs.
    EXPECT_FALSE(base::ResourceManager::instance()->bagMap().contains("_KvTexture_tex/hills.atf"));

    // A handle made after the loader finished takes over its result during construction.
    auto late = manager(2).createKvTexture("tex/hills.atf");
    EXPECT_TRUE(late->textureLoaded());
    EXPECT_EQ(late->texture(), handle->texture());
    ASSERT_NE(late->frameTexture(), nullptr);
    EXPECT_EQ(late->frameTexture()->size(), 2u);
    EXPECT_EQ(KvTexture::loaderUseCount(handle->loader()), 3);

    // setTexture drops the frames until the next description.
    late->setTexture(handle->texture());
    EXPECT_EQ(late->frameTexture(), nullptr);
}

// A manager that loads at hand makes a texture whose files are stored or shipped on the device before
// createKvTexture returns, frames and all, without asking the host; a file that is only on the host loads as ever,
// and so does every file for a manager that does not load at hand.
TEST_F(KvTextureLoaderTest, AFileAtHandIsMadeBeforeTheHandleIsReturned)
{
    struct Case {
        const char* res;
        bool onTheHost;
        bool shipped; // in the application directory
        bool loadsAtHand;
        bool atOnce;
    };
    const Case cases[] = {
        {"tex/stored.atf", true, false, true, true}, // downloaded and stored by an earlier load
        {"tex/shipped.atf", false, true, true, true},
        {"tex/remote.atf", true, false, true, false}, // never loaded: nothing on the device
        {"tex/ordinary.atf", true, false, false, false},
        {"tex/stored.png", true, false, true, true}, // a picture is decoded from its copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        const std::string res = c.res;
        const bool picture = res.ends_with(".png");
        const auto place = [&](const fs::path& root) {
            fs::create_directories((root / "res" / res).parent_path());
            if (picture) {
                platform::PixelBuffer pixels{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255)};
                ASSERT_TRUE(platform::writePng(root / "res" / res, pixels));
            } else {
                std::ofstream(root / "res" / res, std::ios::binary) << atfBytes(4, 4);
            }
            std::ofstream(root / "res" / (res + ".xml"), std::ios::binary) << kAtlas;
        };
        if (c.onTheHost)
            place(web.path());
        if (c.shipped)
            place(app.path());
        if (c.atOnce && c.onTheHost) {
            // An earlier load stores the files; its handles all go, and with them the loader and its bag.
            ASSERT_TRUE(settleLoaded(manager(0).createKvTexture(res)));
            manager(0).destoryAllTexture();
            ASSERT_EQ(KvTexture::sharedLoader(res), nullptr);
        }
        const int requested = server.requestCount("/res/" + res);

        KvTextureManager icons(10);
        icons.setLoadsAtHand(c.loadsAtHand);
        auto handle = icons.createKvTexture(res, true);
        EXPECT_EQ(handle->textureLoaded(), c.atOnce);
        if (!c.atOnce) {
            ASSERT_TRUE(settleLoaded(handle));
        }
        ASSERT_NE(handle->frameTexture(), nullptr);
        EXPECT_EQ(handle->frameTexture()->size(), 2u);
        ASSERT_NE(handle->getFrameTextureByName("hill"), nullptr);
        EXPECT_EQ(handle->getFrameTextureByName("hill")->height(), 2);
        EXPECT_EQ(server.requestCount("/res/" + res) - requested, c.atOnce ? 0 : 1);
        // Made from the copy: the resource manager keeps none of its bytes.
        EXPECT_FALSE(base::ResourceManager::instance()->getResource(res)->hasContent());
        EXPECT_FALSE(base::ResourceManager::instance()->bagMap().contains("_KvTexture_" + res));
    }
}

TEST_F(KvTextureLoaderTest, TheLoadedDataDecidesTheKindNotTheName)
{
    struct Case {
        const char* res;
        std::string_view format;
        bool nameSaysAtf;
    };
    serve("tex/packed.bin", atfBytes(4, 4));
    servePng("imgs/odd.atf", 4, 4);
    servePng("tex/plain.png", 4, 4);
    const Case cases[] = {
        {"tex/packed.bin", "compressed", false},
        {"imgs/odd.atf", "bgra", true},
        {"tex/plain.png", "bgra", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        auto handle = manager().createKvTexture(c.res, true);
        ASSERT_TRUE(settleLoaded(handle));
        ASSERT_NE(handle->loader()->texture(), nullptr);
        EXPECT_EQ(handle->texture(), handle->loader()->texture());
        EXPECT_EQ(handle->texture()->root()->format(), c.format);
        EXPECT_EQ(handle->loader()->isATFTexture(), c.nameSaysAtf);
        // No description beside it: loaded, no frames, nothing logged as an error about it.
        EXPECT_EQ(handle->frameTexture(), nullptr);
        EXPECT_FALSE(handle->loader()->frameXML().has_value());
        // The picture is released once uploaded.
        EXPECT_EQ(handle->loader()->textureBitmapData(), nullptr);
    }
    EXPECT_FALSE(log.contains("failed"));
}

TEST_F(KvTextureLoaderTest, AFailedLoadCompletesWithoutTextureAndALaterLoadRetries)
{
    serve("tex/bad.bin", "not a texture at all");
    serve("tex/notes.txt", "a text file");
    auto bad = manager().createKvTexture("tex/bad.bin", true);
    auto text = manager().createKvTexture("tex/notes.txt", true);
    const auto placeholder = bad->texture();
    ASSERT_TRUE(settleLoaded(bad));
    ASSERT_TRUE(settleLoaded(text));
    EXPECT_EQ(bad->texture(), placeholder);
    EXPECT_EQ(bad->loader()->texture(), nullptr);
    EXPECT_FALSE(bad->isLoadingTexture());
    EXPECT_TRUE(log.contains("Loading tex/bad.bin failed"));
    EXPECT_TRUE(log.contains("材质数据错误！tex/notes.txt"));

    // The file is mended on the host; asking again once the failure's wait is over loads it and the handle
    // hears the result.
    withdraw("tex/bad.bin");
    serve("tex/bad.bin", atfBytes(4, 4));
    bad->loadTexture();
    EXPECT_FALSE(bad->isLoadingTexture()) << "retried before the wait was over";
    loop.advance(KvTextureLoader::FAILED_RETRY_MS);
    bad->loadTexture();
    EXPECT_TRUE(bad->isLoadingTexture());
    ASSERT_TRUE(settleLoaded(bad));
    ASSERT_NE(bad->loader()->texture(), nullptr);
    EXPECT_EQ(bad->texture(), bad->loader()->texture());
}

TEST_F(KvTextureLoaderTest, AFileThatCannotBeLoadedGivesALoadedHandleWithThePlaceholder)
{
    auto handle = manager().createKvTexture("tex/absent.png", true);
    const auto placeholder = handle->texture();
    ASSERT_TRUE(settleLoaded(handle));
    EXPECT_EQ(handle->texture(), placeholder);
    EXPECT_EQ(handle->frameTexture(), nullptr);
}

// A role changing action asks for its missing texture again and again, each time through a fresh loader (the
// last handle let go): the name is tried once, logged once, and tried again only after a wait that doubles.
TEST_F(KvTextureLoaderTest, AMissingTextureIsRememberedForTheRunAndRetriedAfterAWait)
{
    KvTextureManager& textures = manager();
    textures.setBufferSize(0); // a released handle is destroyed, and its loader with it
    const auto countLogs = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("No texture data for tex/absent.png") != std::string::npos;
        });
    };
    const auto ask = [&] {
        auto handle = textures.createKvTexture("tex/absent.png", true, false);
        handle->loadTexture();
        const bool tried = handle->isLoadingTexture();
        EXPECT_TRUE(settleLoaded(handle));
        EXPECT_EQ(handle->texture(), KvTexture::emptyTexture());
        handle->disposeUse();
        EXPECT_EQ(KvTexture::sharedLoader("tex/absent.png"), nullptr);
        return tried;
    };
    EXPECT_TRUE(ask()) << "the first request loads";
    EXPECT_TRUE(KvTextureLoader::isFailedRecently("tex/absent.png"));
    for (int change = 0; change < 5; ++change)
        EXPECT_FALSE(ask()) << "action change " << change << " went to the files again";
    EXPECT_EQ(countLogs(), 1);

    loop.advance(KvTextureLoader::FAILED_RETRY_MS);
    EXPECT_TRUE(ask()) << "tried again after the wait";
    EXPECT_EQ(countLogs(), 1) << "a known failure is not logged again";
    loop.advance(KvTextureLoader::FAILED_RETRY_MS);
    EXPECT_FALSE(ask()) << "the second wait is twice as long";
    loop.advance(KvTextureLoader::FAILED_RETRY_MS + 1000);
    EXPECT_TRUE(ask());

    // Once the file is there, the next try after the wait loads it and the name is forgotten.
    loop.advance(4 * KvTextureLoader::FAILED_RETRY_MS + 1000);
    servePng("tex/absent.png", 4, 4);
    auto found = textures.createKvTexture("tex/absent.png", true);
    ASSERT_TRUE(settleLoaded(found));
    EXPECT_NE(found->loader()->texture(), nullptr);
    EXPECT_FALSE(KvTextureLoader::isFailedRecently("tex/absent.png"));
}

// After a context loss every loader reads its file again and refills its texture in place: the restore count
// rises and returns to 0, and no GPU texture is left behind.
TEST_F(KvTextureLoaderTest, ContextLossRestoresEveryTextureInPlace)
{
    for (const char* profile : {"baselineConstrained", "baseline"}) {
        SCOPED_TRACE(profile);
        host.setProfile(profile);
        const std::string dir = std::string("tex/") + profile + "/";
        servePng(dir + "odd.png", 3, 5);
        servePng(dir + "even.png", 4, 4);
        serve(dir + "even.png.xml", kAtlas);
        serve(dir + "packed.atf", atfBytes(8, 8));
        std::vector<std::shared_ptr<KvTexture>> handles;
        for (const char* name : {"odd.png", "even.png", "packed.atf"}) {
            handles.push_back(manager().createKvTexture(dir + name, true));
            ASSERT_TRUE(settleLoaded(handles.back()));
        }
        const auto odd = handles[0]->texture();
        const std::size_t liveBefore = context.liveTextures();
        const double oddRootWidth = odd->root()->nativeWidth();

        context.resetCounters();
        loseAndRestoreContext();
        EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 3);
        ASSERT_TRUE(settleRestored());
        EXPECT_TRUE(log.contains("Restore of " + dir + "packed.atf done"));
        EXPECT_EQ(context.liveTextures(), liveBefore);
        EXPECT_EQ(context.counters().staleHandleUses, 0);
        // The handles keep their texture objects; the odd picture fills its root as before.
        EXPECT_EQ(handles[0]->texture(), odd);
        EXPECT_EQ(odd->root()->nativeWidth(), oddRootWidth);
        EXPECT_TRUE(context.hasTexture(odd->root()->base()));
        EXPECT_TRUE(odd->root()->dataUploaded());
        ASSERT_NE(handles[1]->frameTexture(), nullptr);

        // A reload reuses the GPU texture too.
        const std::size_t created = context.counters().texturesCreated;
        handles[0]->loadTexture();
        ASSERT_TRUE(settleLoaded(handles[0]));
        EXPECT_EQ(context.counters().texturesCreated, created);
        EXPECT_EQ(context.liveTextures(), liveBefore);
        manager().destoryAllTexture();
    }
}

TEST_F(KvTextureLoaderTest, RestoreCountIsReleasedWhateverTheOutcome)
{
    serve("tex/gone.png", "");
    servePng("tex/gone.png", 4, 4);
    serve("tex/spoilt.atf", atfBytes(4, 4));
    serve("tex/fine.atf", atfBytes(4, 4));
    std::vector<std::shared_ptr<KvTexture>> handles;
    for (const char* res : {"tex/gone.png", "tex/spoilt.atf", "tex/fine.atf"}) {
        handles.push_back(manager().createKvTexture(res, true));
        ASSERT_TRUE(settleLoaded(handles.back()));
    }
    withdraw("tex/gone.png");
    withdraw("tex/spoilt.atf");
    serve("tex/spoilt.atf", "spoilt");

    loseAndRestoreContext();
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 3);
    ASSERT_TRUE(settleRestored());
    EXPECT_TRUE(log.contains("Restore of tex/gone.png failed"));
    EXPECT_TRUE(log.contains("Restore of tex/spoilt.atf failed"));
    EXPECT_TRUE(log.contains("Restore of tex/fine.atf done"));
    EXPECT_EQ(context.counters().staleHandleUses, 0);

    // A refill whose upload never reports is given up after a bounded time.
    log.clear();
    platform::ManualLoop stalled; // the GPU's loop, never run
    host.setEventLoop(&stalled);
    loseAndRestoreContext();
    ASSERT_TRUE(settle([&] { return !handles[2]->isLoadingTexture(); }));
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 1);
    loop.advance(KvTextureLoader::RESTORE_UPLOAD_TIMEOUT_MS);
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 0);
    host.setEventLoop(&loop);
    EXPECT_TRUE(log.contains("Restore of tex/fine.atf timed out"));
}

TEST_F(KvTextureLoaderTest, ADisposedLoaderLeavesTheRestoreCount)
{
    serve("tex/a.atf", atfBytes(4, 4));
    auto handle = manager().createKvTexture("tex/a.atf", true);
    ASSERT_TRUE(settleLoaded(handle));
    loseAndRestoreContext();
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 1);
    manager().destoryAllTexture();
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 0);
    settle([] { return false; });
    EXPECT_EQ(context.counters().staleHandleUses, 0);
}

TEST_F(KvTextureLoaderTest, ReuploadAtfTextureReusesOrReplacesTheGpuTexture)
{
    serve("tex/r.atf", atfBytes(8, 8));
    auto handle = manager().createKvTexture("tex/r.atf", true);
    ASSERT_TRUE(settleLoaded(handle));
    const auto texture = handle->texture();
    const std::size_t live = context.liveTextures();
    const auto base = texture->root()->base();
    const std::string plain = atfBytes(8, 8);
    auto same = std::make_shared<const scene::ByteArray>(plain.begin(), plain.end());
    const std::string alpha = [] {
        std::vector<std::uint8_t> rgba(8 * 8 * 4, 90);
        auto bytes = platform::writeCompressedTexture(rgba, 8, 8, platform::TextureFormat::CompressedAlpha,
                                                      platform::PayloadCodec::Dxt, false);
        return std::string(bytes.begin(), bytes.end());
    }();
    KvTexture::reuploadAtfTexture(texture, same);
    EXPECT_EQ(texture->root()->base(), base);
    KvTexture::reuploadAtfTexture(texture, std::make_shared<const scene::ByteArray>(alpha.begin(), alpha.end()));
    EXPECT_NE(texture->root()->base(), base);
    EXPECT_EQ(context.liveTextures(), live);
    EXPECT_FALSE(context.hasTexture(base));
    EXPECT_THROW(KvTexture::reuploadAtfTexture(texture, std::make_shared<const scene::ByteArray>(3, 1)),
                 base::ArgumentError);
    KvTexture::reuploadAtfTexture(nullptr, same);
    KvTexture::reuploadAtfTexture(texture, nullptr);
    EXPECT_EQ(context.counters().staleHandleUses, 0);
}

// The destroy buffer holds released textures only up to its bound in bytes, oldest out first, and only as long as
// no other manager holds the same loader does that free the GPU texture; a released texture asked for again
// after it went is loaded afresh.
TEST_F(KvTextureLoaderTest, TheDestroyBufferIsBoundedByWhatItsTexturesTake)
{
    for (const char* name : {"a", "b", "c"})
        serve(std::string("tex/") + name + ".atf", atfBytes(16, 16)); // 1 KiB a texture at four bytes a pixel
    serve("tex/big.atf", atfBytes(32, 32));
    KvTextureManager bounded(10, 2048);
    EXPECT_EQ(bounded.bufferBytes(), 2048u);
    EXPECT_EQ(KvTextureManager().bufferBytes(), KvTextureManager::BUFFER_BYTES);
    std::map<std::string, std::shared_ptr<KvTexture>> handles;
    for (const char* res : {"tex/a.atf", "tex/b.atf", "tex/c.atf", "tex/big.atf"}) {
        handles[res] = bounded.createKvTexture(res, true);
        ASSERT_TRUE(settleLoaded(handles[res])) << res;
    }
    const std::size_t live = context.liveTextures();
    bounded.useTexture("tex/a.atf", false);
    bounded.useTexture("tex/b.atf", false);
    EXPECT_EQ(bounded.bufferedIds(), (std::deque<std::string>{"tex/a.atf", "tex/b.atf"}));
    EXPECT_EQ(bounded.bufferedBytes(), 2048u);
    EXPECT_EQ(context.liveTextures(), live) << "buffered textures keep their GPU copy";

    // A third release goes past the bound: the oldest goes, and its GPU texture with it.
    bounded.useTexture("tex/c.atf", false);
    EXPECT_EQ(bounded.bufferedIds(), (std::deque<std::string>{"tex/b.atf", "tex/c.atf"}));
    EXPECT_EQ(handles["tex/a.atf"]->loader(), nullptr);
    EXPECT_EQ(context.liveTextures(), live - 1);
    // One larger than the whole bound does not stay, nor does it push out the rest.
    bounded.useTexture("tex/big.atf", false);
    EXPECT_EQ(bounded.bufferedIds(), (std::deque<std::string>{"tex/b.atf", "tex/c.atf"}));
    EXPECT_EQ(context.liveTextures(), live - 2);

    // Shown again: a buffered one comes back as it was, a destroyed one is made and loaded again.
    EXPECT_EQ(bounded.createKvTexture("tex/b.atf", true), handles["tex/b.atf"]);
    auto again = bounded.createKvTexture("tex/a.atf", true);
    EXPECT_NE(again, handles["tex/a.atf"]);
    ASSERT_TRUE(settleLoaded(again));
    EXPECT_EQ(again->texture()->root()->nativeWidth(), 16);
    EXPECT_EQ(context.liveTextures(), live - 1);

    // Another manager's hold on the same loader keeps the texture when this buffer lets its handle go.
    auto elsewhere = manager(0).createKvTexture("tex/c.atf", true);
    EXPECT_TRUE(elsewhere->textureLoaded());
    bounded.setBufferSize(0);
    bounded.useTexture("tex/a.atf", false); // over the count: the oldest goes
    EXPECT_EQ(bounded.bufferedIds(), (std::deque<std::string>{"tex/a.atf"}));
    EXPECT_NE(elsewhere->loader(), nullptr);
    EXPECT_EQ(elsewhere->texture()->root()->nativeWidth(), 16);
}

} // namespace
} // namespace kv::engine
