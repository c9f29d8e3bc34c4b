#include "ui/KvUIManager.h"

#include <gtest/gtest.h>

#include "base/RunScope.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "platform/Log.h"
#include "platform/overlay/NativeSprite.h"
#include "scene/display/Quad.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUiEvent.h"
#include "ui/WindowSystem.h"
#include "ui/icon/SlotSkins.h"
#include "ui/layout/LayoutReader.h"
#include "ui/texture/UITextureUses.h"
#include "ui/tips/TouchTips.h"

namespace kv::ui {
namespace {

// Records what the use counts ask of the atlases' GPU copies.
struct GpuLog final : UITextureProcessor {
    explicit GpuLog(std::vector<std::string>& log)
        : lines(log)
    {
    }
    void reupload(std::string_view res) override { lines.push_back("up " + std::string(res)); }
    void dispose(std::string_view res) override { lines.push_back("free " + std::string(res)); }
    std::vector<std::string>& lines;
};

// A window that records what the registry does to it.
class RecordingWindow : public KvUIBase {
public:
    RecordingWindow(std::vector<std::string>* log, std::vector<std::string> atlases = {})
        : m_log(log)
        , m_atlases(std::move(atlases))
    {
    }
    std::vector<std::string> uiTextureResList() const override { return m_atlases; }
    void onShowUI() override
    {
        KvUIBase::onShowUI();
        m_log->push_back("show " + name());
    }
    void onCloseUI() override
    {
        KvUIBase::onCloseUI();
        m_log->push_back("close " + name());
    }
    void recoveryToInit() override { m_log->push_back("recover " + name()); }
    void destory() override
    {
        KvUIBase::destory();
        m_log->push_back("destory " + name());
    }

private:
    std::vector<std::string>* m_log;
    std::vector<std::string> m_atlases;
};

class KvUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        UITextureUses::setTextureProcessor(&gpuLog);
        for (auto type : {KvUiEvent::ONSHOWUI, KvUiEvent::ONREMOVEDUI})
            layer->addEventListener(type, [this](scene::Event& e) {
                auto& ev = static_cast<KvUiEvent&>(e);
                events.push_back(std::string(ev.type() == KvUiEvent::ONSHOWUI ? "+" : "-") + ev.uiName() + "@" +
                                 ev.atUIList() + (ev.isPopup() ? " popup" : "") + (ev.centerShow() ? " center" : ""));
            });
    }
    void TearDown() override { UITextureUses::setTextureProcessor(nullptr); }

    std::shared_ptr<RecordingWindow> reg(const std::string& name, std::vector<std::string> atlases = {})
    {
        auto w = KvUIBase::create<RecordingWindow>(&log, std::move(atlases));
        KvUIManager::regUI(name, w);
        return w;
    }
    bool shown(const std::shared_ptr<RecordingWindow>& w) const { return w->parent() == layer.get(); }

    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::EngineRun m_run;
    test::UiClean clean;
    std::shared_ptr<scene::Sprite> layer;
    std::vector<std::string> log, events, gpu;
    GpuLog gpuLog{gpu};
};

// Callers show by name without testing first: a name with nothing behind it is logged by the registry, once per
// name, and a window class registered but not made yet is made, not reported.
TEST_F(KvUIManagerTest, AMissingNameIsLoggedOncePerName)
{
    platform::LogCapture logs;
    KvUIManager::regUnbuiltUI("laterUI");
    KvUIManager::regUI("classUI", KvUIManager::WindowFactory([this] {
                           return KvUIManager::WindowPtr(KvUIBase::create<RecordingWindow>(&log));
                       }));
    struct Ask {
        const char* name;
        bool found;
    };
    const Ask asks[] = {{"laterUI", false}, {"laterUI", false}, {"typoUI", false},
                        {"typoUI", false},  {"classUI", true},  {"laterUI", false}};
    for (const Ask& ask : asks) {
        SCOPED_TRACE(ask.name);
        EXPECT_EQ(KvUIManager::isRegUI(ask.name), ask.found);
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(KvUIManager::showUI("laterUI"));
        EXPECT_FALSE(KvUIManager::centerShowUI("typoUI", true));
        EXPECT_FALSE(KvUIManager::closeUI("typoUI"));
        EXPECT_FALSE(KvUIManager::closeUI("classUI"));
    }
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"window \"laterUI\" is not built yet",
                                                      "no window is registered as \"typoUI\""}));
}

