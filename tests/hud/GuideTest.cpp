#include "hud/guide/NoviceGuideManager.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "game/RunContext.h"
#include "game/macro/MacroRunner.h"
#include "game/player/ConditionManager.h"
#include "hud/guide/NoviceGuideMaskShape.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene/touch/TouchProcessor.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRunContext.h"
#include "tests/hud/TestGuide.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/effect/IUiEffects.h"

namespace kv::hud {
namespace {

constexpr const char* kTown = R"({"mapName":"town","mapWidth":2000,"mapHeight":768,"bgLayer3":{"scroll":false,
    "layerWidth":2000,"layerHeight":768,"layerContent":[{"effCode":"F_mainFun_Gem","x":300,"y":500}]}})";

class GuideTest : public ::testing::Test {
protected:
    // The run whose tables the case fills.
    kv::game::test::TestRunContext m_tablesRun;

    void SetUp() override
    {
        fixture.addMapConfig("x00", kTown);
        town = MainMap::create("x00", std::make_pair(1024.0, 768.0));
        engine::KvEng::instance().sceneGraph()->stage()->addChild(town);
        run.town = [this] { return town.get(); };
        run.macros = [this](const std::string& name, const std::vector<std::string>& args) {
            macros.push_back(name + (args.empty() ? "" : " " + args[0]));
            return true;
        };
        game::ConditionManager::regConditionFunction(
            "flag", [this](const std::string&, const base::JsonValue&) { return game::ConditionResult(flag); });
        game::ConditionManager::regConditionFunction(
            "boom", [](const std::string&, const base::JsonValue&) -> game::ConditionResult {
                throw std::runtime_error("a broken condition");
            });
    }
    void TearDown() override
    {
        run.end();
        town->removeFromParent();
    }
    void table(const char* json)
    {
        rapidjson::Document doc;
        doc.Parse(json);
        NoviceGuideManager::initConfig(&doc);
    }

    engine::test::MapFixture fixture;
    kv::test::UiRun m_run;
    std::shared_ptr<MainMap> town;
    // The run's guide, dropped before the town and the engine it shows on.
    test::TestGuide run;
    std::vector<std::string> macros;
    bool flag = true;
};

TEST_F(GuideTest, AGuideComesAndGoesWithItsConditionAndAFailingRecordStopsNothing)
{
    table(R"([{"guideId":"bad","atUI":"mainMap","condition":{"boom":1}},
        {"guideId":"a","atUI":"mainMap","condition":{"flag":1},"guideTarget":"F_mainFun_Gem","guideText":"go",
         "maskRect":[-10,-20,30,40,99],"maskTarget":"F_mainFun_Gem","clientMacro":["showUI gemBoxUI","rm everything"]},
        {"guideId":"b","atUI":"mainMap","condition":{"flag":1},"maskRect":[1,2,3]}])");
    ASSERT_EQ(NoviceGuideManager::guideCountOf("mainMap"), 3U);
    NoviceGuideManager::checkAllUINoviceGuide();
    NoviceGuideManager::checkAllUINoviceGuide();
    scene::Sprite* shown = NoviceGuideManager::shownGuide("a");
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(NoviceGuideManager::shownGuide("b"), nullptr);
    EXPECT_EQ(shown->parent(), town->noviceGuideSprite());
    EXPECT_DOUBLE_EQ(shown->x(), 300);
    EXPECT_DOUBLE_EQ(shown->y(), 500);
    // Only the allowed macro, once, however many cycles.
    EXPECT_EQ(macros, (std::vector<std::string>{"showUI gemBoxUI"}));
    // Five numbers: the first four, around the building; three numbers gave no hole.
    ASSERT_TRUE(NoviceGuideManager::isGuideMask());
    const scene::Rectangle hole = *NoviceGuideManager::guideMask()->maskRect();
    EXPECT_DOUBLE_EQ(hole.x, 290);
    EXPECT_DOUBLE_EQ(hole.y, 480);
    EXPECT_DOUBLE_EQ(hole.width, 30);
    EXPECT_DOUBLE_EQ(hole.height, 40);
    // A mask taken off while the guide shows comes back with the next cycle.
    NoviceGuideManager::guideMask()->clearMask();
    EXPECT_FALSE(NoviceGuideManager::isGuideMask());
    NoviceGuideManager::checkAllUINoviceGuide();
    EXPECT_TRUE(NoviceGuideManager::isGuideMask());

    flag = false;
    NoviceGuideManager::checkAllUINoviceGuide();
    EXPECT_EQ(NoviceGuideManager::shownGuide("a"), nullptr);
    EXPECT_EQ(NoviceGuideManager::shownGuide("b"), nullptr);
    EXPECT_FALSE(NoviceGuideManager::isGuideMask());
}

