// The stage path of a level map on a manual juggler with recorded frames and effects: what exists, what rises
// in which order and for how long, the ground and dot frames, the passed marks, the view's clamp.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "net/messages/map/actMap.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "world/ActMapStagePath.h"

namespace kv::world {
namespace {

using namespace net::messages;

// L0: four stages of ground 31 (the third passes at once once passed, the fourth elite), 2000 x 1000. L1: two
// stages of an unknown ground 9.
constexpr const char* TABLE = R"({"worldMap":[{"areaCode":"A","areaName":"A","levelMapList":[
  {"levelMapCode":"L0","groundType":31,"mapWidth":2000,"mapHeight":1000,"actMapList":[
    {"actMapCode":"p0","actType":1,"mapPieceX":100,"mapPieceY":700},
    {"actMapCode":"p1","actType":11,"mapPieceX":400,"mapPieceY":400},
    {"actMapCode":"p2","actType":13,"mapPieceX":700,"mapPieceY":700,"bonusAtOnce":true},
    {"actMapCode":"p3","actType":1,"actSubType":1,"mapPieceX":1000,"mapPieceY":400}]},
  {"levelMapCode":"L1","groundType":9,"mapWidth":1152,"mapHeight":768,"actMapList":[
    {"actMapCode":"q0","actType":1,"mapPieceX":100,"mapPieceY":100},
    {"actMapCode":"q1","actType":1,"mapPieceX":300,"mapPieceY":100}]}]}]})";

// Each test moves the player in the model, builds a map on the fixture's juggler and steps time by
// hand, so positions can be compared exactly. The map's callbacks capture the fixture, so a map
// must not outlive its test.
class ActMapPieceMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(base::JSONUtil::parse(table, TABLE), "");
        // The model receives the address of the table, a member declared before the model and
        // therefore destroyed after it.
        model.initConfig(&table);
        // A name outside these four resolves to null. That is how the tests get an unknown ground
        // and a missing dot frame.
        for (const char* name : {"ground1", "ground31", "ground3_path", "elite_monster"})
            frames[name] = scene::Texture::empty(20, 10, true, false);
    }
    std::shared_ptr<ActMapPieceMap> makeMap()
    {
        PieceArt art;
        art.frame = [this](std::string_view name) -> std::shared_ptr<scene::Texture> {
            // Every lookup is recorded, found or not, so a test can check which frame the map
            // asked for and not just which name a helper computes.
            asked.emplace_back(name);
            const auto found = frames.find(std::string(name));
            return found == frames.end() ? nullptr : found->second;
        };
        art.effect = [this](std::string_view code, std::int32_t, scene::DisplayObjectContainer* at) {
            effects.push_back(std::string(code));
            auto shown = std::make_shared<scene::Sprite>();
            // The sprite goes into the container it is given, as well as being returned, so the
            // effect has a parent in the display tree.
            at->addChild(shown);
            return std::static_pointer_cast<scene::DisplayObject>(shown);
        };
        art.empty = [] { return scene::Texture::empty(1, 1, true, false); };
        art.juggler = &juggler;
        ActMapPieceMap::Screen screen;
        // These three callbacks just count, which lets the tests tell a re-synchronise, a placing
        // of the role and a finished reveal apart.
        screen.checkActMap = [this] { ++checks; };
        screen.putRoleOnPlayerStage = [this] { ++puts; };
        screen.revealed = [this] { ++revealed; };
        screen.plotPlaying = [this] { return plot; };
        return std::make_shared<ActMapPieceMap>(model, art, 1152, 768, screen);
    }
    // This changes the model alone. A map learns of the move when the test then calls showPieceMap
    // or checkNextPath.
    void standAt(const std::string& code)
    {
        ActMapInfoCheckNotify n;
        n.playerAtActMapCode = code;
        model.onActMapInfo(n);
    }
    // Frames of a tenth of a second: what a tween starts when it ends moves from the next frame on.
    void run(double seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair below a
        // whole number does not lose one: 0.6 seconds gives 6 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            juggler.advanceTime(0.1);
    }
    // Codes come out in the order the map holds its pieces, so comparing the result checks the
    // order as well as the presence.
    std::vector<std::string> codes(const ActMapPieceMap& map) const
    {
        std::vector<std::string> out;
        for (const auto& piece : map.pieces())
            out.push_back(piece->actMapCode());
        return out;
    }

    void TearDown() override { scene::RenderHost::makeCurrentNone(); }

    test::RecordingScene scene;
    rapidjson::Document table;
    game::RunContext context;
    game::CampaignModel model{{}, 7};
    scene::Juggler juggler;
    std::map<std::string, std::shared_ptr<scene::Texture>> frames;
    std::vector<std::string> asked, effects;
    int checks = 0, puts = 0, revealed = 0;
    // The map reads this through a callback, so a test can switch it after the map has been built.
    bool plot = false;
};

