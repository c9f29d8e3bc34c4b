/*
 * Steps effect tracks built from small JSON entries and checks what they write to a recording
 * layer: position, texture coordinates and frame numbers. The layer helper parses an entry and
 * lets the layer build its own tracks. A test then moves either one track or the whole layer to a
 * given time in milliseconds. Tracks remember where they were, so the order of the steps within a
 * test matters. Two tests leave the layer out and check the time point records and their sorting
 * directly.
 */
#include "engine/effect/effectControl/KvEffectControls.h"

#include <cmath>

#include "tests/engine/effect/EffectTestSupport.h"

namespace kv::engine {
namespace {

using test::EffectTest;
using test::json;

class KvEffectControlTest : public EffectTest {
protected:
    // The parsed entry is destroyed on return while the tracks built from it are still to be
    // stepped, so buildEffectControls has to take the values out of it and keep no reference into
    // it.
    std::shared_ptr<test::RecordingLayer> layer(const std::string& entry, const char* res = "tex")
    {
        auto l = std::make_shared<test::RecordingLayer>(manager->createKvTexture(res, false, false));
        auto doc = json(entry);
        l->buildEffectControls(*doc);
        return l;
    }
};

TEST_F(KvEffectControlTest, TransformTweensAndTheLastPointIsAppliedOnReachingIt)
{
    struct Case {
        const char* what;
        std::int32_t lastLimit;
        std::vector<std::pair<std::int32_t, double>> steps; // time, x afterwards
    };
    // Between the points x is time / 500 * 100, so 480 gives 96. From 500 on it must be exactly
    // 100, whether the last point has an interval, has none, or is jumped over as in the step from
    // 100 to 900.
    const Case cases[] = {
        {"zero-length last point", 0, {{0, 0}, {250, 50}, {480, 96}, {500, 100}, {500, 100}}},
        {"last point with an interval", 100, {{0, 0}, {250, 50}, {500, 100}, {550, 100}}},
        {"jump past the window", 0, {{0, 0}, {100, 20}, {900, 100}}},
    };
    for (const Case& c : cases) {
        auto l = layer(R"({"transTimePoint":[{"timeMS":0,"timeLimit":500,"x":0},{"timeMS":500,"timeLimit":)" +
                       std::to_string(c.lastLimit) + R"(,"x":100}]})");
        auto& track = *l->kvEffectControls().front();
        // One track takes all the steps of a case in turn, so the repeated 500 also checks that a
        // finished track holds its value.
        for (auto [time, x] : c.steps) {
            track.effectTimeInv(time, 16);
            EXPECT_DOUBLE_EQ(l->x(), x) << c.what << " at " << time;
        }
    }
}

TEST_F(KvEffectControlTest, PointRecordsConvertTheirKeys)
{
    struct Case {
        const char* entry;
        std::int32_t x;
        double scaleX;
        const char* transition;
    };
    // Numbers lose their fraction towards zero: -3.9 becomes -3, where rounding down would give
    // -4. Text holding a number is read as that number, other text gives 0, and a missing key
    // leaves the default.
    const Case cases[] = {
        {R"({"x":12.7})", 12, 1, "linear"},
        {R"({"x":"abc","scaleX":"2.5"})", 0, 2.5, "linear"},
        {R"({"x":-3.9,"transition":"easeIn"})", -3, 1, "easeIn"},
        {R"({})", 0, 1, "linear"},
    };
    for (const Case& c : cases) {
        KvEffectTimePointPar par;
        auto doc = json(c.entry);
        par.copyFromConfigObj(doc.get());
        EXPECT_EQ(par.x, c.x) << c.entry;
        EXPECT_DOUBLE_EQ(par.scaleX, c.scaleX) << c.entry;
        EXPECT_EQ(par.transition, c.transition) << c.entry;
    }
    KvEffectTimePointPar a, b;
    b.transition = "easeOut";
    b.x = 7;
    // The copy takes the values but not the transition, so a keeps linear while x becomes 7.
    a.copyFrom(&b);
    EXPECT_EQ(a.x, 7);
    EXPECT_EQ(a.transition, "linear");
    EXPECT_FALSE(KvEffectTimePointPar::isTransParDifferent(nullptr, nullptr));
    EXPECT_TRUE(KvEffectTimePointPar::isTransParDifferent(&a, nullptr));
    // The two records still have different transitions here, which the transform comparison does
    // not count as a difference.
    EXPECT_FALSE(KvEffectTimePointPar::isTransParDifferent(&a, &b));
    b.uvX = 3;
    EXPECT_TRUE(KvEffectTimePointPar::isUVParDifferent(&a, &b));
}

TEST_F(KvEffectControlTest, SortingWithRefreshSetsIntervalsAndWindow)
{
    KvEffectControlTransform track(nullptr);
    for (std::int32_t t : {0, 300, 100})
        track.addTimePoint(t, std::make_shared<KvEffectTimePointPar>());
    // Each interval runs to the next point in time order: 100 - 0 = 100, then 300 - 100 = 200. The
    // last point has no successor and gets 0. The track has no layer, so sorting must work without
    // one.
    track.sortTimePoint(true);
    std::vector<std::int32_t> times, limits;
    for (const auto& p : track.timePoints()) {
        times.push_back(p->timeMS);
        limits.push_back(p->timeLimitMS);
    }
    EXPECT_EQ(times, (std::vector<std::int32_t>{0, 100, 300}));
    EXPECT_EQ(limits, (std::vector<std::int32_t>{100, 200, 0}));
    EXPECT_EQ(track.controlStartTime(), 0);
    EXPECT_EQ(track.controlTimeLimit(), 300);
}

TEST_F(KvEffectControlTest, TextureWindowIsShownAtOneTexelPerPixel)
{
    auto texture = manager->createKvTexture("uvtex", false, false);
    texture->setTexture(scene::Texture::empty(200, 100, true, false));
    auto l = std::make_shared<test::RecordingLayer>(texture);
    auto doc = json(R"({"uvTimePoint":[{"timeMS":0,"timeLimit":100,"uvX":40,"uvY":0,"uvWidth":20,"uvHeight":10}]})");
    l->buildEffectControls(*doc);
    ASSERT_EQ(l->texture()->width(), 200);
    l->effectTimeInv(0, 1);
    // Vertices run left to right, then top to bottom. The window spans 20 / 200 = 0.1 across and
    // 10 / 100 = 0.1 down. Its left edge is at 2, which is uvX over uvWidth (40 / 20), not uvX
    // over the texture width.
    const scene::Point expected[] = {{2, 0}, {2.1, 0}, {2, 0.1}, {2.1, 0.1}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(l->getTexCoords(v).x, expected[v].x, 1e-6) << v;
        EXPECT_NEAR(l->getTexCoords(v).y, expected[v].y, 1e-6) << v;
    }
}

TEST_F(KvEffectControlTest, ZeroSizeTextureWindowKeepsThePreviousCoordinates)
{
    auto texture = manager->createKvTexture("uvtex", false, false);
    texture->setTexture(scene::Texture::empty(200, 100, true, false));
    auto l = std::make_shared<test::RecordingLayer>(texture);
    auto doc = json(R"({"uvTimePoint":[{"timeMS":0,"timeLimit":100,"uvX":40,"uvWidth":20,"uvHeight":10},
                                       {"timeMS":100,"timeLimit":100,"uvX":40,"uvWidth":0,"uvHeight":10}]})");
    l->buildEffectControls(*doc);
    l->effectTimeInv(0, 1);
    const scene::Point before = l->getTexCoords(1);
    // Time 150 lies inside the second point, whose zero width could only give a division by zero,
    // so the coordinates of the first point have to stay.
    l->effectTimeInv(150, 1);
    EXPECT_EQ(l->getTexCoords(1), before);
    // Equality alone would also hold if both values were infinite.
    EXPECT_TRUE(std::isfinite(l->getTexCoords(1).x));
}