TEST_F(GuideTest, WithoutARunnerMacrosGoThroughTheClientsInterpreter)
{
    game::RunContext context;
    game::MacroRunner interpreter; // the run's
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    class Probe : public ui::KvUIBase {
    public:
        Probe() { addChild(std::make_shared<scene::Quad>(10, 10)); }
    };
    auto probe = std::make_shared<Probe>();
    ui::KvUIManager::regUI("probeUI", probe);
    run.macros = {};
    table(R"([{"guideId":"a","atUI":"mainMap","condition":{"flag":1},
        "clientMacro":["showui probeUI","CALLFUNCTION probeUI wipe","sendGM everything"]}])");
    NoviceGuideManager::checkAllUINoviceGuide();
    EXPECT_TRUE(probe->thisUiIsShow());
    // The interpreter refused the method no window registered; the unknown command never reached it.
    EXPECT_EQ(NoviceGuideManager::macrosRun(),
              (std::vector<std::string>{"showui probeUI", "CALLFUNCTION probeUI wipe"}));
}

TEST_F(GuideTest, AGuideWhoseMacroClosesAWindowRunsItOnce)
{
    // Closing the window checks the guides again; that check must not show the guide and run its macro anew.
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    class Probe : public ui::KvUIBase { };
    ui::KvUIManager::regUI("probeUI", std::make_shared<Probe>());
    run.macros = {};
    NoviceGuideManager::init(fixture.stage.loop);
    table(R"([{"guideId":"m","atUI":"mainMap","guideTarget":"F_mainFun_Gem","clientMacro":["CLOSEUI probeUI"]}])");
    NoviceGuideManager::checkAllUINoviceGuide();
    EXPECT_NE(NoviceGuideManager::shownGuide("m"), nullptr);
    EXPECT_EQ(NoviceGuideManager::macrosRun(), (std::vector<std::string>{"CLOSEUI probeUI"}));
    fixture.stage.loop.advance(NoviceGuideManager::CHECK_MS);
    EXPECT_EQ(NoviceGuideManager::macrosRun().size(), 1u);
    run.end();
}

TEST_F(GuideTest, TheTimerChecksEvery500Ms)
{
    table(R"([{"guideId":"a","atUI":"mainMap","condition":{"flag":1}}])");
    NoviceGuideManager::init(fixture.stage.loop);
    fixture.stage.loop.advance(499);
    EXPECT_EQ(NoviceGuideManager::shownGuide("a"), nullptr);
    fixture.stage.loop.advance(1);
    EXPECT_NE(NoviceGuideManager::shownGuide("a"), nullptr);
    flag = false;
    fixture.stage.loop.advance(500);
    EXPECT_EQ(NoviceGuideManager::shownGuide("a"), nullptr);
}

// The timer's checks show no failure to anyone: a condition is asked without its failure text, which would
// be composed every half second for nothing. A check that shows its failure still gets the text.
TEST_F(GuideTest, TheTimersChecksAskForNoFailureText)
{
    std::vector<bool> detailsAsked;
    game::ConditionManager::regConditionFunction("quiet", [&](const std::string&, const base::JsonValue&) {
        detailsAsked.push_back(game::ConditionManager::detailsWanted());
        return game::ConditionResult(flag, "why not");
    });
    table(R"([{"guideId":"q","atUI":"mainMap","condition":{"quiet":1}}])");
    NoviceGuideManager::init(fixture.stage.loop);
    flag = false;
    fixture.stage.loop.advance(500);
    EXPECT_EQ(NoviceGuideManager::shownGuide("q"), nullptr);
    flag = true;
    fixture.stage.loop.advance(500);
    EXPECT_NE(NoviceGuideManager::shownGuide("q"), nullptr);
    EXPECT_EQ(detailsAsked, (std::vector<bool>{false, false}));
    rapidjson::Document condition;
    condition.Parse(R"({"quiet":1})");
    flag = false;
    EXPECT_EQ(game::ConditionManager::checkConditionMap(&condition).failDetail, "why not");
    EXPECT_TRUE(detailsAsked.back());
}

