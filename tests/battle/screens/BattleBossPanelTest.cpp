// The HUD's choice of HP panel and the boss panel of challenge battles, built from the demo content's layouts
// and atlases on a recording GPU context: the long enemy bar with its exact percentage, the prizes that light
// as the trailing bar passes them and stay lit, and the HUD's sparks and special effects.
#include <gtest/gtest.h>

#include <string>

#include "base/Environment.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleManager.h"
#include "battle/screens/BattleEnergyUI.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIHpBar.h"
#include "battle/screens/BattleUIHpItem.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/battleInfo.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {
namespace {

// Every UI effect asked for, by code: a real effect (so a flight can be given to it) that plays nowhere.
class RecordingEffects : public ui::IUiEffects {
public:
    // The code is logged before the effect is made and the effect is then named after it, so an
    // entry in made can be matched to the request behind it. The other two arguments play no part.
    std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view effCode, std::int32_t,
                                                          engine::KvTextureManager*) override
    {
        codes.emplace_back(effCode);
        auto effect = std::make_shared<engine::KvEffect>(3);
        effect->setName(std::string(effCode));
        made.push_back(effect);
        return effect;
    }
    // Only the loop count is kept: the effect is neither started nor given a parent. A parent
    // found on an effect later was therefore set by the HUD, which is what the tests check.
    void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t loop, scene::Juggler*) override
    {
        loops.push_back(loop);
    }
    std::vector<std::string> codes;
    std::vector<std::int32_t> loops;
    // A shared hold on each effect, so a test can still inspect one after the HUD has let it go.
    std::vector<std::shared_ptr<engine::KvEffect>> made;
};

// Keys are HP percentages written as text and values are item codes: {"50", "oreIron"} is a prize
// at half HP. The entries go in as listed, and the tests index hpIconList() in that same order.
net::KeyedMap<std::string> prizes(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    net::KeyedMap<std::string> map;
    for (const auto& [per, code] : entries)
        map.set(per, code);
    return map;
}

class BattleBossPanelTest : public test::DemoScreenTest {
protected:
    kv::test::UiRun m_run;
    // Layouts and atlas must be in place before a test creates the HUD from them. A fatal failure
    // here makes gtest skip the test body, so no test runs on a half-built screen.
    void SetUp() override
    {
        ASSERT_TRUE(test::addDemoLayouts({"BattleUIMC", "BattleUIHpMC", "BattleUIHpItemMC", "BattleEnergyUIMC"}));
        ASSERT_TRUE(test::addDemoAtlas(BattleScreenRes::HUD));
        engine::JugglerManager::initJuggler();
        ui::KvUIManager::setUiEffects(&effects);
    }
    // The UI manager was given a plain pointer to a member of this fixture, so it is cleared
    // before the fixture goes. The reset also drops the random source that the spark test sets.
    void TearDown() override
    {
        ui::KvUIManager::setUiEffects(nullptr);
        base::Environment::reset();
    }
    // UI time in frames of 0.05 s.
    static void advanceUi(double seconds) { DemoScreenTest::advanceUi(seconds, 0.05); }
    // One flag per prize in hpIconList() order, so a flag's index is the index of its prize.
    static std::vector<bool> lit(const BattleUIHpItemBar& bar)
    {
        std::vector<bool> out;
        for (const auto& item : bar.hpIconList())
            out.push_back(BattleUIHpItemBar::isLit(*item));
        return out;
    }

    RecordingEffects effects;
};

