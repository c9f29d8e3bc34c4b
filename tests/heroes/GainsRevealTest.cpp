/*
 * Drives the hero reveal window, its portrait and model panels and the attribute comparison
 * window, with time moved by hand through the UI juggler. A reveal goes from the light burst and
 * the growing portrait to a wait for a tap, then to the model panel, whose OK takes the next hero
 * from the queue or closes the window. The comparison cases build on the same fixture and feed two
 * attribute records, one for each column. Both windows are registered and opened before they are
 * given content.
 */
#include <gtest/gtest.h>
#include <optional>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "game/hero/FullAttrTypeList.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/DrawResultsHandBack.h"
#include "game/item/GameItemManager.h"
#include "game/player/NumberSetting.h"
#include "heroes/FullAttrUI.h"
#include "heroes/MercenaryAddUI.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/MercenaryModelUI.h"
#include "kit/Button.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/DemoWindowsFixture.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::heroes {
namespace {

using game::MercenaryManager;

using kv::test::json;

// Ranks 7 and 6 sit on the two sides of the limit for the rank frame, and the two recommendIds of
// h1 give two anchorages. h2 and h3 leave fields out, so the windows also have to draw from sparse
// rows.
constexpr std::string_view kHeroes = R"([
    {"id": "h1", "type": 1, "rank": 7, "name": "One", "introduction": "first", "laterality": 0,
     "recommendIds": ["i1", "i2"]},
    {"id": "h2", "type": 2, "rank": 6, "name": "Two"},
    {"id": "h3", "type": 3, "rank": 1, "name": "Three"}])";

// The draw results stand-in: counts the hand-backs.
class ResultsProbe : public ui::KvUIBase, public game::DrawResultsHandBack {
public:
    ResultsProbe()
        : KvUIBase("MercenaryModelMC")
    {
    }
    void showGoodsDispose() override { ++disposes; }
    int disposes = 0;
};

class GainsRevealTest : public kv::test::DemoWindowsFixture<> {
protected:
    void SetUp() override
    {
        // An ASSERT inside startWindows leaves just that function, so the wrapper is needed to
        // stop SetUp before it goes on with a stage that was not built.
        ASSERT_NO_FATAL_FAILURE(
            startWindows({"MercenaryAddUIMC", "MercenaryImageMC", "MercenaryModelMC", "FullAttrUIMC"},
                         {"ui/Common/common.atf", "ui/Common/common2.atf", "ui/mercenaryUI/mercenaryAddUI.atf",
                          "ui/fullAttrUI/fullAttrUI.atf"}));
        stage = engine::KvEng::instance().sceneGraph()->stage();
        ASSERT_TRUE(stage);
        layer = stageLayer();
        // The table is a member, so the pointer given to initConfig stays valid for the whole
        // case.
        table = json(kHeroes);
        MercenaryManager::initConfig(&table);
    }
    void TearDown() override
    {
        reveal.reset();
        DemoWindowsFixture::TearDown();
    }

    // Makes a repeatable source of numbers from 0 up to but not including 1. The engine sits
    // behind a shared pointer, so copies of the callable continue one sequence instead of each
    // starting over, and its state can change inside a lambda that is not mutable.
    static MercenaryAddUI::Random seeded(unsigned seed)
    {
        auto engine = std::make_shared<std::mt19937>(seed);
        return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
    }

    void makeReveal(unsigned seed = 7)
    {
        reveal = ui::KvUIBase::create<MercenaryAddUI>(seeded(seed));
        ui::KvUIManager::regUI(MercenaryAddUI::REG_UI_NAME, reveal);
    }
    void open() { ui::KvUIManager::showUI(MercenaryAddUI::REG_UI_NAME, true, false, "uiList_1"); }

    // Moves the UI animations on by this many seconds. Cases add such steps up to land just before
    // or just after a moment, as with 0.69 + 0.02.
    static void advance(double seconds) { engine::JugglerManager::uiJuggler()->advanceTime(seconds); }