TEST_F(GuideTest, AGuideEndsWithItsRunAndTheNextRunSeesNothingOfIt)
{
    table(R"([{"guideId":"a","atUI":"mainMap","condition":{"flag":1},"guideTarget":"F_mainFun_Gem",
        "maskRect":[1,2,3,4],"clientMacro":["showUI gemBoxUI"]}])");
    NoviceGuideManager::init(fixture.stage.loop);
    NoviceGuideManager::checkAllUINoviceGuide();
    ASSERT_NE(NoviceGuideManager::shownGuide("a"), nullptr);
    ASSERT_TRUE(NoviceGuideManager::isGuideMask());
    ASSERT_EQ(town->noviceGuideSprite()->numChildren(), 1);

    run.end();
    EXPECT_EQ(town->noviceGuideSprite()->numChildren(), 0);
    EXPECT_EQ(NoviceGuideManager::guide(), nullptr);
    EXPECT_EQ(NoviceGuideManager::shownGuide("a"), nullptr);
    EXPECT_EQ(NoviceGuideManager::guideCountOf("mainMap"), 0U);
    EXPECT_FALSE(NoviceGuideManager::isGuideMask());
    EXPECT_TRUE(NoviceGuideManager::macrosRun().empty());
    // The ended run's timer polls no more.
    fixture.stage.loop.advance(NoviceGuideManager::CHECK_MS * 2);
    EXPECT_EQ(macros.size(), 1U);

    test::TestGuide second;
    second.town = [this] { return town.get(); };
    EXPECT_EQ(NoviceGuideManager::guide(), &second.guide());
    NoviceGuideManager::checkAllUINoviceGuide();
    EXPECT_EQ(NoviceGuideManager::guideCountOf("mainMap"), 0U);
    EXPECT_EQ(town->noviceGuideSprite()->numChildren(), 0);
    EXPECT_TRUE(NoviceGuideManager::macrosRun().empty());
}

TEST(GuideNames, OnlyPlainRelativeResourceNamesAndAllowedMacros)
{
    for (const char* good : {"map/x00/guideBubble.png", "effectSound/ui/a.mp3", "ui/Common/common.atf#9s_0"})
        EXPECT_TRUE(NoviceGuideManager::isSafeResourceName(good)) << good;
    for (const char* bad : {"", "/etc/passwd", "../secret.png", "a/../../b", "http://host/x.png", "a b.png", "a\\b"})
        EXPECT_FALSE(NoviceGuideManager::isSafeResourceName(bad)) << bad;
    EXPECT_TRUE(NoviceGuideManager::isAllowedMacro("showUI"));
    EXPECT_FALSE(NoviceGuideManager::isAllowedMacro("sendGM"));
    for (const char* command : {"SHOWUI", "closeui", "CallFunction", "SETTIMEOUT", "useItem"})
        EXPECT_TRUE(NoviceGuideManager::isAllowedMacro(command)) << command;
    for (const char* command : {"", "SHOWUIX", "eval", "SHOW UI"})
        EXPECT_FALSE(NoviceGuideManager::isAllowedMacro(command)) << command;
}

TEST(GuideMask, TheHoleFollowsTheWindowsScaleAndPlace)
{
    engine::test::MapFixture fixture;
    auto root = std::make_shared<scene::Sprite>();
    auto window = std::make_shared<scene::Sprite>();
    window->setScaleX(0.5);
    window->setScaleY(0.5);
    window->setX(100);
    window->setY(50);
    root->addChild(window);
    auto other = std::make_shared<scene::Sprite>();
    root->addChild(other);
    // Holes are drawn for windows on the stage.
    engine::KvEng::instance().sceneGraph()->stage()->addChild(root);
    auto mask = std::make_shared<NoviceGuideMaskShape>();
    mask->setLayer(root.get());
    mask->addMaskRect({20, 40, 60, 80}, window.get());
    ASSERT_TRUE(mask->maskRect());
    EXPECT_DOUBLE_EQ(mask->maskRect()->x, 110);
    EXPECT_DOUBLE_EQ(mask->maskRect()->y, 70);
    EXPECT_DOUBLE_EQ(mask->maskRect()->width, 30);
    EXPECT_DOUBLE_EQ(mask->maskRect()->height, 40);
    // Three numbers are no hole.
    mask->addMaskRect({1, 2, 3}, other.get());
    EXPECT_FALSE(mask->holds(other.get()));
    // A second window's hole is drawn; withdrawing it brings back the first one's.
    mask->addMaskRect({0, 0, 10, 10}, other.get());
    EXPECT_DOUBLE_EQ(mask->maskRect()->x, 0);
    mask->removeMask(other.get());
    ASSERT_TRUE(mask->maskRect());
    EXPECT_DOUBLE_EQ(mask->maskRect()->x, 110);
    // A window that leaves the stage takes the mask off.
    window->removeFromParent();
    EXPECT_FALSE(mask->isShown());
    root->removeFromParent();
}

