// The fit and star-up panel and the rank-up panel built from the demo layouts, driven through their members on
// the test's clock: the growth bar and its texts, the chance of the card, the star skills' covers, the limiter,
// the two-stage answer sequences, the light balls and the rank-up's completion.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "heroes/detail/HeroGrowthSurroundings.h"
#include "heroes/detail/MercenaryNewFitUI.h"
#include "heroes/detail/MercenaryNewRankUpUI.h"
#include "kit/ProgressBar.h"
#include "kit/Scale9Image.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "tests/heroes/HeroWindowsFixture.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/effect/IUiEffects.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {
namespace {

using game::MercenaryManager;
using namespace net::messages;

using test::json;

// Type 1 ("a1", then "a2" by the card "a2"): star targets 50, 100, 150 and gold 100 a star, five star skills;
// type 2 ("b1") three star skills and no next version; type 4 ("d1") stars up to 8.
constexpr std::string_view kHeroes = R"([
    {"id": "a1", "type": 1, "rank": 1, "maxGrowth": 300, "fitMercenaryIds": ["a1"], "rankUpId": "a2",
     "rankUpNeedId": "a2", "starSetting": {"starGrowthList": [50, 100, 150], "starGoldCostList": [100, 100, 100],
     "maxStar": 5}, "starSkills": [{"skillCode": "s1", "starNum": 2}, {"skillCode": "s2", "starNum": 3},
     {"skillCode": "s3", "starNum": 4}, {"skillCode": "s4", "starNum": 5}, {"skillCode": "s5", "starNum": 6}]},
    {"id": "a2", "type": 1, "rank": 2, "maxGrowth": 300, "fitMercenaryIds": ["a1"],
     "starSetting": {"starGrowthList": [50, 100, 150], "maxStar": 5}},
    {"id": "b1", "type": 2, "rank": 1, "starSetting": {"starGrowthList": [40], "maxStar": 5},
     "starSkills": [{"skillCode": "s1", "starNum": 1}, {"skillCode": "s2", "starNum": 2},
     {"skillCode": "s3", "starNum": 3}]},
    {"id": "d1", "type": 4, "rank": 1, "starSetting": {"starGrowthList": [1, 1, 1, 1, 1, 1, 1, 1, 1],
     "maxStar": 8}}])";
// ca1 and ca1h both belong to hero a1 but differ in rank: 1 equals the hero's own, 3 is above it.
// ca1h has no "fitRate", so its full chance has to come from the rank. The card a2 is the one a1's
// rank-up needs.
constexpr std::string_view kCards = R"([
    {"code": "ca1", "rank": 1, "properties": {"mercenaryId": "a1", "fitRate": 0.25}},
    {"code": "ca1h", "rank": 3, "properties": {"mercenaryId": "a1"}},
    {"code": "a2", "rank": 2, "properties": {"mercenaryId": "a2"}}])";

// Stars and growth are the two values the fit panel works from. The stars choose the entry of
// "starGrowthList", counted from 0, so one star on a1 means a target of 100.
std::shared_ptr<MercenaryInfo> record(const char* id, std::uint32_t stars, double growth)
{
    auto info = std::make_shared<MercenaryInfo>();
    info->mercenaryId = id;
    info->level = 1;
    info->starNum = stars;
    info->growth = growth;
    info->hp = 100;
    info->score = 300;
    return info;
}

// A card is written as code, count and bag index. The panels read the list when they are shown or
// refreshed, so a test that changes it has to trigger one of these.
class Bag : public game::HeroCardBag {
public:
    std::vector<Card> heroCards() const override { return cards; }
    std::vector<Card> cards;
};

class Sends : public HeroGrowthSurroundings {
public:
    void send(const net::NetCommandPtr& request) override { sent.push_back(request); }
    // A fixed draw makes the flight of the light balls computable, so their control points can be
    // compared exactly.
    double random() override { return 0.5; }
    template <class M>
    std::vector<const M*> sentOf() const
    {
        return kv::test::pointersOf<M>(sent);
    }
    std::vector<net::NetCommandPtr> sent;
};

