// The parts of the battle HUD that playback feeds during a fight, built from the demo content's layouts and
// atlases on a recording GPU context: the hit counters and their grades, the link-skill list, the award boxes,
// the hit-gold coins and the combat-power pop-up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/playback/BattleManager.h"
#include "battle/screens/BattleComboUI.h"
#include "battle/screens/BattleHitGoldUI.h"
#include "battle/screens/BattleHitNumberTip.h"
#include "battle/screens/BattleLoadingUI.h"
#include "battle/screens/BattleScreenRes.h"
#include "battle/screens/BattleSkillScreens.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIMapAwardItem.h"
#include "battle/screens/FightingEffUI.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/skill/SkillBattleHooks.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/IUiEffects.h"
#include "ui/texture/UITextureUses.h"

#include <rapidjson/document.h>

namespace kv::battle {
namespace {

// The fixture for the HUD's parts. It has two separate times: advanceUi moves animations in
// frames, while the clock member is the application's time in milliseconds and moves only when a
// test changes it.
class BattleHudPartsTest : public test::DemoScreenTest {
protected:
    kv::test::UiRun m_run;
    void SetUp() override
    {
        ASSERT_TRUE(test::addDemoLayouts({"BattleUIMC", "BattleUIHpMC", "BattleEnergyUIMC", "BattleComboUIMC",
                                          "BattleLoadingUIMC", "FightingEffUIMC"}));
        for (std::string_view res : {BattleScreenRes::HUD, BattleScreenRes::LOADING, FightingEffUI::UI_RES,
                                     std::string_view("ui/Common/common.atf")})
            ASSERT_TRUE(test::addDemoAtlas(res));
        engine::JugglerManager::initJuggler();
        // The lambda reads the clock member through this, so raising clock takes effect at once.
        // TearDown resets the environment, which drops the lambda before the fixture it points to
        // is gone.
        base::Environment::setAppClock([this] { return clock; });
    }
    void TearDown() override { base::Environment::reset(); }
    // UI time in frames of 0.05 s.
    static void advanceUi(double seconds) { DemoScreenTest::advanceUi(seconds, 0.05); }
    // Looks through the sound manager's whole list, so a sound from earlier in the test counts
    // too. A test that must tell two moments apart has to empty the list between them.
    static bool soundPlayed(std::string_view res)
    {
        const auto& list = engine::GameSoundManager::effectSoundList();
        return std::find(list.begin(), list.end(), std::string(res)) != list.end();
    }

    // Heroes of these ids whose heads are in the hero screens' head atlas, loaded.
    static constexpr const char* kHeadAtlas = "ui/headUI/headIcon.atf";
    // For "m1" the text parsed is a list with one row whose headIconRes is kHeadAtlas followed by
    // #head_1; every hero made here shares that picture. An ASSERT in a helper leaves only the
    // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test too.
    void headedHeroes(std::initializer_list<const char*> ids)
    {
        ASSERT_TRUE(test::addDemoAtlas(kHeadAtlas));
        std::string rows;
        for (const char* id : ids)
            rows += std::string(rows.empty() ? "" : ",") + R"({"id":")" + id + R"(","type":1,"headIconRes":")" +
                    kHeadAtlas + R"(#head_1"})";
        ASSERT_EQ(base::JSONUtil::parse(m_heroes, "[" + rows + "]"), "");
        // The manager is handed the document's address, so the document is a fixture member and
        // not a local of this helper, which would be gone on return.
        game::MercenaryManager::initConfig(&m_heroes);
    }

    std::int64_t clock = 100000;
    engine::GameSound sound;
    rapidjson::Document m_heroes;
};

TEST_F(BattleHudPartsTest, AChainIsGradedAtTenTwentyThirtyFortyAndFiftyHitsWithItsSound)
{
    struct Case {
        std::int32_t hits;
        const char* grade;
        const char* sound;
    };
    // The first row is one hit short of the lowest grade and the last is well past the highest, so
    // both ends of the scale are covered. A null sound means that nothing at all may be played.
    const Case cases[] = {
        {9, "", nullptr},
        {10, "good", "effectSound/ui/battleGood.mp3"},
        {20, "nice", "effectSound/ui/battleNice.mp3"},
        {30, "great", "effectSound/ui/battleGreat.mp3"},
        {40, "perfect", "effectSound/ui/battlePerfect.mp3"},
        {50, "godlike", "effectSound/ui/battleGodlike.mp3"},
        {75, "godlike", "effectSound/ui/battleGodlike.mp3"},
    };
    for (const Case& c : cases) {
        // Without this, the sound of the row before would still be listed, and the row that
        // expects silence could not check for an empty list.
        engine::GameSoundManager::removeAllBufferEffectSound();
        BattleHitNumberTip tip;
        for (std::int32_t i = 0; i < c.hits; ++i)
            tip.addHitCount();
        // The grade is worked out here from the total reached. A chain of 30 passed 10 and 20 on
        // the way, yet it is graded only as "great".
        tip.setGood();
        EXPECT_EQ(tip.grade(), c.grade) << c.hits;
        if (c.sound)
            EXPECT_TRUE(soundPlayed(c.sound)) << c.hits;
        else
            EXPECT_TRUE(engine::GameSoundManager::effectSoundList().empty()) << c.hits;
    }
}