// The window layer over a town of 1000 x 700 that lies beneath it, both taken off the stage at the end.
struct GuidedTown {
    GuidedTown()
    {
        ui::KvUIManager::initUI(windows);
        windows->parent()->addChildAt(town, 0);
    }
    ~GuidedTown()
    {
        town->removeFromParent();
        windows->removeFromParent();
    }

    engine::test::MapFixture fixture;
    kv::test::UiRun caseRun;
    scene::Stage* stage = engine::KvEng::instance().sceneGraph()->stage();
    std::shared_ptr<scene::Sprite> windows = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Quad> town = std::make_shared<scene::Quad>(1000, 700);
};

// A window of one quad of w x h at (x, y).
class QuadWindow : public ui::KvUIBase {
public:
    QuadWindow(double x, double y, double w, double h)
    {
        auto part = std::make_shared<scene::Quad>(w, h);
        part->setX(x);
        part->setY(y);
        addChild(part);
    }
};

// The town's guide points at a building; the player opens a pop-up over it (a result screen, the bonus cards).
TEST(GuideMask, APopUpOverTheGuidedScreenTakesItsOwnTaps)
{
    GuidedTown guided;
    scene::Stage* stage = guided.stage;
    const auto& town = guided.town;
    auto popup = std::make_shared<QuadWindow>(0, 0, 300, 200);
    ui::KvUIManager::regUI("popupUI", popup);
    auto mask = std::make_shared<NoviceGuideMaskShape>();
    mask->setLayer(stage);
    mask->addMaskRect({500, 400, 60, 60}, town.get());
    auto frame = [&] { mask->dispatchEventWith(scene::Event::ENTER_FRAME); };
    const scene::Point onPopup{10, 10};
    EXPECT_TRUE(mask->contains(stage->hitTest(onPopup, true))) << "the town outside the hole is masked";

    ui::KvUIManager::showUI("popupUI", true, false);
    frame();
    EXPECT_TRUE(mask->isShown()) << "the guide still stands";
    EXPECT_FALSE(mask->visible());
    scene::DisplayObject* hit = stage->hitTest(popup->localToGlobal(onPopup), true);
    EXPECT_TRUE(hit == popup.get() || popup->contains(hit)) << "the pop-up takes the tap";

    ui::KvUIManager::closeUI("popupUI");
    frame();
    EXPECT_TRUE(mask->visible()) << "the guided screen is masked again";
    // A small window beside the hole (a HUD panel) leaves the mask; one over the whole screen does not.
    auto panel = std::make_shared<QuadWindow>(0, 0, 200, 80);
    auto full = std::make_shared<QuadWindow>(0, 0, engine::KvEng::instance().sceneWidth(),
                                             engine::KvEng::instance().sceneHeight());
    ui::KvUIManager::regUI("panelUI", panel);
    ui::KvUIManager::regUI("fullUI", full);
    ui::KvUIManager::showUI("panelUI");
    frame();
    EXPECT_TRUE(mask->visible());
    ui::KvUIManager::showUI("fullUI");
    frame();
    EXPECT_FALSE(mask->visible());
    ui::KvUIManager::closeUI("fullUI");
    ui::KvUIManager::closeUI("panelUI");
    frame();
    EXPECT_TRUE(mask->visible());
    // A hole inside the pop-up itself keeps the mask over everything else.
    ui::KvUIManager::showUI("popupUI", true, false);
    mask->addMaskRect({0, 0, 50, 50}, popup.get());
    frame();
    EXPECT_TRUE(mask->visible());
    mask->clearMask();
}