// Every UI effect asked for: a real effect that plays nowhere, so flights can be given to it.
class Effects : public ui::IUiEffects {
public:
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view code, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        auto effect = std::make_shared<engine::KvEffect>(3);
        effect->setName(std::string(code));
        // Keeps the effect objects and not just their codes, because the tests reach through them
        // to the movers and run a flight's completion by hand.
        made.push_back(effect);
        return effect;
    }
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t, scene::Juggler*) override { }
    std::size_t count(std::string_view code) const
    {
        return static_cast<std::size_t>(
            std::count_if(made.begin(), made.end(), [code](const auto& e) { return e->name() == code; }));
    }
    std::vector<std::shared_ptr<engine::KvEffect>> made;
};

// Both panels are children of one host sprite, which stands in for the side area of the detail
// screen, and share one bag and one recorder of requests. The fixture owns all of these, so the
// panels and the global pointers are released first.
class HeroGrowthPanelsTest : public test::HeroWindowsFixture {
protected:
    void SetUp() override
    {
        clockOnTheLoop();
        ASSERT_NO_FATAL_FAILURE(startWindows({"mercenaryNewFitUIMC", "MercenaryNewRankUpUIMC", "MsgRegisterUI"},
                                             {"ui/Common/common.atf", "ui/Common/common2.atf"}));
        showLayer();
        ui::KvUIManager::setUiEffects(&effects);
        heroes = json(kHeroes);
        MercenaryManager::initConfig(&heroes);
        cards = json(kCards);
        game::GameItemManager::addItemConfig(&cards);
        MercenaryManager::setHeroCardBag(&bag);
        setPlayer(1000, 10);
        // Both panels get the same recorder through pointers that do not delete it, so a request
        // from either one lands in the same list.
        fit = ui::KvUIBase::create<MercenaryNewFitUI>(nullptr,
                                                      std::shared_ptr<HeroGrowthSurroundings>(&sends, [](auto*) {}));
        rankUp = ui::KvUIBase::create<MercenaryNewRankUpUI>(
            nullptr, std::shared_ptr<HeroGrowthSurroundings>(&sends, [](auto*) {}));
        m_layer->addChild(m_host);
        // The limiters count from the panels' making.
        m_stage.loop.advance(2000);
    }
    void TearDown() override
    {
        // The panels come off the host while they are still alive, and the fixture's references to
        // them are dropped afterwards.
        m_host->removeChildren(0, -1, false);
        fit.reset();
        rankUp.reset();
        ui::KvUIManager::setUiEffects(nullptr);
        MercenaryManager::setHeroCardBag(nullptr);
        HeroWindowsFixture::TearDown();
    }
    // The panel in the detail screen's side area, showing the hero as the model keeps it.
    void showFit(const char* id, std::shared_ptr<MercenaryInfo> shown)
    {
        // A null record stands for a hero the player does not own: nothing is listed and the panel
        // receives no model, just the configuration row.
        if (shown)
            list({shown});
        m_host->addChild(fit);
        fit->setShow(shown ? MercenaryManager::allMercenaryInfoMapByType(MercenaryManager::getMercenaryType(id))
                           : nullptr,
                     MercenaryManager::getMercenaryConfig(id));
    }
    void showRankUp(const char* id, std::shared_ptr<MercenaryInfo> shown)
    {
        // The model is found by type and the row by id. A record of a2 listed later is therefore
        // found for a1 as well, since both have type 1.
        list({shown});
        m_host->addChild(rankUp);
        rankUp->setShow(MercenaryManager::allMercenaryInfoMapByType(MercenaryManager::getMercenaryType(id)),
                        MercenaryManager::getMercenaryConfig(id));
    }
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame && frame->parent() && frame->textmsgframe() ? frame->textmsgframe()->text() : "";
    }
    static std::string key(std::string_view name) { return ui::DiversityManager::getString("MercenaryUI", name); }
    std::string fitText(const char* name) const { return fit->text(name) ? fit->text(name)->text() : "<none>"; }
    void run(double seconds)
    {
        // The margin keeps rounding in the summed steps from adding one more. A call with 0.1
        // makes two steps, and both the loop and the UI juggler advance in each.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            m_stage.loop.advance(50);
            engine::JugglerManager::uiJuggler()->advanceTime(0.05);
        }
    }
    // Both panels receive the same kind of answer and tell them apart by the type: the tests use 0
    // for a fit and 1 for a rank-up.
    static MercenaryFitAnswer fitAnswer(bool done, double grow, std::uint32_t type)
    {
        MercenaryFitAnswer answer;
        answer.isDone = done;
        answer.newGrow = grow;
        answer.fitType = type;
        return answer;
    }

    std::shared_ptr<scene::Sprite> m_host = std::make_shared<scene::Sprite>();
    rapidjson::Document heroes, cards;
    Bag bag;
    Sends sends;
    Effects effects;
    std::shared_ptr<MercenaryNewFitUI> fit;
    std::shared_ptr<MercenaryNewRankUpUI> rankUp;
};