    static void tap(scene::DisplayObject* target) { kv::test::tapOn(target); }

    // Sends TRIGGERED straight to the button, so its handler runs whatever lies over the button
    // and wherever the layout puts it.
    static void trigger(scene::DisplayObject* button)
    {
        scene::Event event(scene::Event::TRIGGERED);
        button->dispatchEvent(event);
    }

    std::string showUp() const { return reveal->merModel()->txtShowUp()->text(); }

    scene::Stage* stage = nullptr;
    std::shared_ptr<scene::Sprite> layer;
    rapidjson::Document table;
    std::shared_ptr<MercenaryAddUI> reveal;
};

TEST_F(GainsRevealTest, AStringAppendsAnArrayReplacesAndACallDuringARevealOnlyQueues)
{
    makeReveal();
    open();
    reveal->addMerList(std::vector<std::string>{"h3"});
    reveal->starShowMercenary(std::string("h1"), true);
    EXPECT_EQ(reveal->merList(), (std::vector<std::string>{"h3", "h1"}));
    EXPECT_TRUE(reveal->isShow());
    EXPECT_EQ(reveal->mId(), "h3");
    // Replacing the queue drops h3 from it, yet mId stays h3: the hero being revealed is held
    // apart from the queue.
    reveal->starShowMercenary(std::vector<std::string>{"h2"}, false);
    EXPECT_EQ(reveal->merList(), (std::vector<std::string>{"h2"})) << "an array replaces the queue";
    EXPECT_EQ(reveal->mId(), "h3") << "the running reveal goes on";
    reveal->starShowMercenary(std::string("h1"));
    EXPECT_EQ(reveal->merList(), (std::vector<std::string>{"h2", "h1"}));
    EXPECT_EQ(reveal->mId(), "h3");
}

TEST_F(GainsRevealTest, OneRevealFromLightToOkAndTheNextHeroWithoutTheShowUpLine)
{
    makeReveal();
    open();
    reveal->starShowMercenary(std::vector<std::string>{"h1", "h2"}, true);
    EXPECT_EQ(reveal->lightImg()->scaleX(), 13);
    EXPECT_EQ(reveal->merImg()->scaleX(), 0.2);
    EXPECT_FALSE(showUp().empty());
    EXPECT_FALSE(reveal->merModel()->visible());
    // The portrait takes 0.7 s to reach its full size. The tap at 0.69 s is lost, since the window
    // still waits for one at 0.71 s.
    advance(0.69);
    EXPECT_FALSE(reveal->waitsForTap()) << "the portrait is still popping in";
    tap(reveal->merImg());
    advance(0.02);
    EXPECT_TRUE(reveal->waitsForTap());
    EXPECT_DOUBLE_EQ(reveal->merImg()->scaleX(), 1);
    EXPECT_GT(reveal->lightImg()->alpha(), 0) << "the light burst lasts 1.3 s";
    // A tap on a button (the model panel's OK, hidden under the portrait) does nothing.
    tap(reveal->merModel()->cmdOK());
    EXPECT_TRUE(reveal->waitsForTap());
    // The accepted tap starts a change of 0.4 s: after 0.39 s the portrait is still there, and
    // after 0.41 s the model panel has taken its place.
    tap(reveal.get());
    EXPECT_FALSE(reveal->waitsForTap());
    advance(0.39);
    EXPECT_TRUE(reveal->merImg()->visible());
    EXPECT_FALSE(reveal->merModel()->visible());
    advance(0.02);
    EXPECT_FALSE(reveal->merImg()->visible());
    EXPECT_TRUE(reveal->merModel()->visible());
    EXPECT_EQ(reveal->merModel()->txtName()->text(), "One");
    advance(0.6);
    EXPECT_EQ(reveal->lightImg()->alpha(), 0);
    // OK removes the finished h1 from the queue and starts h2 at once. h2 stays in the queue while
    // it is being revealed.
    trigger(reveal->merModel()->cmdOK());
    EXPECT_EQ(reveal->mId(), "h2");
    EXPECT_EQ(reveal->merList(), (std::vector<std::string>{"h2"}));
    EXPECT_TRUE(reveal->isShow());
    EXPECT_EQ(showUp(), "") << "the next hero comes without the show-up line";
    EXPECT_TRUE(reveal->thisUiIsShow());
}

