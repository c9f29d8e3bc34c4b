/*
 * Checks how skins are cut from the common atlases, looked up by name, and put on buttons, bars
 * and controls made from layout children. The fixture writes small synthetic atlases into the
 * resource store, installs the texture cache and then creates the CommonSkins object. The static
 * CCM calls answer from that object, so a lookup gives nothing once it is reset. Tests therefore
 * depend on the order resources, cache, skins. Several of them compare texture objects by
 * identity, which works because repeated lookups within a run return the same object.
 */
#include "ui/common/CommonComponentManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "kit/KitMobileTheme.h"
#include "kit/ListCollection.h"
#include "kit/ProgressBar.h"
#include "kit/Scale3Image.h"
#include "kit/Scale3Textures.h"
#include "kit/Scale9Image.h"
#include "kit/Scale9Textures.h"
#include "kit/ScrollBar.h"
#include "kit/TabBar.h"
#include "kit/TextFieldTextRenderer.h"
#include "scene/core/RenderHost.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/UiEnvironment.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvProgressBar.h"
#include "ui/layout/LayoutDef.h"
#include "ui/layout/LayoutReader.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {
namespace {

using CCM = CommonComponentManager;

// The skins live in an optional so that a test can end them and create new ones in the middle of
// its body, as a change of run does.
class CommonComponentManagerTest : public ::testing::Test {
protected:
    // Frame names come from the manager's own tables, so a row added there gets a frame here
    // without an edit. Both atlases must be stored before the skins are created at the end.
    void SetUp() override
    {
        std::string frames;
        // All these frames share the same 400 by 400 area, since the tests look at names and sizes
        // and not at pictures. The size must exceed the largest cut: 3s_0 takes 150 + 126 = 276,
        // which leaves 124 for its last region.
        auto frame = [&](std::string_view name) {
            frames += R"(<SubTexture name=")" + std::string(name) + R"(" x="0" y="0" width="400" height="400"/>)";
        };
        for (const auto& row : CCM::SCALE9_TABLE)
            frame(row.skin);
        for (const auto& row : CCM::SCALE3_TABLE)
            frame(row.skin);
        for (const auto& row : CCM::BUTTON_SKIN_TABLE)
            frame(row.frame);
        for (const char* name : {"scrollBarUp", "scrollBarUp_down", "close", "close_down", "pressedOnly"})
            frame(name);
        // The two bar frames differ by 10 in width (220 and 210) and lie below the shared area:
        // 430 + 22 = 452 still fits the 512 high image.
        frames += R"(<SubTexture name="barBg" x="0" y="400" width="220" height="26"/>)"
                  R"(<SubTexture name="barFill" x="0" y="430" width="210" height="22"/>)";
        test::UiResources::addImage("ui/Common/common.atf", 512, 512);
        test::UiResources::add("ui/Common/common.atf.xml", "<TextureAtlas>" + frames + "</TextureAtlas>");
        test::UiResources::addImage("ui/Common/common2.atf", 16, 16);
        // The second atlas holds a single frame, absent from the first, so finding only2x proves
        // that the lookup reached this atlas.
        test::UiResources::add("ui/Common/common2.atf.xml",
                               std::string(R"(<TextureAtlas><SubTexture name="only2x" x="0" y="0" width="8" )"
                                           R"(height="8"/></TextureAtlas>)"));
        UITextureCache::install();
        skins.emplace();
    }
    // Ends the skins while the scene, run and resources declared above them still exist.
    void TearDown() override { skins.reset(); }