TEST_F(HeroGrowthPanelsTest, GrowthTextsRoundAndBarsTruncate)
{
    struct Case {
        double growth;
        double target;
        const char* text;
        std::int32_t bar;
    };
    // The text rounds the growth and the bar cuts off. 99.5 of 100 reads "100/100" but fills 99;
    // 12.4 of 50 is 24.8 percent and fills 24; 45 of 80.5 is 55.9 and fills 55. The target keeps
    // its fraction in the text, and a target of 0 gives an empty bar in place of a division.
    for (const Case& k : {Case{99.5, 100, "100/100", 99},
                          {100, 100, "100/100", 100},
                          {12.4, 50, "12/50", 24},
                          {30, 0, "30/0", 0},
                          {0, 0, "0/0", 0},
                          {45, 80.5, "45/80.5", 55}}) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(MercenaryNewFitUI::growthText(k.growth, k.target), k.text);
        EXPECT_EQ(MercenaryNewFitUI::barValueOf(k.growth, k.target), k.bar);
    }
}

TEST_F(HeroGrowthPanelsTest, TheChanceAddsTheCardsRateAndAHigherRankIsSure)
{
    struct Case {
        const char* what;
        double growth;
        const char* card;
        const char* text;
    };
    const auto* row = MercenaryManager::getMercenaryConfig("a1");
    // The card's rate is added to a share that falls with growth. At 100 the sum is 85 percent, 25
    // of it from the card, so 60 come from the growth; at 990 that share is 11, giving 36. A card
    // of higher rank skips the sum and stays at 100 percent.
    for (const Case& k : {Case{"rate 0.25 at 100", 100, "ca1", "85%"},
                          {"capped before rounding", 40, "ca1", "100%"},
                          {"a higher rank", 990, "ca1h", "100%"},
                          {"rate at 990", 990, "ca1", "36%"}}) {
        SCOPED_TRACE(k.what);
        const auto info = record("a1", 1, k.growth);
        EXPECT_EQ(MercenaryNewFitUI::chanceText(row, info.get(), game::GameItemManager::getItemConfig(k.card)), k.text);
    }
    // With the 60 points that belong to a growth of 100, a rate of 0.5 would make 110, so the
    // result has to be capped at 100.
    rapidjson::Document half = json(R"({"rank": 1, "properties": {"fitRate": 0.5}})");
    EXPECT_EQ(MercenaryNewFitUI::chanceText(row, record("a1", 1, 100).get(), &half), "100%");
    // Without a record there is no growth to reckon from, so the text stays empty.
    EXPECT_EQ(MercenaryNewFitUI::chanceText(row, nullptr, &half), "");
}

