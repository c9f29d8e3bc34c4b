#include "ui/KvUIBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScrollText.h"
#include "kit/TextInput.h"
#include "platform/Log.h"
#include "scene/display/Quad.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"

namespace kv::ui {
namespace {

using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;

// Stands in for the kit controls that the conversion asks for by factory.
struct FakeControl : scene::Sprite {
    explicit FakeControl(std::string k)
        : kind(std::move(k))
    {
    }
    std::string kind;
    double w = 0, h = 0;
    KitControlFactories::Input input;
};

void installFakeKitControls(KitControlFactories& kit)
{
    kit.scrollText = [](double w, double h) {
        auto c = std::make_shared<FakeControl>("ScrollText");
        c->w = w;
        c->h = h;
        return c;
    };
    kit.textInput = [](const KitControlFactories::Input& input) {
        auto c = std::make_shared<FakeControl>("TextInput");
        c->input = input;
        return c;
    };
    kit.screenNavigator = [](double w, double h, const std::vector<std::string>& names,
                             std::vector<DisplayObjectPtr>& screens) {
        auto c = std::make_shared<FakeControl>("ScreenNavigator");
        c->w = w;
        c->h = h;
        for (const auto& name : names) {
            auto screen = std::make_shared<FakeControl>("Screen");
            screen->setName(name);
            screens.push_back(screen);
        }
        return c;
    };
}

struct Probe : scene::Sprite { };

class AllKindsWindow : public KvUIBase {
public:
    explicit AllKindsWindow(std::vector<std::string>* log)
        : KvUIBase(LayoutLibrary::get("AllKindsUIMC"))
        , m_log(log)
    {
        member("btnOk", btnOk);
        member("btnPlain", btnPlain);
        member("txtTitle", txtTitle);
        member("txtHtml", txtHtml);
        member("txtHtmlAsPlain", txtHtmlAsPlain);
        member("inputName", inputName);
        member("scrollA", scrollA);
        member("nav", nav);
        member("page1", page1);
        member("imgIcon", imgIcon);
        member("btnChat", btnChat);
        member("slot", slot);
    }

    std::shared_ptr<KvButton> btnOk, btnPlain;
    std::shared_ptr<KvTextField> txtTitle;
    std::shared_ptr<KvSTLTextField> txtHtml;
    std::shared_ptr<KvTextField> txtHtmlAsPlain; // never bound: the HTML field is not a KvTextField
    std::shared_ptr<FakeControl> inputName, scrollA, nav, page1;
    std::shared_ptr<Probe> imgIcon, btnChat, slot;
    std::vector<std::pair<std::string, bool>> parsed;

protected:
    DisplayObjectPtr getOtherComponent(const LayoutChild& child) override
    {
        m_log->push_back("own " + child.name);
        if (child.base == LayoutBase::ImageButton || child.base == LayoutBase::IconAnchorage ||
            child.base == LayoutBase::Image)
            return std::make_shared<Probe>();
        return nullptr;
    }
    void onParseUIComponent(const LayoutChild& child, const DisplayObjectPtr& object) override
    {
        // The member table was filled before the base's conversion ran.
        if (child.name == "btnOk")
            m_log->push_back(btnOk ? "bound before hook" : "unbound in hook");
        parsed.emplace_back(child.name, object != nullptr);
    }
    void onConstructed() override { m_log->push_back("constructed"); }

private:
    std::vector<std::string>* m_log;
};

class KvUIBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::fixtureLayout("AllKindsUIMC");
        installFakeKitControls(uiEnvironment.kit);
        uiEnvironment.font = "GameNormalFont";
        uiEnvironment.component = [this](const LayoutChild& child) -> DisplayObjectPtr {
            log.push_back("common " + child.name);
            if (child.base == LayoutBase::Scale9Image || child.base == LayoutBase::CommonButton)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
    }