TEST_F(BattleHudPartsTest, OneHitShowsNothingTheSecondShowsTwoAndTheRightSideIsCountedUnseen)
{
    auto hud = ui::KvUIBase::create<BattleUI>();
    // The counters are read after this call because the battle type decides which of them exist: a
    // challenge has no right one, while type 0 gets the team panel with both.
    hud->battleType(0, {});
    BattleHitNumberTip* left = hud->hitTipLeft();
    BattleHitNumberTip* right = hud->hitTipRight();
    ASSERT_TRUE(left && right) << "the team panel's layout gives both counters";
    // Sides are numbers here, 1 for the left and 2 for the right, but getTeamHitNumber takes a
    // bool that is true for the left.
    hud->setTeamHitNubmer(1);
    EXPECT_EQ(hud->getTeamHitNumber(true), 1);
    EXPECT_FALSE(left->hitSprite()->visible()) << "a single hit shows no counter";
    hud->setTeamHitNubmer(1);
    EXPECT_TRUE(left->hitSprite()->visible());
    EXPECT_EQ(left->hitTxt()->text(), "2");
    // The slide starts at -100 when the counter is shown; four frames of 0.05 s later the number
    // has come to -50.
    EXPECT_DOUBLE_EQ(left->hitTxt()->x(), -100);
    advanceUi(0.2);
    EXPECT_NEAR(left->hitTxt()->x(), -50, 1e-6) << "the number slides in";
    // Five hits would be more than enough to show a counter on the left. On the right they are
    // only counted.
    for (int i = 0; i < 5; ++i)
        hud->setTeamHitNubmer(2);
    EXPECT_EQ(hud->getTeamHitNumber(false), 5);
    EXPECT_FALSE(right->hitSprite()->visible());
    hud->setTeamHitNubmer(3);
    EXPECT_EQ(hud->getTeamHitNumber(true), 2) << "no third side";
    // The left side already has 2 hits, so eight more make 10, the lowest chain that earns a
    // grade.
    for (int i = 0; i < 8; ++i)
        hud->setTeamHitNubmer(1);
    // The order matters: the grade is taken from the count, which the reset on the next line puts
    // back to 0.
    hud->tipSetGood();
    hud->resetHitAndCombo();
    EXPECT_EQ(hud->getTeamHitNumber(true), 0);
    EXPECT_EQ(hud->getTeamHitNumber(false), 0);
    EXPECT_FALSE(left->hitSprite()->visible());
    EXPECT_DOUBLE_EQ(left->goodImg()->alpha(), 1) << "the grade stays while the count restarts";
    // 2.8 s covers both the 2.5 s for which the grade stands and the fade that follows.
    advanceUi(2.8);
    EXPECT_NEAR(left->goodImg()->alpha(), 0, 1e-6) << "and fades by itself after 2.5 s";
}

// A hero's head in the link list comes from a hero screen's atlas, which that screen lets go of when it closes: each
// entry keeps the atlas in use (so its GPU copy is there and the head is drawn) until the entry goes.
TEST_F(BattleHudPartsTest, LinkEntriesKeepTheirHeadAtlasInUseWhileTheyShow)
{
    const std::string atlas = kHeadAtlas;
    ASSERT_NO_FATAL_FAILURE(headedHeroes({"m1"}));
    auto hud = ui::KvUIBase::create<BattleUI>();
    // Loading the atlas does not count as using it, so the count starts from 0 and each later
    // number comes from the HUD alone.
    ASSERT_EQ(ui::UITextureUses::useCount(atlas), 0);
    hud->addComboUI("m1", "One");
    // The same hero is added twice on purpose: uses are counted per entry and not per hero or
    // atlas, so two entries make 2.
    hud->addComboUI("m1", "Two");
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 2);
    hud->clearCombo();
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 0) << "the entries gave their uses back";
}