TEST_F(HeroGrowthPanelsTest, ABarJustShortOfFullKeepsTheFitButtonAndAFullOneMarksTheNextStar)
{
    bag.cards = {{"ca1", 1, 4}};
    showFit("a1", record("a1", 1, 99.5));
    // The label already reads as full, but the bar and the buttons do not follow it: at 99.5 the
    // hero may still be fitted and may not yet gain a star.
    EXPECT_EQ(fitText("textFragment"), "100/100");
    EXPECT_EQ(fit->fragmentBar()->value(), 99);
    EXPECT_TRUE(fit->btnFit()->visible());
    EXPECT_FALSE(fit->btnUpStar()->visible());
    EXPECT_FALSE(fit->currStarPoint()->parent());
    EXPECT_TRUE(fit->fitGlow());
    EXPECT_EQ(fitText("txt_Chance"), "85%");

    // One star on a1 picks the second target, 100, so a growth of 100 is exactly full. The two
    // buttons change places and the marker appears.
    showFit("a1", record("a1", 1, 100));
    EXPECT_FALSE(fit->btnFit()->visible());
    EXPECT_TRUE(fit->btnUpStar()->visible());
    EXPECT_TRUE(fit->barGlow());
    EXPECT_TRUE(fit->starGlow());
    ASSERT_TRUE(fit->currStarPoint()->parent());
    // On the second star place: one frame in, half a frame more.
    const double w = fit->currStarPoint()->texture()->width();
    EXPECT_NEAR(fit->currStarPoint()->x(), fit->findChild("pointStars")->x() + w + (static_cast<int>(w) >> 1), 1);

    // Six stars of eight: ready, but no marker beyond the fifth.
    showFit("d1", record("d1", 6, 5));
    // Six stars pick the seventh target of d1, which is 1, so a growth of 5 is enough. The star-up
    // button does not depend on the marker having a place.
    EXPECT_TRUE(fit->btnUpStar()->visible());
    EXPECT_FALSE(fit->currStarPoint()->parent());
    // No target for the star: "g/0" and an empty bar.
    showFit("d1", record("d1", 9, 7));
    // Nine stars reach past the nine targets of d1, so the target falls back to 0 and the growth
    // of 7 is shown against it.
    EXPECT_EQ(fitText("textFragment"), "7/0");
    EXPECT_EQ(fit->fragmentBar()->value(), 0);
}

TEST_F(HeroGrowthPanelsTest, WithoutARecordEverySkillIsCoveredAndThreeSkillsLeaveTheLastSlotsAlone)
{
    showFit("a1", nullptr);
    // A missing record counts as no stars, which picks the first target, 50.
    EXPECT_EQ(fitText("textFragment"), "0/50");
    EXPECT_EQ(fitText("txt_Chance"), "");
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_TRUE(fit->skillMask(n)->visible()) << n;
    // A hero at six stars opens all five...
    showFit("a1", record("a1", 6, 0));
    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_FALSE(fit->skillMask(n)->visible()) << n;
    // ...and one with three skills touches only the first three slots.
    showFit("b1", record("b1", 1, 0));
    // With one star b1 has its first skill, while the others need 2 and 3. The last two covers
    // keep their earlier state, but the icons a1 left in those slots have to be gone.
    EXPECT_FALSE(fit->skillMask(0)->visible());
    EXPECT_TRUE(fit->skillMask(1)->visible());
    EXPECT_TRUE(fit->skillMask(2)->visible());
    EXPECT_FALSE(fit->skillMask(3)->visible());
    EXPECT_FALSE(fit->skillMask(4)->visible());
    EXPECT_FALSE(fit->skillSlot(3)->uiIcon());
    EXPECT_FALSE(fit->skillSlot(4)->uiIcon());
}

TEST_F(HeroGrowthPanelsTest, NoCardToastsAndSendsNothingAndTheCapStopsOnlyCardsOfTheHerosRank)
{
    showFit("a1", record("a1", 1, 10));
    // The clock stands still through the three presses of this test. The last one still sends, so
    // a refused press must not use up the limiter's interval.
    fit->onClickFit();
    EXPECT_EQ(toast(), key("notHaveFitItem"));
    EXPECT_TRUE(sends.sent.empty());
    bag.cards = {{"ca1", 1, 4}};
    // A growth of 300 equals a1's "maxGrowth". ca1 has the hero's own rank and is refused there;
    // ca1h is of a higher rank and goes through.
    showFit("a1", record("a1", 1, 300));
    fit->onClickFit();
    EXPECT_EQ(toast(), key("IsMaxStrar"));
    EXPECT_TRUE(sends.sent.empty());
    bag.cards = {{"ca1h", 1, 6}};
    // Reads the changed bag without showing the hero again, which is enough for the chance and the
    // next press to use the new card.
    fit->refeshMaterialbag();
    EXPECT_EQ(fitText("txt_Chance"), "100%");
    fit->onClickFit();
    const auto sent = sends.sentOf<MercenaryFitRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->mercenaryId, "a1");
    EXPECT_EQ(sent[0]->fitItemBagIndex, 6u);
}