// A battle closing while the run ends asks for effects no one will see: none is made, and nothing of this run's
// ends is left for the next run (it would end the windows after the services they hold).
TEST_F(KvUIManagerTest, NoEffectIsMadeWhileTheRunEnds)
{
    struct CountingEffects : IUiEffects {
        std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view, std::int32_t,
                                                              engine::KvTextureManager*) override
        {
            ++made;
            return std::make_shared<scene::Sprite>();
        }
        void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
        int made = 0;
    } effects;
    KvUIManager::setUiEffects(&effects);
    std::shared_ptr<scene::DisplayObject> duringEnd;
    base::RunScope::atEnd("closing battle", [&] { duringEnd = KvUIManager::showUIEffect("E", 0, 0, nullptr); });
    base::RunScope::end();
    EXPECT_EQ(duringEnd, nullptr);
    EXPECT_EQ(effects.made, 0);
    EXPECT_EQ(base::RunScope::size(), 0u);
    KvUIManager::setUiEffects(nullptr);
}

TEST_F(KvUIManagerTest, ShowingTwiceRaisesAndAnnouncesButCountsTheAtlasOnce)
{
    auto a = reg("a", {"ui/a.atf"});
    auto b = reg("b");
    EXPECT_EQ(gpu, (std::vector<std::string>{"free ui/a.atf"})); // registration frees the uncounted copy
    KvUIManager::showUI("a");
    KvUIManager::showUI("b");
    KvUIManager::showUI("a", true, true);
    EXPECT_EQ(layer->getChildAt(1), a.get());
    EXPECT_EQ(a->x(), 576);
    EXPECT_EQ(a->y(), 384);
    EXPECT_EQ(a->popUpBG()->x(), -a->popUpBG()->width() / 2);
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"show a", "show b", "show a"}));
    EXPECT_EQ(events, (std::vector<std::string>{"+a@", "+b@", "+a@ popup center"}));

    KvUIManager::closeUI("a");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
    EXPECT_EQ(gpu, (std::vector<std::string>{"free ui/a.atf", "up ui/a.atf", "free ui/a.atf"}));
    // Closing a window that is not shown: hooks and event, no release.
    KvUIManager::closeUI("a");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
    EXPECT_EQ(gpu.size(), 3u);
    EXPECT_EQ(events.back(), "-a@");
    EXPECT_EQ(log.back(), "close a");
}

// The native window is resized: the UI view is fitted to it again, every window hears of the change with the view
// it was placed for, and each shown mask, centred or not, covers the whole new view.
TEST_F(KvUIManagerTest, AResizedWindowRefitsTheViewAndEveryMask)
{
    class Placed : public KvUIBase {
    public:
        void onUIViewChanged(const scene::Rectangle& before) override
        {
            KvUIBase::onUIViewChanged(before);
            befores.push_back(before);
        }
        std::vector<scene::Rectangle> befores;
    };
    auto centred = KvUIBase::create<Placed>();
    centred->setPivotX(200);
    centred->setPivotY(120);
    KvUIManager::regUI("centred", centred);
    auto plain = KvUIBase::create<Placed>();
    KvUIManager::regUI("plain", plain);
    auto hidden = KvUIBase::create<Placed>();
    KvUIManager::regUI("hidden", hidden);
    KvUIManager::showUI("centred", true, true);
    KvUIManager::showUI("plain", true, false);
    const scene::Rectangle design{0, 0, 1152, 768};
    auto covers = [this](KvUIBase& window, const scene::Rectangle& view) {
        const scene::Rectangle mark = window.popUpBG()->getBounds(layer.get());
        EXPECT_NEAR(mark.x, view.x, 1e-6);
        EXPECT_NEAR(mark.y, view.y, 1e-6);
        EXPECT_NEAR(mark.width, view.width, 1e-6);
        EXPECT_NEAR(mark.height, view.height, 1e-6);
    };
    {
        SCOPED_TRACE("at the design size");
        covers(*centred, KvUIManager::uiView());
    }
    const struct {
        std::int32_t width, height;
    } sizes[] = {{1280, 720}, {1024, 768}, {1200, 500}};
    scene::Rectangle before = KvUIManager::uiView();
    EXPECT_EQ(before, design);
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        fixture.stage.resize(size.width, size.height);
        const scene::Rectangle view = KvUIManager::uiView();
        EXPECT_NE(view, before);
        // The whole design stays in view, and the view reaches the window's edges on the longer side.
        EXPECT_LE(view.x, 0);
        EXPECT_LE(view.y, 0);
        EXPECT_GE(view.x + view.width, 1152 - 1e-6);
        EXPECT_GE(view.y + view.height, 768 - 1e-6);
        EXPECT_NEAR(view.width / view.height, static_cast<double>(size.width) / size.height, 1e-2);
        for (Placed* window : {centred.get(), plain.get(), hidden.get()}) {
            ASSERT_FALSE(window->befores.empty());
            EXPECT_EQ(window->befores.back(), before);
        }
        covers(*centred, view);
        covers(*plain, view);
        before = view;
    }
    const std::size_t heard = centred->befores.size();
    fixture.stage.resize(1200, 500);
    EXPECT_EQ(centred->befores.size(), heard) << "the same size again changes nothing";
}