// The reveal from p0 to p1 is three rises of 0.3 seconds, one after another: first dot, second
// dot, then the piece. It is complete after 0.9 seconds, and each element is created when the one
// before it has landed.
TEST_F(ActMapPieceMapTest, AtTheFirstStageTheDotsRiseInTurnThenTheNextPieceFromBelow)
{
    standAt("p0");
    auto map = makeMap();
    map->showPieceMap("L0", "p0");
    ASSERT_TRUE(map->isCreatePath());
    EXPECT_EQ(map->currCreatedIndex(), 1);
    ASSERT_EQ(map->pathDots().size(), 1u) << "the first dot rises, the second waits";
    // The dot nearer the player's piece comes first, from 200 below its place at two thirds of the way.
    const auto first = map->pathDots()[0];
    // The two dots divide the line between the pieces into thirds. From (100, 700) to (400, 400)
    // they belong at (200, 600) and (300, 500).
    EXPECT_DOUBLE_EQ(first->x(), 200);
    EXPECT_DOUBLE_EQ(first->y(), 600 + 200);
    juggler.advanceTime(0.3);
    EXPECT_DOUBLE_EQ(first->y(), 600);
    ASSERT_EQ(map->pathDots().size(), 2u);
    EXPECT_DOUBLE_EQ(map->pathDots()[1]->x(), 300);
    EXPECT_EQ(codes(*map), std::vector<std::string>{"p0"});
    juggler.advanceTime(0.3);
    ASSERT_EQ(codes(*map), (std::vector<std::string>{"p0", "p1"}));
    const auto& piece = map->pieces()[1];
    EXPECT_DOUBLE_EQ(piece->y(), 400 + 200);
    // The piece exists by now but is still rising; the callback waits until it has landed.
    EXPECT_EQ(revealed, 0);
    juggler.advanceTime(0.3);
    EXPECT_DOUBLE_EQ(piece->y(), 400);
    EXPECT_FALSE(map->isCreatePath());
    EXPECT_EQ(revealed, 1);
    // p1 is not the last stage of the level map, so its arrival brings no pass door.
    EXPECT_EQ(map->passDoorEffect(), nullptr);
}

TEST_F(ActMapPieceMapTest, WhereThePlayerStandsDecidesWhatExistsAndWhatRises)
{
    struct Case {
        const char* what;
        const char* at;
        std::vector<std::string> pieces; // once the reveal has ended
        bool reveal, passDoor;
    };
    const Case cases[] = {
        {"last but one: the last piece carries the pass door", "p2", {"p0", "p1", "p2", "p3"}, true, true},
        {"last: everything, no reveal, no door", "p3", {"p0", "p1", "p2", "p3"}, false, false},
        {"another level map: everything at once", "q0", {"p0", "p1", "p2", "p3"}, false, false},
    };
    // All cases share one model and one juggler, but each builds a new map, so no pieces or dots
    // carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standAt(c.at);
        auto map = makeMap();
        map->showPieceMap("L0", c.at);
        EXPECT_EQ(map->isCreatePath(), c.reveal);
        // Ten frames are enough for the whole reveal, which needs 0.9 seconds; the cases without a
        // reveal are not changed by the wait.
        run(1.0);
        EXPECT_EQ(codes(*map), c.pieces);
        EXPECT_EQ(map->passDoorEffect() != nullptr, c.passDoor);
        // Four pieces leave three gaps with two dots each. From p2, four of the dots stand at once
        // and the last two arrive with the reveal.
        EXPECT_EQ(map->pathDots().size(), 6u);
    }
}