TEST_F(HeroGrowthPanelsTest, AStarUpConfirmedTwiceInsideTheIntervalSendsOnce)
{
    showFit("a1", record("a1", 1, 100));
    ui::ConfirmBoxReturnInfo yes;
    yes.confirm = true;
    // The interval ends somewhere between 1.5 and 2.1 seconds: the confirmation at 1.5 is dropped
    // and the one at 2.1 is sent. The refusal in between sends nothing and does not start a new
    // interval, since the yes right after it succeeds at the same moment.
    fit->confirmStar(yes);
    m_stage.loop.advance(1500);
    fit->confirmStar(yes);
    EXPECT_EQ(sends.sentOf<MercenaryUpgradeStarReq>().size(), 1u);
    m_stage.loop.advance(600);
    ui::ConfirmBoxReturnInfo no;
    fit->confirmStar(no);
    EXPECT_EQ(sends.sentOf<MercenaryUpgradeStarReq>().size(), 1u);
    fit->confirmStar(yes);
    EXPECT_EQ(sends.sentOf<MercenaryUpgradeStarReq>().size(), 2u);
}

TEST_F(HeroGrowthPanelsTest, AFitPlaysItsStagesOnTheClockAndOverlappingFitsShowTheirOwnGains)
{
    bag.cards = {{"ca1", 2, 4}};
    showFit("a1", record("a1", 1, 0));
    // A flying card is an image placed directly on the panel. The panel may have images of its
    // own, so the count taken before the first press is the base for all later ones.
    const auto flying = [this] {
        std::size_t n = 0;
        for (std::int32_t i = 0; i < fit->numChildren(); ++i)
            n += dynamic_cast<scene::Image*>(fit->getChildAt(i)) != nullptr;
        return n;
    };
    const std::size_t still = flying();
    fit->onClickFit();
    ASSERT_EQ(fit->fitsInFlight(), 1u);
    // An answer of a rank-up is not this panel's.
    fit->onFitAnswer(fitAnswer(true, 99, 1));
    EXPECT_EQ(fit->fitsInFlight(), 1u);
    fit->onFitAnswer(fitAnswer(true, 40, 0));
    // The fit stops counting as in flight when its answer arrives, although its animation has yet
    // to run. That is what lets a second fit overlap the first one's show.
    EXPECT_EQ(fit->fitsInFlight(), 0u);
    list({record("a1", 1, 40)});
    // The card appears about a second and a half after the answer: not yet at 1.45, but there at
    // 1.55.
    run(1.45);
    EXPECT_EQ(flying(), still);
    run(0.1);
    EXPECT_EQ(flying(), still + 1);
    // The second fit goes out while the first card flies, once the limiter lets it.
    m_stage.loop.advance(500);
    fit->onClickFit();
    ASSERT_EQ(fit->fitsInFlight(), 1u);
    // The model stands at 40 when this answer brings 80, so the second gain is 40 and not 80. Each
    // fit has to keep its own gain, because both shows run at once.
    fit->onFitAnswer(fitAnswer(true, 80, 0));
    list({record("a1", 1, 80)});
    // The first fit's gain shows while the second is still waiting for its card to fly. The text
    // then empties and comes back with the second gain, so one show must not wipe out the other's.
    run(1.0);
    EXPECT_EQ(fitText("textAddNum"), "+40");
    EXPECT_EQ(flying(), still);
    run(0.75);
    EXPECT_EQ(fitText("textAddNum"), "");
    run(0.9);
    EXPECT_EQ(fitText("textAddNum"), "+40");
    EXPECT_EQ(fitText("textFragment"), "80/100");
    // An answer when nothing is in flight changes nothing.
    fit->onFitAnswer(fitAnswer(false, 0, 0));
    EXPECT_EQ(effects.count(MercenaryNewFitUI::YBHTJDT_D001), 0u);
}

TEST_F(HeroGrowthPanelsTest, AFailedFitPlaysTheFailureAndADetachedPanelIgnoresAnswers)
{
    bag.cards = {{"ca1", 2, 4}};
    showFit("a1", record("a1", 1, 0));
    fit->onClickFit();
    fit->onFitAnswer(fitAnswer(false, 0, 0));
    // The first failure effect starts with the answer and the second follows later; 1.6 seconds
    // are enough to reach it.
    EXPECT_EQ(effects.count(MercenaryNewFitUI::YBHTJDT_D001), 1u);
    run(1.6);
    EXPECT_EQ(effects.count(MercenaryNewFitUI::YB_SB_01), 1u);
    // Moves the loop's clock past the limiter, so that the second press is really sent before the
    // panel is taken off.
    m_stage.loop.advance(2000);
    fit->onClickFit();
    fit->removeFromParent(false);
    fit->onFitAnswer(fitAnswer(true, 40, 0));
    EXPECT_EQ(effects.count(MercenaryNewFitUI::YBHTJDT_D002), 0u);
}