TEST_F(GainsRevealTest, OkOnTheLastHeroClosesAndEveryCloseHandsBackAndLeavesItIdle)
{
    auto results = ui::KvUIBase::create<ResultsProbe>();
    ui::KvUIManager::regUI(ui::WindowName::GemGetGoodsUI, results);
    makeReveal();
    open();
    reveal->starShowMercenary(std::string("h1"));
    advance(0.8);
    tap(reveal.get());
    advance(0.5);
    ASSERT_EQ(reveal->merModel()->txtName()->text(), "One");
    trigger(reveal->merModel()->cmdOK());
    EXPECT_FALSE(reveal->thisUiIsShow());
    EXPECT_EQ(results->disposes, 1);
    // Closed by other means during a reveal: nothing of it stays running, and the next opener starts anew.
    open();
    reveal->starShowMercenary(std::string("h2"));
    advance(0.8);
    // This close comes while h2 still waits for its tap, so OK has no part in it. It has to clear
    // the running state: a start during a reveal only queues, and a stale state would keep h3
    // below from becoming mId.
    ui::KvUIManager::closeUI(MercenaryAddUI::REG_UI_NAME);
    EXPECT_FALSE(reveal->isShow());
    EXPECT_FALSE(reveal->waitsForTap());
    EXPECT_EQ(reveal->merModel()->gameMercenary(), nullptr);
    EXPECT_EQ(reveal->merModel()->txtName()->text(), "");
    EXPECT_EQ(results->disposes, 2);
    open();
    reveal->starShowMercenary(std::vector<std::string>{"h3"});
    EXPECT_EQ(reveal->mId(), "h3");
}

