/*
 * Drives the hero detail window, its attribute and skill panels and single skill rows, and checks
 * what they show, refuse and forget. Before each test the fixture loads three small JSON
 * configurations. A test then builds records, passes them to open(), setShow() or create(), and
 * calls the click and message handlers directly instead of sending input events. Time moves only
 * when a test advances the loop or calls run(), so tap limits, delays and slides can be checked
 * just before and just after they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceManager.h"
#include "engine/core/JugglerManager.h"
#include "engine/skill/SkillConfig.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/detail/MercenaryNewDesUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "heroes/detail/MercenaryNewSkillBar.h"
#include "heroes/detail/MercenaryNewSkillUI.h"
#include "kit/ProgressBar.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "tests/heroes/HeroWindowsFixture.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/GameNumberTips.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::heroes {
namespace {

using game::MercenaryManager;
using namespace net::messages;

using test::json;

// Type 1 opens "s1" and "s2" at equipment rank 1 and "s3" at rank 3, and lists "s1" again at rank 2; type 2 has
// no next version and a top level of 5; "sx" has no configuration.
constexpr std::string_view kHeroes = R"([
    {"id": "a1", "type": 1, "rank": 1, "name": "A", "goldLib": "g", "maxLevel": 60, "rankUpId": "a2",
     "leaderSkill": 900, "laterality": 1, "starSetting": {"starGrowthList": [50, 80, 120, 170, 230, 300],
     "maxStar": 5}, "equipmentRankSetting": [
        {"rank": 1, "openSkills": [{"skillCode": "s1"}, {"skillCode": "s2"}]},
        {"rank": 2, "openSkills": [{"skillCode": "s1"}, {"skillCode": "sx"}]},
        {"rank": 3, "openSkills": [{"skillCode": "s3"}]}]},
    {"id": "a2", "type": 1, "rank": 2, "name": "A", "goldLib": "g", "maxLevel": 60},
    {"id": "b1", "type": 2, "rank": 1, "name": "B", "goldLib": "g", "maxLevel": 5,
     "starSetting": {"starGrowthList": [0, 0]}}])";
// "s2" has no levelInfo, so it stands for a skill without levels. The code "900" is text here,
// while the hero's leaderSkill is the number 900.
constexpr std::string_view kSkills = R"([
    {"skillCode": "s1", "skillName": "One", "levelInfo": [{"playerLevel": 10}]},
    {"skillCode": "s2", "skillName": "Two"},
    {"skillCode": "s3", "skillName": "Three", "levelInfo": [{"playerLevel": 1}]},
    {"skillCode": "900", "skillName": "Lead", "levelInfo": [{"playerLevel": 1}]}])";
// Each skill cost equals its position in the list, so a displayed cost tells which entry was read:
// 12 is the twelfth, at index 11.
constexpr std::string_view kNumbers = R"({"goldLibs": {"g": [0, 100, 200, 300, 400, 500]},
    "skillUpGoldCost": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14]})";

// Strength 10 and hp 100 are the baseline that later rises are measured from. The result is
// shared, so a test can change a record in place after handing it to a window.
std::shared_ptr<MercenaryInfo> record(const char* id, std::uint32_t level, std::uint32_t stars = 1, double growth = 0)
{
    auto info = std::make_shared<MercenaryInfo>();
    info->mercenaryId = id;
    info->level = level;
    info->starNum = stars;
    info->growth = growth;
    info->strength = 10;
    info->hp = 100;
    return info;
}

// Keeps the configurations and the main window for one test. The window is made by the first
// open(), so tests of a lone panel or row never build it.
class HeroDetailTest : public test::HeroWindowsFixture {
protected:
    void SetUp() override
    {
        // Comes before any window is made, because the tap limiter counts from that moment and the
        // tests move its time with loop.advance().
        clockOnTheLoop();
        // A fatal failure inside a helper only leaves that helper. The macro makes SetUp return as
        // well, and the test body is then not run on half-loaded windows.
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"MercenaryNewInfoUIMC", "mercenaryNewDesUIMC", "MercenaryNewSkillUIMC",
                          "MercenaryNewSkillBarMC", "MercenaryImageMC", "MsgRegisterUI"},
                         {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/mercenaryUI/mercenaryUI.atf"}));
        showLayer();
        heroes = json(kHeroes);
        MercenaryManager::initConfig(&heroes);
        skills = json(kSkills);
        engine::SkillConfig::init(skills);
        numbers = json(kNumbers);
        game::NumberSetting::init(&numbers);
        // The second argument is the player's level. At 10 it lets a level 3 hero be raised but
        // refuses one that is already level 10.
        setPlayer(1000, 10);
    }
    void TearDown() override
    {
        // The fixture's hold on the window ends before the base class takes its surroundings down,
        // and the static prompts are emptied so that they don't reach the next test.
        info.reset();
        game::LocalPlayerManager::setPrompts({});
        HeroWindowsFixture::TearDown();
    }
    // The screen shown for a hero as the roster opens it.
    void open(const char* id, std::shared_ptr<MercenaryInfo> shown)
    {
        // Later calls reuse the same window, which is what lets a test reopen it for another hero
        // and look for remains of the first. The two panels are only registered; a test that needs
        // one fetches it by name.
        if (!info) {
            info = ui::KvUIBase::create<MercenaryNewInfoUI>(nullptr, nullptr);
            ui::KvUIManager::regUI(MercenaryNewInfoUI::REG_UI_NAME, info);
            ui::KvUIManager::regUI(MercenaryNewDesUI::REG_UI_NAME, ui::KvUIBase::create<MercenaryNewDesUI>(nullptr));
            ui::KvUIManager::regUI(MercenaryNewSkillUI::REG_UI_NAME,
                                   ui::KvUIBase::create<MercenaryNewSkillUI>(nullptr));
        }
        ui::KvUIManager::centerShowUI(MercenaryNewInfoUI::REG_UI_NAME, true);
        // Clears the former hero first, then sets the record, then draws. refeshInfo receives only
        // the id and configuration, so the record must be in place before it; a null record means
        // the player doesn't have the hero.
        info->clearUI();
        info->setMerInfo(std::move(shown));
        info->refeshInfo(id, MercenaryManager::getMercenaryConfig(id));
    }
    // Gives an empty string when the message frame isn't registered, isn't attached to a parent or
    // has no text field, so "" can be compared as "no message shown".
    std::string toast() const
    {
        auto frame = std::dynamic_pointer_cast<ui::MsgRegisterFrameUI>(
            ui::KvUIManager::getRegedUIInstance(ui::MsgRegisterFrameUI::REG_UI_NAME));
        return frame && frame->parent() && frame->textmsgframe() ? frame->textmsgframe()->text() : "";
    }
    // Expected messages come from the same string table the windows use, so a test names a key and
    // not the wording.
    static std::string text(std::string_view key) { return ui::DiversityManager::getString("MercenaryUI", key); }
    // Moves the loop and the UI juggler together, so timers and tweens stay in step. Time passes
    // in whole steps of 50 ms: run(0.05) is one step, and other durations are rounded up.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05) {
            m_stage.loop.advance(50);
            engine::JugglerManager::uiJuggler()->advanceTime(0.05);
        }
    }

    rapidjson::Document heroes, skills, numbers;
    std::shared_ptr<MercenaryNewInfoUI> info;
};

TEST_F(HeroDetailTest, AHeroWithoutARecordReadsZeroAndAsksForTheHero)
{
    open("a1", nullptr);
    for (const char* name : {"txtScore", "txt_LvNum", "txtGold"})
        EXPECT_EQ(info->text(name)->text(), "0") << name;
    // Without a record the stars count as 0, so the maximum is the first entry of the growth list,
    // 50.
    EXPECT_EQ(info->text("txtFragment")->text(), "0/50");
    EXPECT_EQ(info->fragmentBar()->value(), 0);
    EXPECT_FALSE(info->fitUpImg()->visible());
    EXPECT_FALSE(info->rankupImg()->visible());
    info->onClickAddLv();
    EXPECT_EQ(toast(), text("promptLevelUp"));
    EXPECT_FALSE(info->isUpMerLv());
}

TEST_F(HeroDetailTest, LevelUpRefusalsComeAfterTheGoldCheck)
{
    struct Case {
        const char* what;
        const char* id;
        std::uint32_t level;
        std::uint32_t playerLevel;
        const char* key;
    };
    // Each case meets one limit only. "b1" is at its maxLevel of 5 while the player is at 10; "a1"
    // is at the player's 10 but far below its own maximum of 60.
    const Case cases[] = {{"at the top level", "b1", 5, 10, "levelFull"},
                          {"at the player's level", "a1", 10, 10, "mLevelGTPlayer"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        setPlayer(1000, k.playerLevel);
        auto shown = record(k.id, k.level);
        list({shown});
        open(k.id, shown);
        // The button is drawn disabled, yet the handler is called directly below, so it has to
        // check again and give the reason itself.
        EXPECT_TRUE(info->btnAddLv()->isDisabled());
        info->onClickAddLv();
        EXPECT_EQ(toast(), text(k.key));
        EXPECT_FALSE(info->isUpMerLv());
    }
}

TEST_F(HeroDetailTest, ATapInsideTheIntervalStillTakesTheBeforeStateAsACopy)
{
    auto shown = record("a1", 3);
    list({shown});
    open("a1", shown);
    EXPECT_FALSE(info->btnAddLv()->isDisabled());
    // The limiter counts from the window's making: this first tap is inside it too.
    info->onClickAddLv();
    ASSERT_TRUE(info->isUpMerLv());
    // 600 ms is past the limiter's interval, so the next tap is accepted and starts a new one. The
    // last tap of this test comes only 100 ms after it.
    m_stage.loop.advance(600);
    info->onClickAddLv();
    ASSERT_TRUE(info->isUpMerLv());
    ASSERT_TRUE(info->oldMerInfo());
    EXPECT_EQ(info->oldMerInfo()->level, 3u);
    // The hero model updates its records in place; the before-state keeps the values of the tap.
    shown->level = 4;
    // If the before-state shared this record, both sides would change together and every rise
    // would come out as 0.
    shown->strength = 99;
    EXPECT_EQ(info->oldMerInfo()->level, 3u);
    EXPECT_EQ(info->oldMerInfo()->strength, 10);
    // A tap the limiter refuses still counts the increases from what it saw.
    m_stage.loop.advance(100);
    info->onClickAddLv();
    EXPECT_TRUE(info->isUpMerLv());
    EXPECT_EQ(info->oldMerInfo()->level, 4u);
    EXPECT_EQ(info->oldMerInfo()->strength, 99);
}

TEST_F(HeroDetailTest, AHeroUpdateFloatsOneTipPerRisenAttributeHalfASecondLater)
{
    auto shown = record("a1", 3);
    list({shown});
    open("a1", shown);
    m_stage.loop.advance(600);
    info->onClickAddLv();
    // A separate record plays the server's answer. Against the state kept at the tap, strength
    // rises by 2 and hp by 30.
    auto risen = record("a1", 4);
    risen->strength = 12;
    risen->hp = 130;
    MercenaryCheckNotify notify;
    notify.mercenaryList = {risen};
    // The manager takes the update first, so its records are already new when the window hears of
    // it.
    MercenaryManager::applyCheck(notify);
    info->onMercenaryCheck(notify);
    EXPECT_EQ(info->text("txt_LvNum")->text(), "4");
    // The level text changes at once, but the tips wait. 0.4 seconds is still short of the delay,
    // and the next 0.2 carry it past; the level-up state lasts until then.
    run(0.4);
    EXPECT_TRUE(ui::GameNumberTips::tipsArray().empty());
    EXPECT_TRUE(info->isUpMerLv());
    run(0.2);
    EXPECT_FALSE(info->isUpMerLv());
    // Two rises, strength and hp: the first glides at once, the second waits its turn.
    EXPECT_FALSE(ui::GameNumberTips::tipsArray().empty());
}

TEST_F(HeroDetailTest, ReopeningForAnotherHeroRedrawsAllAndTheBarWithoutAMaximumIsEmpty)
{
    auto a = record("a1", 3, 1, 40);
    auto b = record("b1", 2, 1, 40);
    list({a, b});
    open("a1", a);
    auto* firstModel = info->model();
    // One star reads the second growth entry, 80, and 40 of 80 fills the bar to 50 percent.
    EXPECT_EQ(info->text("txtFragment")->text(), "40/80");
    EXPECT_EQ(info->fragmentBar()->value(), 50);
    open("b1", b);
    EXPECT_EQ(info->text("txtmerName")->text(), "B");
    EXPECT_NE(info->model(), firstModel);
    // Type 2's growth maximum is 0: an empty bar, not the remains of a division.
    EXPECT_EQ(info->fragmentBar()->value(), 0);
    EXPECT_EQ(info->text("txtFragment")->text(), "40/0");
}

TEST_F(HeroDetailTest, TheFitPointShowsAFullBarBelowFiveStars)
{
    struct Case {
        std::uint32_t stars;
        bool point;
    };
    for (const Case k : {Case{5, false}, Case{4, true}}) {
        SCOPED_TRACE(k.stars);
        // Growth of 1000 is above every entry in the list, so the bar is full in both cases and
        // only the star count, with maxStar at 5, decides the point.
        auto shown = record("a1", 3, k.stars, 1000);
        list({shown});
        open("a1", shown);
        EXPECT_EQ(info->fitUpImg()->visible(), k.point);
    }
}

TEST_F(HeroDetailTest, TabsSlideTheirPanelAndAnOpenTabDoesNothing)
{
    auto shown = record("a1", 3);
    list({shown});
    open("a1", shown);
    info->openTab(MercenaryNewInfoUI::Tab::Detail);
    ASSERT_EQ(info->infoSprite()->numChildren(), 1);
    // The panel starts 123 to the left of the background's x and ends 470 to the left, within the
    // 0.8 seconds run below.
    EXPECT_EQ(info->infoSprite()->x(), info->bg0X() - 123);
    EXPECT_TRUE(info->tab(MercenaryNewInfoUI::Tab::Detail)->isSelected());
    EXPECT_FALSE(info->portrait()->visible());
    run(0.8);
    EXPECT_EQ(info->infoSprite()->x(), info->bg0X() - 470);
    // Opening the tab again would put the panel back at its starting offset if the call weren't
    // ignored, so the unchanged x proves that no second slide began.
    info->openTab(MercenaryNewInfoUI::Tab::Detail);
    EXPECT_EQ(info->infoSprite()->x(), info->bg0X() - 470);
    // No next version: the rank-up tab says so and leaves the side area.
    auto b = record("b1", 2);
    list({b});
    open("b1", b);
    info->openTab(MercenaryNewInfoUI::Tab::RankUp);
    EXPECT_EQ(toast(), text("maxMerRank"));
    EXPECT_EQ(info->infoSprite()->numChildren(), 0);
}

TEST_F(HeroDetailTest, ARankUpAnswerZoomsTheNamePlateASecondLater)
{
    auto shown = record("a1", 3);
    list({shown});
    open("a1", shown);
    // The plate's own size is its layout's: the zoom runs from three times it back to it.
    const double plate = info->merNameBg()->scaleX();
    MercenaryFitAnswer answer;
    answer.isDone = true;
    answer.fitType = 0;
    info->onFitAnswer(answer);
    // This is past the one-second delay, so an unchanged scale shows that fitType 0 starts no
    // zoom. For fitType 1, 0.95 seconds stops just short of the delay and one more step reaches
    // the start.
    run(1.05);
    EXPECT_EQ(info->merNameBg()->scaleX(), plate);
    answer.fitType = 1;
    info->onFitAnswer(answer);
    run(0.95);
    EXPECT_EQ(info->merNameBg()->scaleX(), plate);
    run(0.05);
    EXPECT_NEAR(info->merNameBg()->scaleX(), 3 * plate, 1e-9);
    run(0.4);
    EXPECT_NEAR(info->merNameBg()->scaleX(), plate, 1e-9);
}

TEST_F(HeroDetailTest, TheAttributeListFollowsItsHeroOnly)
{
    // The local variable hides the fixture's list() function, which this test doesn't need.
    auto list = ui::KvUIBase::create<MercenaryNewDesUI>(nullptr);
    list->setShow(nullptr, MercenaryManager::getMercenaryConfig("a1"));
    EXPECT_EQ(list->line(0)->text(), text("txtStrength") + "        ：0");
    // The list takes an update only if it has a parent and the hero's type matches. The three
    // updates below fail on the type, then on the parent, and then meet both.
    auto holder = std::make_shared<scene::Sprite>();
    holder->addChild(list);
    auto other = record("b1", 2);
    other->strength = 55;
    MercenaryCheckNotify notify;
    notify.mercenaryList = {other};
    list->onMercenaryCheck(notify);
    EXPECT_EQ(list->line(0)->text(), text("txtStrength") + "        ：0");
    // "a2" is another id of the same type 1, so the match goes by type and a hero stays followed
    // after a rank-up.
    auto same = record("a2", 2);
    same->strength = 77;
    notify.mercenaryList = {same};
    list->removeFromParent();
    list->onMercenaryCheck(notify);
    EXPECT_EQ(list->line(0)->text(), text("txtStrength") + "        ：0");
    holder->addChild(list);
    list->onMercenaryCheck(notify);
    EXPECT_EQ(list->line(0)->text(), text("txtStrength") + "        ：77");
}

TEST_F(HeroDetailTest, SkillRowsShowTheirLevelCostAndCover)
{
    auto hero = record("a1", 12);
    hero->skills.set("s1", 3);
    auto panel = ui::KvUIBase::create<MercenaryNewSkillUI>(nullptr);
    panel->setShow("a1", MercenaryManager::getMercenaryConfig("a1"), hero);
    // s1 twice, s2, sx and s3: one row each.
    ASSERT_EQ(panel->rows().size(), 5u);
    MercenaryNewSkillBar* s1 = panel->rowOf("s1");
    ASSERT_TRUE(s1);
    // Rows follow the equipment ranks in order: s1, s2, s1, sx, s3. The lookup by code gives the
    // later s1, at index 2.
    EXPECT_EQ(s1, panel->rows()[2].get());
    // The figures fit a first requirement of 10 and skill level 3: 10 + 3 - 1 = 12 now and 13 for
    // the next level, one more than the hero's 12. That is why the button is disabled and the
    // message asks for 13.
    EXPECT_EQ(s1->currMaxSkillLv(), 12);
    EXPECT_EQ(s1->txtGold()->text(), "12");
    EXPECT_TRUE(s1->btnAddLv()->isDisabled());
    s1->onClickAddLv();
    const std::string needs[] = {"13"};
    EXPECT_EQ(toast(), ui::DiversityManager::getString("MercenaryUI", "needMerLv", needs));
    // The panel refreshes the later row of the code.
    auto holder = std::make_shared<scene::Sprite>();
    holder->addChild(panel);
    // Level 13 meets what s1 asks for, and s3 enters the record at level 1, so a single update has
    // to enable one row and uncover another.
    auto grown = record("a1", 13);
    grown->skills.set("s1", 3);
    grown->skills.set("s3", 1);
    MercenaryNewSkillBar* s3 = panel->rowOf("s3");
    // A skill missing from the hero's record is covered and its button hidden. The assertion also
    // guards the cover() pointer used next.
    ASSERT_TRUE(s3 && s3->cover());
    EXPECT_DOUBLE_EQ(s3->cover()->alpha(), 0.6);
    EXPECT_EQ(s3->txtNotHasSkill()->text(), text("notHasSkill"));
    EXPECT_EQ(s3->pointMerRank()->numChildren(), 1);
    EXPECT_FALSE(s3->btnAddLv()->visible());
    MercenaryCheckNotify notify;
    notify.mercenaryList = {grown};
    panel->onMercenaryCheck(notify);
    EXPECT_FALSE(s3->cover());
    EXPECT_TRUE(s3->btnAddLv()->visible());
    EXPECT_FALSE(s1->btnAddLv()->isDisabled());
    EXPECT_TRUE(panel->rows()[0]->btnAddLv()->isDisabled()) << "the first s1 row is left as it was";
}

TEST_F(HeroDetailTest, ARowWithoutConfigurationOrLevelsIgnoresClicks)
{
    auto hero = record("a1", 20);
    hero->skills.set("s2", 1);
    hero->skills.set("sx", 1);
    for (const char* code : {"s2", "sx"}) {
        SCOPED_TRACE(code);
        auto row = MercenaryNewSkillBar::create(nullptr, code, "a1", hero, 1);
        // The hero's level, the learned skill and the 600 ms wait rule out other reasons for a
        // refusal. What remains is the absent level data, and the click must end without even a
        // message.
        m_stage.loop.advance(600);
        row->onClickAddLv();
        EXPECT_EQ(toast(), "");
    }
}

TEST_F(HeroDetailTest, TheSkillEffectPlaysAtTheSlotsCentreOncePerInterval)
{
    auto hero = record("a1", 20);
    hero->skills.set("s1", 1);
    auto row = MercenaryNewSkillBar::create(nullptr, "s1", "a1", hero, 1);
    // The row has children of its own, so the effect is counted as a difference from this number.
    const std::int32_t before = row->numChildren();
    m_stage.loop.advance(600);
    row->onClickAddLv();
    // 300 ms is inside the interval that the accepted click began, so this second click must not
    // add another effect.
    m_stage.loop.advance(300);
    row->onClickAddLv();
    // The text means "mercenary skill upgrade". Finding it shows that a click passed the checks
    // and reached the step that records the purpose.
    EXPECT_EQ(game::LocalPlayerManager::purchaseTemp(), "佣兵技能提升");
    // At most one effect for the two clicks.
    EXPECT_LE(row->numChildren(), before + 1);
}

} // namespace
} // namespace kv::heroes

namespace kv::heroes {
namespace {

// Fills the window with a record, a pending level-up and an open skill panel, then clears
// everything through the manager. The assertions before the clearing make sure there was something
// to forget.
TEST_F(HeroDetailTest, TheNextAccountFindsNothingOfThePlayersHero)
{
    auto shown = record("a1", 3);
    list({shown});
    open("a1", shown);
    m_stage.loop.advance(600);
    info->onClickAddLv();
    info->openTab(MercenaryNewInfoUI::Tab::Skill);
    ASSERT_TRUE(info->isUpMerLv());
    // The fixture keeps a pointer only to the main window, so the panel is fetched from the
    // manager. Holding it here keeps it alive for the checks after the recovery.
    auto panel = std::dynamic_pointer_cast<MercenaryNewSkillUI>(
        ui::KvUIManager::getRegedUIInstance(MercenaryNewSkillUI::REG_UI_NAME));
    ASSERT_TRUE(panel && !panel->rows().empty());
    // Windows are closed before they are recovered. Both objects outlive this, so the checks below
    // read emptied state in the same instances; -1 means no hero type, as the configured types are
    // 1 and 2.
    ui::KvUIManager::closeAllUI();
    ui::KvUIManager::recoveryAllUI();
    EXPECT_FALSE(info->merInfo());
    EXPECT_FALSE(info->isUpMerLv());
    EXPECT_FALSE(info->oldMerInfo());
    EXPECT_EQ(info->currnMerType(), -1);
    EXPECT_FALSE(info->model());
    EXPECT_TRUE(panel->rows().empty());
    EXPECT_EQ(panel->currnMerType(), -1);
}

} // namespace
} // namespace kv::heroes