TEST_F(BattleBossPanelTest, TheBattleTypeChoosesThePanelAndWhereTheEnergyGaugesGo)
{
    struct Case {
        std::int32_t type;
        bool boss;
        double leftEnergyY;
        bool activity;
    };
    const Case cases[] = {
        {BattleTypeEnum::CHALLENGE, true, -40, false}, {BattleTypeEnum::ACTIVITY, false, 0, true},
        {BattleTypeEnum::MERC_COPY, false, 0, true},   {BattleTypeEnum::PVE_PIECE, false, 0, false},
        {BattleTypeEnum::PLOT, false, 0, false},
    };
    auto hud = ui::KvUIBase::create<BattleUI>();
    // A challenge first, so each later battle must put the team panel and the right gauge back.
    for (const Case& c : cases) {
        // One HUD goes through all the types, and each gets a prize, including those whose panel
        // is not the boss one.
        hud->battleType(c.type, prizes({{"50", "potionRed"}}));
        scene::DisplayObject* shown = &hud->battleUIHp()->display();
        EXPECT_EQ(shown == hud->battleHpItemBar(), c.boss) << c.type;
        EXPECT_EQ(shown->parent() != nullptr, true) << c.type;
        EXPECT_EQ(c.boss ? hud->battleHpBar()->parent() : hud->battleHpItemBar()->parent(), nullptr)
            << "one panel at a time, " << c.type;
        EXPECT_DOUBLE_EQ(hud->leftEnergy()->y(), c.leftEnergyY) << c.type;
        // The gauge is moved into the chosen panel's own container, so the y checked above is
        // relative to that container and not to the HUD.
        EXPECT_EQ(hud->leftEnergy()->parent(), hud->battleUIHp()->leftEnergyCon()) << c.type;
        EXPECT_EQ(hud->rightEnergy()->parent() != nullptr, !c.boss) << "the boss has no gauge, " << c.type;
        // hitTipRight() is null in a challenge, so a caller has to allow for a missing right
        // counter.
        EXPECT_EQ(hud->hitTipRight() != nullptr, !c.boss) << "nor a hit counter, " << c.type;
        EXPECT_EQ(hud->isActivity(), c.activity) << c.type;
    }
}

TEST_F(BattleBossPanelTest, TheBossBarShowsTheExactPercentageAndIgnoresThePlayersSide)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    hud->battleType(BattleTypeEnum::CHALLENGE, {});
    BattleUIHpItemBar* bar = hud->battleHpItemBar()->rightHpBar();
    ASSERT_NE(bar, nullptr);
    // The player's side gets other numbers on purpose: if its calls reached the boss bar, 800 and
    // -300 would leave 500 there and not 999.
    hud->setTeamMaxHP(true, 800);
    hud->setTeamMaxHP(false, 1000);
    hud->setTeamHP(true, -300);
    // setTeamHP takes a change and not a new value: 1000 - 1 = 999, which is 99.9 percent.
    hud->setTeamHP(false, -1);
    EXPECT_EQ(bar->currentHP(), 999);
    EXPECT_DOUBLE_EQ(bar->hpPer(), 99.9) << "the boss bar is not truncated to 99";
    EXPECT_DOUBLE_EQ(bar->hpBar()->scaleX(), BattleUIHpItemBar::SCALE * 0.999) << "it shortens from its right end";
    // 999 - 499 = 500 sends the trailing bar towards 50. No UI time passes before advanceUi below,
    // so the value read next must hold through the calls between.
    hud->setTeamHP(false, -499);
    const double trailing = bar->currentBleedPer();
    // The joining member adds to both figures: 500 + 500 = 1000 HP out of 1000 + 500 = 1500, two
    // thirds. The trailing target stays at 50, although the HP bar now stands at about 66.7.
    hud->addTeamHP(false, 500, 500);
    EXPECT_EQ(bar->currentHP(), 1000);
    EXPECT_EQ(bar->maxHP(), 1500);
    EXPECT_NEAR(bar->hpPer(), 200.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(bar->currentBleedPer(), trailing) << "a member joining leaves the trailing bar";
    EXPECT_DOUBLE_EQ(bar->targetBleedPer(), 50) << "and its target";
    // A loss greater than the HP left, 1000 - 1500, must end at 0 percent and not below it.
    hud->setTeamHP(false, -1500);
    EXPECT_DOUBLE_EQ(bar->hpPer(), 0);
    EXPECT_DOUBLE_EQ(bar->currentBleedPer(), trailing) << "it falls over time";
    // One second is enough for the trailing bar to move but not to reach 0; its exact speed is
    // left open.
    advanceUi(1.0);
    EXPECT_LT(bar->currentBleedPer(), trailing);
    EXPECT_GT(bar->currentBleedPer(), 0);
}

