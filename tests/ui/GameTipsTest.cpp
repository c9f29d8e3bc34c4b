/*
 * Drives the item tips window on a headless engine and checks its button row, badges, texts, price
 * line and cleanup. SetUp prepares the layer, atlases, skins and language pack before it creates
 * and registers the window. Tests then hand a RecordingTips to open(), which shows the window by
 * name and fills it from that supplier; the supplier's calls list keeps what the window asked for.
 * Presses go through trigger() and come back to the supplier as onTipsControl. The table tests
 * reopen one window for all their cases, so leftovers from an earlier case would show up as
 * failures.
 */
#include "ui/tips/GameTipsUI.h"

#include <gtest/gtest.h>
#include <optional>

#include <map>

#include "base/JSONUtil.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene_events/Event.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/BoxSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/IGameTips.h"

namespace kv::ui {
namespace {

using CCM = CommonComponentManager;
using Tips = GameTipsUI;

// A supplier that answers from its fields and records what the window asks of it.
struct RecordingTips : IGameTips {
    std::string name = "Sword";
    std::string type = "Weapon";
    // A double, because the price line also has to print fractions such as 12.5.
    double price = 0;
    std::int32_t rank = 0;
    std::int32_t flags = 0;
    std::int32_t equipLevel = 0;
    std::int32_t beer = 0;
    bool canEvolve = false;
    std::vector<std::string> upgradeItems;
    std::map<std::string, std::int32_t> bag;
    // When false, the display getters return null but still record that they were asked.
    bool makeDisplays = true;
    std::vector<std::string> calls;
    // Called from inside onTipsControl, which lets a test look at the window in the middle of an
    // action.
    std::function<void(std::int32_t)> onControl;

    std::string tipsNameText() const override { return name; }
    std::string tipsTypeText() const override { return type; }
    std::string tipsTitleText() const override { return "title"; }
    std::string tipsMainText() const override { return "main"; }
    std::string tipsContentText1() const override { return "<b>one</b>"; }
    std::string tipsContentText2() const override { return "two"; }
    double tipsSellPrice() const override { return price; }
    std::int32_t tipsRank() const override { return rank; }
    std::int32_t tipsControlFlag() const override { return flags; }
    DisplayObjectPtr display(const char* what)
    {
        // Recorded before the null choice, so calls lists the requests made and not the objects
        // handed out.
        calls.push_back(what);
        return makeDisplays ? std::make_shared<scene::Quad>(10, 10) : nullptr;
    }
    DisplayObjectPtr getTipsIcon() override { return display("icon"); }
    DisplayObjectPtr getTopTipsFunctionDisplay() override { return display("top"); }
    DisplayObjectPtr getDownTipsFunctionDisplay() override { return display("down"); }
    DisplayObjectPtr getSkillTipsFunctionDisplay() override { return display("skill"); }
    void onTipsControl(std::int32_t flag) override
    {
        calls.push_back("control " + std::to_string(flag));
        if (onControl)
            onControl(flag);
    }
    std::int32_t tipsEquipLevel() const override { return equipLevel; }
    std::int32_t tipsBeerPrice() const override { return beer; }
    bool tipsCanEvolve() const override { return canEvolve; }
    std::vector<std::string> tipsUpgradeItems() const override { return upgradeItems; }
    std::int32_t tipsBagItemCount(std::string_view itemCode) const override
    {
        // The interface makes this method const, but the request still has to be recorded. The
        // cast is valid because the tests create their suppliers as non-const objects.
        const_cast<RecordingTips*>(this)->calls.push_back("count " + std::string(itemCode));
        auto it = bag.find(std::string(itemCode));
        // An item that is not in the bag counts as 0.
        return it == bag.end() ? 0 : it->second;
    }
};

class GameTipsTest : public ::testing::Test {
protected:
    // Optional so that construction can wait until SetUp has registered the common atlas, and
    // destruction can be forced early in TearDown.
    std::optional<CommonSkins> skins;
    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        test::fixtureLayout(std::string(Tips::LAYOUT));