TEST_F(KvUIManagerTest, SharedAtlasStaysWhileAnyShownWindowUsesIt)
{
    reg("a", {"ui/common.atf"});
    reg("b", {"ui/common.atf"});
    KvUIManager::showUI("a");
    KvUIManager::showUI("b");
    EXPECT_EQ(UITextureUses::useCount("ui/common.atf"), 2);
    // A third window registered while the atlas is in use leaves it alone.
    reg("c", {"ui/common.atf"});
    EXPECT_EQ(UITextureUses::useCount("ui/common.atf"), 2);
    gpu.clear();
    KvUIManager::closeUI("a");
    EXPECT_TRUE(gpu.empty());
    KvUIManager::closeUI("b");
    EXPECT_EQ(gpu, (std::vector<std::string>{"free ui/common.atf"}));
}

TEST_F(KvUIManagerTest, ListsShowOneWindowAtATime)
{
    auto a = reg("a");
    auto b = reg("b");
    EXPECT_EQ(KvUIManager::showUI("a", false, false, "L"), a);
    EXPECT_EQ(KvUIManager::showUI("b", true, true, "L"), b);
    EXPECT_TRUE(shown(a));
    EXPECT_FALSE(shown(b));
    KvUIManager::closeUI("a");
    EXPECT_TRUE(shown(b));
    EXPECT_TRUE(b->isPopup());
    EXPECT_EQ(events, (std::vector<std::string>{"+a@L", "-a@", "+b@L popup center"}));
    KvUIManager::closeUI("b");
    EXPECT_FALSE(KvUIManager::uiList("L"));
}

TEST_F(KvUIManagerTest, RemovingFromTheListLeavesTheNextWaiting)
{
    auto a = reg("a");
    auto b = reg("b");
    KvUIManager::showUI("a", false, false, "L");
    KvUIManager::showUI("b", false, false, "L");
    KvUIManager::closeUI("a", false, false, true);
    EXPECT_FALSE(shown(b));
    ASSERT_TRUE(KvUIManager::uiList("L"));
    EXPECT_EQ(*KvUIManager::uiList("L"), (std::vector<std::string>{"b"}));
}