// The town's first building lies partly under the left column: the hole around it gives the building's taps only,
// not the column's buttons that stand in it, and none of a window the hole lies in.
TEST(GuideMask, WindowsAboveTheHoleStayMasked)
{
    GuidedTown guided;
    scene::Stage* stage = guided.stage;
    const auto& town = guided.town;
    // The left column over the hole's left part; a panel far from it.
    auto column = std::make_shared<QuadWindow>(10, 80, 80, 500);
    auto far = std::make_shared<QuadWindow>(700, 10, 100, 50);
    ui::KvUIManager::regUI("columnUI", column);
    ui::KvUIManager::regUI("farUI", far);
    ui::KvUIManager::showUI("columnUI");
    ui::KvUIManager::showUI("farUI");
    auto mask = std::make_shared<NoviceGuideMaskShape>();
    mask->setLayer(stage);
    mask->addMaskRect({40, 400, 160, 200}, town.get());
    auto masked = [&](scene::Point at) { return mask->contains(stage->hitTest(at, true)); };
    EXPECT_TRUE(masked({60, 450})) << "the column's button in the hole";
    EXPECT_FALSE(masked({150, 450})) << "the building beside the column";
    EXPECT_TRUE(masked({60, 300})) << "the column outside the hole";

    // A column shown after the mask is covered at the next frame, and uncovered once it has gone.
    ui::KvUIManager::closeUI("columnUI");
    mask->dispatchEventWith(scene::Event::ENTER_FRAME);
    EXPECT_FALSE(masked({60, 450}));
    ui::KvUIManager::showUI("columnUI");
    mask->dispatchEventWith(scene::Event::ENTER_FRAME);
    EXPECT_TRUE(masked({60, 450}));

    // A hole inside a window keeps what that window and the windows below it show there.
    mask->addMaskRect({40, 440, 40, 60}, column.get());
    EXPECT_FALSE(masked({60, 450}));
    mask->clearMask();
}

// A press on the dark part never reaches the scene below; only a tap (not a drag) shows the two effects.
TEST(GuideMask, ARefusedTapShowsTheTwoEffectsAndARefusedDragNone)
{
    GuidedTown guided;
    scene::Stage* stage = guided.stage;
    const auto& town = guided.town;
    kv::test::NamedEffects effects;
    ui::KvUIManager::setUiEffects(&effects);
    int townTouches = 0;
    town->addEventListener(scene::TouchEvent::TOUCH, [&](scene::Event&) { ++townTouches; });
    auto mask = std::make_shared<NoviceGuideMaskShape>();
    mask->setLayer(stage);
    mask->addMaskRect({500, 400, 60, 60}, town.get());
    scene::TouchProcessor processor(stage);
    const auto press = [&](std::vector<std::pair<double, double>> path) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const std::string_view phase = i == 0                 ? scene::TouchPhase::BEGAN
                                           : i + 1 == path.size() ? scene::TouchPhase::ENDED
                                                                  : scene::TouchPhase::MOVED;
            processor.enqueue(1, phase, path[i].first, path[i].second);
            processor.advanceTime(1.0 / 60);
        }
    };
    const std::vector<std::string> both{std::string(NoviceGuideMaskShape::NOVICE_GUIDE_MASK_DISABLE),
                                        std::string(NoviceGuideMaskShape::NOVICE_GUIDE_MASK_YES)};
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> path;
        bool effects;
    };
    const Case cases[] = {
        {"a tap", {{100, 100}, {100, 100}}, true},
        {"a tap that trembles a little", {{100, 100}, {104, 103}, {103, 102}}, true},
        {"a drag across the dark part", {{100, 100}, {200, 150}, {300, 200}}, false},
        {"a drag that comes back to where it began", {{100, 100}, {300, 100}, {100, 100}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effects.made.clear();
        const std::int32_t taps = mask->refusedTaps();
        press(c.path);
        EXPECT_EQ(effects.made, c.effects ? both : std::vector<std::string>{});
        EXPECT_EQ(mask->refusedTaps(), taps + (c.effects ? 1 : 0));
    }
    EXPECT_EQ(townTouches, 0) << "the town under the dark part got a touch";
    // The hole lets the town have its touch.
    press({{520, 420}, {520, 420}});
    EXPECT_GT(townTouches, 0);
    mask->clearMask();
    ui::KvUIManager::setUiEffects(nullptr);
}

} // namespace
} // namespace kv::hud