TEST_F(HeroGrowthPanelsTest, TheRankUpColumnsCountTheCardsInGreenOrRed)
{
    bag.cards = {{"a2", 2, 7}};
    showRankUp("a1", record("a1", 1, 0));
    // The count comes from the card's stack, 2 here, and not from the number of entries in the
    // bag. One card is needed, so the figure is green; with an empty bag it turns red.
    EXPECT_EQ(rankUp->text("txt_NeedNumRank"), "<FONT COLOR='#33FF00'>2</font>/1");
    EXPECT_EQ(rankUp->text("txt_ScoreLeft"), "300");
    EXPECT_EQ(rankUp->text("txt_rankLeft"), MercenaryNewRankUpUI::rankText(1));
    EXPECT_EQ(rankUp->text("txt_rankRight"), MercenaryNewRankUpUI::rankText(2));
    bag.cards = {};
    showRankUp("a1", record("a1", 1, 0));
    EXPECT_EQ(rankUp->text("txt_NeedNumRank"), "<FONT COLOR='#ff0000'>0</font>/1");
    rankUp->onClickUp();
    EXPECT_EQ(toast(), key("notHaveFitItem"));
    // The check for the card comes before the show: a press without one must not start any of the
    // balls.
    EXPECT_EQ(effects.made.size(), 0u);
    EXPECT_FALSE(MercenaryNewRankUpUI::getMercenaryInBagById(""));
}

TEST_F(HeroGrowthPanelsTest, FiveBallsFlyAndTheLastSendsTheFirstMatchingCardOnce)
{
    // The card of another version stands first and two stacks of the right one follow. The request
    // has to skip ca1 and take the first a2, at bag index 5 and not 9.
    bag.cards = {{"ca1", 1, 2}, {"a2", 1, 5}, {"a2", 1, 9}};
    showRankUp("a1", record("a1", 1, 0));
    rankUp->onClickUp();
    ASSERT_EQ(effects.count(ui::CommonEffect::UI_RANKUP_BALL_EFFECT_CODE), 5u);
    // Within the interval: no more balls.
    m_stage.loop.advance(1000);
    rankUp->onClickUp();
    EXPECT_EQ(effects.count(ui::CommonEffect::UI_RANKUP_BALL_EFFECT_CODE), 5u);
    // Five balls fly but one request may go out, so exactly one of the flights may carry a
    // completion. The loop counts those that do.
    std::size_t senders = 0;
    for (const auto& ball : effects.made) {
        auto* flight = dynamic_cast<engine::BezierEffectMover*>(ball->mover());
        ASSERT_TRUE(flight);
        // Toward the hero's icon, pulled through a point drawn from the run's random source.
        const auto* card = rankUp->slot("needItemAnchorage");
        // With the fixed draw of 0.5 the control point lies straight above the middle of the
        // card's slot, 200 units up. The middle is cut to whole numbers before the 200 are taken
        // off.
        EXPECT_EQ(flight->controlPoint().x, static_cast<int>(card->x() + card->width() * 0.5));
        EXPECT_EQ(flight->controlPoint().y, static_cast<int>(card->y() + card->height() * 0.5) - 200);
        senders += flight->onCompleteFun ? 1 : 0;
    }
    ASSERT_EQ(senders, 1u);
    EXPECT_TRUE(sends.sent.empty());
    dynamic_cast<engine::BezierEffectMover*>(effects.made.back()->mover())->onCompleteFun();
    const auto sent = sends.sentOf<MercenaryFitRequest>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->fitItemBagIndex, 5u);
    EXPECT_TRUE(rankUp->isUpRank());
    // A refusal clears the flag.
    rankUp->onFitAnswer(fitAnswer(false, 0, 1));
    EXPECT_FALSE(rankUp->isUpRank());
}

