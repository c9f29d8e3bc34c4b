/*
 * Checks how texture handles are counted, buffered, destroyed and shared while no image is loaded.
 * A manager keeps one handle per name with a use count; when the count falls to zero the handle
 * leaves the live set and waits in a buffer, oldest first, until a new create revives it or a
 * later release pushes it out and destroys it. Handles of one name in different managers share a
 * loader, which stays registered until the last of them goes. Two tests end the run themselves to
 * see these shared caches go with it. The last test stands apart and covers splitting a name into
 * resource and frame.
 */
#include "engine/texture/KvTextureManager.h"

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "engine/texture/KvTextureLoader.h"
#include "platform/Log.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

// Handles that never load (no resource manager is needed): the manager's bookkeeping alone.
class KvTextureManagerTest : public ::testing::Test {
protected:
    // With `use` true each call adds one to the count and needs its own release. The last
    // argument, false, is what keeps the handle from loading.
    std::shared_ptr<KvTexture> make(KvTextureManager& manager, const char* res, bool use = true)
    {
        return manager.createKvTexture(res, use, false);
    }
    // A destroyed handle has let go of its loader.
    static bool destroyed(const std::shared_ptr<KvTexture>& handle) { return handle->loader() == nullptr; }

    // Members are destroyed in reverse order, so the run goes while the scene is still there.
    test::RecordingScene scene;
    kv::test::EngineRun m_run;
    platform::LogCapture log;
};

TEST_F(KvTextureManagerTest, DestroyBufferKeepsTheNewestReleases)
{
    // With room for two, the releases below make the buffer A, then A B, then A B C. That is one
    // too many, so the oldest, A, is destroyed.
    KvTextureManager manager(2);
    auto a = make(manager, "A");
    auto b = make(manager, "B");
    auto c = make(manager, "C");
    for (const char* id : {"A", "B", "C"})
        manager.useTexture(id, false);
    EXPECT_TRUE(destroyed(a));
    EXPECT_FALSE(destroyed(b));
    EXPECT_FALSE(destroyed(c));
    EXPECT_EQ(manager.bufferedIds(), (std::deque<std::string>{"B", "C"}));
    // A buffered handle is not live: the lookup denies it although it still has its loader.
    EXPECT_FALSE(manager.hasKvTexture("B"));

    // Creating a buffered name takes the same object back out of the buffer. The default arguments
    // count no use, so B is live with a count of 0.
    auto revived = manager.createKvTexture("B");
    EXPECT_EQ(revived, b);
    EXPECT_TRUE(manager.hasKvTexture("B"));
    EXPECT_EQ(manager.useCount("B"), 0);
    EXPECT_EQ(manager.bufferedIds(), (std::deque<std::string>{"C"}));
}

// The shared manager and the handles' shared loaders end with the run that made them; nothing waits for
// static destruction, after the GPU context.
TEST_F(KvTextureManagerTest, TheSharedCachesEndWithTheRun)
{
    // What is made after this call belongs to the run that the second end() closes.
    base::RunScope::end();
    auto shared = make(KvTextureManager::instance(), "A");
    ASSERT_NE(KvTexture::sharedLoader("A"), nullptr);
    base::RunScope::end();
    EXPECT_TRUE(destroyed(shared));
    EXPECT_EQ(KvTexture::sharedLoader("A"), nullptr);
    EXPECT_FALSE(KvTextureManager::instance().hasKvTexture("A"));
}

// The next engine keeps nothing of the last one's textures, and a handle that outlived its engine lets go of
// its own loader without touching the next engine's loader of the same name.
TEST_F(KvTextureManagerTest, TheNextEngineKeepsNothingOfTheLastTextures)
{
    auto shared = make(KvTextureManager::instance(), "A");
    // A local manager outlives the end of the run below, which is how `survivor` comes to outlast
    // its engine.
    KvTextureManager own(4);
    auto survivor = make(own, "B");
    KvTextureManager::recordUploadingTexture(survivor->loader(), true);
    ASSERT_EQ(KvTextureManager::reuploadTextureCount(), 1);
    kv::test::EngineRun::end();

    EXPECT_TRUE(destroyed(shared));
    EXPECT_EQ(KvTexture::sharedLoader("A"), nullptr);
    EXPECT_EQ(KvTexture::sharedLoader("B"), nullptr);
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 0);
    EXPECT_FALSE(KvTextureManager::instance().hasKvTexture("A"));

    KvTextureManager next(4);
    auto fresh = make(next, "B");
    KvTextureLoader* freshLoader = KvTexture::sharedLoader("B");
    ASSERT_NE(freshLoader, nullptr);
    EXPECT_NE(freshLoader, survivor->loader());
    EXPECT_EQ(KvTexture::loaderUseCount(freshLoader), 1);
    // The name B now has a loader from each engine. Were the release to go by name alone, it would
    // take the new loader from 1 use to 0 and unregister it under `fresh`.
    own.destoryAllTexture();
    EXPECT_TRUE(destroyed(survivor));
    EXPECT_EQ(KvTexture::sharedLoader("B"), freshLoader);
    EXPECT_EQ(KvTexture::loaderUseCount(freshLoader), 1);
    EXPECT_FALSE(destroyed(fresh));
}