TEST_F(KvUIManagerTest, TheShieldPutsEveryShowInTheFirstList)
{
    auto x = reg("x");
    auto y = reg("y");
    KvUIManager::setIsShieldOtherUI(true);
    KvUIManager::showUI("x", false, false, "mine");
    KvUIManager::showUI("y");
    EXPECT_FALSE(KvUIManager::uiList("mine"));
    EXPECT_EQ(*KvUIManager::uiList("uiList_1"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(events, (std::vector<std::string>{"+x@uiList_1"}));
    EXPECT_FALSE(shown(y));
}

TEST_F(KvUIManagerTest, AfterCloseShowsEachNameOnceWithTheStoredArguments)
{
    reg("w");
    auto a = reg("a");
    auto b = reg("b");
    KvUIManager::showUI("w");
    KvUIManager::setAfterCloseShowUI({"a", "b"}, {true, std::nullopt, std::nullopt});
    KvUIManager::closeUI("w", false, false); // without showAfterClose the value stays
    EXPECT_FALSE(shown(a));
    KvUIManager::showUI("w");
    KvUIManager::closeUI("w", false, true);
    EXPECT_TRUE(shown(a) && a->isPopup());
    EXPECT_TRUE(shown(b) && b->isPopup());
    EXPECT_EQ(layer->getChildAt(1), b.get());
    KvUIManager::closeUI("a");
    KvUIManager::showUI("w");
    KvUIManager::closeUI("w", false, true);
    EXPECT_FALSE(shown(a));
    // A later, shorter list names its own windows only, whatever room the first one left.
    KvUIManager::closeUI("b");
    KvUIManager::setAfterCloseShowUI({"b"});
    KvUIManager::showUI("w");
    KvUIManager::closeUI("w", false, true);
    EXPECT_FALSE(shown(a));
    EXPECT_TRUE(shown(b));
}

TEST_F(KvUIManagerTest, CloseAllKeepsExclusionsAndOtherChildren)
{
    auto a = reg("a");
    auto keep = reg("battleLoadingUI");
    auto b = reg("b");
    KvUIManager::showUI("a");
    auto plain = std::make_shared<scene::Quad>(5, 5);
    layer->addChild(plain);
    KvUIManager::showUI("battleLoadingUI");
    KvUIManager::showUI("b");
    const std::vector<std::string> exclude{"battleLoadingUI", "RunningTextUI"};
    KvUIManager::closeAllUI(true, &exclude);
    ASSERT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(layer->getChildAt(0), plain.get());
    EXPECT_EQ(layer->getChildAt(1), keep.get());
    EXPECT_EQ(log, (std::vector<std::string>{"show a", "show battleLoadingUI", "show b", "close a", "destory a",
                                             "close b", "destory b"}));
}

TEST_F(KvUIManagerTest, RegistrationReplacesAndClassesBuildEachTime)
{
    auto first = reg("a");
    auto second = reg("a");
    EXPECT_EQ(KvUIManager::getRegedUIInstance("a"), second);
    EXPECT_EQ(KvUIManager::showUI("a"), second);

    KvUIManager::regUI("box", KvUIManager::WindowFactory([this] { return KvUIBase::create<RecordingWindow>(&log); }));
    auto one = KvUIManager::showUI("box");
    auto two = KvUIManager::showUI("box");
    EXPECT_NE(one, two);
    EXPECT_EQ(one->name(), "box");
    EXPECT_FALSE(KvUIManager::getRegedUIInstance("box"));
    EXPECT_FALSE(KvUIManager::closeUI("box"));
    EXPECT_FALSE(KvUIManager::showUI("nothing"));
    EXPECT_FALSE(KvUIManager::closeUI("nothing"));

    // Closed by object: the event names the window as it was shown.
    KvUIManager::closeUI(one);
    EXPECT_EQ(events.back(), "-box@");
    KvUIManager::recoveryAllUI();
    EXPECT_EQ(log.back(), "recover a");
}

TEST_F(KvUIManagerTest, TopLevelAndTouchSearch)
{
    auto a = reg("a");
    auto b = reg("b");
    KvUIManager::showUI("a");
    KvUIManager::showUI("b");
    KvUIManager::setUIToTopLevel(*a);
    EXPECT_EQ(layer->getChildAt(1), a.get());
    auto outside = KvUIBase::create<RecordingWindow>(&log);
    KvUIManager::setUIToTopLevel(*outside); // not in the layer: left alone
    EXPECT_EQ(layer->numChildren(), 2);
}

// A window drawn by the designer about its origin and shown where it was made (the arena's points shop shown
// without centring) would leave the screen with its close button: it is centred on each axis it leaves; another
// is moved just inside. A window on the screen stays where it is, and so does one larger than the view drawn from
// its corner (a full-screen design that bleeds off an edge); what its code moves after the layout placed it (a
// part sliding in from above) counts for nothing.
TEST_F(KvUIManagerTest, AWindowOffTheScreenIsBroughtOntoIt)
{
    class Laid : public KvUIBase {
    public:
        explicit Laid(LayoutDefPtr layout)
            : KvUIBase(std::move(layout))
        {
        }
    };
    struct Case {
        const char* what;
        scene::Rectangle part; // the layout's one child, in the window's coordinates
        scene::Point at; // where the window stands before it is shown
        scene::Point after; // where it stands once shown
    };
    const Case cases[] = {
        {"about its origin", {-566, -300, 1132, 650}, {0, 0}, {576, 359}},
        {"on the screen", {0, 0, 400, 300}, {100, 50}, {100, 50}},
        {"off to the right only", {0, 0, 400, 300}, {900, 50}, {752, 50}},
        {"taller than the view", {0, -50, 1152, 868}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json = R"({"class": "PartUIMC", "children": [{"name": "bg", "kind": "TextField", "x": )" +
                                 std::to_string(c.part.x) + R"(, "y": )" + std::to_string(c.part.y) + R"(, "width": )" +
                                 std::to_string(c.part.width) + R"(, "height": )" + std::to_string(c.part.height) +
                                 "}]}";
        std::string error;
        LayoutDefPtr layout = LayoutReader::read(json, "PartUIMC", &error);
        ASSERT_TRUE(layout) << error;
        auto w = KvUIBase::create<Laid>(layout);
        // A part the window's code has moved far off (a slide-in's start).
        auto sliding = std::make_shared<scene::Quad>(50, 50);
        sliding->setY(-2000);
        w->addChild(sliding);
        w->setX(c.at.x);
        w->setY(c.at.y);
        KvUIManager::regUI("w", w);
        KvUIManager::showUI("w", true, false);
        EXPECT_DOUBLE_EQ(w->x(), c.after.x);
        EXPECT_DOUBLE_EQ(w->y(), c.after.y);
        // The pop-up's dim covers the view wherever the window went.
        ASSERT_TRUE(w->popUpBG());
        const scene::Rectangle dim = w->popUpBG()->getBounds(layer.get());
        EXPECT_DOUBLE_EQ(dim.x, 0);
        EXPECT_DOUBLE_EQ(dim.y, 0);
        KvUIManager::closeUI("w");
    }
    // A window that is no pop-up stands where its code put it (a tip beside what it tells of).
    auto tip = reg("tip");
    tip->addChild(std::make_shared<scene::Quad>(100, 50));
    tip->setY(-30);
    KvUIManager::showUI("tip");
    EXPECT_DOUBLE_EQ(tip->y(), -30);
}

// Back or Escape closes the topmost pop-up through its own close button (what closing means to it), a pop-up
// without one plainly, and never a window that is no pop-up.
TEST_F(KvUIManagerTest, TheTopPopupClosesThroughItsCloseButton)
{
    auto under = reg("under");
    auto plain = reg("plain");
    auto boxed = reg("boxed");
    auto close = std::make_shared<scene::Sprite>();
    close->setName("cmdClose");
    close->addChild(std::make_shared<scene::Quad>(40, 40));
    boxed->addChild(close);
    int taps = 0;
    close->addEventListener(scene::Event::TRIGGERED, [&](scene::Event&) {
        ++taps;
        KvUIManager::closeUI("boxed");
    });
    auto window = reg("window");
    KvUIManager::showUI("under", true, false);
    KvUIManager::showUI("plain", true, false);
    KvUIManager::showUI("boxed", true, false);
    KvUIManager::showUI("window");
    EXPECT_TRUE(KvUIManager::closeTopPopup());
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(shown(boxed));
    EXPECT_TRUE(shown(window));
    EXPECT_TRUE(KvUIManager::closeTopPopup());
    EXPECT_FALSE(shown(plain));
    EXPECT_TRUE(KvUIManager::closeTopPopup());
    EXPECT_FALSE(KvUIManager::closeTopPopup());
    EXPECT_TRUE(shown(window));
}

// The HUD stays below every other window, however it is raised: shown after a window, raised by hand, or put on
// the layer by its own code; between frames its order among its own windows is kept.
TEST_F(KvUIManagerTest, TheHudStaysBelowEveryOtherWindow)
{
    auto head = reg("headUI");
    auto bar = reg("commonTopSprite");
    auto arena = reg("arenaUI");
    auto shop = reg("shopRandomUI");
    KvUIManager::setHudWindows({"headUI", "commonTopSprite"});
    KvUIManager::showUI("headUI");
    KvUIManager::showUI("commonTopSprite");
    auto order = [this] {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < layer->numChildren(); ++i)
            names.push_back(layer->getChildAt(i)->name());
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"headUI", "commonTopSprite"}));
    KvUIManager::showUI("arenaUI");
    KvUIManager::showUI("shopRandomUI", true, true);
    KvUIManager::showUI("headUI");
    EXPECT_EQ(order(), (std::vector<std::string>{"commonTopSprite", "headUI", "arenaUI", "shopRandomUI"}));
    layer->addChild(bar);
    KvUIManager::setUIToTopLevel(*head);
    layer->dispatchEventWith(scene::Event::ENTER_FRAME);
    EXPECT_EQ(order(), (std::vector<std::string>{"commonTopSprite", "headUI", "arenaUI", "shopRandomUI"}));
    KvUIManager::closeUI("arenaUI");
    KvUIManager::closeUI("shopRandomUI");
    EXPECT_EQ(order(), (std::vector<std::string>{"commonTopSprite", "headUI"}));
}

