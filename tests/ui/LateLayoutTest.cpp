/*
 * Follows windows whose layout document is fetched over HTTP after the window object already
 * exists. A local test server hands out the document, the resource table maps its id to a path on
 * that server, and a manual loop carries the fetch forward when a test calls settle(). Before that
 * call a window is pending and off screen; after it the window is built and, if a show is still
 * wanted, sits in the layer. The registry and the layout library are reached through static calls,
 * so the fixture resets the UI state on both sides of every test. The last test leaves the library
 * alone and works on stores of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "platform/EventLoop.h"
#include "platform/http/HttpClient.h"
#include "tests/support/HttpTestServer.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::ui {
namespace {

// The class has to equal the name the layout is asked for under, or the library refuses the
// document. The y of 20 is what the first test reads back from the built title.
constexpr const char* kLateLayout =
    R"({"class": "LateUIMC", "children": [{"name": "title", "kind": "TextField", "x": 10, "y": 20, "width": 200,)"
    R"( "height": 40, "text": "late", "size": 20, "color": 0}]})";

// A window whose layout is in the resource table but was not preloaded.
class LateWindow : public KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "LateUIMC";

    LateWindow()
        : KvUIBase(LAYOUT)
    {
        // The string has to match the child's name in the document; that child is what title()
        // returns once the layout is built.
        member("title", m_title);
    }
    scene::DisplayObject* title() const { return m_title.get(); }
    // Stays 0 while the layout is awaited and goes to 1 when the window is built, so a second
    // build would show up as 2.
    int constructed = 0;

protected:
    void onConstructed() override { ++constructed; }

private:
    std::shared_ptr<scene::DisplayObject> m_title;
};

// The resource host serves the layout (or not); the registry knows where it lives.
class LateLayoutTest : public ::testing::Test {
protected:
    // The resource manager has to be in place before a window is created, because a layout that is
    // not in the library is looked up through it.
    void SetUp() override
    {
        test::UiClean::reset();
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setBrowserEnvironment(server.baseUrl());
        context->setPlatform(loop, http);
        // The id has the form that LayoutLibrary::resourceId gives, and the url joins the server's
        // base address, so the fetch asks the server for /ui/layout/LateUIMC.json.
        base::ResourceManager::initializeInstance(
            R"({"resources":[{"id":"ui/layout/LateUIMC.json","url":"ui/layout/LateUIMC.json","type":"txt"}]})",
            context);
        layer = std::make_shared<scene::Sprite>();
        KvUIManager::initUI(layer);
    }
    void TearDown() override
    {
        test::UiClean::reset();
        base::ResourceManager::clearInstance();
    }
    // Runs the loop until the registry has nothing more on its way (bounded).
    void settle()
    {
        // The predicate is never true, so each round runs to its own limit. The 200 rounds move
        // the loop's clock by 2000 in all, which lets delayed work come due without risking an
        // endless wait.
        for (int i = 0; i < 200; ++i) {
            loop.runUntil([] { return false; }, 2);
            loop.advance(10);
        }
    }
    bool shown(const KvUIBase& window) const { return window.parent() == layer.get() && window.thisUiIsShow(); }

    // The HTTP client is built from the loop, so the loop is declared first and, members being
    // destroyed in reverse, outlives the fixture's hold on the client.
    platform::ManualLoop loop;
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::HttpClient>(loop);
    test::HttpTestServer server;
    std::shared_ptr<scene::Sprite> layer;
};

TEST_F(LateLayoutTest, AWindowShowsOnceItsLayoutHasArrived)
{
    server.setBody("/ui/layout/LateUIMC.json", kLateLayout);
    auto window = KvUIBase::create<LateWindow>();
    EXPECT_EQ(window->pendingLayout(), "LateUIMC");
    EXPECT_EQ(window->constructed, 0);
    KvUIManager::regUI("late", window);

    // The call returns the window even though nothing is on screen yet; the wish to show it is
    // kept until the layout arrives.
    EXPECT_EQ(KvUIManager::showUI("late"), window);
    EXPECT_FALSE(shown(*window)) << "shown before its layout arrived";
    settle();
    EXPECT_TRUE(shown(*window));
    EXPECT_EQ(window->constructed, 1);
    ASSERT_NE(window->title(), nullptr);
    EXPECT_EQ(window->title()->y(), 20);
    // Creating the window and showing it share one fetch.
    EXPECT_EQ(server.requestCount("/ui/layout/LateUIMC.json"), 1);

    // Every later window of the class is built at once from the kept layout.
    auto second = KvUIBase::create<LateWindow>();
    EXPECT_TRUE(second->pendingLayout().empty());
    EXPECT_EQ(second->constructed, 1);
}

TEST_F(LateLayoutTest, AFactoryWindowShowsOnceItsLayoutHasArrived)
{
    server.setBody("/ui/layout/LateUIMC.json", kLateLayout);
    // Registers the class instead of an instance, so the test holds no pointer and has to find the
    // window as the layer's only child.
    KvUIManager::regUIClass<LateWindow>("late");
    KvUIManager::showUI("late");
    settle();
    ASSERT_EQ(layer->numChildren(), 1);
    auto* window = dynamic_cast<LateWindow*>(layer->getChildAt(0));
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->title(), nullptr);
}

TEST_F(LateLayoutTest, AWindowClosedBeforeItsLayoutArrivesStaysClosed)
{
    server.setBody("/ui/layout/LateUIMC.json", kLateLayout);
    auto window = KvUIBase::create<LateWindow>();
    KvUIManager::regUI("late", window);
    KvUIManager::showUI("late");
    // Closing withdraws the pending show but not the load, so the window still gets built.
    KvUIManager::closeUI("late");
    settle();
    EXPECT_FALSE(shown(*window));
    EXPECT_EQ(window->constructed, 1) << "the window is still built for its next show";
    // No settle() is needed here: the window is already built and appears within the call.
    KvUIManager::showUI("late");
    EXPECT_TRUE(shown(*window));
}

TEST_F(LateLayoutTest, AFailedLayoutIsAskedForAgainAtTheNextShow)
{
    server.setBody("/ui/layout/LateUIMC.json", "", 404);
    auto window = KvUIBase::create<LateWindow>();
    KvUIManager::regUI("late", window);
    KvUIManager::showUI("late");
    settle();
    EXPECT_FALSE(shown(*window));
    EXPECT_FALSE(LayoutLibrary::find("LateUIMC"));
    // The number of tries for a failing resource is left open; the test needs just a baseline that
    // the next show must exceed.
    const int asked = server.requestCount("/ui/layout/LateUIMC.json");
    EXPECT_GT(asked, 0);

    // The host has it now: the next show fetches it and the window appears.
    server.setBody("/ui/layout/LateUIMC.json", kLateLayout);
    KvUIManager::showUI("late");
    settle();
    EXPECT_GT(server.requestCount("/ui/layout/LateUIMC.json"), asked);
    EXPECT_TRUE(shown(*window));
    EXPECT_NE(window->title(), nullptr);
}

TEST_F(LateLayoutTest, ABrokenDocumentIsNotKeptForGood)
{
    // The class differs from the name, so nothing is stored and the name stays free for the
    // correct document below.
    LayoutLibrary::add("LateUIMC", R"({"class": "Other", "children": []})");
    EXPECT_FALSE(LayoutLibrary::find("LateUIMC"));
    LayoutLibrary::add("LateUIMC", kLateLayout);
    EXPECT_TRUE(LayoutLibrary::find("LateUIMC"));
}

// A run that ends while a layout is on its way: the document reaches no one of that run, and the next run's
// library fetches it for itself.
TEST_F(LateLayoutTest, ALayoutArrivingAfterItsRunEndedReachesNoOne)
{
    server.setBody("/ui/layout/LateUIMC.json", kLateLayout);
    int arrived = 0;
    auto store = std::make_unique<LayoutStore>();
    store->load("LateUIMC", [&arrived](bool) { ++arrived; });
    // Destroys the store with its fetch still under way. The counter outlives it, so a callback
    // made during settle() would be noticed.
    store.reset();
    settle();
    EXPECT_EQ(arrived, 0);

    LayoutStore next;
    bool loaded = false;
    next.load("LateUIMC", [&](bool built) { loaded = built; });
    settle();
    EXPECT_TRUE(loaded);
    // One parse in the new store shows that it read the document itself and took nothing over from
    // the store before it.
    EXPECT_EQ(next.parseCount(), 1u);
}

} // namespace
} // namespace kv::ui