// A battle's start makes the link entries it will show: its links only show them.
TEST_F(BattleHudPartsTest, TheLinkEntriesAreMadeWhenTheBattleStarts)
{
    // The manager is given this local's address. It is declared before the HUD and so is destroyed
    // after it.
    rapidjson::Document heroes;
    ASSERT_EQ(base::JSONUtil::parse(heroes, R"([{"id":"m1","type":1,"headIconRes":"ui/headUI/headIcon.atf#m1"}])"), "");
    game::MercenaryManager::initConfig(&heroes);
    auto hud = ui::KvUIBase::create<BattleUI>();
    EXPECT_EQ(hud->spareComboCount(), 0u);
    hud->battleType(BattleTypeEnum::PVE_ACT, {});
    EXPECT_EQ(hud->spareComboCount(), BattleUI::COMBO_SPARES);
    // The first link carries a chain position and the second does not, so the two entries show
    // whether one link's marks leak into the next.
    hud->addComboUI("m1", "One", 2, "fire");
    hud->addComboUI("m1", "Two");
    // Showing a link takes an entry from the spares; it neither makes one more nor refills the
    // stock during the fight.
    EXPECT_EQ(hud->spareComboCount(), BattleUI::COMBO_SPARES - 2);
    EXPECT_TRUE(hud->comboUiArray().front()->pointCombo()->visible());
    EXPECT_FALSE(hud->comboUiArray().back()->pointCombo()->visible()) << "nothing of the entry before";
    hud->clearCombo();
    // The second start finds the cleared entries waiting and must end with COMBO_SPARES again and
    // not with twice as many.
    hud->battleType(BattleTypeEnum::PVE_ACT, {});
    EXPECT_EQ(hud->spareComboCount(), BattleUI::COMBO_SPARES);
}

TEST_F(BattleHudPartsTest, TheFourthLinkScrollsTheListUpAndAClearDuringTheScrollDropsIt)
{
    rapidjson::Document heroes;
    ASSERT_EQ(base::JSONUtil::parse(heroes, R"([{"id":"m1","type":1,"headIconRes":"ui/headUI/headIcon.atf#m1"}])"), "");
    game::MercenaryManager::initConfig(&heroes);
    auto hud = ui::KvUIBase::create<BattleUI>();
    // addComboEntry returns null for an id that the configuration lacks, so its result has to be
    // checked before use.
    EXPECT_EQ(hud->addComboEntry("nobody", "Slash"), nullptr) << "a hero without configuration adds nothing";
    for (const char* skill : {"One", "Two", "Three"})
        hud->addComboUI("m1", skill);
    // Each row is the skill's name with its y, so one comparison checks the order and the places
    // together.
    auto rows = [&hud] {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& entry : hud->comboUiArray())
            out.emplace_back(entry->textSkillName()->text(), entry->y());
        return out;
    };
    using Rows = std::vector<std::pair<std::string, double>>;
    // Rows are 65 px apart, and three fit before the list has to scroll.
    EXPECT_EQ(rows(), (Rows{{"One", 0}, {"Two", 65}, {"Three", 130}}));
    hud->addComboUI("m1", "Four", 2, "fire");
    // Within 0.2 s the scroll is over: "Two" has moved from 65 to 0, "Three" from 130 to 65, and
    // the new entry stands in the bottom row at 130.
    advanceUi(0.2);
    EXPECT_EQ(rows(), (Rows{{"Two", 0}, {"Three", 65}, {"Four", 130}}));
    EXPECT_EQ(hud->pointCombo()->numChildren(), 3) << "the first entry went";
    EXPECT_TRUE(hud->comboUiArray().back()->pointCombo()->visible()) << "a continued chain shows its position";

    hud->addComboUI("m1", "Five");
    // Half of that time leaves the scroll under way, with the fifth link still waiting for its row
    // when the clear comes.
    advanceUi(0.1);
    hud->clearCombo();
    // Time runs on past the point where the scroll would have ended. A scroll left running by the
    // clear would put the fifth entry into the emptied list here.
    advanceUi(0.2);
    EXPECT_TRUE(hud->comboUiArray().empty());
    EXPECT_EQ(hud->pointCombo()->numChildren(), 0) << "the waiting fifth entry is dropped";
    EXPECT_EQ(hud->skillContNum(), 0);
}

// An entry that scrolled out is the next link's, shown as a new one: the new skill at the bottom row, full size,
// its chain position one number; a clear keeps the entries for the next fight, their heads' uses given back.
TEST_F(BattleHudPartsTest, AnEntryThatScrolledOutIsTheNextLinksEntry)
{
    const std::string atlas = kHeadAtlas;
    ASSERT_NO_FATAL_FAILURE(headedHeroes({"m1"}));
    auto hud = ui::KvUIBase::create<BattleUI>();
    for (const char* skill : {"One", "Two", "Three"})
        hud->addComboUI("m1", skill, 2, "fire");
    // Kept only to compare addresses further down; the entry itself stays with the HUD after it
    // scrolls out.
    const BattleComboUI* first = hud->comboUiArray().front().get();
    // battleType is not called in this test, so no spares were made ahead. Once this link pushes
    // "One" out, its entry is the only spare for "Five" to take.
    hud->addComboUI("m1", "Four", 3, "fire");
    advanceUi(0.3);
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 3) << "the entry gone gave its use back";
    hud->addComboUI("m1", "Five", 4, "fire");
    advanceUi(0.3);
    ASSERT_EQ(hud->comboUiArray().size(), 3u);
    const auto& reused = hud->comboUiArray().back();
    EXPECT_EQ(reused.get(), first);
    EXPECT_EQ(reused->textSkillName()->text(), "Five");
    EXPECT_DOUBLE_EQ(reused->y(), 130);
    // Leaving the list must have no lasting effect on the entry: its scale and its row are set
    // afresh when it is shown again.
    EXPECT_DOUBLE_EQ(reused->scaleX(), 1);
    EXPECT_DOUBLE_EQ(reused->scaleY(), 1);
    // This entry has shown position 2 and now shows 4. If the old number were not removed or
    // replaced, there would be three children.
    EXPECT_EQ(reused->pointCombo()->numChildren(), 2) << "one number and the word, made once";
    EXPECT_TRUE(reused->pointCombo()->visible());
    EXPECT_EQ(hud->pointCombo()->numChildren(), 3);
    // The three entries' uses, and the HUD's own from the head it read for the entry shown again.
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 4);
    hud->clearCombo();
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 1) << "the entries gave theirs back; the HUD keeps the atlas";
    EXPECT_EQ(hud->pointCombo()->numChildren(), 0);
    // After the clear this entry is an old one that last showed a chain position, so the position
    // has to be hidden and not merely left unset.
    hud->addComboUI("m1", "Six");
    ASSERT_EQ(hud->comboUiArray().size(), 1u);
    EXPECT_FALSE(hud->comboUiArray().front()->pointCombo()->visible()) << "no chain position on a first link";
    EXPECT_DOUBLE_EQ(hud->comboUiArray().front()->y(), 0);
    // One use for the entry now showing and one that the HUD has kept for itself since the earlier
    // chain.
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 2);
    hud->onCloseUI();
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 0) << "a HUD closed lets the atlas go";
}