TEST(KvUIManagerViewTest, FitsTheUILayerForEachScaleMode)
{
    const scene::Rectangle viewPort{-128, 0, 2304, 1536};
    auto ratio = KvUIManager::fitUIView(viewPort, 2048, 1536, 2, 1152, 768, engine::SceneStageScaleMode::FULL_UI_RATIO);
    ASSERT_TRUE(ratio);
    EXPECT_NEAR(ratio->matrix.a, 8.0 / 9, 1e-12);
    EXPECT_NEAR(ratio->matrix.d, 8.0 / 9, 1e-12);
    EXPECT_NEAR(ratio->matrix.tx, 64, 1e-9);
    EXPECT_NEAR(ratio->matrix.ty, 128.0 / 3, 1e-9);
    EXPECT_NEAR(ratio->view.x, 0, 1e-9);
    EXPECT_NEAR(ratio->view.y, -48, 1e-9);
    EXPECT_NEAR(ratio->view.width, 1152, 1e-9);
    EXPECT_NEAR(ratio->view.height, 864, 1e-9);

    auto full = KvUIManager::fitUIView(viewPort, 2048, 1536, 2, 1152, 768, engine::SceneStageScaleMode::FULL);
    ASSERT_TRUE(full);
    EXPECT_NEAR(full->matrix.a, 8.0 / 9, 1e-12);
    EXPECT_EQ(full->matrix.d, 1);
    EXPECT_NEAR(full->matrix.tx, 64, 1e-9);
    EXPECT_EQ(full->matrix.ty, 0);
    EXPECT_NEAR(full->view.x, 0, 1e-9);
    EXPECT_NEAR(full->view.y, 0, 1e-9);
    EXPECT_NEAR(full->view.width, 1152, 1e-9);
    EXPECT_NEAR(full->view.height, 768, 1e-9);

    EXPECT_FALSE(KvUIManager::fitUIView(viewPort, 2048, 1536, 2, 1152, 768, engine::SceneStageScaleMode::SCALE));
}