        std::string common;
        // Appends one SubTexture entry to the given XML. All frames start at 0,0 and overlap,
        // since the tests look at their sizes and never at their pixels.
        auto frame = [](std::string& frames, std::string_view name, int w, int h) {
            frames += R"(<SubTexture name=")" + std::string(name) + R"(" x="0" y="0" width=")" + std::to_string(w) +
                      R"(" height=")" + std::to_string(h) + R"("/>)";
        };
        // The frames come from the component tables themselves, so a row added to a table gets its
        // frame here without a change to this test.
        for (const auto& row : CCM::SCALE9_TABLE)
            frame(common, row.skin, 400, 400);
        for (const auto& row : CCM::SCALE3_TABLE)
            frame(common, row.skin, 400, 400);
        for (const auto& row : CCM::BUTTON_SKIN_TABLE)
            frame(common, row.frame, 400, 400);
        // Frames outside the tables. The sizes of itemRankBg4 and itemRank5 matter: the rank test
        // works out the positions it expects from 120 x 140 and 100 x 100.
        for (const auto& [name, w, h] :
             std::initializer_list<std::tuple<const char*, int, int>>{{"levelup", 30, 20},
                                                                      {"glod1", 40, 40},
                                                                      {"beer", 50, 50},
                                                                      {"close", 60, 60},
                                                                      {"itemRankBg4", 120, 140},
                                                                      {"itemRank5", 100, 100}})
            frame(common, name, w, h);
        test::UiResources::addImage(std::string(CCM::UI_RES), 512, 512);
        test::UiResources::add(std::string(CCM::UI_RES) + ".xml", "<TextureAtlas>" + common + "</TextureAtlas>");

        // The rank frames differ in width, so the badge's size tells which one it took; "rank7" is missing.
        std::string own;
        // The window centres this background on its origin, so 200 x 100 leads to the expected
        // position of -100, -50.
        frame(own, "bg", 200, 100);
        for (const auto& [name, w] : std::initializer_list<std::pair<const char*, int>>{
                 {"rank", 11}, {"rank0", 10}, {"rank1", 12}, {"rank2", 13}, {"rank4", 14}, {"rank10", 20}})
            frame(own, name, w, 30);
        test::UiResources::addImage(std::string(Tips::UI_RES), 256, 256);
        test::UiResources::add(std::string(Tips::UI_RES) + ".xml", "<TextureAtlas>" + own + "</TextureAtlas>");
        UITextureCache::install();
        // Has to follow the registration of the common atlas, which holds the frames named by the
        // skin tables.
        skins.emplace();