// The battle's heroes' heads are read when it shows its teams, and their atlas kept in use until the HUD
// closes: a chain whose entries all went does not let it go, so the next chain does not upload it again.
TEST_F(BattleHudPartsTest, TheHeadAtlasOfTheBattlesHeroesStaysInUseFromTheTeamsShownToTheClose)
{
    const std::string atlas = kHeadAtlas;
    ASSERT_NO_FATAL_FAILURE(headedHeroes({"m1", "m2"}));
    auto hud = ui::KvUIBase::create<BattleUI>();
    // The right team is left without members, so the uses counted below come from the two heroes
    // on the left alone.
    net::messages::PlayBattleNotify record;
    record.leftTeam = std::make_shared<net::messages::BattleTeamInfo>();
    record.rightTeam = std::make_shared<net::messages::BattleTeamInfo>();
    for (const char* id : {"m1", "m2"}) {
        auto member = std::make_shared<net::messages::BattleMemberInfo>();
        member->roleType = game::RoleType::MERCENARY;
        // The id ties the member to a row made by headedHeroes, which is where its head's atlas is
        // found.
        member->roleId = id;
        record.leftTeam->teamMember.push_back(member);
    }
    hud->showTeamInfo(record);
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 1) << "one use for the two heroes' one atlas";
    // The entry takes a use of its own on top of the HUD's, making 2, and the clear gives back
    // only that one.
    hud->addComboUI("m2", "One");
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 2);
    hud->clearCombo();
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 1);
    // The next battle's teams replace the heads read: the use is given back and taken anew.
    hud->showTeamInfo(record);
    // If the earlier use were not returned, the count would be 2 here and would grow with each
    // battle, and closing the HUD could not bring it down to 0.
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 1);
    hud->onCloseUI();
    EXPECT_EQ(ui::UITextureUses::useCount(atlas), 0);
}

