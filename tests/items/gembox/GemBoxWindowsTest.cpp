/*
 * Runs the gold box, the premium box and the window of drawn items on a headless stage, against a
 * real GemManager and a recording Env. An answer goes to the model first and then to the two
 * panels and the results, after which a case reads texts, positions or the requests sent. Time has
 * two sources that don't move each other: frames() shifts the program clock behind cooldowns and
 * the tap limit, while advance() steps the UI juggler that reveals the items. Hero cards lead to a
 * probe registered in place of the hero window.
 */
#include <gtest/gtest.h>
#include <optional>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/RunContext.h"
#include "game/hero/HeroReveal.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/item/GemManager.h"
#include "items/AddItemInfoUI.h"
#include "items/gembox/GemBoxUI.h"
#include "items/gembox/GemGetGoodsUI.h"
#include "items/gembox/GemUI.h"
#include "items/gembox/GoldUI.h"
#include "net/messages/bag/gem.h"
#include "net/messages/hero/mercenary.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Stage.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/effect/IUiEffects.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {
namespace {

using namespace net::messages;

using kv::test::json;

// Items of ranks 2, 3, 6, 9 and 13; a card of a new hero, a card of an owned one, a card of a hero the table
// lists to announce, and a card whose hero row is missing.
constexpr std::string_view kItems = R"([
    {"code": "r2", "type": 1, "rank": 2, "name": "Two"}, {"code": "r3", "type": 1, "rank": 3, "name": "Three"},
    {"code": "r6", "type": 1, "rank": 6, "name": "Six"}, {"code": "r9", "type": 1, "rank": 9, "name": "Nine"},
    {"code": "r13", "type": 1, "rank": 13, "name": "Thirteen"},
    {"code": "hNew", "type": 32, "rank": 2, "name": "New", "properties": {"mercenaryId": "hNew"}},
    {"code": "hOwn", "type": 32, "rank": 2, "name": "Own", "properties": {"mercenaryId": "hOwn"}},
    {"code": "hTip", "type": 32, "rank": 2, "name": "Tip", "properties": {"mercenaryId": "hTip"}},
    {"code": "hGone", "type": 32, "rank": 2, "name": "Gone", "properties": {"mercenaryId": "noSuchHero"}}])";

// Prices are 100 and 900 for gold, 20 and 180 for the premium box, so a check or a label shows
// which box and draw size it came from. With freeTimes 3, one used draw leaves the text at 2 of 3.
// hTip is listed so that its card is announced although the hero is owned.
constexpr std::string_view kGems = R"({"goldConfig": {"goldNum": 100, "tenGoldNum": 900, "freeTimes": 3,
    "anonConfig": [{"times": 10, "txtHtml": "left $number$"}]}, "gemConfig": {"gemNum": 20, "tengemNum": 180},
    "needTipsCode": ["hTip"]})";

using Effects = kv::test::NamedEffects;

// Being both a window and a HeroReveal, it can be registered as mercenaryAddUI and receive the
// reveal calls there. It doesn't report back that a reveal is over; a case does that with
// showGoodsDispose.
class RevealProbe : public ui::KvUIBase, public game::HeroReveal {
public:
    RevealProbe()
        : KvUIBase("AddItemInfoUIMC")
    {
    }
    bool isShow() const override { return false; }
    void addMerList(const std::string&) override { }
    void starShowMercenary(const std::string& id, bool upLine) override
    {
        calls.push_back(id + (upLine ? " new" : " tip"));
    }
    void starShowMercenary(const std::vector<std::string>&, bool) override { }
    std::vector<std::string> calls;
};

// Each check is logged before it is answered, so checks also shows refused ones and the order they
// were asked in. The defaults are enough for any single draw in the table.
struct Env : GemBoxSurroundings {
    std::int32_t freeCells = 40;
    std::int32_t gold = 10000;
    std::int32_t money = 1000;
    std::vector<std::string> checks;
    std::vector<std::shared_ptr<BuyGemRequest>> sent;
    bool checkEmptyBagCount(std::int32_t count) override
    {
        checks.push_back("bag " + std::to_string(count));
        return freeCells >= count;
    }
    bool checkPlayerGold(std::int32_t g) override
    {
        checks.push_back("gold " + std::to_string(g));
        return gold >= g;
    }
    bool checkPlayerMoney(std::int32_t m) override
    {
        checks.push_back("money " + std::to_string(m));
        return money >= m;
    }
    void send(const net::NetCommandPtr& command) override
    {
        sent.push_back(std::dynamic_pointer_cast<BuyGemRequest>(command));
    }
};