TEST_F(GainsRevealTest, TheBackdropCoversTheViewByWidthAboveItsRatioElseByHeight)
{
    struct Case {
        double width, height, scale;
    };
    // The picture is 212 by 141, a ratio of about 1.504. 1152x768 is 1.5, just below it, so the
    // height decides: 768 / 141 is about 5.447, which makes the picture 1154.7 wide. 1366x768 is
    // above it, so the width decides: 1366 / 212 is about 6.443, and the height becomes 908.5.
    for (const Case& c : {Case{1152, 768, 768.0 / 141}, Case{1366, 768, 1366.0 / 212}, Case{212, 141, 1},
                          Case{1024, 768, 768.0 / 141}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const double scale = MercenaryAddUI::coverScale({0, 0, c.width, c.height});
        EXPECT_DOUBLE_EQ(scale, c.scale);
        EXPECT_GE(212 * scale, c.width - 1e-9);
        EXPECT_GE(141 * scale, c.height - 1e-9);
    }
}

TEST_F(GainsRevealTest, TheRankFrameOnlyInDetailModeFromRankSeven)
{
    auto panel = ui::KvUIBase::create<MercenaryImageUI>();
    struct Case {
        const char* id;
        std::string_view type;
        bool frame;
    };
    // Rank 7 with the detail type gets the frame; one rank less or another type does not. One
    // panel serves the cases in turn, so a frame left over from the first would show up in the
    // second.
    for (const Case& c : {Case{"h1", MercenaryImageUI::DETAIL_TYPE, true},
                          Case{"h2", MercenaryImageUI::DETAIL_TYPE, false}, Case{"h1", "", false}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::string(c.type));
        panel->showData(c.id, c.type);
        EXPECT_NE(panel->illustration(), nullptr);
        EXPECT_EQ(panel->illustrationRank() != nullptr, c.frame);
        EXPECT_FALSE(panel->txtName()->visible());
    }
    panel->showData("h1", MercenaryImageUI::DETAIL_TYPE);
    ASSERT_EQ(panel->anchorages().size(), 2u);
    EXPECT_EQ(panel->anchorages()[1]->x() - panel->anchorages()[0]->x(), 50);
    EXPECT_EQ(panel->txtName()->text(), "One");
    // An id without a row has to clear the portrait and the name that h1 left in the panel.
    panel->showData("nobody");
    EXPECT_EQ(panel->illustration(), nullptr);
    EXPECT_EQ(panel->txtName()->text(), "");
}

TEST_F(GainsRevealTest, TheLightFieldHasItsSpotsAndIsTheSameForOneSeed)
{
    // Opens a new reveal with the seed and returns its light spots, each packed as x + 1000 * y,
    // so that one list comparison covers position and order. It also checks the number of spots in
    // both layers.
    auto positions = [this](unsigned seed) {
        makeReveal(seed);
        open();
        std::vector<double> out;
        // This loop variable hides the fixture's layer. The initUI call below is outside the loop
        // and means the fixture's.
        for (auto* layer : {reveal->bgEffect(), reveal->bg2Effect()})
            for (std::int32_t i = 0; i < layer->numChildren(); ++i)
                out.push_back(layer->getChildAt(i)->x() + 1000 * layer->getChildAt(i)->y());
        const std::int32_t back = reveal->bgEffect()->numChildren();
        const std::int32_t front = reveal->bg2Effect()->numChildren();
        EXPECT_GE(back, 8);
        EXPECT_LE(back, 12);
        EXPECT_GE(front, 4);
        EXPECT_LE(front, 6);
        ui::KvUIManager::closeUI(MercenaryAddUI::REG_UI_NAME);
        // The run's windows are cleared and the layer is set up again, so a second call with the
        // same seed meets the same start as the first.
        m_caseRun.windows().clear();
        ui::KvUIManager::initUI(layer);
        return out;
    };
    const auto first = positions(11);
    EXPECT_EQ(first, positions(11));
    EXPECT_NE(first, positions(12));
    // The returned positions are not used here: these 19 seeds are run for the count checks inside
    // the lambda.
    for (unsigned seed = 1; seed < 20; ++seed)
        positions(seed);
}

// ---- the attribute comparison

game::FullAttrInfo side(std::int32_t base, std::int32_t battle, std::string code = "h1",
                        double equipRank = std::nan(""))
{
    // Row i holds base + i, so a base of 10 gives 10, 11, 12 and so on, and a value drawn in the
    // wrong row is noticed. The rank defaults to NaN, which the cases outside ADVANCE leave in
    // place.
    game::FullAttrInfo info;
    for (std::size_t i = 0; i < game::FullAttrTypeList::ROW_ATTRS.size(); ++i)
        info.setValueByAttr(game::FullAttrTypeList::ROW_ATTRS[i], base + static_cast<std::int32_t>(i));
    info.battle = battle;
    info.itemCode = std::move(code);
    info.equipRank = equipRank;
    return info;
}

// Answers the same link config for whatever type is asked, and writes down each head it makes as
// hero and direction, for example "h1/0".
class Heads : public FullAttrSurroundings {
public:
    explicit Heads(std::string config)
        : m_config(json(config))
    {
    }
    const base::JsonValue* linkConfigOfType(std::int32_t type) override
    {
        asked.push_back(type);
        return &m_config;
    }
    std::shared_ptr<scene::DisplayObject> makeHead(std::string_view merId, std::string_view direction) override
    {
        made.push_back(std::string(merId) + "/" + std::string(direction));
        return std::make_shared<scene::Sprite>();
    }
    std::vector<std::int32_t> asked;
    std::vector<std::string> made;

private:
    rapidjson::Document m_config;
};

class FullAttrTest : public GainsRevealTest {
protected:
    void TearDown() override
    {
        window.reset();
        GainsRevealTest::TearDown();
    }
    void makeWindow()
    {
        // The hero card of h1 has the hero's id as its item code; h2 has none.
        cards = json(R"([{"code": "h1", "type": 32, "name": "Card", "properties": {"mercenaryId": "h1"}}])");
        game::GameItemManager::addItemConfig(&cards);
        // Directions 0 and 2 have rank 3 and direction 1 has rank 2, so an advance to rank 3 makes
        // heads for 0 and 2.
        auto owned = std::make_unique<Heads>(R"({"direction": {"0": {"equipRank": 3}, "1": {"equipRank": 2},
                                                 "2": {"equipRank": 3}}})");
        // The window takes ownership on the next line. The raw pointer has to be read before that
        // move and is good for as long as the window keeps the object.
        heads = owned.get();
        window = ui::KvUIBase::create<FullAttrUI>(std::move(owned));
        ui::KvUIManager::regUI(FullAttrUI::REG_UI_NAME, window);
        ui::KvUIManager::showUI(FullAttrUI::REG_UI_NAME, true, true, "uiList_1");
    }
    std::shared_ptr<FullAttrUI> window;
    Heads* heads = nullptr;
    rapidjson::Document cards;
};