    test::UiClean clean;
    test::TestUiEnvironment uiEnvironment;
    std::vector<std::string> log;
};

TEST_F(KvUIBaseTest, ConvertsEveryKindAtItsPositionAndBindsByName)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);

    ASSERT_TRUE(w->btnOk);
    EXPECT_EQ(w->btnOk->x(), 100);
    EXPECT_EQ(w->btnOk->y(), 250);
    EXPECT_EQ(w->btnOk->width(), 120);
    EXPECT_EQ(w->btnOk->height(), 48);
    EXPECT_EQ(w->btnOk->label(), "OK");
    EXPECT_EQ(w->btnOk->styleName(), "greenButton");
    EXPECT_EQ(w->btnOk->fontSize(), 22);
    ASSERT_TRUE(w->btnPlain);
    EXPECT_TRUE(std::isnan(w->btnPlain->fontSize())); // unset: the skin decides

    ASSERT_TRUE(w->txtTitle);
    EXPECT_EQ(w->txtTitle->width(), 210);
    EXPECT_EQ(w->txtTitle->height(), 30);
    EXPECT_EQ(w->txtTitle->text(), "Title");
    EXPECT_EQ(w->txtTitle->fontName(), "GameNormalFont");
    EXPECT_EQ(w->txtTitle->hAlign(), "center");
    EXPECT_EQ(w->txtTitle->nativeFilters().size(), 1u);

    ASSERT_TRUE(w->txtHtml);
    EXPECT_EQ(w->txtHtml->width(), 205);
    EXPECT_EQ(w->txtHtml->height(), 30);
    EXPECT_FALSE(w->txtHtmlAsPlain);

    ASSERT_TRUE(w->inputName);
    EXPECT_EQ(w->inputName->input.width, 220);
    EXPECT_EQ(w->inputName->input.maxChars, 18);
    EXPECT_EQ(w->inputName->input.prompt, std::optional<std::string>("name"));
    EXPECT_FALSE(w->inputName->input.text);
    EXPECT_EQ(w->inputName->input.inputTextColor, 0xFFFFFFu);
    ASSERT_TRUE(w->inputName->input.background);
    EXPECT_EQ(w->inputName->input.background->height(), 40);
    EXPECT_EQ(w->inputName->input.background->width(), 220);
    EXPECT_EQ(w->inputName->input.background->alpha(), 1);

    ASSERT_TRUE(w->scrollA);
    EXPECT_EQ(w->scrollA->w, 300);
    ASSERT_TRUE(w->nav);
    ASSERT_TRUE(w->page1); // screens are bound by their names
    EXPECT_EQ(w->page1->name(), "page1");

    ASSERT_TRUE(w->imgIcon);
    EXPECT_EQ(w->imgIcon->x(), 30);
    ASSERT_TRUE(w->slot);
    EXPECT_EQ(w->getChildIndex(w->slot.get()) > w->getChildIndex(w->imgIcon.get()), true);

    // Children in layout order, the guide layer last.
    EXPECT_EQ(w->getChildAt(w->numChildren() - 1), w->noviceGuideSprite());
    EXPECT_FALSE(w->noviceGuideSprite()->touchable());
    EXPECT_EQ(w->getChildAt(0)->width(), 400); // bg_panel from the common conversion
}

TEST_F(KvUIBaseTest, KindOrderCommonConversionBeforeOwnHookAndNullForRefused)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    // The built-in kinds never reach either hook; the common conversion wins over the window's own.
    const std::vector<std::string> expected = {
        "common bg_panel", "common imgIcon", "own imgIcon", "common imgCoin",  "own imgCoin",       "common line",
        "own line",        "common btnChat", "own btnChat", "common btnClose", "bound before hook", "common tabs",
        "own tabs",        "common vbar",    "own vbar",    "common grid",     "own grid",          "common hpBar",
        "own hpBar",       "common slot",    "own slot",    "common pointA",   "own pointA",        "common row",
        "own row",         "constructed"};
    EXPECT_EQ(log, expected);

    std::vector<std::pair<std::string, bool>> refused;
    for (const auto& p : w->parsed)
        if (!p.second)
            refused.push_back(p);
    const std::vector<std::pair<std::string, bool>> expectedRefused = {
        {"line", false},  {"tabs", false},   {"vbar", false}, {"grid", false},
        {"hpBar", false}, {"pointA", false}, {"row", false}};
    EXPECT_EQ(refused, expectedRefused);
    EXPECT_EQ(w->parsed.size(), 22u);
}