// awardDropCount is given its random draw as an argument, so each row has one exact answer and
// needs no random source.
TEST_F(BattleHudPartsTest, EachFallDropsTheBoxesLeftOverTheEnemiesStillToFallPlusOne)
{
    struct Case {
        const char* what;
        std::size_t left;
        std::int32_t enemies;
        std::int32_t fallen;
        double random;
        std::int32_t boxes;
    };
    // The rows agree with dividing the boxes by the enemies still standing plus one, taking the
    // whole part, and adding one when the draw exceeds the fraction. For 3 boxes and 2 enemies, 3
    // / 3 = 1 with fraction 0, so 0.5 gives 2 and 0.0 gives 1. For 1 box at the second fall, 1 / 2
    // has fraction 0.5, so 0.6 wins and 0.4 loses. The last two rows must give 0 whatever the
    // draw.
    const Case cases[] = {
        {"3 boxes, 2 enemies, first fall: one, and one more unless the draw is 0", 3, 2, 0, 0.5, 2},
        {"the same with a draw of exactly 0", 3, 2, 0, 0.0, 1},
        {"1 box left at the second fall: a half chance, won", 1, 2, 1, 0.6, 1},
        {"1 box left at the second fall: a half chance, lost", 1, 2, 1, 0.4, 0},
        {"more fallen than counted", 2, 1, 2, 0.9, 0},
        {"nothing left", 0, 2, 0, 0.9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleUI::awardDropCount(c.left, c.enemies, c.fallen, c.random), c.boxes) << c.what;
}

TEST_F(BattleHudPartsTest, ABoxFliesToTheCornerWhenTappedOrAfterFourSecondsAndIsGone)
{
    auto layer = std::make_shared<scene::Sprite>();
    // The first pair of numbers is where the box is thrown from and the second is where it lands.
    auto tapped = BattleUIMapAwardItem::create("bx000", 500, 400, 440, 460);
    auto waiting = BattleUIMapAwardItem::create("bx000", 500, 400, 500, 460);
    layer->addChild(tapped);
    layer->addChild(waiting);
    EXPECT_DOUBLE_EQ(tapped->y(), 400);
    // The landing place is lower on the screen, at 460, so a y under 400 can only come from an
    // arc.
    advanceUi(0.2);
    EXPECT_LT(tapped->y(), 400) << "the throw rises before it falls";
    // 0.45 s after the throw the box is down.
    advanceUi(0.25);
    EXPECT_NEAR(tapped->x(), 440, 1e-6);
    EXPECT_NEAR(tapped->y(), 460, 1e-6);
    EXPECT_TRUE(tapped->shadow()->visible()) << "landed: the shadow shows";
    // Only one of the two boxes is tapped, which shows that picking one up leaves the other and
    // its timer alone.
    tapped->packUpAward();
    advanceUi(1.0);
    EXPECT_EQ(tapped->parent(), nullptr) << "picked up: at the corner and gone";
    EXPECT_EQ(waiting->parent(), layer.get());
    EXPECT_FALSE(waiting->packingUp());
    // The time since the throw is now 0.45 + 1.0 + 2.45 = 3.9 s, just short of the four seconds;
    // the next 0.2 s makes it 4.1.
    advanceUi(2.45);
    EXPECT_FALSE(waiting->packingUp());
    advanceUi(0.2);
    EXPECT_TRUE(waiting->packingUp()) << "four seconds after the throw it goes by itself";
    advanceUi(1.0);
    EXPECT_EQ(waiting->parent(), nullptr);
}

// A box made while the battle prepares waits off every juggler; thrown, it flies as a box made at the fall does.
TEST_F(BattleHudPartsTest, ABoxMadeAheadWaitsUntilItIsThrown)
{
    auto layer = std::make_shared<scene::Sprite>();
    // build makes the box without throwing it, whereas create in the test above also starts the
    // flight.
    auto box = BattleUIMapAwardItem::build("bx000");
    layer->addChild(box);
    // Five seconds is longer than the four after which a thrown box leaves, so a timer started by
    // build would show here.
    advanceUi(5.0);
    EXPECT_FALSE(box->packingUp()) << "nothing runs before the throw";
    EXPECT_DOUBLE_EQ(box->x(), 0);
    box->throwFrom(500, 400, 440, 460);
    // The second throw must be ignored; if it were taken, the box would restart from 0 and miss
    // the landing place checked below.
    box->throwFrom(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(box->y(), 400) << "a box is thrown once";
    advanceUi(0.45);
    EXPECT_NEAR(box->x(), 440, 1e-6);
    EXPECT_NEAR(box->y(), 460, 1e-6);
    EXPECT_TRUE(box->shadow()->visible());
    box->packUpAward();
    advanceUi(1.0);
    EXPECT_EQ(box->parent(), nullptr);

    // The HUD makes one for each award of the battle.
    auto hud = ui::KvUIBase::create<BattleUI>();
    net::KeyedMap<std::uint32_t> awards;
    awards.set("a", 1);
    awards.set("b", 2);
    // One box is made per key and the values are not added up: a = 1 and b = 2 give 2 boxes and
    // not 3. With c added the second call gives 3, where keeping the earlier ones would give 5.
    hud->setAwardItems(awards);
    EXPECT_EQ(hud->readyAwardBoxCount(), 2u);
    awards.set("c", 3);
    hud->setAwardItems(awards);
    EXPECT_EQ(hud->readyAwardBoxCount(), 3u) << "the next battle's, not the last one's as well";
}

// Coins are made while the overlay shows, before the battle's hits; a collected coin is the next one thrown,
// spinning again from where it is thrown, and closing the overlay keeps its coins out of every scene.
TEST_F(BattleHudPartsTest, ACollectedCoinIsTheNextOneThrown)
{
    auto stage = std::make_shared<scene::Stage>(1152, 768);
    auto gold = ui::KvUIBase::create<BattleHitGoldUI>();
    stage->addChild(gold);
    // The overlay was added to the stage by hand and not through the UI manager, so the test has
    // to make this call itself; it is what prepares the coins.
    gold->onShowUI();
    EXPECT_EQ(gold->spareCoins(), BattleHitGoldUI::COIN_PREPARED);
    base::Environment::setRandomSource([] { return 0.5; });
    std::shared_ptr<BattleHitGoldCoin> coin = gold->addCoinThrowFrom({300, 200});
    // Plain addresses of the coin and its picture, to recognise them once the test's own reference
    // is dropped below.
    const BattleHitGoldCoin* first = coin.get();
    const scene::DisplayObject* picture = coin->picture();
    EXPECT_EQ(gold->spareCoins(), BattleHitGoldUI::COIN_PREPARED - 1);
    advanceUi(1.0);
    coin->packUpCoin();
    // A coin becomes a spare only when its flight to the counter is over, so this time has to pass
    // before the next throw can reuse it.
    advanceUi(1.05);
    EXPECT_EQ(coin->parent(), nullptr) << "collected: gone from the overlay";
    EXPECT_EQ(gold->spareCoins(), BattleHitGoldUI::COIN_PREPARED);
    coin.reset();
    std::shared_ptr<BattleHitGoldCoin> again = gold->addCoinThrowFrom({600, 300});
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->picture(), picture) << "with its own picture";
    EXPECT_EQ(again->currentStatus(), BattleHitGoldCoin::THROWN);
    EXPECT_DOUBLE_EQ(again->alpha(), 1);
    // The picture's x is relative to the coin. Adding the coin's own x gives 600, the point of the
    // throw, so a reused coin must have its picture's offset worked out again.
    EXPECT_DOUBLE_EQ(again->picture()->x(), 600 - again->x()) << "flying from the new start";
    EXPECT_EQ(again->parent(), gold.get());
    // With the reused coin this makes four in the air, and closing must return them all although
    // none was collected.
    for (int i = 0; i < 3; ++i)
        gold->addCoinThrowFrom({300, 200});
    gold->onCloseUI();
    EXPECT_TRUE(gold->coins().empty());
    EXPECT_EQ(again->parent(), nullptr);
    EXPECT_EQ(gold->spareCoins(), BattleHitGoldUI::COIN_PREPARED) << "the four thrown wait again";
}

TEST_F(BattleHudPartsTest, ASwipeCollectsTheCoinsItPassesWithinSeventyNinePixelsAndTenSecondsCollectTheRest)
{
    auto stage = std::make_shared<scene::Stage>(1152, 768);
    auto gold = ui::KvUIBase::create<BattleHitGoldUI>();
    stage->addChild(gold);
    gold->onShowUI();
    base::Environment::setRandomSource([] { return 0.5; });
    auto near = gold->addCoinThrowFrom({300, 200});
    auto far = gold->addCoinThrowFrom({300, 200});
    // Under a fixed draw both coins get the same place, so this one is moved 300 px away, well out
    // of the swipe's reach.
    far->setX(near->x() + 300);
    ASSERT_EQ(near->currentStatus(), BattleHitGoldCoin::THROWN);
    for (int i = 0; i < 200; ++i)
        gold->addCoinThrowFrom({300, 200})->setX(near->x() + 600);
    EXPECT_EQ(stage->hasEventListener(scene::TouchEvent::TOUCH), true);
    // The event is sent straight to the stage, where the overlay listens, with the stage as the
    // touch's target, so no coin has to be hit directly.
    auto swipe = [&stage](double x, double y, std::string_view phase) {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setGlobalX(x);
        touch->setGlobalY(y);
        touch->setPhase(phase);
        touch->setTarget(stage.get());
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {touch});
        stage->dispatchEvent(event);
    };
    // 79 px is within reach, so only the phase can keep the coin from being collected here.
    swipe(near->x() + 79, near->y(), scene::TouchPhase::BEGAN);
    EXPECT_EQ(near->currentStatus(), BattleHitGoldCoin::THROWN) << "a touch that does not move collects nothing";
    swipe(near->x() + 80, near->y(), scene::TouchPhase::MOVED);
    EXPECT_EQ(near->currentStatus(), BattleHitGoldCoin::THROWN) << "80 px is out of reach";
    // 79 px is the furthest distance that still collects; the same move at 80 px just above did
    // not.
    swipe(near->x() + 79, near->y(), scene::TouchPhase::MOVED);
    EXPECT_EQ(near->currentStatus(), BattleHitGoldCoin::COLLECTED);
    EXPECT_TRUE(soundPlayed(BattleHitGoldUI::COIN_GET_SOUND_RES));
    EXPECT_EQ(far->currentStatus(), BattleHitGoldCoin::THROWN);
    // A coin's age is measured by the application clock and not by UI time, so the clock is moved
    // by hand and the short advance only gives the overlay a frame in which to look.
    clock += 10000;
    advanceUi(0.05);
    EXPECT_EQ(far->currentStatus(), BattleHitGoldCoin::THROWN) << "ten seconds exactly is not yet over";
    // 10001 ms is over the limit where 10000 was not: the comparison is strict.
    clock += 1;
    advanceUi(0.05);
    EXPECT_EQ(far->currentStatus(), BattleHitGoldCoin::COLLECTED);
    gold->onCloseUI();
    EXPECT_TRUE(gold->coins().empty()) << "closing removes every coin";
    EXPECT_FALSE(stage->hasEventListener(scene::TouchEvent::TOUCH)) << "and stops hearing the stage";
}