        auto doc = std::make_shared<rapidjson::Document>();
        // Only the sell and use buttons have a label in this pack; the others are expected to be
        // empty. The two sellPrice templates start with different words, so a test can tell which
        // one the price line used.
        ASSERT_EQ(base::JSONUtil::parse(*doc, R"({"GameTips": {"_sellButton": "Sell", "_useButton": "Use",
            "itemType": "Type: _%0_", "sellPrice": "Sells for _%0_"}, "merAnalyze": {"sellPrice": "Worth _%0_"}})"),
                  "");
        DiversityManager::init(doc);
        // Collects the sound paths in order, which lets tests check both how often a close sound
        // was played and when none was.
        uiEnvironment.boxSounds = [this](const std::string& res) { sounds.push_back(res); };

        tips = KvUIBase::create<Tips>();
        KvUIManager::regUI(Tips::REG_UI_NAME, tips);
    }
    // Members are destroyed in reverse order of declaration, and skins is declared first. Without
    // this reset it would go last, after the resources, the engine and the cleanup helpers.
    void TearDown() override { skins.reset(); }

    // Opens the window as a screen does and fills it.
    std::shared_ptr<RecordingTips> open(std::shared_ptr<RecordingTips> supplier, bool showControl = true,
                                        std::int32_t disableFlag = 0, std::int32_t appendFlag = 0)
    {
        auto window = std::dynamic_pointer_cast<Tips>(KvUIManager::centerShowUI(Tips::REG_UI_NAME));
        // Showing by name must return the registered instance and not a new window, or the checks
        // made through tips would look at the wrong object.
        EXPECT_EQ(window, tips);
        tips->showTips(supplier, showControl, disableFlag, appendFlag);
        return supplier;
    }
    template <class T>
    T* child(std::string_view name) const
    {
        // Gives null when the member is not a T, so a test that depends on the type has to check
        // the pointer before using it.
        return dynamic_cast<T*>(tips->members().get(name).get());
    }
    std::string text(std::string_view name) const
    {
        // Text members come in two unrelated field types, so both are tried. The "?" at the end
        // keeps a wrong or absent field from passing as an empty one.
        if (auto* field = child<KvTextField>(name))
            return field->text();
        if (auto* field = child<KvSTLTextField>(name))
            return field->text();
        return "?";
    }
    // The shown buttons in row order, each as its flag and its x.
    std::vector<std::pair<std::int32_t, double>> row() const
    {
        // Hidden buttons are skipped, so an empty result means that no button is shown. The cast
        // throws if a shown button does not carry its flag as an int32.
        std::vector<std::pair<std::int32_t, double>> shown;
        for (const auto& button : tips->flagButtons())
            if (button->visible())
                shown.emplace_back(std::any_cast<std::int32_t>(button->userData), button->x());
        return shown;
    }
    static void trigger(scene::DisplayObject* button)
    {
        // Sends the event straight to the button without any touch input, so even a button of a
        // closed window can be pressed.
        scene::Event event(scene::Event::TRIGGERED);
        button->dispatchEvent(event);
    }
    // Looks at the real parent in the display tree, independently of the window's own open mark.
    bool shown() const { return tips->parent() == layer.get(); }

    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    test::UiClean clean;
    test::TestUiEnvironment uiEnvironment;
    test::UiResources resources;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<Tips> tips;
    std::vector<std::string> sounds;
};

// Expected once for each close through a button; closing by name plays nothing.
const std::string CLOSE = "effectSound/ui/closeUI.mp3";