TEST_F(KvTextureManagerTest, BufferOfZeroDestroysAtOnce)
{
    // With size 0 a released handle has no room to wait, so it is destroyed within the release
    // itself. It was its loader's only user, so the loader is unregistered too.
    KvTextureManager manager(0);
    auto a = make(manager, "A");
    manager.useTexture("A", false);
    EXPECT_TRUE(destroyed(a));
    EXPECT_TRUE(manager.bufferedIds().empty());
    EXPECT_EQ(KvTexture::sharedLoader("A"), nullptr);
}

TEST_F(KvTextureManagerTest, EveryCreateWithUseCountsOne)
{
    KvTextureManager manager;
    auto first = make(manager, "x");
    auto second = make(manager, "x");
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager.useCount("x"), 2);
    manager.useTexture("x", false);
    EXPECT_TRUE(manager.hasKvTexture("x")); // the second caller still holds it
    manager.useTexture("x", false);
    EXPECT_FALSE(manager.hasKvTexture("x"));
    // The handle was waiting in the buffer, so the same object returns; its count starts again at
    // 0 because no use is asked for.
    EXPECT_EQ(manager.createKvTexture("x", false, false), first);
    EXPECT_EQ(manager.useCount("x"), 0);
}

TEST_F(KvTextureManagerTest, ALoweredBufferSizeEvictsOneHandlePerRelease)
{
    KvTextureManager manager(3);
    auto a = make(manager, "A");
    auto b = make(manager, "B");
    auto c = make(manager, "C");
    auto d = make(manager, "D");
    for (const char* id : {"A", "B", "C"})
        manager.useTexture(id, false);
    // The size is applied on release, and one release destroys at most one handle. With A B C
    // waiting, D makes four and A goes, leaving three although the size is 1.
    manager.setBufferSize(1);
    EXPECT_EQ(manager.bufferedIds().size(), 3u); // setting it destroys nothing
    manager.useTexture("D", false);
    EXPECT_EQ(manager.bufferedIds(), (std::deque<std::string>{"B", "C", "D"}));
    EXPECT_TRUE(destroyed(a));
    EXPECT_FALSE(destroyed(b) || destroyed(c) || destroyed(d));
    // Each further release lets the oldest one go, so the buffer never grows past where it stood.
    auto e = make(manager, "E");
    manager.useTexture("E", false);
    EXPECT_EQ(manager.bufferedIds(), (std::deque<std::string>{"C", "D", "E"}));
    EXPECT_TRUE(destroyed(b));
    EXPECT_FALSE(destroyed(e));
}

TEST_F(KvTextureManagerTest, UseCountsAndDestroyAll)
{
    KvTextureManager manager(5);
    auto a = make(manager, "A", false);
    EXPECT_EQ(manager.useCount("A"), 0);
    // The handle passes its uses on to its manager's count: 0 + 1 + 1 - 1 = 1.
    a->useTexture();
    a->useTexture();
    a->disposeUse();
    EXPECT_EQ(manager.useCount("A"), 1);
    // Destroying by name ends the live entry despite a count of 1, yet the handle keeps its
    // loader. It is the destoryAllTexture call below that finally destroys it.
    manager.destoryTexture("A");
    EXPECT_FALSE(manager.hasKvTexture("A"));
    EXPECT_FALSE(destroyed(a));
    manager.useTexture("ghost", false); // a release without a handle only makes and drops a count
    EXPECT_EQ(manager.useCount("ghost"), 0);
    auto b = make(manager, "B");
    manager.destoryAllTexture();
    EXPECT_TRUE(destroyed(a) && destroyed(b));
    EXPECT_EQ(manager.liveCount(), 0u);
    EXPECT_TRUE(manager.bufferedIds().empty());
    EXPECT_EQ(manager.createKvTexture(""), nullptr);
    EXPECT_THROW(a->useTexture(), base::IllegalOperationError); // no owner any more
    // Giving back a use without an owner does not throw, unlike taking one, so a late release
    // after the manager let go is tolerated.
    a->disposeUse();
}