class GemBoxWindowsTest : public ::testing::Test {
protected:
    // Optional because the skins are built in SetUp, once the windows and textures are loaded, and
    // not with the fixture.
    std::optional<ui::CommonSkins> skins;
    void SetUp() override
    {
        // Program time stands still unless a case adds to m_clock, which makes cooldowns and the
        // tap limit exact.
        base::Environment::setAppClock([this] { return m_clock; });
        kv::test::startEngine(m_stage);
        auto* stage = engine::KvEng::instance().sceneGraph()->stage();
        ASSERT_TRUE(stage);
        m_layer = std::make_shared<scene::Sprite>();
        stage->addChild(m_layer);
        ui::KvUIManager::initUI(m_layer);
        ASSERT_NO_FATAL_FAILURE(kv::test::loadDemoWindows(
            m_stage.loop, {"GemBoxUIMC", "GoldBoxUI", "GemBoxUI", "GemGetGoodsUIMC", "AddItemInfoUIMC"},
            {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/gemBox/gemBoxUI.atf"}));
        skins.emplace();
        kv::test::ensureUiJuggler();
        ui::KvUIManager::setUiEffects(&m_effects);
        m_items = json(kItems);
        game::GameItemManager::addItemConfig(&m_items);
        m_heroes = json(R"([{"id": "hNew", "type": 1, "rank": 1}, {"id": "hOwn", "type": 2, "rank": 1},
                            {"id": "hTip", "type": 3, "rank": 1}])");
        game::MercenaryManager::initConfig(&m_heroes);
        // hTip is owned as well, so its reveal can come only from needTipsCode. hNew is left out
        // and counts as new.
        own({{"hOwn", 1}, {"hTip", 1}});
        const auto table = json(kGems);
        m_gems.initConfig(&table);
        m_reveal = ui::KvUIBase::create<RevealProbe>();
        ui::KvUIManager::regUI(ui::WindowName::mercenaryAddUI, m_reveal);
        m_box = ui::KvUIBase::create<GemBoxUI>(GemBoxContext{m_gems, m_env, nullptr});
        ui::KvUIManager::regUI(GemBoxUI::REG_UI_NAME, m_box);
        m_results = ui::KvUIBase::create<GemGetGoodsUI>(GemBoxContext{m_gems, m_env, nullptr});
        ui::KvUIManager::regUI(GemGetGoodsUI::REG_UI_NAME, m_results);
    }
    void TearDown() override
    {
        // The fixture lets go of its windows first, then takes back the pointer to m_effects,
        // which dies with the fixture and would dangle otherwise.
        m_box.reset();
        m_results.reset();
        m_reveal.reset();
        ui::KvUIManager::setUiEffects(nullptr);
        base::ResourceManager::clearInstance();
    }
    static void own(std::initializer_list<std::pair<const char*, std::uint32_t>> heroes)
    {
        MercenaryCheckNotify notify;
        for (const auto& [id, stars] : heroes) {
            auto info = std::make_shared<MercenaryInfo>();
            info->mercenaryId = id;
            info->starNum = stars;
            notify.mercenaryList.push_back(info);
        }
        game::MercenaryManager::applyCheck(notify);
    }
    // The answer as the run delivers it: the model first, then the panels and the results.
    void answer(BuyGemAnswer a)
    {
        m_gems.onBuyGemAnswer(a);
        m_box->goldPoint()->onBuyGemAnswer(a);
        m_box->gemPoint()->onBuyGemAnswer(a);
        m_results->onBuyGemAnswer(a);
    }
    // The two times are seconds until the next free gold draw and the next free premium draw; 0
    // means due now, as long as free draws remain.
    static BuyGemAnswer state(std::uint32_t used, std::int32_t nextFree, std::int32_t nextGem,
                              std::vector<std::string> codes = {})
    {
        BuyGemAnswer a;
        a.usedFreeTimes = used;
        a.nextFreeTime = nextFree;
        a.nextGemFreeTime = nextGem;
        a.receiveItemCodes = std::move(codes);
        return a;
    }
    // Frames of the window at 60 a second, the program clock moving with them.
    void frames(std::int32_t count, std::int64_t msEach = 16)
    {
        for (std::int32_t i = 0; i < count; ++i) {
            // The clock moves before the frame, so each frame already sees its new time. The
            // juggler isn't stepped here.
            m_clock += msEach;
            m_box->onEnterFrame();
        }
    }
    // The UI juggler in steps of 10 ms, as frames drive it.
    static void advance(double seconds)
    {
        // Adding 0.5 rounds to the nearest step: 2.3 * 100 comes out just below 230 and would be
        // cut to 229 steps.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i)
            engine::JugglerManager::uiJuggler()->advanceTime(0.01);
    }
    static std::string text(const char* section, const char* key, std::vector<std::string> values = {})
    {
        return ui::DiversityManager::getString(section, key, values);
    }

    kv::test::HeadlessStageFixture m_stage{1152, 768};
    kv::test::FeatureRun<> m_caseRun;
    std::shared_ptr<scene::Sprite> m_layer;
    std::int64_t m_clock = 100000;
    Effects m_effects;
    Env m_env;
    rapidjson::Document m_items, m_heroes;
    // The model and m_env stand before the windows built from them, so they are destroyed after
    // the fixture's window pointers.
    game::GemManager m_gems;
    std::shared_ptr<RevealProbe> m_reveal;
    std::shared_ptr<GemBoxUI> m_box;
    std::shared_ptr<GemGetGoodsUI> m_results;
};

TEST_F(GemBoxWindowsTest, TheGoldCountdownRunsOutIntoAFreeDraw)
{
    GoldUI& gold = *m_box->goldPoint();
    answer(state(1, 600, 0));
    EXPECT_EQ(gold.priceText(), "100");
    EXPECT_EQ(gold.tierText(), "left 11");
    // 40 frames of 16 ms take 0.64 s off the 600 s, and the remaining 599.36 s show as 00:09:59.
    frames(40);
    EXPECT_EQ(gold.statusText(), text("gemBox", "timeString", {"00:09:59"}));
    EXPECT_FALSE(gold.isGoldFree());
    // Subtracting the 640 ms already spent puts the clock exactly 600 s past the answer. The
    // frames after it give the panel the chance to notice.
    m_clock += 600 * 1000 - 40 * 16;
    frames(32);
    EXPECT_EQ(gold.statusText(), text("gemBox", "freeTimes", {"2", "3"}));
    EXPECT_EQ(gold.priceText(), text("gemBox", "txtFree"));
    EXPECT_TRUE(gold.isGoldFree());
}

TEST_F(GemBoxWindowsTest, AllFreeDrawsUsedShowTheEndOfTheDay)
{
    GoldUI& gold = *m_box->goldPoint();
    // With all 3 free draws used, a next free time of 0 doesn't mean that a free draw is due.
    answer(state(3, 0, 0));
    EXPECT_EQ(gold.statusText(), text("gemBox", "freeTimeOver"));
    EXPECT_EQ(gold.priceText(), "100");
    frames(100);
    EXPECT_EQ(gold.statusText(), text("gemBox", "freeTimeOver"));
}

TEST_F(GemBoxWindowsTest, BuyTapsCheckWhatTheyMustAndSendTheRequest)
{
    GoldUI& gold = *m_box->goldPoint();
    GemUI& gem = *m_box->gemPoint();
    // A free gold draw is due while the premium box still waits an hour, so the first tap is free
    // and the premium tap is paid.
    answer(state(1, 0, 3600));
    m_clock += 2000;
    gold.onClickBuy(false);
    ASSERT_EQ(m_env.sent.size(), 1u);
    EXPECT_EQ(m_env.checks, std::vector<std::string>{"bag 1"}) << "a free draw needs no gold";
    EXPECT_EQ(m_env.sent[0]->buyType, 0u);
    EXPECT_TRUE(m_env.sent[0]->isFree);
    EXPECT_FALSE(m_gems.isSpendsMoney());

    m_clock += 2000;
    m_env.checks.clear();
    // A ten draw is paid at 900 although the last answer left a free single draw due, and it asks
    // for ten cells before gold.
    gold.onClickBuy(true);
    ASSERT_EQ(m_env.sent.size(), 2u);
    EXPECT_EQ(m_env.checks, (std::vector<std::string>{"bag 10", "gold 900"}));
    EXPECT_EQ(m_env.sent[1]->buyTimes, 10u);
    EXPECT_FALSE(m_env.sent[1]->isFree);

    m_clock += 2000;
    m_env.checks.clear();
    gem.onClickBuy(false);
    ASSERT_EQ(m_env.sent.size(), 3u);
    EXPECT_EQ(m_env.checks, (std::vector<std::string>{"bag 1", "money 20"}));
    EXPECT_EQ(m_env.sent[2]->buyType, 1u);
    EXPECT_FALSE(m_env.sent[2]->isFree);
    EXPECT_TRUE(m_gems.isSpendsMoney());
    // The gold box clears the premium flag again.
    m_clock += 2000;
    gold.onClickBuy(true);
    EXPECT_FALSE(m_gems.isSpendsMoney());
}

TEST_F(GemBoxWindowsTest, ThrottleBagAndPurseStopTaps)
{
    GoldUI& gold = *m_box->goldPoint();
    answer(state(3, 0, 0));
    // The steps add 2 s so that the tap limit isn't what stops them; only the tap 1 s after the
    // first one tries the limit.
    m_clock += 2000;
    gold.onClickBuy(false);
    m_clock += 1000;
    gold.onClickBuy(false);
    EXPECT_EQ(m_env.sent.size(), 1u) << "two taps 1 s apart send one request";
    m_clock += 2000;
    m_env.freeCells = 0;
    gold.onClickBuy(false);
    m_clock += 2000;
    // Nine cells are too few for ten items, yet the single draw below goes through with them.
    m_env.freeCells = 9;
    gold.onClickBuy(true);
    EXPECT_EQ(m_env.sent.size(), 1u);
    m_clock += 2000;
    gold.onClickBuy(false);
    EXPECT_EQ(m_env.sent.size(), 2u);
    m_clock += 2000;
    m_env.gold = 99;
    gold.onClickBuy(false);
    EXPECT_EQ(m_env.sent.size(), 2u);
}

TEST_F(GemBoxWindowsTest, ThePremiumBoxIsFreeUntilTheWorldAnswersACooldown)
{
    GemUI& gem = *m_box->gemPoint();
    EXPECT_TRUE(gem.isGemFree());
    EXPECT_TRUE(m_box->isGemFree());
    frames(40);
    EXPECT_EQ(gem.statusText(), text("gemBox", "freeGem"));
    m_clock += 2000;
    gem.onClickBuy(false);
    ASSERT_EQ(m_env.sent.size(), 1u);
    EXPECT_TRUE(m_env.sent[0]->isFree);
    answer(state(0, 0, 600));
    EXPECT_FALSE(gem.isGemFree());
    // A wait of 0 makes the box free at once, though m_clock hasn't moved since the cooldown of
    // 600 s was set.
    answer(state(0, 0, 0));
    EXPECT_TRUE(gem.isGemFree()) << "the world says it is due";
}

// The premium box's looping effect goes with its window: a closed box (kept for its next show) runs no effect
// and holds none of its textures, and the next show starts it again.
TEST_F(GemBoxWindowsTest, TheLoopingEffectGoesWithTheWindow)
{
    GemUI& gem = *m_box->gemPoint();
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        ui::KvUIManager::showUI(GemBoxUI::REG_UI_NAME);
        ASSERT_NE(gem.loopEffect(), nullptr);
        EXPECT_EQ(gem.loopEffect()->name(), GemBoxUI::GEM_EFFECT_CODE);
        // A stage that isn't null means the effect hangs in the displayed tree and wasn't merely
        // created.
        EXPECT_NE(gem.loopEffect()->stage(), nullptr);
        ui::KvUIManager::closeUI(GemBoxUI::REG_UI_NAME);
        EXPECT_EQ(gem.loopEffect(), nullptr);
    }
}

TEST_F(GemBoxWindowsTest, LookSlidesToTheSecondPageInEightFrames)
{
    GoldUI& gold = *m_box->goldPoint();
    gold.onClickLook();
    // 490 after seven frames leaves 10 for the eighth, so the slide ends on 500 without passing
    // it. The clip rectangle has to move with the pivot, or the second page would be cut away.
    frames(7);
    EXPECT_DOUBLE_EQ(gold.pivotY(), 490);
    frames(1);
    EXPECT_DOUBLE_EQ(gold.pivotY(), 500);
    EXPECT_EQ(gold.currState(), 0);
    EXPECT_DOUBLE_EQ(gold.clipRect()->y, 500);
    gold.onClickHaul();
    frames(8);
    EXPECT_DOUBLE_EQ(gold.pivotY(), 0);
}

TEST_F(GemBoxWindowsTest, ResultsRevealOneItemEachFifthOfASecondAfterTheOpening)
{
    answer(state(3, 0, 0));
    m_gems.makeRequest(game::GemManager::GOLD, 10, false);
    answer(state(3, 0, 0, {"r2", "r3", "r6", "r9", "r13", "r2", "r2"}));
    ASSERT_TRUE(m_results->thisUiIsShow());
    EXPECT_TRUE(m_results->isTenGem());
    EXPECT_EQ(m_results->againLabel(), text("GemGetGoodsUI", "tenAgain"));
    EXPECT_EQ(m_results->countText(), "900");
    // The opening takes about 2.2 s and then an item follows every 0.2 s: one is out at 2.25 s,
    // two at 2.45 s, and the seventh comes at about 3.4 s, before the 3.45 s reached below.
    advance(2.15);
    EXPECT_TRUE(m_results->itemArray().empty());
    advance(0.1);
    EXPECT_EQ(m_results->itemArray().size(), 1u);
    advance(0.2);
    EXPECT_EQ(m_results->itemArray().size(), 2u);
    advance(1.0);
    ASSERT_EQ(m_results->itemArray().size(), 7u);
    advance(0.5);
    const auto& items = m_results->itemArray();
    // Rows hold five items, spaced by the width plus 5 across but by the bare width down.
    const double width = items[0]->width();
    EXPECT_DOUBLE_EQ(items[0]->x(), m_results->goods1Point()->x());
    EXPECT_DOUBLE_EQ(items[0]->y(), m_results->goods1Point()->y());
    EXPECT_DOUBLE_EQ(items[1]->x(), items[0]->x() + width + 5);
    EXPECT_DOUBLE_EQ(items[5]->x(), items[0]->x()) << "the sixth starts the second row";
    EXPECT_DOUBLE_EQ(items[5]->y(), items[0]->y() + width);
    // Rank 2 has no glow and the other four ranks have one each; rank 13 takes the glow of 12.
    EXPECT_EQ(m_results->glowsShown(),
              (std::vector<std::string>{"C_GemGoods_3", "C_GemGoods_6", "C_GemGoods_9", "C_GemGoods_12"}));
}

TEST_F(GemBoxWindowsTest, OneDrawTakesTheMiddleAndAfterATenDrawTheSingleLayoutComesBack)
{
    m_gems.makeRequest(game::GemManager::GOLD, 1, false);
    // The layout follows the number of codes received, not the one draw requested.
    answer(state(3, 0, 0, {"r2", "r3"}));
    EXPECT_TRUE(m_results->isTenGem()) << "two codes already use rows";
    advance(3);
    m_results->closeUI();
    EXPECT_FALSE(m_results->thisUiIsShow());
    m_gems.makeRequest(game::GemManager::GOLD, 1, false);
    answer(state(3, 0, 0, {"r2"}));
    EXPECT_FALSE(m_results->isTenGem());
    EXPECT_EQ(m_results->againLabel(), text("GemGetGoodsUI", "oneAgain"));
    advance(2.5);
    ASSERT_EQ(m_results->itemArray().size(), 1u);
    // A lone item sits at the effect's x and 100 below the start of the first row, and with rank 2
    // it gets no glow.
    EXPECT_DOUBLE_EQ(m_results->itemArray()[0]->x(), m_results->effectPoint()->x());
    EXPECT_DOUBLE_EQ(m_results->itemArray()[0]->y(), m_results->goods1Point()->y() + 100);
    EXPECT_TRUE(m_results->glowsShown().empty());
}

TEST_F(GemBoxWindowsTest, HeroCardsPauseForTheReveal)
{
    m_gems.makeRequest(game::GemManager::PREMIUM, 10, false);
    // Both hNew cards are announced, the second too, as no notification has made the hero owned in
    // between. hOwn passes, hTip is announced from the list, hGone has no hero row and r2 is no
    // card.
    answer(state(3, 0, 0, {"hNew", "hNew", "hOwn", "hTip", "hGone", "r2"}));
    advance(2.3);
    EXPECT_EQ(m_reveal->calls, std::vector<std::string>{"hNew new"});
    advance(1);
    EXPECT_EQ(m_results->itemArray().size(), 1u) << "waits for the reveal";
    // Stands for the end of the hero's reveal: no further item comes out until it is called.
    m_results->showGoodsDispose();
    advance(0.3);
    EXPECT_EQ(m_reveal->calls, (std::vector<std::string>{"hNew new", "hNew new"}));
    m_results->showGoodsDispose();
    // Half a second holds two turns of 0.2 s: hOwn comes out, then hTip, which pauses the row
    // again with four items shown.
    advance(0.5);
    // The owned hero passes as an item; the listed one is announced without the show-up line.
    EXPECT_EQ(m_reveal->calls.back(), "hTip tip");
    EXPECT_EQ(m_results->itemArray().size(), 4u);
    m_results->showGoodsDispose();
    advance(1);
    EXPECT_EQ(m_results->itemArray().size(), 6u) << "a card without its hero row is a plain item";
    EXPECT_EQ(m_reveal->calls.size(), 3u);
}

TEST_F(GemBoxWindowsTest, DrawAgainRepeatsTheAnsweredBoxAndChecksTheShownPriceFirst)
{
    answer(state(0, 0, 0));
    // A premium request is answered while the flag already says gold.
    m_gems.makeRequest(game::GemManager::PREMIUM, 1, true);
    m_gems.setIsSpendsMoney(false);
    answer(state(0, 0, 86400, {"r2"}));
    // The results keep the box of the request that was answered, so the flag set to gold in
    // between changes neither the box nor the price.
    EXPECT_EQ(m_results->box(), game::GemManager::PREMIUM);
    EXPECT_EQ(m_results->countText(), "20");
    advance(3);
    m_clock += 1000;
    m_env.money = 0;
    m_results->onClickAgin();
    EXPECT_TRUE(m_env.sent.empty()) << "the table's 20, not the shown text, is checked";
    EXPECT_EQ(m_env.checks.back(), "money 20");
    m_results->closeUI();

    // A gold draw again while the free one is due: the paid price shown and checked first, then sent free.
    m_gems.makeRequest(game::GemManager::GOLD, 1, true);
    // One of three free draws is used and the next is due at once, yet the label shows the paid
    // price.
    answer(state(1, 0, 86400, {"r2"}));
    const std::string price = std::to_string(m_gems.price(game::GemManager::GOLD, false));
    EXPECT_EQ(m_results->countText(), price);
    advance(3);
    m_clock += 1000;
    m_env.gold = 0;
    m_env.checks.clear();
    m_results->onClickAgin();
    EXPECT_TRUE(m_env.sent.empty()) << "the purse check comes before the free draw is seen";
    EXPECT_EQ(m_env.checks, std::vector<std::string>{"gold " + price});
    m_clock += 1000;
    m_env.gold = 1000000;
    m_env.checks.clear();
    m_results->onClickAgin();
    ASSERT_EQ(m_env.sent.size(), 1u);
    // Gold is asked once, at the paid price, and the bag after it; only then does the free draw
    // decide how the request is sent.
    EXPECT_EQ(m_env.checks, (std::vector<std::string>{"gold " + price, "bag 1"}));
    EXPECT_TRUE(m_env.sent[0]->isFree);
    EXPECT_EQ(m_env.sent[0]->buyType, 0u);
}

} // namespace
} // namespace kv::items