TEST_F(GameTipsTest, TheWindowIsBuiltOnceAroundItsCentredBackground)
{
    ASSERT_TRUE(tips->bgImage());
    EXPECT_EQ(tips->getChildAt(0), tips->bgImage());
    EXPECT_EQ(tips->bgImage()->x(), -100);
    EXPECT_EQ(tips->bgImage()->y(), -50);
    EXPECT_EQ(tips->uiTextureResList(), std::vector<std::string>{std::string(Tips::UI_RES)});
    auto* controlPoint = child<scene::Sprite>("controlPoint");
    ASSERT_TRUE(controlPoint);
    ASSERT_EQ(controlPoint->numChildren(), 7);
    // This is the row order. Other tests index flagButtons() by it: 1 is sell, 2 is upgrade, 3 is
    // use and 6 is evolve, so a change of order breaks them too.
    const std::vector<std::pair<std::int32_t, std::string>> expected = {
        {Tips::UNLOAD_CONTROL_FLAG, ""}, {Tips::SELL_CONTROL_FLAG, "Sell"}, {Tips::UPGRADE_CONTROL_FLAG, ""},
        {Tips::USE_CONTROL_FLAG, "Use"}, {Tips::FIGHT_CONTROL_FLAG, ""},    {Tips::FIT_CONTROL_FLAG, ""},
        {Tips::EVOLVE_CONTROL_FLAG, ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& button = tips->flagButtons()[i];
        EXPECT_EQ(controlPoint->getChildAt(static_cast<std::int32_t>(i)), button.get());
        EXPECT_EQ(std::any_cast<std::int32_t>(button->userData), expected[i].first);
        EXPECT_EQ(button->label(), expected[i].second);
        // The slot positions expected in the row test are worked out from this width.
        EXPECT_EQ(button->width(), 170);
        EXPECT_FALSE(button->visible());
    }
    EXPECT_TRUE(tips->flagButtons()[1]->nameList().contains(CCM::GREEN_BUTTON_RIM));
    EXPECT_TRUE(tips->flagButtons()[2]->nameList().contains(CCM::RED_BUTTON_RIM));
    ASSERT_TRUE(tips->evolveImage());
    // Each badge is a child of its button, so it moves with the button when the row is laid out.
    EXPECT_EQ(tips->evolveImage()->parent(), tips->flagButtons()[6].get());
    EXPECT_EQ(tips->evolveImage()->x(), 140);
    EXPECT_EQ(tips->upgradeImage()->parent(), tips->flagButtons()[2].get());
}

TEST_F(GameTipsTest, ShownButtonsTakeEqualSlotsOfTheRowInRowOrder)
{
    constexpr std::int32_t USE = Tips::USE_CONTROL_FLAG, UPGRADE = Tips::UPGRADE_CONTROL_FLAG,
                           SELL = Tips::SELL_CONTROL_FLAG, FIGHT = Tips::FIGHT_CONTROL_FLAG,
                           UNLOAD = Tips::UNLOAD_CONTROL_FLAG, FIT = Tips::FIT_CONTROL_FLAG,
                           EVOLVE = Tips::EVOLVE_CONTROL_FLAG;
    struct Case {
        const char* what;
        std::int32_t offered;
        bool showControl;
        std::int32_t disable, append;
        // The expected buttons from left to right, each as its flag and x.
        std::vector<std::pair<std::int32_t, double>> row;
    };
    // The expected positions follow from a row 520 wide: a slot is 520 / n in whole numbers, and x
    // is i * slot + (slot - 170) / 2. One button gives 175. Two give slots of 260 and x 45 and
    // 305. Three give 173, so x starts at 1.5. Four give 130, narrower than a button, so the first
    // x is -20. The cases that disable FIGHT without offering it guard against toggling the bit,
    // which would switch that button on.
    const Case cases[] = {
        {"no control shows nothing, whatever is disabled", SELL | USE, false, FIGHT, 0, {}},
        {"an appended flag shows without control", SELL | USE, false, 0, FIGHT, {{FIGHT, 175}}},
        {"two, in row order not flag order", USE | SELL, true, 0, 0, {{SELL, 45}, {USE, 305}}},
        {"three in slots of 173",
         EVOLVE | UNLOAD | UPGRADE,
         true,
         0,
         0,
         {{UNLOAD, 1.5}, {UPGRADE, 174.5}, {EVOLVE, 347.5}}},
        {"four overlap in slots of 130",
         FIT | FIGHT | USE | SELL,
         true,
         0,
         0,
         {{SELL, -20}, {USE, 110}, {FIGHT, 240}, {FIT, 370}}},
        {"a disabled flag leaves the row", SELL | USE | FIT, true, USE, 0, {{SELL, 45}, {FIT, 305}}},
        {"disabling a flag not offered removes nothing", SELL, true, FIGHT, 0, {{SELL, 175}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto supplier = std::make_shared<RecordingTips>();
        supplier->flags = c.offered;
        open(supplier, c.showControl, c.disable, c.append);
        // Compares the whole row, so a button left visible by the case before fails here as well.
        EXPECT_EQ(row(), c.row);
    }
}

TEST_F(GameTipsTest, TheRankBadgeNamesTheColourTierAndTheBackgroundsSitUnderTheIcon)
{
    struct Case {
        std::int32_t rank;
        double badgeWidth; // which frame it took
    };
    const Case cases[] = {
        {5, 14}, // "rank4"
        {13, 20}, // "rank10"
        {3, 13}, // "rank2"
        {0, 10}, // "rank0"
        {8, 11}, // "rank7" is missing: "rank"
        {-2, 10}, // below every tier: "rank0"
    };
    auto* rankImg = child<scene::Image>("rankImg");
    ASSERT_TRUE(rankImg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        auto supplier = std::make_shared<RecordingTips>();
        supplier->rank = c.rank;
        open(supplier);
        EXPECT_TRUE(rankImg->visible());
        // The badge has to take the size of its new frame on every reopening. The frame widths all
        // differ, so a size kept from the previous rank would not match.
        EXPECT_EQ(rankImg->width(), c.badgeWidth);
        EXPECT_EQ(rankImg->height(), 30);
    }

    // Rank 5: the tier background (120 x 140) and the rank frame (100 x 100), centred on the 100 x 100 box, then
    // the icon at the anchor.
    auto supplier = std::make_shared<RecordingTips>();
    supplier->rank = 5;
    open(supplier);
    auto* iconPoint = child<scene::Sprite>("iconPoint");
    // The window has been filled several times by now. Exactly three children show that earlier
    // icons and backgrounds were removed and not piled up.
    ASSERT_EQ(iconPoint->numChildren(), 3);
    std::vector<std::vector<double>> boxes;
    for (std::int32_t i = 0; i < 3; ++i) {
        auto* c = iconPoint->getChildAt(i);
        boxes.push_back({c->x(), c->y(), c->width(), c->height()});
    }
    // Centring on the 100 x 100 box gives (100 - 120) / 2 = -10 and (100 - 140) / 2 = -20 for the
    // background, and 0, 0 for the frame. The background is chosen by tier 4 but the frame by rank
    // 5 itself. The 10 x 10 icon is not centred.
    EXPECT_EQ(boxes, (std::vector<std::vector<double>>{{-10, -20, 120, 140}, {0, 0, 100, 100}, {0, 0, 10, 10}}));
}

TEST_F(GameTipsTest, TheUpgradeBadgeLightsWhenBagCountsReachFiveAndStopsCounting)
{
    struct Case {
        const char* what;
        std::int32_t flags;
        std::vector<std::string> items;
        std::map<std::string, std::int32_t> bag;
        bool badge;
        std::vector<std::string> counted;
    };
    // Counts are added up over all materials: 2 of "a" and 3 of "b" make 5, so "c" is never asked
    // for. With 5 of "a" the search ends at once. The last case has plenty in the bag but no
    // upgrade button, and then the bag must not be read at all.
    const Case cases[] = {
        {"2 then 3 reach 5",
         Tips::UPGRADE_CONTROL_FLAG,
         {"a", "b", "c"},
         {{"a", 2}, {"b", 3}, {"c", 9}},
         true,
         {"count a", "count b"}},
        {"2 and 2 fall short",
         Tips::UPGRADE_CONTROL_FLAG,
         {"a", "b"},
         {{"a", 2}, {"b", 2}},
         false,
         {"count a", "count b"}},
        {"5 at once", Tips::UPGRADE_CONTROL_FLAG, {"a", "b"}, {{"a", 5}}, true, {"count a"}},
        {"no materials", Tips::UPGRADE_CONTROL_FLAG, {}, {}, false, {}},
        {"no upgrade button, no counting", Tips::SELL_CONTROL_FLAG, {"a"}, {{"a", 9}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto supplier = std::make_shared<RecordingTips>();
        supplier->flags = c.flags;
        supplier->upgradeItems = c.items;
        supplier->bag = c.bag;
        supplier->makeDisplays = false;
        open(supplier);
        EXPECT_EQ(tips->upgradeImage()->visible(), c.badge);
        // The supplier also records display requests, so only the count entries are compared, in
        // the order they were made.
        std::vector<std::string> counted;
        for (const auto& call : supplier->calls)
            if (call.starts_with("count"))
                counted.push_back(call);
        EXPECT_EQ(counted, c.counted);
    }

    // The evolve badge follows the supplier's answer, and only on a shown evolve button.
    for (const auto& [flags, canEvolve, badge] :
         std::initializer_list<std::tuple<std::int32_t, bool, bool>>{{Tips::EVOLVE_CONTROL_FLAG, true, true},
                                                                     {Tips::EVOLVE_CONTROL_FLAG, false, false},
                                                                     {Tips::SELL_CONTROL_FLAG, true, false}}) {
        // The third combination could evolve but offers only the sell button, so the badge has to
        // stay hidden despite the supplier's yes.
        auto supplier = std::make_shared<RecordingTips>();
        supplier->flags = flags;
        supplier->canEvolve = canEvolve;
        open(supplier);
        EXPECT_EQ(tips->evolveImage()->visible(), badge) << flags << " " << canEvolve;
    }
}

TEST_F(GameTipsTest, TextsAndThePriceLineComeFromTheSupplier)
{
    struct Case {
        const char* what;
        std::int32_t flags, equipLevel, beer;
        double price;
        std::string name, priceText;
        bool priceShown;
        double currencyScale;
    };
    // With the sell flag the line shows the sell price, even when a beer price of 30 is set too.
    // Without it the beer price is used, and 0 hides the whole line. A whole price prints without
    // decimals, 120 and not 120.0, while 12.5 keeps its fraction. The image scale differs between
    // the two kinds of price, 0.78 against 0.8.
    const Case cases[] = {
        {"equipment at 12 with a sell price", Tips::SELL_CONTROL_FLAG, 12, 0, 120, "Sword+12", "Sells for 120", true,
         0.78},
        {"level 0 has no suffix; a fractional price", Tips::SELL_CONTROL_FLAG, 0, 30, 12.5, "Sword", "Sells for 12.5",
         true, 0.78},
        {"a hero worth 30 beer", 0, 0, 30, 0, "Sword", "Worth 30", true, 0.8},
        {"a hero worth nothing", 0, 0, 0, 0, "Sword", "", false, 0},
    };
    auto* glod = child<scene::Image>("bg_glod");
    auto* numberBg = tips->members().get("numberBg").get();
    ASSERT_TRUE(glod);
    ASSERT_TRUE(numberBg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto supplier = std::make_shared<RecordingTips>();
        supplier->flags = c.flags;
        supplier->equipLevel = c.equipLevel;
        supplier->beer = c.beer;
        supplier->price = c.price;
        open(supplier);
        EXPECT_EQ(text("txtNameText"), c.name);
        EXPECT_EQ(text("txtTypeText"), "Type: Weapon");
        EXPECT_EQ(text("txtTopText"), "title");
        // The field must return the supplier's markup unchanged, tags included.
        EXPECT_EQ(text("txtText1"), "<b>one</b>");
        EXPECT_EQ(glod->visible(), c.priceShown);
        EXPECT_EQ(numberBg->visible(), c.priceShown);
        EXPECT_EQ(child<KvTextField>("txtSellPrice")->visible(), c.priceShown);
        // Text and scale are compared only for a visible line; what a hidden one still holds is
        // left open.
        if (c.priceShown) {
            EXPECT_EQ(text("txtSellPrice"), c.priceText);
            EXPECT_EQ(glod->scaleX(), c.currencyScale);
            EXPECT_EQ(glod->scaleY(), c.currencyScale);
        }
    }
}

TEST_F(GameTipsTest, ReopeningDisposesThePreviousDisplaysAndRefusesOnesShownElsewhere)
{
    auto first = open(std::make_shared<RecordingTips>());
    // The getters are called once each for an opening, in this order.
    EXPECT_EQ(first->calls, (std::vector<std::string>{"icon", "top", "down", "skill"}));
    // Weak pointers, so that the test itself does not keep the displays alive and expired() can
    // prove that the window let them go.
    std::vector<std::weak_ptr<scene::DisplayObject>> taken;
    for (const char* anchor : {"iconPoint", "topFunctionPoint", "downFunctionPoint", "manTextPiont"}) {
        auto* point = child<scene::Sprite>(anchor);
        ASSERT_GT(point->numChildren(), 0) << anchor;
        // The supplied display is the last child, because in iconPoint the backgrounds are placed
        // beneath it.
        taken.push_back(point->getChildAt(point->numChildren() - 1)->shared_from_this());
    }

    // A supplier that hands out an object shown elsewhere: the window would dispose it on the next clear.
    struct Sharing : RecordingTips {
        std::shared_ptr<scene::Sprite> elsewhere = std::make_shared<scene::Sprite>();
        std::shared_ptr<scene::Quad> shared = std::make_shared<scene::Quad>(5, 5);
        // Gives the icon a parent before the window asks for it, which is the condition for
        // refusing it.
        Sharing() { elsewhere->addChild(shared); }
        DisplayObjectPtr getTipsIcon() override { return shared; }
    };
    auto second = std::make_shared<Sharing>();
    open(second);
    for (const auto& old : taken)
        EXPECT_TRUE(old.expired());
    // The refused icon must stay where it was, and the window's own anchor must remain empty.
    EXPECT_EQ(second->shared->parent(), second->elsewhere.get());
    EXPECT_EQ(child<scene::Sprite>("iconPoint")->numChildren(), 0);
}

// Closing by name must leave the window marked closed as well as emptied.
TEST_F(GameTipsTest, ClosingMarksTheWindowClosedAndClearsIt)
{
    auto supplier = std::make_shared<RecordingTips>();
    supplier->flags = Tips::SELL_CONTROL_FLAG | Tips::USE_CONTROL_FLAG;
    open(supplier);
    EXPECT_TRUE(tips->thisUiIsShow());
    // Once the local pointer is reset, the window is the remaining owner. The weak pointer then
    // expires only if closing makes the window drop its supplier.
    std::weak_ptr<RecordingTips> held = supplier;
    supplier.reset();

    KvUIManager::closeUI(Tips::REG_UI_NAME);
    // Two separate facts: the window has left the layer, and its own open mark is cleared. One
    // could hold without the other.
    EXPECT_FALSE(shown());
    EXPECT_FALSE(tips->thisUiIsShow());
    EXPECT_TRUE(held.expired());
    EXPECT_FALSE(tips->supplier());
    EXPECT_EQ(row(), (std::vector<std::pair<std::int32_t, double>>{}));
    for (const char* field : {"txtNameText", "txtTypeText", "txtTopText", "txtMainText", "txtText1", "txtText2"})
        EXPECT_EQ(text(field), "") << field;
    for (const char* anchor : {"iconPoint", "topFunctionPoint", "downFunctionPoint", "manTextPiont"})
        EXPECT_EQ(child<scene::Sprite>(anchor)->numChildren(), 0) << anchor;
    // Closing by name is silent, unlike a close through one of the window's buttons.
    EXPECT_TRUE(sounds.empty());
}

TEST_F(GameTipsTest, AnActionRunsWhileTheWindowHoldsItsSupplierThenTheWindowCloses)
{
    auto supplier = std::make_shared<RecordingTips>();
    supplier->flags = Tips::SELL_CONTROL_FLAG | Tips::USE_CONTROL_FLAG;
    supplier->makeDisplays = false;
    std::vector<std::string> during;
    // Notes the state at the moment of the action. Looking only afterwards could not tell whether
    // the window closed before or after the supplier was called.
    supplier->onControl = [&](std::int32_t) {
        during.push_back(std::string(shown() ? "open" : "closed") + (tips->supplier() ? " held" : " dropped"));
    };
    open(supplier);
    // Drops the display requests recorded while opening, so that only the action remains to
    // compare.
    supplier->calls.clear();
    trigger(tips->flagButtons()[3].get()); // use
    EXPECT_EQ(supplier->calls, std::vector<std::string>{"control 1"});
    // The action comes first and the close second, so the supplier can still rely on an open
    // window that holds it.
    EXPECT_EQ(during, std::vector<std::string>{"open held"});
    EXPECT_FALSE(shown());
    EXPECT_FALSE(tips->supplier());
    EXPECT_EQ(sounds, std::vector<std::string>{CLOSE});

    // Without a supplier a button does nothing; the close button closes with the same sound.
    trigger(tips->flagButtons()[1].get());
    // The window is closed and has no supplier, so the press adds neither a call nor a second
    // sound.
    EXPECT_EQ(supplier->calls.size(), 1u);
    EXPECT_EQ(sounds.size(), 1u);
    open(supplier);
    trigger(tips->members().get("closeButton").get());
    EXPECT_FALSE(shown());
    EXPECT_EQ(sounds, (std::vector<std::string>{CLOSE, CLOSE}));

    // A null supplier is refused without touching what is shown.
    open(supplier);
    // The window is open with a supplier here. The null call has to return early and leave that
    // supplier in place, not clear the window.
    tips->showTips(nullptr, true);
    EXPECT_EQ(tips->supplier(), supplier);
}

} // namespace
} // namespace kv::ui