TEST_F(KvEffectControlTest, FrameTrackDeliversWholeFrames)
{
    auto l = layer(R"({"frameTimePoint":[{"timeMS":0,"timeLimit":1000,"frame":0},{"timeMS":1000,"frame":5}]})");
    // Steps of 37 ms end at 999, just short of the last point, so the last frame delivered is only
    // required to be above 3.
    for (std::int32_t t = 0; t <= 1000; t += 37)
        l->effectTimeInv(t, 37);
    ASSERT_FALSE(l->frames.empty());
    for (std::int32_t f : l->frames)
        EXPECT_TRUE(f >= 0 && f <= 5) << f;
    EXPECT_EQ(l->frames.front(), 0);
    EXPECT_GT(l->frames.back(), 3);

    // Both points ask for frame 2. The second step changes nothing, so the layer is told once.
    auto same = layer(R"({"frameTimePoint":[{"timeMS":0,"timeLimit":100,"frame":2},{"timeMS":100,"frame":2}]})");
    same->effectTimeInv(0, 1);
    same->effectTimeInv(50, 50);
    EXPECT_EQ(same->frames, (std::vector<std::int32_t>{2}));
}

TEST_F(KvEffectControlTest, GapsAndDisorderNeverLoop)
{
    struct Case {
        const char* what;
        const char* points;
        std::int32_t time;
    };
    const Case cases[] = {
        {"gap between intervals", R"([{"timeMS":0,"timeLimit":100},{"timeMS":200,"timeLimit":100},{"timeMS":400}])",
         150},
        {"out of order", R"([{"timeMS":300,"timeLimit":50},{"timeMS":0,"timeLimit":50},{"timeMS":400}])", 200},
    };
    for (const Case& c : cases) {
        auto l = layer(std::string(R"({"transTimePoint":)") + c.points + "}");
        auto track = std::dynamic_pointer_cast<KvEffectControlBase>(l->kvEffectControls().front());
        // Puts the track on an interval first, so that the next step has to search onwards from
        // there into a time no interval covers.
        track->effectTimeInv(10, 10);
        track->effectTimeInv(c.time, 10); // returns
        track->effectTimeInv(c.time + 1, 1);
        SUCCEED() << c.what;
    }
}

TEST_F(KvEffectControlTest, UnknownTransitionFallsBackToLinearWithOneLogLine)
{
    auto l = layer(R"({"transTimePoint":[{"timeMS":0,"timeLimit":100,"x":0,"transition":"wobble"},
                                         {"timeMS":100,"timeLimit":100,"x":100,"transition":"wobble"},
                                         {"timeMS":200,"x":0}]})");
    auto& track = *l->kvEffectControls().front();
    track.effectTimeInv(50, 50);
    EXPECT_DOUBLE_EQ(l->x(), 50);
    track.effectTimeInv(150, 100);
    // Going back to the first interval meets the unknown name again after both points have used
    // it, and still only one line may be logged.
    track.effectTimeInv(20, 1);
    std::size_t lines = 0;
    for (const auto& line : log.lines())
        lines += line.find("wobble") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

} // namespace
} // namespace kv::engine
