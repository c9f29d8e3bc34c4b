/*
 * Plays small effects built from JSON on a hand-stepped juggler and checks how clock, layers and
 * disposal follow from the time fed in. Most tests build layers with span(), start them with
 * playEffect() and advance the juggler in seconds, while the effect counts in milliseconds. The
 * layer window test bypasses the juggler and hands AdvTimeInv() an absolute time. Juggler and
 * texture manager come from the shared fixture.
 */
#include "engine/effect/KvEffect.h"

#include "scene/display/Sprite.h"
#include "scene_events/Event.h"
#include "tests/engine/effect/EffectTestSupport.h"

namespace kv::engine {
namespace {

using test::EffectTest;
using test::json;

// A layer whose transform track runs from 0 to `length` ms.
std::string span(std::int32_t from, std::int32_t length)
{
    // The track starts at `from` with x 0 and ends `length` ms later with x 100. span(200, 500)
    // gives points at 200 and 700, so that layer ends at 700 ms.
    return R"({"textureRes":"fx","transTimePoint":[{"timeMS":)" + std::to_string(from) + R"(,"timeLimit":)" +
           std::to_string(length) + R"(,"x":0},{"timeMS":)" + std::to_string(from + length) + R"(,"x":100}]})";
}

class KvEffectTest : public EffectTest { };

TEST_F(KvEffectTest, PassesAndCompletion)
{
    struct Case {
        const char* what;
        std::int32_t loop;
        std::vector<double> steps; // seconds
        std::size_t disposedAfter; // step index after which the effect is disposed; npos: never
    };
    const std::size_t never = static_cast<std::size_t>(-1);
    // A pass is 100 ms long. With loop 3 the steps add up to 101, 202, 252 and 302 ms, so the
    // third pass ends at index 3; a single step of 350 ms covers three passes and ends the effect
    // at index 0.
    const Case cases[] = {
        {"loop 0 plays one pass", 0, {0.05, 0.051}, 1},
        {"loop 1", 1, {0.05, 0.051}, 1},
        {"loop 3 after three passes", 3, {0.101, 0.101, 0.05, 0.05}, 3},
        {"one long step counts three passes", 3, {0.35}, 0},
        {"negative loop never ends", -1, {0.35, 0.35, 0.35}, never},
    };
    for (const Case& c : cases) {
        auto holder = std::make_shared<scene::Sprite>();
        auto e = effect(span(0, 100));
        holder->addChild(e);
        ASSERT_EQ(e->effectTimeLimit(), 100);
        e->playEffect(c.loop, 0, &juggler);
        std::size_t disposedAt = never;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            juggler.advanceTime(c.steps[i]);
            if (e->isDisposed() && disposedAt == never)
                disposedAt = i;
        }
        EXPECT_EQ(disposedAt, c.disposedAfter) << c.what;
        EXPECT_EQ(e->parent() == nullptr, c.disposedAfter != never) << c.what;
        EXPECT_EQ(juggler.contains(e), c.disposedAfter == never) << c.what;
    }
}

TEST_F(KvEffectTest, ClockKeepsFractionsWrapsAndStretches)
{
    {
        // A step of 1/60 s is about 16.67 ms. Cutting each one down to 16 would leave the clock at
        // 960 after 60 steps, so the fraction has to be carried over.
        auto e = effect(span(0, 5000));
        e->playEffect(1, 0, &juggler);
        for (int i = 0; i < 60; ++i)
            juggler.advanceTime(1.0 / 60.0);
        EXPECT_EQ(e->currentTimeMS(), 1000);
    }
    {
        auto e = effect(span(0, 1000));
        e->playEffect(-1, 0, &juggler);
        juggler.advanceTime(1.0);
        juggler.advanceTime(0.016);
        EXPECT_EQ(e->currentTimeMS(), 16);
    }
    {
        auto e = effect(span(0, 1000));
        // Playing 1000 ms of track over 2000 ms halves the speed, so 500 ms of real time reaches
        // track time 250.
        e->playEffect(1, 2000, &juggler);
        juggler.advanceTime(0.5);
        EXPECT_DOUBLE_EQ(e->effectImages().front()->x(), 25); // 250 of 1000 ms
        juggler.advanceTime(1.5);
        // The pass is exactly used up here and the effect still lives; the next 2 ms carry it past
        // the limit and dispose it.
        EXPECT_FALSE(e->isDisposed());
        juggler.advanceTime(0.002);
        EXPECT_TRUE(e->isDisposed()) << e->currentTimeMS() << " " << e->currentLoop();
    }
    {
        // A stretched endless pass carries its remainder in real milliseconds.
        auto e = effect(span(0, 1000));
        e->playEffect(-1, 2000, &juggler);
        juggler.advanceTime(2.1);
        EXPECT_EQ(e->currentTimeMS(), 100);
    }
}

TEST_F(KvEffectTest, DirectionMirrors)
{
    const std::pair<std::int32_t, double> cases[] = {{0, 1}, {3, 1}, {5, 1}, {6, -1}, {7, -1}, {8, -1}};
    for (auto [dir, scale] : cases) {
        auto e = effect(span(0, 100), dir);
        EXPECT_DOUBLE_EQ(e->scaleX(), scale) << dir;
        EXPECT_FALSE(e->touchable());
    }
}

TEST_F(KvEffectTest, LayerIsVisibleExactlyInsideItsWindow)
{
    // The second layer keeps the effect going to 1000 ms, past the end of the first layer's
    // window. Both ends of that window, 200 and 700, count as inside, and going back from 701 to
    // 450 must show the layer again.
    auto e = effect(span(200, 500) + "," + span(0, 1000));
    const auto& layer = e->effectImages().front();
    const std::pair<std::int32_t, bool> cases[] = {{0, false},  {199, false}, {200, true},
                                                   {700, true}, {701, false}, {450, true}};
    for (auto [time, visible] : cases) {
        e->AdvTimeInv(time, 1);
        EXPECT_EQ(layer->visible(), visible) << time;
    }
}

TEST_F(KvEffectTest, LayerWithoutTracksIsHiddenAndDoesNotLengthenTheEffect)
{
    auto e = effect(R"({"textureRes":"fx"},)" + span(0, 100));
    EXPECT_EQ(e->effectTimeLimit(), 100);
    e->playEffect(1, 0, &juggler);
    EXPECT_FALSE(e->effectImages().front()->visible());
    juggler.advanceTime(0.2);
    EXPECT_TRUE(e->isDisposed());
}

TEST_F(KvEffectTest, ZeroLengthEffectCompletesAfterItsPasses)
{
    for (std::int32_t loop : {0, 1, 3}) {
        // One point without a time limit gives a length of 0 ms, so passes can't be counted by
        // dividing time by length. Here one step with time counts as one pass: loop 3 needs three
        // steps, loop 0 needs one.
        auto e = effect(R"({"textureRes":"fx","transTimePoint":[{"timeMS":0}]})");
        EXPECT_EQ(e->effectTimeLimit(), 0);
        e->playEffect(loop, 0, &juggler);
        const std::int32_t passes = std::max(loop, 1);
        for (std::int32_t i = 0; i < passes; ++i) {
            EXPECT_FALSE(e->isDisposed()) << loop << " step " << i;
            juggler.advanceTime(0.016);
        }
        EXPECT_TRUE(e->isDisposed()) << loop;
    }
}

TEST_F(KvEffectTest, WithoutAutoDisposeItLeavesTheJugglerAndStays)
{
    auto holder = std::make_shared<scene::Sprite>();
    auto e = effect(span(0, 100));
    holder->addChild(e);
    e->playEffect(1, 0, &juggler, false);
    juggler.advanceTime(0.2);
    EXPECT_FALSE(e->isDisposed());
    EXPECT_FALSE(juggler.contains(e));
    EXPECT_EQ(e->parent(), holder.get());
    EXPECT_EQ(e->atJuggler(), nullptr);
}

TEST_F(KvEffectTest, ReplayedEffectLeavesItsPreviousJuggler)
{
    scene::Juggler other;
    auto e = effect(span(0, 1000));
    e->playEffect(-1, 0, &juggler);
    e->playEffect(-1, 0, &other);
    EXPECT_FALSE(juggler.contains(e));
    EXPECT_TRUE(other.contains(e));
    juggler.advanceTime(0.1);
    other.advanceTime(0.1);
    // An effect left on both jugglers would have been stepped twice and stand at 200.
    EXPECT_EQ(e->currentTimeMS(), 100);
}

TEST_F(KvEffectTest, LayersWithoutTextureResAreSkippedAndUsesBalance)
{
    auto e = effect(
        R"({"transTimePoint":[{"timeMS":0,"timeLimit":10}]},{"textureRes":"../up","transTimePoint":[{"timeMS":0}]},)" +
        span(0, 100));
    EXPECT_EQ(e->effectImages().size(), 1u);
    EXPECT_EQ(manager->useCount("fx"), 1);
    EXPECT_FALSE(manager->hasKvTexture(""));
    e->dispose();
    EXPECT_EQ(manager->useCount("fx"), 0);
}

TEST_F(KvEffectTest, LayerTakesTheSizeOfAWholeTextureWhenItArrives)
{
    auto e = effect(span(0, 100));
    const auto& layer = e->effectImages().front();
    manager->createKvTexture("fx", false, false)->setTexture(scene::Texture::empty(32, 8, true, false));
    EXPECT_DOUBLE_EQ(layer->width(), 32);
    EXPECT_DOUBLE_EQ(layer->height(), 8);
}

TEST_F(KvEffectTest, SwappingLayersAndLimits)
{
    auto e = effect(span(0, 100) + "," + span(0, 300) + "," + span(0, 200));
    auto a = e->effectImages()[0], b = e->effectImages()[1], c = e->effectImages()[2];
    // The two orders change differently. The layer list swaps c with a and becomes c, b, a, while
    // the child list moves c to the front and becomes c, a, b.
    e->setEffectImageLayer(c, 0);
    EXPECT_EQ(e->effectImages()[0], c);
    EXPECT_EQ(e->effectImages()[2], a);
    EXPECT_EQ(e->getChildIndex(c.get()), 0);
    EXPECT_EQ(e->getChildIndex(a.get()), 1);
    e->setEffectImageLayer(a, 3);
    e->setEffectImageLayer(std::make_shared<KvEffectImageBase>(nullptr), 0);
    EXPECT_EQ(e->effectImages()[2], a);
    EXPECT_EQ(e->effectTimeLimit(), 300);
    // b is the longest layer, yet its removal does not shorten the limit, which stays at 300
    // rather than dropping to 200.
    e->removeEffectImage(b, true, true);
    EXPECT_EQ(e->effectTimeLimit(), 300);
}

} // namespace
} // namespace kv::engine