TEST_F(KvUIBaseTest, AChildThatCannotBeBuiltIsLoggedAndSkipped)
{
    uiEnvironment.kit.textInput = nullptr; // no TextInput: that child alone stays unconverted
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    EXPECT_FALSE(w->inputName);
    EXPECT_TRUE(w->scrollA);
    EXPECT_TRUE(w->txtTitle);
    bool sawNull = false;
    for (const auto& p : w->parsed)
        if (p.first == "inputName")
            sawNull = !p.second;
    EXPECT_TRUE(sawNull);
}

// A window's code asks for its children by name and kind: a member, else a descendant; a slip is logged.
TEST_F(KvUIBaseTest, FindingANamedChildByKind)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    w->setName("allKinds");
    auto holder = std::make_shared<scene::Sprite>();
    auto deep = std::make_shared<scene::Quad>(4, 4);
    deep->setName("deepQuad");
    holder->addChild(deep);
    w->addChild(holder);
    platform::LogCapture logs;
    EXPECT_EQ(w->find<KvButton>("btnOk"), w->btnOk.get());
    EXPECT_EQ(w->find<scene::Quad>("deepQuad"), deep.get());
    EXPECT_EQ(w->find<KvButton>("noSuchChild"), nullptr);
    EXPECT_EQ(w->find<KvButton>("txtTitle"), nullptr);
    EXPECT_EQ(w->findChild("txtTitle"), w->txtTitle.get());
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"window allKinds: no child \"noSuchChild\"",
                                                      "window allKinds: the child \"txtTitle\" is of another kind"}));
}

TEST_F(KvUIBaseTest, NullLayoutGivesOnlyTheGuideLayer)
{
    struct Empty : KvUIBase { };
    auto w = KvUIBase::create<Empty>();
    ASSERT_EQ(w->numChildren(), 1);
    EXPECT_EQ(w->getChildAt(0), w->noviceGuideSprite());
    EXPECT_TRUE(w->isParsed());
}

TEST_F(KvUIBaseTest, MarkStaysAtTheBottomAndGuideOnTop)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    w->setPopupMark(true, {});
    ASSERT_TRUE(w->popUpBG());
    EXPECT_EQ(w->getChildAt(0), w->popUpBG());
    EXPECT_TRUE(w->isPopup());
    auto extra = std::make_shared<Probe>();
    w->addChildAt(extra, 0);
    EXPECT_EQ(w->getChildAt(0), w->popUpBG());
    EXPECT_EQ(w->getChildAt(1), extra.get());
    w->addChild(std::make_shared<Probe>());
    EXPECT_EQ(w->getChildAt(w->numChildren() - 1), w->noviceGuideSprite());

    scene::DisplayObject* mark = w->popUpBG();
    w->setPopupMark(true, {}); // reused
    EXPECT_EQ(w->popUpBG(), mark);
    w->setPopupMark(false, {});
    EXPECT_FALSE(w->popUpBG());
    EXPECT_FALSE(w->isPopup());
    w->setPopupMark(false, {}); // nothing to take off
    EXPECT_FALSE(w->isPopup());
}