TEST(KvUIManagerCountTest, UseCountSequenceAndRestoreAfterLoss)
{
    test::UiClean clean;
    std::vector<std::string> gpu;
    GpuLog gpuLog{gpu};
    UITextureUses::setTextureProcessor(&gpuLog);
    UITextureUses::regUseUITexture("a", true);
    UITextureUses::regUseUITexture("a", true);
    UITextureUses::regUseUITexture("a", false);
    UITextureUses::regUseUITexture("a", false);
    UITextureUses::regUseUITexture("a", false);
    EXPECT_EQ(UITextureUses::useCount("a"), 0);
    EXPECT_EQ(gpu, (std::vector<std::string>{"up a", "free a", "free a"}));
    UITextureUses::regUseUITexture("b", true, false);
    EXPECT_EQ(UITextureUses::useCount("b"), 1);
    EXPECT_EQ(gpu.size(), 3u);
    // After a loss: counted ("b") and never counted ("skin") come back, counted down to 0 ("a") does not.
    EXPECT_EQ(UITextureUses::texturesToRestore({"a", "b", "skin"}), (std::vector<std::string>{"b", "skin"}));
    UITextureUses::setTextureProcessor(nullptr);
}

// The run's shared ui parts fill the slots of the window system current when they are made and leave them when
// they go, whichever goes first; a newer run's window system sees none of an older run's parts.
TEST(WindowSystemTest, SharedPartsFillTheCurrentOnesSlotsAndLeaveThem)
{
    base::RunScope::end();
    auto first = std::make_unique<WindowSystem>();
    auto slotSkins = std::make_unique<SlotSkins>();
    auto tips = std::make_unique<TouchTips>(nullptr);
    auto environment = std::make_unique<test::TestUiEnvironment>();
    environment->font = "first";
    EXPECT_EQ(SlotSkins::current(), slotSkins.get());
    EXPECT_EQ(TouchTips::current(), tips.get());
    EXPECT_EQ(KvUIBase::defaultFontName(), "first");
    {
        WindowSystem second;
        EXPECT_EQ(SlotSkins::current(), nullptr);
        EXPECT_EQ(TouchTips::current(), nullptr);
        EXPECT_EQ(KvUIBase::defaultFontName(), "");
        SlotSkins own;
        EXPECT_EQ(SlotSkins::current(), &own);
        EXPECT_EQ(first->slotSkins(), slotSkins.get());
    }
    EXPECT_EQ(SlotSkins::current(), slotSkins.get());
    tips.reset();
    EXPECT_EQ(TouchTips::current(), nullptr);
    EXPECT_EQ(first->touchTips(), nullptr);
    // The window system goes first: what outlives it is reached from nowhere and goes without harm.
    first.reset();
    EXPECT_EQ(SlotSkins::current(), nullptr);
    EXPECT_EQ(KvUIBase::defaultFontName(), "");
    environment.reset();
    slotSkins.reset();
    EXPECT_EQ(WindowSystem::current(), nullptr);

    // Made without a run: the window system made for such callers holds it until the run's end.
    auto alone = std::make_unique<SlotSkins>();
    EXPECT_EQ(SlotSkins::current(), alone.get());
    base::RunScope::end();
    EXPECT_EQ(SlotSkins::current(), nullptr);
    alone.reset();
}

} // namespace
} // namespace kv::ui