TEST_F(FullAttrTest, BadgesOnlyForAdvanceAndIconsOtherwise)
{
    makeWindow();
    window->showFullAttr(side(10, 100, "h1", 2), side(20, 200, "h1", 3), game::FullAttrTypeList::ADVANCE);
    ASSERT_EQ(window->equipRankLeft()->numChildren(), 1);
    ASSERT_EQ(window->equipRankRight()->numChildren(), 1);
    EXPECT_EQ(window->equipRankLeft()->getChildAt(0)->name(), "equipRank2");
    EXPECT_EQ(window->equipRankRight()->getChildAt(0)->name(), "equipRank3");
    EXPECT_FALSE(window->leftIcon()->visible());
    EXPECT_EQ(heads->made, (std::vector<std::string>{"h1/0", "h1/2"})) << "one head row per direction of the new rank";
    EXPECT_TRUE(window->shown("skillTxt"));
    window->showFullAttr(side(10, 100), side(20, 200), game::FullAttrTypeList::EYES);
    EXPECT_EQ(window->equipRankLeft()->numChildren(), 0);
    EXPECT_EQ(window->headSpreat()->numChildren(), 0) << "the next show starts without head rows";
    EXPECT_TRUE(window->leftIcon()->visible());
    EXPECT_TRUE(window->rightIcon()->visible());
    window->showFullAttr(side(10, 100, "h2"), side(20, 200, ""), game::FullAttrTypeList::EYES);
    EXPECT_FALSE(window->leftIcon()->visible()) << "a code without an item row gets no empty frame";
    EXPECT_FALSE(window->rightIcon()->visible());
    EXPECT_FALSE(window->shown("skillTxt"));
}

TEST_F(FullAttrTest, ValuesOfBothColumnsAndTheBattleLine)
{
    makeWindow();
    struct Case {
        const char* what;
        std::int32_t leftBase, leftBattle, rightBase, rightBattle;
        const char* battleLeft;
        const char* battleRight;
        const char* row0Right;
    };
    // A lower right value gives way to the left one: 300 before and 200 after shows 300 twice, and
    // row 0 shows 30 where the record has 20. A combat power of 0 on the left is written as a
    // dash.
    for (const Case& c :
         {Case{"a rise", 10, 100, 20, 200, "100", "200", "20"}, Case{"equal", 10, 100, 10, 100, "100", "100", "10"},
          Case{"a fall shows the left value on the right", 30, 300, 20, 200, "300", "300", "30"},
          Case{"no combat power before", 10, 0, 20, 50, "-", "50", "20"}}) {
        SCOPED_TRACE(c.what);
        window->showFullAttr(side(c.leftBase, c.leftBattle), side(c.rightBase, c.rightBattle),
                             game::FullAttrTypeList::CHARACTER);
        EXPECT_EQ(window->text("txtBattle_Left"), c.battleLeft);
        EXPECT_EQ(window->text("txtBattle_Right"), c.battleRight);
        EXPECT_EQ(window->text("txt_l_0"), std::to_string(c.leftBase));
        EXPECT_EQ(window->text("txt_r_0"), c.row0Right);
        EXPECT_EQ(window->text("txtD_0"), ui::DiversityManager::getString("fullAttrUI", "170"));
        EXPECT_TRUE(window->shown("s_1_5"));
        EXPECT_FALSE(window->shown("s_1_6"));
    }
}