// Roles at the very left and right of the screen throw coins under every random draw: each coin's place and
// the spot its picture lands on stay within the scene's width, also on a scene narrower than the coins' band.
// A skill's other effect plays in the HUD's container at the layout's "pointOtherEffect" point, once, while the
// run's HUD is registered; with no HUD there is nowhere to play it and nothing shows.
TEST_F(BattleHudPartsTest, ASkillsOtherEffectPlaysInTheHudsContainerOnlyWhileTheHudExists)
{
    // Records requests like the recorder in the boss panel tests but hands out a bare sprite,
    // which is enough because only the sprite's parent matters here.
    struct Effects : ui::IUiEffects {
        std::shared_ptr<scene::DisplayObject> getEffectByCode(std::string_view code, std::int32_t,
                                                              engine::KvTextureManager*) override
        {
            codes.emplace_back(code);
            return std::make_shared<scene::Sprite>();
        }
        void playEffect(const std::shared_ptr<scene::DisplayObject>&, std::int32_t loop, scene::Juggler*) override
        {
            loops.push_back(loop);
        }
        std::vector<std::string> codes;
        std::vector<std::int32_t> loops;
    } effects;
    ui::KvUIManager::setUiEffects(&effects);
    // The skill hooks reach the battle screens through this object, so it has to be set before the
    // first call; otherwise the empty result below would prove nothing about the HUD.
    engine::KvEng::instance().setSkillScreens(std::make_unique<BattleSkillScreens>());

    engine::SkillBattleHooks::showOtherEffect("E_aura");
    EXPECT_TRUE(effects.codes.empty()) << "no battle screen: nothing shows";

    auto hud = ui::KvUIBase::create<BattleUI>();
    // Creating the HUD is not enough: registering it under its name is what lets the hooks find
    // it.
    ui::KvUIManager::regUI(BattleUI::REG_UI_NAME, hud);
    scene::Sprite* point = hud->pointOtherEffect();
    ASSERT_NE(point, nullptr) << "the battle layout has the point";
    EXPECT_TRUE(point->x() != 0 || point->y() != 0) << "the point stands where the layout puts it";
    engine::SkillBattleHooks::showOtherEffect("E_aura");
    EXPECT_EQ(effects.codes, std::vector<std::string>{"E_aura"});
    EXPECT_EQ(effects.loops, std::vector<std::int32_t>{1});
    EXPECT_EQ(point->numChildren(), 1) << "the effect plays inside the HUD's container";
    // The effects object is a local, so the manager must let go of its address before the test
    // returns.
    ui::KvUIManager::setUiEffects(nullptr);
}