    test::RecordingScene scene;
    kv::test::UiRun m_run;
    test::UiResources resources;
    test::UiClean clean;
    // Declared last, so that even without the reset it would be destroyed before the members it
    // was built on.
    std::optional<CommonSkins> skins;
};

// Compares what was installed with the tables for the nine-part skins, and with numbers written
// out here for the three-part ones, so an accidental edit of a region size shows up.
TEST_F(CommonComponentManagerTest, TheSkinTablesHoldTheirGridsAndRegions)
{
    // Every row of the table is installed under its name with its grid, and no name is used twice (a second
    // row would silently replace the first).
    std::set<std::string_view> names;
    for (const CCM::Scale9Row& row : CCM::SCALE9_TABLE) {
        SCOPED_TRACE(row.skin);
        // The second member of the result is false when the name was already in the set, which is
        // how a repeated row is caught.
        EXPECT_TRUE(names.insert(row.skin).second);
        auto textures = CCM::getScale9Textures(row.skin);
        ASSERT_TRUE(textures);
        const auto& grid = textures->scale9Grid();
        EXPECT_EQ(std::vector<double>({grid.x, grid.y, grid.width, grid.height}),
                  std::vector<double>({row.x, row.y, row.width, row.height}));
    }
    // Differs from the existing 9s_4 in the case of one letter, so lookup must be case-sensitive.
    EXPECT_FALSE(CCM::getScale9Textures("9S_4"));

    // Expected first and second region sizes for a skin fetched in each direction. The sizes may
    // differ between the two: 3s_actName is cut 28 then 14 horizontally, but 14 then 28
    // vertically.
    struct Regions {
        const char* skin;
        double hFirst, hSecond, vFirst, vSecond;
        // False for skins that stay sliced horizontally even when asked for as vertical, such as
        // line.
        bool verticalSlicedVertically;
    };
    const Regions regions[] = {
        {"3s_0", 150, 126, 150, 126, true},   {"3s_1", 15, 225, 15, 225, true},
        {"3s_goldBG", 47, 4, 47, 4, true},    {"3s_actName", 28, 14, 14, 28, true},
        {"line", 100, 8, 100, 8, false},      {"line2", 36, 6, 36, 6, false},
        {"tabButton", 30, 10, 30, 10, false}, {"tabButton_down", 30, 10, 30, 10, false},
        {"tabButton1", 36, 3, 36, 3, true},   {"tabButton1_down", 36, 3, 36, 3, true},
        {"3s_numberBg", 16, 4, 16, 4, true},  {"3s_number2Bg", 44, 9, 44, 9, true},
        {"progressBG", 12, 4, 12, 4, false},  {"blue", 12, 4, 12, 4, false},
        {"green", 12, 4, 12, 4, false},       {"bigBlue", 17, 6, 17, 6, false},
        {"3s_bar", 0, 70, 0, 70, false},
    };
    // A row added to the table without its numbers here stops the test, instead of going
    // unchecked.
    ASSERT_EQ(std::size(regions), CCM::SCALE3_TABLE.size());
    for (const Regions& r : regions) {
        SCOPED_TRACE(r.skin);
        auto h = CCM::getScale3Textures(r.skin, "horizontal");
        auto v = CCM::getScale3Textures(r.skin, "vertical");
        ASSERT_TRUE(h);
        ASSERT_TRUE(v);
        EXPECT_TRUE(h->isHorizontal());
        EXPECT_EQ(h->firstRegionSize(), r.hFirst);
        EXPECT_EQ(h->secondRegionSize(), r.hSecond);
        // The flag is inverted: for line it is false, so even the vertical fetch must report a
        // horizontal slicing.
        EXPECT_EQ(v->isHorizontal(), !r.verticalSlicedVertically);
        EXPECT_EQ(v->firstRegionSize(), r.vFirst);
        EXPECT_EQ(v->secondRegionSize(), r.vSecond);
        EXPECT_NE(h, v); // each direction slices its own fetch
    }
    // An unknown direction and an unknown skin both give an empty result, so callers have to test
    // it before use.
    EXPECT_FALSE(CCM::getScale3Textures("line", "diagonal"));
    EXPECT_FALSE(CCM::getScale3Textures("nope", "horizontal"));
}

// The skins are the run's: between runs the class-wide calls find none, and the next run cuts its own from
// the atlas as that run loaded it.
TEST_F(CommonComponentManagerTest, ANewRunCutsItsOwnSkinsAndBetweenRunsThereAreNone)
{
    // Kept past the reset so that the second run's textures can be compared with it.
    const auto firstRun = CCM::getScale9Textures("9s_4");
    ASSERT_TRUE(firstRun);
    ASSERT_EQ(CCM::buttonTextFormat().color, 0xF5E1ABu);

    skins.reset();
    EXPECT_FALSE(CCM::getScale9Textures("9s_4"));
    EXPECT_FALSE(CCM::getScale3Textures("line", "horizontal"));
    // Without skins the text format and the glow fall back to default-constructed values, so
    // reading them between runs stays valid.
    EXPECT_EQ(CCM::buttonTextFormat().color, platform::TextFormat{}.color);
    EXPECT_EQ(CCM::glowFilter().strength, platform::TextFilter{}.strength);
    auto button = std::make_shared<KvButton>();
    CCM::buttonInitializer(*button); // no skins to dress it with, and no crash
    EXPECT_FALSE(button->defaultSkin());
    CCM::initializer(); // nothing to cut again
    EXPECT_FALSE(CCM::getScale9Textures("9s_4"));

    // The next run's atlas lacks most frames: only what it has is there.
    m_run.restart();
    // The restart is followed by a new cache and a new resource manager, and the smaller atlas
    // goes in before the skins are created, because they are cut at that moment.
    UITextureCache::install();
    base::ResourceManager::initializeInstance(R"({"resources":[]})", std::make_shared<base::ResourceLoaderContext>());
    test::UiResources::addImage("ui/Common/common.atf", 64, 64);
    test::UiResources::add("ui/Common/common.atf.xml",
                           std::string(R"(<TextureAtlas><SubTexture name="9s_4" x="0" y="0" width="60" )"
                                       R"(height="60"/></TextureAtlas>)"));
    skins.emplace();
    const auto secondRun = CCM::getScale9Textures("9s_4");
    ASSERT_TRUE(secondRun);
    EXPECT_NE(secondRun, firstRun);
    // The frame is 60 wide in this atlas and 400 in the one from SetUp, so the width tells which
    // atlas was cut.
    EXPECT_EQ(secondRun->texture()->width(), 60);
    // Present in the first run and absent from this atlas: nothing carries over, and a missing
    // frame does not stop the remaining skins from being made.
    EXPECT_FALSE(CCM::getScale9Textures("9s_0"));
    EXPECT_FALSE(CCM::getScale3Textures("line", "horizontal"));
}

// The plain lookup tries the first atlas and then the second, while the 2X calls look in the
// second alone.
TEST_F(CommonComponentManagerTest, TexturesFallBackToTheSecondAtlas)
{
    EXPECT_FALSE(CommonAtlas::getCommonTexture(""));
    EXPECT_TRUE(CommonAtlas::getCommonTexture("9s_4"));
    EXPECT_TRUE(CommonAtlas::getCommonTexture("only2x"));
    // The frame exists in the first atlas, so an empty result shows that the 2X lookup does not
    // fall back the other way.
    EXPECT_FALSE(CommonAtlas::getCommonTexture2X("9s_4"));
    EXPECT_FALSE(CommonAtlas::getCommonImage("nowhere"));
    EXPECT_TRUE(CommonAtlas::getCommonImage2X("only2x"));
    EXPECT_TRUE(CCM::getCommonImageButton("close"));
    // Here the second frame is named explicitly, and it does not follow the _down naming that
    // close and close_down share.
    EXPECT_TRUE(CCM::getCommonImageButton("scrollBarUp", "pressedOnly"));
    EXPECT_EQ(KvButton::buttonDownSoundRes(), "effectSound/ui/clickButton.mp3");
}

// Style names select the dressing, so the objects get their names first and join the themed root
// afterwards.
TEST_F(CommonComponentManagerTest, TheThemeDressesButtonsAndBarsByExactStyleName)
{
    auto stage = std::make_shared<scene::Stage>(1152, 768, 0);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    kit::KitMobileTheme theme(root, false);
    // Must come before the objects are added below, so that the theme already knows the common
    // initialisers when it meets them.
    CCM::registerInitializers(theme);

    auto rim = std::make_shared<KvButton>();
    rim->add("greenButtonRim");
    rim->setLabel("Go");
    auto plain = std::make_shared<KvButton>();
    plain->add("blueButton");
    auto green = std::make_shared<kit::ProgressBar>();
    green->nameList().add("progressbar_green");
    auto wrongCase = std::make_shared<kit::ProgressBar>();
    // Differs from the registered name by a capital B, to show that the match is exact.
    wrongCase->nameList().add("progressBar_green");
    for (auto object : std::initializer_list<std::shared_ptr<scene::DisplayObject>>{rim, plain, green, wrongCase})
        root->addChild(object);
    // Layout is lazy, so the button is validated here before its size and label renderer are read.
    rim->validate();

    EXPECT_GE(rim->width(), 120);
    EXPECT_GE(rim->height(), 103);
    const auto& format = rim->defaultLabelProperties().textFormat;
    ASSERT_TRUE(format);
    EXPECT_EQ(format->font, "GameUIFont");
    EXPECT_EQ(format->size, 32);
    EXPECT_EQ(format->color, 0xF5E1ABu);
    EXPECT_TRUE(format->bold);
    ASSERT_TRUE(rim->labelTextRenderer());
    ASSERT_EQ(rim->labelTextRenderer()->nativeFilters().size(), 1u);
    EXPECT_EQ(rim->labelTextRenderer()->nativeFilters()[0].color, 0x482400u);
    EXPECT_EQ(rim->labelTextRenderer()->nativeFilters()[0].strength, 20);
    // The name blueButton brings no skin with it.
    EXPECT_FALSE(plain->defaultSkin());

    // Compares the texture object itself, so an image with equal sizes but a different source does
    // not pass. A skin of another class fails the cast and gives false.
    auto commonSkin = [](const std::shared_ptr<scene::DisplayObject>& skin) {
        auto* image = dynamic_cast<kit::Scale3Image*>(skin.get());
        return image && image->textures() == CCM::getScale3Textures("progressBG", "horizontal");
    };
    ASSERT_TRUE(commonSkin(green->backgroundSkin()));
    EXPECT_EQ(green->backgroundSkin()->width(), 240);
    EXPECT_EQ(green->backgroundSkin()->height(), 24);
    // The normal and disabled backgrounds must be separate display objects, though they may share
    // textures.
    EXPECT_NE(green->backgroundSkin(), green->backgroundDisabledSkin());
    EXPECT_FALSE(commonSkin(wrongCase->backgroundSkin())); // at most the kit's plain skin
}

// Tabs are made whenever the bar's data changes, after the layout step: a skin missing from the atlas makes
// tabs without it instead of throwing out of that later frame.
TEST_F(CommonComponentManagerTest, ATabBarWhoseSkinIsMissingMakesBareTabs)
{
    std::string error;
    auto def = LayoutReader::read(
        R"({"class": "T", "children": [
            {"name": "t", "kind": "UITabBar", "x": 0, "y": 0, "width": 200, "height": 40,
             "params": {"direction": "horizontal", "imageSkin": "noSuchSkin", "dataProvider": ["a", "b"]}}]})",
        "T", &error);
    ASSERT_TRUE(def) << error;
    std::shared_ptr<scene::DisplayObject> made;
    // Creating the bar already succeeds with the unknown skin; the factory call below covers the
    // later moment when a tab is made.
    ASSERT_NO_THROW(made = CCM::getCommonCompenent(def->children[0]));
    auto tabs = std::dynamic_pointer_cast<kit::TabBar>(made);
    ASSERT_TRUE(tabs);
    std::shared_ptr<kit::Button> tab;
    ASSERT_NO_THROW(tab = tabs->tabFactory()());
    ASSERT_TRUE(tab);
    EXPECT_FALSE(tab->defaultSkin());
    // Replaces the data after creation, the change that calls for new tabs.
    ASSERT_NO_THROW(tabs->setDataProvider(
        std::make_shared<kit::ListCollection>(std::vector<kit::ListCollection::Item>{{{"label", "c"}}})));
}