TEST_F(ActMapPieceMapTest, SeveralStagesPassedAtOnceGrowTheMissingPiecesAndAnimateOnlyTheLast)
{
    standAt("p0");
    auto map = makeMap();
    map->showPieceMap("L0", "p0");
    // The first reveal is run to its end here, so the jump from p0 to p2 starts from settled
    // pieces; the next test covers an unfinished one.
    run(1.0);
    standAt("p2");
    map->checkNextPath("p2");
    EXPECT_EQ(puts, 1) << "the role is put on the player's stage";
    EXPECT_EQ(codes(*map), (std::vector<std::string>{"p0", "p1", "p2"}));
    // Four dots fill the gaps up to p2 without animation, and the extra one is the first dot
    // rising towards p3.
    EXPECT_EQ(map->pathDots().size(), 4u + 1u);
    run(0.6);
    // The two dots take the whole 0.6 seconds, so p3 has just been created and its own rise is
    // still to come.
    EXPECT_EQ(codes(*map), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
    // A stage in another level map sends the screen to re-synchronise.
    map->checkNextPath("q0");
    EXPECT_EQ(checks, 1);
}

TEST_F(ActMapPieceMapTest, ARevealCutShortByTheNextEndsAtOnceAndLosesNoPiece)
{
    standAt("p0");
    auto map = makeMap();
    map->showPieceMap("L0", "p0");
    // Only a third of the first dot's rise has passed, so neither the second dot nor p1 exists
    // yet. Ending the reveal has to create them, not just move what is already there.
    juggler.advanceTime(0.1);
    standAt("p1");
    map->checkNextPath("p1");
    EXPECT_EQ(codes(*map), (std::vector<std::string>{"p0", "p1"}));
    EXPECT_DOUBLE_EQ(map->pieces()[1]->y(), 400);
    // The count is a lower bound because the next reveal, towards p2, may already have added its
    // own first dot. The assert also guards the two index reads below.
    ASSERT_GE(map->pathDots().size(), 2u);
    EXPECT_DOUBLE_EQ(map->pathDots()[0]->y(), 600) << "both dots of the first reveal at their places";
    EXPECT_DOUBLE_EQ(map->pathDots()[1]->y(), 500);
    run(1.0);
    EXPECT_EQ(codes(*map), (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_EQ(map->pathDots().size(), 4u);
}

TEST_F(ActMapPieceMapTest, GroundTilesDotsAndTheBonusAtOnceStage)
{
    standAt("p3");
    auto map = makeMap();
    map->showPieceMap("L0", "p3");
    EXPECT_EQ(map->pieces()[0]->groundFrame(), "ground31");
    // Ground 31 takes its dots from the frame of its first digit, 3, while a one-digit ground
    // keeps its number.
    EXPECT_EQ(ActMapPieceMap::getPathTextureName("31"), "ground3_path");
    EXPECT_EQ(ActMapPieceMap::getPathTextureName("2"), "ground2_path");
    EXPECT_NE(std::find(asked.begin(), asked.end(), "ground3_path"), asked.end());
    // At once only once the level map was passed: then no effect and no marker.
    EXPECT_FALSE(map->pieces()[2]->effectCode().empty());
    FetchLevleMapAwardNotify passed;
    passed.fetchedLevelMaps = {"L0"};
    model.onFetchLevelMapAward(passed);
    auto again = makeMap();
    again->showPieceMap("L0", "p3");
    EXPECT_TRUE(again->pieces()[2]->effectCode().empty());
    EXPECT_EQ(again->pieces()[2]->effect(), nullptr);
    // The elite marker of p3 does not depend on the award: it is still shown once the level map
    // has been passed.
    ASSERT_NE(again->pieces()[3]->subTypeImage(), nullptr);
    EXPECT_TRUE(again->pieces()[3]->subTypeImage()->visible());

    // An unknown ground falls back to the first one's tile, and a missing dot frame means no dots.
    auto other = makeMap();
    standAt("q1");
    other->showPieceMap("L1", "q1");
    EXPECT_EQ(other->pieces()[0]->groundFrame(), "ground1");
    // L1 has two stages and so a gap to fill, but the fixture holds no dot frame for ground 9 or
    // for ground 1.
    EXPECT_TRUE(other->pathDots().empty());
    // The same level map again changes nothing.
    const auto before = other->pieces()[0];
    other->showPieceMap("L1", "q1");
    // Equal pointers show that the piece was kept and not rebuilt. The copy held in before keeps
    // the old piece alive, so a new one could not reuse its address.
    EXPECT_EQ(other->pieces()[0], before);
}

TEST_F(ActMapPieceMapTest, PassedMarksSwitchTheEffectsAndTheViewIsClampedToTheMap)
{
    standAt("p3");
    auto map = makeMap();
    map->showPieceMap("L0", "p3");
    // The index is inclusive and may lie outside the list: -1 marks nothing, 99 marks all four
    // pieces, and 1 marks p0 and p1 but not p2.
    map->setPassedActMapIndex(-1);
    for (const auto& piece : map->pieces())
        EXPECT_FALSE(piece->isPassed());
    map->setPassedActMapIndex(99);
    for (const auto& piece : map->pieces())
        EXPECT_TRUE(piece->isPassed());
    map->setPassedActMapIndex(1);
    EXPECT_TRUE(map->pieces()[1]->isPassed());
    EXPECT_FALSE(map->pieces()[2]->isPassed());

    struct Case {
        std::int32_t vx, vy;
        double px, py;
    };
    // The pivot is the centre minus half the 1152 x 768 view, held between 0 and map size minus
    // view size. (0, 0) would give (-576, -384) and becomes (0, 0); (1000, 500) gives (424, 116);
    // (5000, 5000) stops at (848, 232).
    for (const Case& c : {Case{0, 0, 0, 0}, Case{5000, 5000, 2000 - 1152, 1000 - 768}, Case{1000, 500, 424, 116}}) {
        map->setViewCenter(c.vx, c.vy);
        EXPECT_DOUBLE_EQ(map->pivotX(), c.px);
        EXPECT_DOUBLE_EQ(map->pivotY(), c.py);
        ASSERT_NE(map->clipRect(), nullptr);
        EXPECT_DOUBLE_EQ(map->clipRect()->x, c.px) << "the clip follows the view";
    }
    // A smooth move takes a second.
    map->setViewCenter(0, 0, true);
    juggler.advanceTime(0.5);
    EXPECT_GT(map->pivotX(), 0);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(map->pivotX(), 0);
}

TEST_F(ActMapPieceMapTest, TheFingerDragsTheViewInsideTheMapAndLetGoItGlidesToAStop)
{
    standAt("p3");
    auto map = makeMap();
    map->showPieceMap("L0", "p3");
    map->setViewCenter(0, 0);
    map->onDragBegin();
    struct Move {
        double dx, dy, px, py;
    };
    // Each move is added to the pivot as it stands after clamping, so overshoot is not remembered.
    // From (0, 50) the third move stops at (848, 232), and the fourth then leads straight back to
    // (20, 0).
    for (const Move& m : {Move{100, 50, 100, 50}, Move{-500, 0, 0, 50}, Move{5000, 5000, 2000 - 1152, 1000 - 768},
                          Move{-(2000 - 1152) + 20, -(1000 - 768), 20, 0}}) {
        map->onDragMove(m.dx, m.dy);
        EXPECT_DOUBLE_EQ(map->pivotX(), m.px);
        EXPECT_DOUBLE_EQ(map->pivotY(), m.py);
    }
    map->onDragBegin();
    EXPECT_EQ(map->speedX(), 0) << "a new touch stops the view";
    map->onDragMove(20, 0);
    map->onDragEnd();
    juggler.advanceTime(0.1);
    // The drag took the pivot from 20 to 40 and left a speed of 20. A frame adds twice the speed
    // and then cuts it by a tenth: 40 + 40 = 80 with speed 18, then 80 + 36 = 116.
    EXPECT_DOUBLE_EQ(map->pivotX(), 40 + 40) << "each frame twice the speed";
    EXPECT_DOUBLE_EQ(map->speedX(), 18);
    juggler.advanceTime(0.1);
    EXPECT_DOUBLE_EQ(map->pivotX(), 80 + 36);
    for (int i = 0; i < 100; ++i)
        juggler.advanceTime(0.1);
    EXPECT_EQ(map->speedX(), 0) << "a speed below 1 stops";
    const double stopped = map->pivotX();
    // Without the cut-off the glide would approach 40 + 2 x 200 = 440. Stopping below speed 1 ends
    // it a little short of that, well inside the map's limit of 848, so it is the slowdown and not
    // the clamp that halts it.
    EXPECT_GT(stopped, 400);
    EXPECT_LT(stopped, 2000 - 1152);
    juggler.advanceTime(0.1);
    EXPECT_DOUBLE_EQ(map->pivotX(), stopped);
    // While a story plays the map stays where it is.
    plot = true;
    map->onDragMove(100, 100);
    EXPECT_DOUBLE_EQ(map->pivotX(), stopped);
}

} // namespace
} // namespace kv::world