TEST_F(KvTextureManagerTest, TwoManagersShareOneLoaderUntilTheLastHandleGoes)
{
    KvTextureManager first;
    KvTextureManager second;
    auto one = make(first, "shared.png");
    auto two = make(second, "shared.png");
    // Handles belong to a manager, loaders to the name: two different handles, one loader, and a
    // loader count of 2.
    EXPECT_NE(one, two);
    ASSERT_NE(one->loader(), nullptr);
    EXPECT_EQ(one->loader(), two->loader());
    EXPECT_EQ(KvTexture::loaderUseCount(one->loader()), 2);
    first.destoryAllTexture();
    EXPECT_EQ(KvTexture::sharedLoader("shared.png"), two->loader());
    EXPECT_EQ(KvTexture::loaderUseCount(two->loader()), 1);
    second.destoryAllTexture();
    EXPECT_EQ(KvTexture::sharedLoader("shared.png"), nullptr);
}

TEST_F(KvTextureManagerTest, HandlesAreMadeOnlyByAManager)
{
    try {
        KvTexture handle("direct.png");
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "constructed outside a manager";
    } catch (const base::Error& e) {
        EXPECT_EQ(std::string(e.what()), KvTexture::CONSTRUCT_ERROR);
    }
    // A refused construction leaves nothing behind: the switch is off and no loader is registered
    // under the name.
    EXPECT_FALSE(KvTextureManager::newKvTextureSwitch());
    EXPECT_EQ(KvTexture::sharedLoader("direct.png"), nullptr);
}

TEST_F(KvTextureManagerTest, RestoreCountCountsEachLoaderOnce)
{
    // The count is the run's: without an engine of the run there is nothing to count in.
    KvEng::instance();
    KvTextureLoader loader("l.png");
    // Taking out a loader that was not recorded leaves the count at 0, not below it.
    KvTextureManager::recordUploadingTexture(&loader, false);
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 0);
    KvTextureManager::recordUploadingTexture(&loader, true);
    KvTextureManager::recordUploadingTexture(&loader, true);
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 1);
    // Null is not counted: the single removal after it is enough to get from 1 back to 0.
    KvTextureManager::recordUploadingTexture(nullptr, true);
    KvTextureManager::recordUploadingTexture(&loader, false);
    EXPECT_EQ(KvTextureManager::reuploadTextureCount(), 0);
    EXPECT_THROW(KvTextureLoader(""), base::Error);
}

TEST_F(KvTextureManagerTest, PlaceholderUntilLoaded)
{
    KvTextureManager manager;
    auto a = make(manager, "ui/a.atf");
    auto b = make(manager, "ui/b.png");
    // Before loading, both handles give the same placeholder texture, 2 wide, while the frame
    // lookups give null. Callers can tell the placeholder from the real image by textureLoaded().
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(a->texture()->width(), 2);
    EXPECT_FALSE(a->textureLoaded());
    EXPECT_EQ(a->frameTexture(), nullptr);
    EXPECT_EQ(a->getFrameTextureByName("hill"), nullptr);
    EXPECT_TRUE(a->loader()->isATFTexture());
    EXPECT_FALSE(b->loader()->isATFTexture());
}

TEST(KvTextureFrameUrd, SplitsAtTheFirstTwoHashes)
{
    struct Case {
        std::optional<std::string_view> urd;
        std::optional<std::string> res, frame;
    };
    // A third part is dropped, as z in x#y#z. Without a hash the frame is absent, but a trailing
    // hash gives an empty frame, which is a different result. An empty text counts as a missing
    // one: both parts are absent.
    const Case cases[] = {
        {"a.atf#hill", "a.atf", "hill"},
        {"x#y#z", "x", "y"},
        {"a.atf", "a.atf", std::nullopt},
        {"", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {"a#", "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.urd.value_or("(null)")));
        KvTextureFrameUrd urd(c.urd);
        EXPECT_EQ(urd.res(), c.res);
        EXPECT_EQ(urd.frameName(), c.frame);
    }
}

} // namespace
} // namespace kv::engine