// Converts one fixture layout that has many kinds of child, then checks the class of each result,
// followed by sizes, textures and labels.
TEST_F(CommonComponentManagerTest, PlaceholdersConvertByKindOrGiveNull)
{
    auto doc = std::make_shared<rapidjson::Document>();
    ASSERT_EQ(base::JSONUtil::parse(*doc, R"({"tabBar": {"0": "zero", "-3": "minus", "bag": "Bag"}})"), "");
    // The texts must be in place before the layout is converted, since the tab labels checked at
    // the end come from them.
    DiversityManager::init(doc);
    LayoutDefPtr layout = test::fixtureLayout("CommonKindsUIMC");
    ASSERT_TRUE(layout);
    std::map<std::string, std::shared_ptr<scene::DisplayObject>> made;
    for (const LayoutChild& child : layout->children) {
        // A conversion that throws is recorded as null, so one bad child does not keep the rest
        // from being converted, and the null cases accept either outcome.
        try {
            // While the skins live, the windows' conversion of the common kinds is this one.
            made[child.name] = UiEnvironment::ofRun().otherComponent(child);
        } catch (const std::exception&) {
            made[child.name] = nullptr;
        }
    }
    // The pointer argument carries nothing but a type: callers pass a null of the wanted class. A
    // null entry gives false, because casting null yields null.
    auto is = [&](const char* name, auto* type) {
        return dynamic_cast<std::remove_pointer_t<decltype(type)>*>(made[name].get()) != nullptr;
    };
    struct Case {
        const char* child;
        bool expected;
    };
    // The checks are evaluated into a table first, so the loop can report each failure under its
    // child's name.
    const Case cases[] = {
        {"btnClose", is("btnClose", static_cast<KvImageButton*>(nullptr))},
        {"btnNoDown", is("btnNoDown", static_cast<KvImageButton*>(nullptr))},
        {"btnOnly2x (first atlas only)", made["btnOnly2x"] == nullptr},
        {"imgCommon", is("imgCommon", static_cast<scene::Image*>(nullptr))},
        {"imgPlain", made["imgPlain"] == nullptr},
        {"barStyled", is("barStyled", static_cast<KvProgressBar*>(nullptr))},
        {"barEmpty", made["barEmpty"] == nullptr},
        {"s9Default", is("s9Default", static_cast<kit::Scale9Image*>(nullptr))},
        {"s9Missing", made["s9Missing"] == nullptr},
        {"s3NoDir", is("s3NoDir", static_cast<kit::Scale3Image*>(nullptr))},
        {"s3NoSkin", made["s3NoSkin"] == nullptr},
        {"tabs", is("tabs", static_cast<kit::TabBar*>(nullptr))},
        {"tabsEmpty", made["tabsEmpty"] == nullptr},
        {"scroll", is("scroll", static_cast<kit::ScrollBar*>(nullptr))},
        {"kitBar", is("kitBar", static_cast<kit::ProgressBar*>(nullptr))},
        {"anchor", made["anchor"] == nullptr},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.expected) << c.child;

    auto image = std::static_pointer_cast<scene::Image>(made["imgCommon"]);
    EXPECT_EQ(image->width(), 80);
    EXPECT_EQ(image->height(), 40);
    EXPECT_EQ(image->x(), 10);
    EXPECT_EQ(image->y(), 20);
    auto bar = std::static_pointer_cast<KvProgressBar>(made["barStyled"]);
    EXPECT_EQ(bar->barWidth(), 300);
    EXPECT_EQ(bar->barHeight(), 30);
    EXPECT_EQ(bar->backgroundSkin()->width(), 300);
    // The fill stays 10 narrower than the 300 wide bar, the same difference as between the frames
    // barFill (210) and barBg (220).
    EXPECT_EQ(bar->fillSkin()->width(), 290);
    auto s9 = std::static_pointer_cast<kit::Scale9Image>(made["s9Default"]);
    EXPECT_EQ(s9->textures(), CCM::getScale9Textures("9s_0"));
    EXPECT_EQ(s9->width(), 300);
    EXPECT_EQ(std::static_pointer_cast<kit::Scale3Image>(made["s3NoDir"])->textures(),
              CCM::getScale3Textures("line", "horizontal"));

    auto tabs = std::static_pointer_cast<kit::TabBar>(made["tabs"]);
    std::vector<std::string> labels;
    for (std::int32_t i = 0; i < tabs->dataProvider()->length(); ++i)
        labels.push_back(tabs->dataProvider()->getItemAt(i)->at("label"));
    // Keys are matched as text, negative numbers included: 0 becomes zero and -3 becomes minus.
    // The value 2 has no entry among the texts and stays as it is.
    EXPECT_EQ(labels, (std::vector<std::string>{"2", "zero", "minus", "Bag", ""}));
    auto tab = tabs->tabFactory()();
    EXPECT_EQ(tab->labelOffsetX(), 6);
    // NaN marks a font size that was not set. It is unequal even to itself, so an equality check
    // could not be used here.
    EXPECT_TRUE(std::isnan(tab->fontSize()));

    auto scroll = std::static_pointer_cast<kit::ScrollBar>(made["scroll"]);
    // Minimum and maximum are both 1, so the bar starts with no range to scroll through.
    EXPECT_EQ(std::vector<double>({scroll->minimum(), scroll->maximum(), scroll->step(), scroll->page()}),
              std::vector<double>({1, 1, 1, 0.1}));
    auto kitBar = std::static_pointer_cast<kit::ProgressBar>(made["kitBar"]);
    EXPECT_EQ(kitBar->minimum(), 0);
    EXPECT_EQ(kitBar->maximum(), 100);
    EXPECT_EQ(kitBar->width(), 300);
    EXPECT_EQ(kitBar->height(), 30);
    // This is the style name by which the theme picks the green bar's dressing.
    EXPECT_TRUE(kitBar->nameList().contains("progressbar_green"));
}

} // namespace
} // namespace kv::ui
