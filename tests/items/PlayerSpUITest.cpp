/*
 * Checks the stamina window: its prices, the purchases left, the reserve bar, and the buy and
 * recycle deals. Each state goes through use(), which first writes the settings, the player record
 * and the period counters into the game's managers and only then redraws the window, since the
 * window reads them from there. What the window would send, ask or announce goes to a recording
 * object that the window owns and the fixture watches through a plain pointer.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "items/PlayerSpUI.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "scene/display/Quad.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using testkit::readContent;

using namespace net::messages;

// Keeps what the window asks of its surroundings, in order, so a case can see how far a deal got
// before it stopped.
class Recording : public StaminaSurroundings {
public:
    void send(const net::NetCommandPtr& command) override { sent.push_back(command); }
    // The price is noted before it is judged, so a refused check still leaves its amount. With
    // money_ at 5, a price of 10 is recorded and refused.
    bool checkPlayerMoney(std::int32_t money) override
    {
        moneyAsked.push_back(money);
        return money <= money_;
    }
    void toast(const std::string& text) override { toasts.push_back(text); }
    void addCommonTopSprite(std::string_view) override { }
    std::vector<net::NetCommandPtr> sent;
    std::vector<std::int32_t> moneyAsked;
    std::vector<std::string> toasts;
    std::int32_t money_ = 1000;
};

// One state of the settings, the VIP level, the counters and the record.
struct Given {
    // The settings as JSON text, pasted unquoted into the configuration that use() builds.
    const char* spSetting;
    std::uint32_t vipLevel = 0;
    // Purchases already made in the period. This and the recycles below become the "$buySp" and
    // "$recycleSp" counters.
    std::int32_t buys = 0;
    std::int32_t recycles = 0;
    std::int32_t sp = 10;
    // The stamina held in the reserve, apart from the player's own stamina above.
    std::int32_t spInSlot = 0;
};

// The stamina window over the demo layout and language pack, with the settings of each case.
class PlayerSpWindow : public ::testing::Test {
protected:
    // Declared before the run, so it is destroyed after it.
    kv::test::HeadlessStageFixture fixture{1152, 768};
    kv::test::FeatureRun<> m_caseRun;

    void SetUp() override
    {
        layer = kv::test::startWindowLayer(fixture);
        ASSERT_TRUE(ui::LayoutLibrary::add(PlayerSpUI::LAYOUT, readContent("ui/layout/PlayerSpUIMC.json")));
        // The window's own atlas, for the reserve bar's frames.
        const std::string atlas = readContent(std::string(PlayerSpUI::UI_RES));
        // The atlas image and its XML are registered under the window's own resource path, the XML
        // with ".xml" added.
        kv::test::UiResources::add(std::string(PlayerSpUI::UI_RES),
                                   std::make_shared<base::Bytes>(atlas.begin(), atlas.end()));
        kv::test::UiResources::add(std::string(PlayerSpUI::UI_RES) + ".xml",
                                   readContent(std::string(PlayerSpUI::UI_RES) + ".xml"));
        // Scaled skins become plain quads of the layout's size, so they need no texture. Null
        // leaves any other child to the usual component.
        uiEnvironment.component = [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
            if (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image)
                return std::make_shared<scene::Quad>(child.width, child.height);
            return nullptr;
        };
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoPack());
    }
    // The window goes while the run, the environment and the resources, all members, still exist.
    void TearDown() override { window.reset(); }

    // The settings, record and counters of `s`, and the window made (once) and redrawn over them.
    void use(const Given& s)
    {
        // Two VIP entries, for levels 1 and 2. Level 2 gives 3 more purchases and 25 more capacity
        // from its own entry alone: a base of 100 becomes 125, not 130.
        const std::string json =
            std::string("{\"spSetting\": ") + s.spSetting +
            ", \"vipSetting\": {\"vipLevelArray\": [{\"addSpBuyTime\": 1, \"addReSpMaxValue\": 5}, "
            "{\"addSpBuyTime\": 3, \"addReSpMaxValue\": 25}]}}";
        rapidjson::Document config;
        ASSERT_EQ(base::JSONUtil::parse(config, json), "") << json;
        game::NumberSetting::init(&config);
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.level = 10;
            info.vipLevel = s.vipLevel;
            info.sp = s.sp;
            info.spInSlot = s.spInSlot;
        });
        std::vector<game::PeriodCounterManager::ItemPtr> counters;
        // Both counters are written every time, zero included, so no count is left over from the
        // case before.
        for (const auto& [flag, value] : {std::pair{"$buySp", s.buys}, std::pair{"$recycleSp", s.recycles}}) {
            auto item = std::make_shared<PeriodCounterItemInfo>();
            item->itemFlag = flag;
            item->numOfTiming = static_cast<std::uint32_t>(value);
            counters.push_back(item);
        }
        game::PeriodCounterManager::setCounterMap(counters);
        // The window is made on the first call and kept for later ones, so the cases of one test
        // also check that a redraw replaces the old values.
        if (!window) {
            auto owned = std::make_unique<Recording>();
            surroundings = owned.get();
            window = ui::KvUIBase::create<PlayerSpUI>(nullptr, std::move(owned));
        }
        window->refresh();
    }
    // A missing text field gives a text that matches no expectation, so the check fails instead of
    // reading through null.
    static std::string text(scene::TextField* field) { return field ? field->text() : "<none>"; }
    // The expected text is the language pack's label followed by the count, such as "4/5".
    static std::string left(const std::string& shown)
    {
        return ui::DiversityManager::getString("PlayerSpUI", "bg_text_add") + shown;
    }

    kv::test::TestUiEnvironment uiEnvironment;
    kv::test::UiResources resources;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<PlayerSpUI> window;
    // Owned by the window, and valid only after use() has made it.
    Recording* surroundings = nullptr;
};

// Three purchase prices but two purchases allowed, and two recycle prices: enough to run past the
// end of both lists.
constexpr const char* kDemo = R"({"buyCostGold": [10, 20, 50], "recycleCostGold": [5, 10], "maxBuyTimes": 2,
    "recycleSp": 50, "initSp": 100, "maxSpInSlot": 100, "buyGainSp": 60,
    "buySpMacro": {"receiveItems": {"potionBlue": 2}}})";

// A price is picked by the number of deals already made and stays at the last one past the end:
// one purchase made gives 20, five give 50. Purchases left are the allowed ones minus those made,
// never below 0, and a setting of 0 gets nothing from VIP. The bar's marks are half and all of the
// capacity, and its fill is reserve over capacity, at most 1: 62 of 125 fills 0.496.
TEST_F(PlayerSpWindow, PricesPurchasesLeftAndTheReserveFollowTheSettingsCountersAndVipLevel)
{
    struct Case {
        const char* what;
        Given setup;
        const char* buyPrice;
        const char* recyclePrice;
        const char* left;
        const char* half;
        const char* full;
        double fill;
    };
    const Case cases[] = {
        {"five purchases made: the last price", {kDemo, 0, 5, 0, 10, 20}, "50", "5", "0/2", "50", "100", 0.2},
        {"VIP 2 adds three purchases", {kDemo, 2, 1, 1, 10, 62}, "20", "10", "4/5", "62.5", "125", 62.0 / 125},
        {"no purchases in the settings: none whatever the VIP",
         {R"({"buyCostGold": [10], "maxBuyTimes": 0, "maxSpInSlot": 100})", 2, 0, 0, 10, 0},
         "10",
         "0",
         "0/0",
         "62.5",
         "125",
         0},
        {"none in the settings after three were made: never below 0 either",
         {R"({"buyCostGold": [10], "maxBuyTimes": 0, "maxSpInSlot": 100})", 2, 3, 0, 10, 0},
         "10",
         "0",
         "0/0",
         "62.5",
         "125",
         0},
        {"VIP 0: the base capacity and purchases", {kDemo, 0, 0, 0, 10, 100}, "10", "5", "2/2", "50", "100", 1},
        {"more made than allowed never shows below 0",
         {kDemo, 1, 7, 9, 10, 30},
         "50",
         "10",
         "0/3",
         "52.5",
         "105",
         30.0 / 105},
        {"a reserve above the capacity fills the frame only",
         {kDemo, 0, 0, 0, 10, 400},
         "10",
         "5",
         "2/2",
         "50",
         "100",
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        use(k.setup);
        EXPECT_EQ(text(window->txtBuyNeed()), k.buyPrice);
        EXPECT_EQ(text(window->txtRecycleNeed()), k.recyclePrice);
        EXPECT_EQ(text(window->textAdd0()), left(k.left));
        EXPECT_EQ(text(window->textnum100()), k.half);
        EXPECT_EQ(text(window->textnum200()), k.full);
        // With a width of 0 the two checks below would hold for any fill.
        ASSERT_GT(window->sRecoverInitWidth(), 0) << "the reserve bar's fill is drawn";
        EXPECT_NEAR(window->fillShown(), window->sRecoverInitWidth() * k.fill, 1e-9);
        EXPECT_LE(window->fillShown(), window->sRecoverInitWidth());
    }
}

// The order of the checks shows in what was recorded. Buying asks for the money first, then looks
// at the purchases left, then at the stamina cap. Recycling looks at the reserve first, and only
// then at the money and the cap.
TEST_F(PlayerSpWindow, TheDealsCheckInTheirOrderAndPriceFromTheCountersAtTheTap)
{
    const std::string full = ui::DiversityManager::getString("Common", "maxBuyTimes");
    const std::string spFull = ui::DiversityManager::getString("PlayerSpUI", "spIsFull");
    const std::string notFull = ui::DiversityManager::getString("PlayerSpUI", "spIsNotFull");
    const std::string empty = ui::DiversityManager::getString("PlayerSpUI", "spIsNull");
    struct Case {
        const char* what;
        Given setup;
        std::int32_t money;
        bool buy;
        std::vector<std::int32_t> moneyAsked;
        std::vector<std::string> toasts;
        bool sent;
    };
    // With two purchases made the price is 50. Holding 10, the deal stops at the money check
    // without a toast; holding 100, it goes on to the toast about purchases. A reserve of 30 is
    // below the 50 one recycle takes, so no money is asked.
    const Case cases[] = {
        {"no purchase left and too little money: the money prompt first", {kDemo, 0, 2}, 10, true, {50}, {}, false},
        {"no purchase left", {kDemo, 0, 2}, 100, true, {50}, {full}, false},
        {"stamina at the cap", {kDemo, 0, 0, 0, 100}, 100, true, {10}, {spFull}, false},
        {"a purchase", {kDemo, 0, 1}, 100, true, {20}, {}, true},
        {"an empty reserve", {kDemo, 0, 0, 0, 10, 0}, 0, false, {}, {empty}, false},
        {"a reserve short of one recycle: no money check", {kDemo, 0, 0, 0, 10, 30}, 0, false, {}, {notFull}, false},
        {"a recycle without the money", {kDemo, 0, 0, 1, 10, 50}, 5, false, {10}, {}, false},
        {"a recycle at the cap", {kDemo, 0, 0, 0, 100, 50}, 100, false, {5}, {spFull}, false},
        {"a recycle", {kDemo, 0, 0, 0, 10, 50}, 100, false, {5}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        use(k.setup);
        *surroundings = Recording();
        // The recording was just reset in place, which keeps the window's pointer good but puts
        // the money back to 1000, so the case's amount is set afterwards.
        surroundings->money_ = k.money;
        k.buy ? window->onBuy() : window->onRecycle();
        EXPECT_EQ(surroundings->moneyAsked, k.moneyAsked);
        EXPECT_EQ(surroundings->toasts, k.toasts);
        // Must be fatal, because the checks below read the first command.
        ASSERT_EQ(surroundings->sent.size(), k.sent ? 1u : 0u);
        if (k.sent && k.buy) {
            EXPECT_TRUE(dynamic_cast<const PlayerBuySpRequest*>(surroundings->sent[0].get()));
        }
        if (k.sent && !k.buy) {
            EXPECT_TRUE(dynamic_cast<const PlayerRecycleSpRequest*>(surroundings->sent[0].get()));
        }
    }

    // The counters moved on without a redraw and a text was changed: the price is the counters'.
    use({kDemo, 0, 0});
    auto counter = std::make_shared<PeriodCounterItemInfo>();
    counter->itemFlag = "$buySp";
    counter->numOfTiming = 1;
    // Changes the counter without a refresh, so the window still displays the price for no
    // purchases.
    game::PeriodCounterManager::setOneCounter(counter);
    // A text that is neither the old price of 10 nor the new one of 20. Being asked for 20 shows
    // that the deal does not read the label.
    window->txtBuyNeed()->setText("1");
    *surroundings = Recording();
    window->onBuy();
    EXPECT_EQ(surroundings->moneyAsked, std::vector<std::int32_t>{20});
    // Shown again, it redraws.
    window->txtBuyNeed()->setText("1");
    // Showing the window redraws it, so the changed label gives way to the price for one purchase.
    window->onShowUI();
    EXPECT_EQ(text(window->txtBuyNeed()), "20");
}

// The tip's text is built from the current record: the reserve is put into the pack's "sptips"
// text.
TEST_F(PlayerSpWindow, TheTipShowsTheReserveOfTheMomentAndTheTextsComeFromThePack)
{
    use({kDemo, 0, 0, 0, 10, 30});
    EXPECT_EQ(window->tipText(),
              ui::DiversityManager::getString("PlayerSpUI", "sptips", std::vector<std::string>{"30"}));
    // The same window with a new record must give the new number, not a text kept from the first
    // call.
    use({kDemo, 0, 0, 0, 10, 45});
    EXPECT_NE(window->tipText().find("45"), std::string::npos);
}

} // namespace
} // namespace kv::items