namespace kv::ui {
namespace {

struct RecordingEffects : IUiEffects {
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view code, std::int32_t direction,
                                                          engine::KvTextureManager* textures) override
    {
        if (code == "none")
            return nullptr;
        made.push_back(std::string(code) + "/" + std::to_string(direction) + (textures ? "/textures" : ""));
        return std::make_shared<scene::Sprite>();
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t loop, scene::Juggler*) override
    {
        plays.push_back(loop);
    }
    std::vector<std::string> made;
    std::vector<std::int32_t> plays;
};

TEST(KvUIManagerEffectTest, EffectsArePlacedAtTheTargetElementAndPlayed)
{
    test::UiClean clean;
    RecordingEffects effects;
    EXPECT_FALSE(KvUIManager::showUIEffect("fx", 1, 2, nullptr)); // nothing installed
    KvUIManager::setUiEffects(&effects);
    ASSERT_TRUE(LayoutLibrary::add("FxUIMC", R"({"class": "FxUIMC", "children": [
        {"name": "anchor", "kind": "TextField", "x": 10.7, "y": 20.2, "width": 5, "height": 5}]})"));
    struct FxWindow : KvUIBase {
        FxWindow()
            : KvUIBase(LayoutLibrary::get("FxUIMC"))
        {
            member("anchor", anchor);
        }
        std::shared_ptr<scene::DisplayObject> anchor;
    };
    auto window = KvUIBase::create<FxWindow>();
    auto atAnchor = KvUIManager::showUIEffect("fx", 1, 2, window.get(), 3, "anchor");
    ASSERT_TRUE(atAnchor);
    EXPECT_EQ(atAnchor->x(), 11);
    EXPECT_EQ(atAnchor->y(), 22);
    EXPECT_EQ(atAnchor->parent(), window.get());
    auto missing = KvUIManager::showUIEffect("fx", 1, 2, window.get(), 1, "noSuchElement");
    EXPECT_EQ(missing->x(), 1);
    EXPECT_EQ(missing->y(), 2);
    EXPECT_FALSE(KvUIManager::showUIEffect("none", 1, 2, window.get()));
    EXPECT_EQ(effects.made, (std::vector<std::string>{"fx/3/textures", "fx/3/textures"}));
    EXPECT_EQ(effects.plays, (std::vector<std::int32_t>{3, 1}));
}

} // namespace
} // namespace kv::ui

namespace kv::ui {
namespace {

TEST(KvUIManagerStageTest, InitUIFitsTheLayerToAFourToThreeStage)
{
    test::UiClean clean;
    test::HeadlessStageFixture fixture{2048, 1536};
    kv::test::EngineRun caseRun;
    kv::test::startEngine(fixture);
    auto layer = std::make_shared<scene::Sprite>();
    KvUIManager::initUI(layer);
    const scene::Matrix& m = layer->transformationMatrix();
    EXPECT_NEAR(m.a, 8.0 / 9, 1e-9);
    EXPECT_NEAR(m.d, 8.0 / 9, 1e-9);
    EXPECT_NEAR(m.tx, 64, 1e-6);
    EXPECT_NEAR(m.ty, 128.0 / 3, 1e-6);
    EXPECT_NEAR(KvUIManager::uiView().y, -48, 1e-6);
    EXPECT_NEAR(KvUIManager::uiView().height, 864, 1e-6);
    EXPECT_NEAR(KvUIManager::layoutToSceneWidthRate(), 2048.0 / 1152, 1e-12);
    auto native = std::make_shared<platform::NativeSprite>();
    KvUIManager::setCSUIScaleWithViewport(native.get());
    EXPECT_EQ(native->x(), -128);
    EXPECT_NEAR(native->scaleX(), 2304.0 / 2048, 1e-12);
    EXPECT_EQ(native->scaleY(), 1);
}

} // namespace
} // namespace kv::ui