TEST_F(BattleHudPartsTest, CoinsThrownFromBothEdgesLieWithinTheScenesWidth)
{
    for (const std::int32_t width : {1152, 640}) {
        // Each width gets a native stage and an engine start of its own, because the scene's width
        // is what limits the coins.
        test::HeadlessStageFixture native(width, 768);
        engine::KvEng::instance().start(&native.stage, "host", width, 768);
        native.loop.advance(0);
        auto gold = ui::KvUIBase::create<BattleHitGoldUI>();
        // The lowest draw, the middle one and one just under 1 cover both ends of the random
        // range.
        for (const double draw : {0.0, 0.5, 0.999999}) {
            // The draw is captured by value because the source stays installed after this turn of
            // the loop.
            base::Environment::setRandomSource([draw] { return draw; });
            for (const double fromX : {2.0, width - 2.0})
                gold->addCoinThrowFrom({fromX, 300});
        }
        // This overlay is on no stage, so it is advanced by hand: 20 frames of 0.05 s make one
        // second, after which the pictures are checked where they landed.
        for (int frame = 0; frame < 20; ++frame)
            gold->advanceTime(0.05);
        // Three draws from two edges make six coins, and none may have gone before its place is
        // checked.
        ASSERT_EQ(gold->coins().size(), 6u) << width;
        for (BattleHitGoldCoin* coin : gold->coins()) {
            EXPECT_GE(coin->x(), 0) << width;
            EXPECT_LE(coin->x(), width) << width;
            ASSERT_NE(coin->picture(), nullptr) << width;
            // The picture's x is relative to its coin, so the two are added to get the place on
            // the scene.
            const double landed = coin->x() + coin->picture()->x();
            EXPECT_GE(landed, 0) << width;
            EXPECT_LE(landed, width) << width;
        }
        gold->clearAllCoin();
        // The engine was started on this turn's native stage, so it is ended before that stage is
        // destroyed at the end of the loop body. The fixture's own GPU host is then made current
        // again.
        kv::test::EngineRun::end();
        gpu.host.makeCurrent();
    }
}

using net::messages::PlayerScoreChangeNotify;

// The total is the score after the change, so the pop-up's starting number is the difference: 1200
// with a change of 25 starts at 1175.
std::shared_ptr<PlayerScoreChangeNotify> scoreChange(std::int32_t total, std::int32_t change)
{
    auto cmd = std::make_shared<PlayerScoreChangeNotify>();
    cmd->totalScore = total;
    cmd->changeScore = change;
    return cmd;
}