TEST_F(HeroGrowthPanelsTest, ASuccessRefreshesAfterTheBurstAndADetachedPanelOnlyClearsItsFlag)
{
    bag.cards = {{"a2", 1, 5}};
    showRankUp("a1", record("a1", 1, 0));
    rankUp->onClickUp();
    dynamic_cast<engine::BezierEffectMover*>(effects.made.back()->mover())->onCompleteFun();
    rankUp->onFitAnswer(fitAnswer(true, 0, 1));
    EXPECT_EQ(effects.count(MercenaryNewRankUpUI::YB_PZTS_EFF), 1u);
    // The model receives the new version before the delayed refresh runs, so the score request has
    // to name a2, although the panel was opened for a1.
    list({record("a2", 1, 0)});
    // At 1.55 seconds after the answer the burst is still running and nothing has been asked for;
    // at 1.65 the refresh has happened, the score is requested and the flag is cleared.
    run(1.55);
    EXPECT_TRUE(sends.sentOf<MercenaryFitScoreRequest>().empty());
    run(0.1);
    const auto scores = sends.sentOf<MercenaryFitScoreRequest>();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]->mercenaryId, "a2");
    EXPECT_FALSE(rankUp->isUpRank());
    // The last version: the labels stay blank.
    EXPECT_EQ(rankUp->text("txt_rankLeft"), "");
    EXPECT_EQ(rankUp->text("txt_NeedNumRank"), "");

    // Detached: the answer is ignored.
    bag.cards = {{"a2", 1, 5}};
    showRankUp("a1", record("a1", 1, 0));
    m_stage.loop.advance(2000);
    rankUp->onClickUp();
    dynamic_cast<engine::BezierEffectMover*>(effects.made.back()->mover())->onCompleteFun();
    ASSERT_TRUE(rankUp->isUpRank());
    rankUp->removeFromParent(false);
    // Taking the panel off clears the flag by itself, before any answer. The late success then
    // adds no burst, so the count stays at the 1 from the first half of the test.
    EXPECT_FALSE(rankUp->isUpRank());
    rankUp->onFitAnswer(fitAnswer(true, 0, 1));
    EXPECT_EQ(effects.count(MercenaryNewRankUpUI::YB_PZTS_EFF), 1u);
}

} // namespace
} // namespace kv::heroes

namespace kv::heroes {
namespace {

TEST_F(HeroGrowthPanelsTest, TheNextAccountFindsNothingOfThePlayersHeroInEitherPanel)
{
    bag.cards = {{"ca1", 2, 4}, {"a2", 1, 5}};
    showFit("a1", record("a1", 1, 0));
    // Both panels are left with an unanswered request, so the reset has something to drop in each.
    // The rank-up is pressed after the fit, which makes the last effect in the list its own last
    // ball.
    fit->onClickFit();
    ASSERT_EQ(fit->fitsInFlight(), 1u);
    showRankUp("a1", record("a1", 1, 0));
    rankUp->onClickUp();
    dynamic_cast<engine::BezierEffectMover*>(effects.made.back()->mover())->onCompleteFun();
    ASSERT_TRUE(rankUp->isUpRank());
    // The reset also takes the panels off the stage, and -1 stands for no hero chosen. The fits in
    // flight are forgotten, so answers meant for the previous player find nothing to match.
    fit->recoveryToInit();
    rankUp->recoveryToInit();
    EXPECT_EQ(fit->currnMerType(), -1);
    EXPECT_EQ(fit->fitsInFlight(), 0u);
    EXPECT_FALSE(fit->model());
    EXPECT_FALSE(fit->materialSlot()->uiIcon());
    EXPECT_FALSE(fit->parent());
    EXPECT_FALSE(rankUp->isUpRank());
    EXPECT_FALSE(rankUp->parent());
    EXPECT_EQ(rankUp->text("txt_NeedNumRank"), "");
    // An answer after the change of account plays nothing.
    const std::size_t made = effects.made.size();
    fit->onFitAnswer(fitAnswer(true, 40, 0));
    rankUp->onFitAnswer(fitAnswer(true, 0, 1));
    EXPECT_EQ(effects.made.size(), made);
}

} // namespace
} // namespace kv::heroes