namespace kv::ui {
namespace {

// Each run's window system keeps its own windows; the class-wide calls reach the one made last that still
// lives, and once the run drops it nothing of it is left: no window, no layer on the stage, no atlas held.
TEST(WindowSystemTest, EachRunKeepsItsOwnWindowsAndDropsThemAtItsEnd)
{
    base::RunScope::end();
    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::EngineRun caseRun;
    kv::test::startEngine(fixture);
    std::vector<std::string> log;
    auto first = std::make_unique<WindowSystem>();
    auto layer = std::make_shared<scene::Sprite>();
    KvUIManager::initUI(layer);
    auto window = KvUIBase::create<RecordingWindow>(&log, std::vector<std::string>{"atlasA"});
    KvUIManager::regUI("w", window);
    KvUIManager::setAfterCloseShowUI({"w"});
    ASSERT_TRUE(KvUIManager::showUI("w"));
    EXPECT_EQ(UITextureUses::useCount("atlasA"), 1);
    {
        WindowSystem second;
        EXPECT_EQ(WindowSystem::current(), &second);
        EXPECT_FALSE(KvUIManager::isRegUI("w"));
        EXPECT_EQ(KvUIManager::uiSprite(), nullptr);
        KvUIManager::regUI("other", KvUIBase::create<RecordingWindow>(&log));
    }
    // The first is current again, as it was.
    EXPECT_EQ(WindowSystem::current(), first.get());
    EXPECT_EQ(KvUIManager::getRegedUIInstance("w"), window);
    EXPECT_FALSE(KvUIManager::isRegUI("other"));
    EXPECT_EQ(KvUIManager::uiSprite(), layer.get());

    first.reset();
    EXPECT_EQ(WindowSystem::current(), nullptr);
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(KvUIManager::uiSprite(), nullptr);
    EXPECT_FALSE(KvUIManager::getRegedUIInstance("w"));
    EXPECT_FALSE(KvUIManager::closeUI("w"));
    EXPECT_EQ(KvUIManager::uiList(KvUIManager::UI_LIST_1), nullptr);
    EXPECT_EQ(UITextureUses::useCount("atlasA"), 0);
    EXPECT_EQ(engine::KvEng::windowSystem(), nullptr);
    EXPECT_FALSE(base::RunScope::registered("KvUIManager"));
    base::RunScope::end();
}

// A window system dropped out of order (an earlier run's, ended late) leaves the current one current.
TEST(WindowSystemTest, DroppingAnOlderOneKeepsTheNewerCurrent)
{
    base::RunScope::end();
    auto older = std::make_unique<WindowSystem>();
    auto newer = std::make_unique<WindowSystem>();
    older.reset();
    EXPECT_EQ(WindowSystem::current(), newer.get());
    newer.reset();
    EXPECT_EQ(WindowSystem::current(), nullptr);
}

// A caller that registers windows without a run of its own gets a window system the run's end drops, so the
// next run starts without its windows.
TEST(WindowSystemTest, WithoutARunTheFirstRegistrationMakesOneTheRunsEndDrops)
{
    base::RunScope::end();
    ASSERT_EQ(WindowSystem::current(), nullptr);
    std::vector<std::string> log;
    EXPECT_FALSE(KvUIManager::isRegUI("w"));
    EXPECT_FALSE(KvUIManager::showUIEffect("fx", 0, 0, nullptr));
    EXPECT_EQ(WindowSystem::current(), nullptr);
    KvUIManager::regUI("w", KvUIBase::create<RecordingWindow>(&log));
    ASSERT_NE(WindowSystem::current(), nullptr);
    EXPECT_TRUE(KvUIManager::isRegUI("w"));
    base::RunScope::end();
    EXPECT_EQ(WindowSystem::current(), nullptr);
    EXPECT_FALSE(KvUIManager::isRegUI("w"));
}

} // namespace
} // namespace kv::ui