TEST_F(BattleBossPanelTest, PrizesLightWhenTheTrailingBarPassesThemAndStayLitOnAHeal)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    hud->battleType(BattleTypeEnum::CHALLENGE, prizes({{"100", "potionRed"}, {"50", "oreIron"}, {"0", "potionBlue"}}));
    BattleUIHpItemBar* bar = hud->battleHpItemBar()->rightHpBar();
    ASSERT_EQ(bar->hpIconList().size(), 3u);
    EXPECT_EQ(bar->hpIconList()[1]->itemCode(), "oreIron");
    EXPECT_EQ(bar->hpIconList()[1]->hpPer(), 50);
    EXPECT_EQ(lit(*bar), (std::vector<bool>{false, false, false})) << "all dim until a redraw";
    // Setting the maximum is what causes the first redraw. The bar is full then, so a prize
    // standing exactly at the bar's percentage counts as reached.
    hud->setTeamMaxHP(false, 1000);
    EXPECT_EQ(lit(*bar), (std::vector<bool>{true, false, false})) << "the prize at 100 comes with the first redraw";
    // The prizes stand along the bar at their percentages.
    EXPECT_LT(bar->hpIconList()[2]->x(), bar->hpIconList()[1]->x());
    EXPECT_LT(bar->hpIconList()[1]->x(), bar->hpIconList()[0]->x());

    // 1000 - 600 = 400, so the HP bar is at 40 percent, already past the prize at 50, while the
    // trailing bar has had no time to follow.
    hud->setTeamHP(false, -600);
    EXPECT_EQ(lit(*bar), (std::vector<bool>{true, false, false})) << "the HP bar alone lights nothing";
    advanceUi(3.0);
    EXPECT_LE(bar->currentBleedPer(), 50.0);
    EXPECT_EQ(lit(*bar), (std::vector<bool>{true, true, false}));

    // 400 + 500 = 900 of 1000 gives 90. That puts the trailing bar back above the prize at 50,
    // which would go dim if lighting were worked out afresh from the bar's place.
    hud->setTeamHP(false, 500);
    EXPECT_DOUBLE_EQ(bar->currentBleedPer(), 90) << "a heal lifts the trailing bar at once";
    EXPECT_EQ(lit(*bar), (std::vector<bool>{true, true, false})) << "a prize once won stays lit";

    // 900 - 1000 takes the HP to its floor at once, but one second later the trailing bar is still
    // on its way, so the prize at 0 has to wait.
    hud->setTeamHP(false, -1000);
    advanceUi(1.0);
    EXPECT_EQ(lit(*bar), (std::vector<bool>{true, true, false})) << "the prize at 0 waits for the very end";
    advanceUi(30.0);
    EXPECT_EQ(lit(*bar), (std::vector<bool>{true, true, true}));

    // The next battle starts without the last one's prizes.
    hud->onCloseUI();
    // The bar is still owned by the HUD after the close, so the pointer stays good. The child
    // count below shows that the icons left the display list as well as hpIconList().
    EXPECT_TRUE(bar->hpIconList().empty());
    EXPECT_EQ(bar->numChildren(), 3) << "only the bar's own three images are left";
}