class FightingEffTest : public BattleHudPartsTest {
protected:
    void SetUp() override
    {
        BattleHudPartsTest::SetUp();
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        pop = ui::KvUIBase::create<FightingEffUI>();
        ui::KvUIManager::regUI(FightingEffUI::REG_UI_NAME, pop);
        // Moves the clock on by the pop-up's own time limit, so the first notify of a test is not
        // taken for one that comes too soon.
        clock += FightingEffUI::KEY_TIME_LIMIT_MS;
    }
    // The UI manager shows a screen by giving it a parent, so no parent means it is not shown.
    bool shown() const { return pop->parent() != nullptr; }
    std::shared_ptr<FightingEffUI> pop;
};

TEST_F(FightingEffTest, ARiseOfTwentyFiveCountsUpInTenStepsToTheNewTotalAndCloses)
{
    pop->onFightingCheckNotify(*scoreChange(1200, 25));
    // Together with the 0.1 s below this brackets the wait of 0.4 s: nothing at 0.35 s, shown at
    // 0.45 s.
    advanceUi(0.35);
    EXPECT_FALSE(shown()) << "the pop-up waits 0.4 s";
    advanceUi(0.1);
    ASSERT_TRUE(shown());
    EXPECT_EQ(pop->txtfightingNum()->text(), "1175");
    EXPECT_FALSE(pop->iconAdd()->visible());
    advanceUi(0.55);
    EXPECT_TRUE(pop->iconAdd()->visible());
    EXPECT_EQ(pop->textAddNum()->text(), "25");
    // Holds each number once, when it changes, so the result does not depend on how the looks
    // every 0.1 s fall against the steps.
    std::vector<std::string> shownTotals;
    for (int i = 0; i < 12; ++i) {
        advanceUi(0.1);
        if (shownTotals.empty() || shownTotals.back() != pop->txtfightingNum()->text())
            shownTotals.push_back(pop->txtfightingNum()->text());
    }
    // The old total may still stand at the first look, a frame before the first step.
    if (!shownTotals.empty() && shownTotals.front() == "1175")
        shownTotals.erase(shownTotals.begin());
    // A step is 25 / 10 cut to a whole number, 2. Nine steps lead from 1175 to 1193, and the last
    // one jumps to the exact total, so the lost remainder never shows.
    const std::vector<std::string> expected{"1177", "1179", "1181", "1183", "1185",
                                            "1187", "1189", "1191", "1193", "1200"};
    EXPECT_EQ(shownTotals, expected);
    advanceUi(0.5);
    EXPECT_FALSE(shown());
}

TEST_F(FightingEffTest, ASecondNotifyWithinTwoSecondsIsDroppedAndOneDuringLoadingIsKept)
{
    // This entry point shows the pop-up at once, without the 0.4 s wait of onFightingCheckNotify.
    pop->isShowLodingUI(scoreChange(1200, 25));
    ASSERT_TRUE(shown());
    clock += 1000;
    pop->isShowLodingUI(scoreChange(1300, 100));
    // Had the second notify been taken, the number would be 1300 - 100 = 1200.
    EXPECT_EQ(pop->txtfightingNum()->text(), "1175") << "a second rise 1 s later is dropped";
    advanceUi(3.0);
    ASSERT_FALSE(shown());

    auto curtain = ui::KvUIBase::create<BattleLoadingUI>(&loop, [] { return false; });
    // The pop-up is given no reference to the curtain; it finds it by its registered name.
    ui::KvUIManager::regUI(BattleLoadingUI::REG_UI_NAME, curtain);
    curtain->showClose();
    ASSERT_TRUE(curtain->isShow());
    // By now 3000 ms have passed since the first notify, so the two-second limit cannot be why
    // nothing shows; only the curtain can.
    clock += 2000;
    auto kept = scoreChange(1400, 100);
    pop->isShowLodingUI(kept);
    EXPECT_FALSE(shown()) << "nothing shows over the loading battle";
    // The very same message object is kept, not a copy of its numbers.
    EXPECT_EQ(pop->playerScoreChangeCmd(), kept);
    pop->clearPlayerState();
    EXPECT_EQ(pop->playerScoreChangeCmd(), nullptr) << "leaving the world drops the kept rise";
}

TEST_F(FightingEffTest, ANotifyThatShowsNothingDoesNotHoldBackTheNext)
{
    pop->isShowLodingUI(scoreChange(1200, 0));
    EXPECT_FALSE(shown()) << "no rise, nothing shown";
    // Half a second is well inside the two-second limit, so this rise shows only if the limit
    // starts with a pop-up that was really shown and not with any notify.
    clock += 500;
    pop->isShowLodingUI(scoreChange(1230, 30));
    EXPECT_TRUE(shown()) << "a rise half a second after a notify that showed nothing";
    // 1230 - 30 = 1200, the total before the second rise.
    EXPECT_EQ(pop->txtfightingNum()->text(), "1200");
}

} // namespace
} // namespace kv::battle