// Containers that hold a window by its scene type (a layer, a list, the pop-up manager) add through the base class.
TEST_F(KvUIBaseTest, ChildrenAddedThroughTheSceneTypeKeepTheOrder)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    w->setPopupMark(true, {});
    scene::DisplayObjectContainer& container = *w;
    auto first = std::make_shared<Probe>();
    container.addChildAt(first, 0);
    container.addChild(std::make_shared<Probe>());
    EXPECT_EQ(w->getChildAt(0), w->popUpBG());
    EXPECT_EQ(w->getChildAt(1), first.get());
    EXPECT_EQ(w->getChildAt(w->numChildren() - 1), w->noviceGuideSprite());
}

TEST_F(KvUIBaseTest, ElementPointIsTheMembersLayoutPosition)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    scene::Point result{5, 5};
    EXPECT_FALSE(w->getElementPoint("", &result));
    EXPECT_EQ(result, (scene::Point{0, 0}));
    EXPECT_FALSE(w->getElementPoint("noSuchMember"));
    EXPECT_FALSE(w->getElementPoint("txtHtmlAsPlain")); // a member that holds nothing
    auto point = w->getElementPoint("btnOk", &result);
    ASSERT_TRUE(point);
    EXPECT_EQ(*point, (scene::Point{100, 250}));
    EXPECT_EQ(result, (scene::Point{100, 250}));
}

TEST_F(KvUIBaseTest, DestoryLeavesNoChildren)
{
    auto w = KvUIBase::create<AllKindsWindow>(&log);
    w->setPopupMark(true, {});
    w->destory();
    EXPECT_EQ(w->numChildren(), 0);
    EXPECT_FALSE(w->popUpBG());
}

// Without stand-ins the conversion builds the kit's own scrolling text, text input and navigator.
class RealKitWindow : public KvUIBase {
public:
    RealKitWindow()
        : KvUIBase(LayoutLibrary::get("AllKindsUIMC"))
    {
        member("inputName", inputName);
        member("scrollA", scrollA);
        member("nav", nav);
        member("page1", page1);
        member("page2", page2);
    }
    std::shared_ptr<kit::TextInput> inputName;
    std::shared_ptr<kit::ScrollText> scrollA;
    std::shared_ptr<kit::ScreenNavigator> nav;
    std::shared_ptr<kit::Screen> page1, page2;
};

TEST(KvUIBaseKitDefaults, TheKitsOwnControlsAreBuiltByDefault)
{
    test::UiClean clean;
    test::fixtureLayout("AllKindsUIMC");
    auto w = KvUIBase::create<RealKitWindow>();

    ASSERT_TRUE(w->scrollA);
    EXPECT_TRUE(w->scrollA->isHTML());
    EXPECT_EQ(w->scrollA->width(), 300);
    EXPECT_EQ(w->scrollA->height(), 100);
    EXPECT_EQ(w->scrollA->x(), 38);

    ASSERT_TRUE(w->inputName);
    EXPECT_EQ(w->inputName->maxChars(), 18);
    EXPECT_EQ(w->inputName->prompt(), "name");
    EXPECT_EQ(w->inputName->width(), 220);
    ASSERT_TRUE(w->inputName->backgroundSkin());
    EXPECT_EQ(w->inputName->backgroundSkin(), w->inputName->backgroundFocusedSkin());
    EXPECT_EQ(w->inputName->backgroundSkin(), w->inputName->backgroundDisabledSkin());
    EXPECT_EQ(w->inputName->backgroundSkin()->height(), 40);

    ASSERT_TRUE(w->nav);
    EXPECT_TRUE(w->nav->clipContent());
    EXPECT_EQ(w->nav->width(), 320);
    ASSERT_TRUE(w->page1);
    ASSERT_TRUE(w->page2);
    EXPECT_EQ(w->page1->name(), "page1");
    EXPECT_TRUE(w->nav->hasScreen("page1"));
    EXPECT_TRUE(w->nav->hasScreen("page2"));
    EXPECT_EQ(w->nav->showScreen("page2"), w->page2.get());
}

} // namespace
} // namespace kv::ui