TEST_F(BattleBossPanelTest, TheBattleTypeChoosesTheMonsterPortraitOnTheRightAndForStoryBattlesOnBothSides)
{
    struct Case {
        std::int32_t type;
        std::int32_t monster;
    };
    const Case cases[] = {
        {BattleTypeEnum::PVE_ACT, 1},   {BattleTypeEnum::PVE_PIECE, 0},  {BattleTypeEnum::MERCENARY_PIECE, 3},
        {BattleTypeEnum::PLOT, 3},      {BattleTypeEnum::ACTIVITY, 2},   {BattleTypeEnum::ELITE, 2},
        {BattleTypeEnum::MERC_COPY, 2}, {BattleTypeEnum::CHALLENGE, -1}, {0, -1},
    };
    // The choice depends on the type alone and needs no panel. Both a challenge and the type 0
    // give -1.
    for (const Case& c : cases)
        EXPECT_EQ(BattleUIHp::monsterHeadFor(c.type), c.monster) << c.type;

    ASSERT_TRUE(test::addDemoAtlas("ui/headUI/headIcon.atf"));
    auto panel = ui::KvUIBase::create<BattleUIHp>();
    ASSERT_NE(panel->leftHeadPoint(), nullptr);
    ASSERT_NE(panel->rightHeadPoint(), nullptr);
    // The shared empty texture stands for no portrait, so the checks below compare textures by
    // identity.
    const auto empty = ui::UITextureCache::emptyTexture();
    // Neither team is given a member here, so there is no hero to take a portrait from and the
    // battle type has to decide.
    net::messages::PlayBattleNotify story;
    story.battleType = BattleTypeEnum::PLOT;
    story.leftTeam = std::make_shared<net::messages::BattleTeamInfo>();
    story.leftTeam->currHeadIndex = -1;
    story.rightTeam = std::make_shared<net::messages::BattleTeamInfo>();
    story.rightTeam->currHeadIndex = -1;
    panel->showTeamInfo(story);
    EXPECT_NE(panel->leftHeadPoint()->texture(), empty) << "a story battle shows the monster on the left too";
    EXPECT_NE(panel->rightHeadPoint()->texture(), empty);
    // The width is cut to a whole number and then halved by a shift, so a width of 85 would give a
    // pivot of 42 and not 42.5.
    EXPECT_DOUBLE_EQ(panel->rightHeadPoint()->pivotX(),
                     static_cast<std::int32_t>(panel->rightHeadPoint()->texture()->width()) >> 1)
        << "centred on its anchor";
    // Heads are centred on their anchors: each stays whole on the stage and clear of the team names.
    const auto overlaps = [](const scene::Rectangle& a, const scene::Rectangle& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (scene::Image* head : {panel->leftHeadPoint(), panel->rightHeadPoint()}) {
        // Heads and names are both measured in the panel's space, so their boxes can be compared
        // whichever containers hold them.
        const scene::Rectangle box = head->getBounds(panel.get());
        EXPECT_GE(box.x, 0) << head->name();
        EXPECT_GE(box.y, 0) << head->name();
        EXPECT_LE(box.x + box.width, 1152) << head->name();
        for (ui::KvTextField* name : {panel->leftPlayerName(), panel->rightPlayerName()})
            EXPECT_FALSE(overlaps(box, name->getBounds(panel.get()))) << head->name() << " over " << name->name();
    }
    panel->clearItemInfo();
    EXPECT_EQ(panel->leftHeadPoint()->texture(), empty);
    EXPECT_EQ(panel->rightHeadPoint()->texture(), empty);
}

TEST_F(BattleBossPanelTest, EightSparksFlyFromTheGaugeToTheHeroPayingALink)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    hud->battleType(BattleTypeEnum::PVE_PIECE, {});
    const scene::Point start = hud->effGoldPoint();
    EXPECT_DOUBLE_EQ(start.x, hud->leftEnergy()->x() + (static_cast<std::int32_t>(hud->leftEnergy()->width()) >> 1));
    // A fixed draw makes the flight predictable: for the owner at (600, 500) the control point is
    // 600 - 400 + 250 = 450 across and 500 - 100 = 400 down, the same for all eight sparks.
    base::Environment::setRandomSource([] { return 0.5; });
    const scene::Point owner{600, 500};
    hud->showEnergyEffectAt(owner);
    ASSERT_EQ(effects.made.size(), 8u);
    for (const auto& spark : effects.made) {
        EXPECT_EQ(spark->name(), BattleEnergyUI::UI_ENERGY_REMOVE);
        EXPECT_EQ(spark->parent(), hud.get());
        // A spark starts at the gauge point with any fraction of a pixel cut off.
        EXPECT_DOUBLE_EQ(spark->x(), static_cast<std::int32_t>(start.x));
        EXPECT_DOUBLE_EQ(spark->y(), static_cast<std::int32_t>(start.y));
        auto* flight = dynamic_cast<engine::BezierEffectMover*>(spark->mover());
        ASSERT_NE(flight, nullptr);
        EXPECT_DOUBLE_EQ(flight->controlPoint().x, owner.x - 400 + 250);
        EXPECT_DOUBLE_EQ(flight->controlPoint().y, owner.y - 100);
    }
    EXPECT_EQ(effects.loops, std::vector<std::int32_t>(8, -1)) << "they loop until the flight ends";
}

TEST_F(BattleBossPanelTest, ASpecialEffectPlaysOnceAtTheHudsEffectPointOnlyForANamedEffect)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    // The layer used below is on no stage itself, so having a parent is enough for the HUD to
    // count as on screen.
    EXPECT_FALSE(hud->isOnScreen());
    scene::Sprite layer;
    layer.addChild(hud);
    EXPECT_TRUE(hud->isOnScreen());
    hud->showSpecialEffId("");
    // The code "0" stands for no effect, and not even a request may reach the effects object.
    hud->showSpecialEffId("0");
    EXPECT_TRUE(effects.codes.empty());
    hud->showSpecialEffId("E_slash");
    ASSERT_EQ(effects.codes, std::vector<std::string>{"E_slash"});
    EXPECT_EQ(effects.made.front()->parent(), hud->pointSpecialEff());
    EXPECT_EQ(effects.loops, std::vector<std::int32_t>{1});
    // Locals are destroyed in reverse order, so the layer would go before the HUD; the HUD is
    // taken out while both are alive.
    layer.removeChild(hud.get());
}

} // namespace
} // namespace kv::battle