TEST_F(FullAttrTest, TheNewSkillTitleAndItsFirstMarker)
{
    kv::test::TestIconTables iconTables;
    iconTables.skills = base::JSONUtil::parseOwned(R"({
        "s1": {"skillName": "Blade", "levelInfo": [{"detail": "hits &1.5& then &2& more"}]},
        "s0": {"skillName": "Zero", "levelInfo": [{"detail": "stays &0& as written"}]},
        "sb": {"skillName": "Buffed", "levelInfo": [{"passiveBuffId": 40, "isPassiveBuffByLv": true}]}})");
    iconTables.buffs = base::JSONUtil::parseOwned(R"({"40": {"buffDetail": "a buff"}})");
    rapidjson::Document numbers = json(R"({"skillBaseDamage": [100, 120]})");
    game::NumberSetting::init(&numbers);
    // The 150 expected below is 1.5 times this base damage, so the case stops here if the base is
    // not 100.
    ASSERT_EQ(game::NumberSetting::getSkillBaseDamageByLv(1), 100) << "the fixture's base damage";
    makeWindow();
    auto right = side(20, 200);
    right.skillCode = "s1";
    window->showFullAttr(side(10, 100), right, game::FullAttrTypeList::EYES);
    const std::string name[] = {"Blade"};
    EXPECT_EQ(window->text("txtSkillName"), ui::DiversityManager::getString("fullAttrUI", "txtNewStar", name));
    // Just the first marker is worked out: &1.5& becomes 1.5 * 100 = 150, and &2& stays as
    // written.
    EXPECT_EQ(window->text("txtSkillDepict"), "hits 150 then &2& more");
    EXPECT_TRUE(window->skillIcon()->visible());
    window->showFullAttr(side(10, 100), right, game::FullAttrTypeList::CHARACTER);
    EXPECT_EQ(window->text("txtSkillName"), ui::DiversityManager::getString("fullAttrUI", "txtNewSkill", name));
    EXPECT_EQ(FullAttrUI::skillDepict(iconTables.skillConfig("s0")), "stays &0& as written");
    // This skill has no detail of its own, so the text comes from the buff row that passiveBuffId
    // 40 names.
    EXPECT_EQ(FullAttrUI::skillDepict(iconTables.skillConfig("sb")), "a buff");
}

TEST_F(FullAttrTest, TheSoulVariantByLevelAndAnyTouchCloses)
{
    makeWindow();
    rapidjson::Document before = json(R"({"170": 10})");
    rapidjson::Document after = json(R"({"170": 14, "140": 6})");
    // With LVUP the top line shows levels instead of combat power: the new level 5 on the right
    // and 5 - 1 = 4 on the left. The rows take their values by attribute key, "170" in row 0 and
    // "140" in row 1.
    window->showSoulFullAttr(&before, &after, game::FullAttrTypeList::LVUP, 5);
    EXPECT_EQ(window->text("txtBattle_Left"), "4");
    EXPECT_EQ(window->text("txtBattle_Right"), "5");
    EXPECT_EQ(window->text("txt_l_0"), "10");
    EXPECT_EQ(window->text("txt_r_0"), "14");
    EXPECT_EQ(window->text("txt_l_1"), "0") << "a key missing before shows 0";
    EXPECT_EQ(window->text("txt_r_1"), "6");
    EXPECT_FALSE(window->shown("s_arrowhead0"));
    EXPECT_TRUE(window->thisUiIsShow());
    tap(window->uiImage());
    EXPECT_FALSE(window->thisUiIsShow());
    EXPECT_EQ(window->text("txt_r_0"), "") << "closing clears the table";
}

} // namespace
} // namespace kv::heroes
