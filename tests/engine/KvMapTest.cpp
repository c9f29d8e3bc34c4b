/*
 * Follows a map from its JSON configuration to its teardown. The fixture files a configuration,
 * KvMap::create builds the background and six layers from it, and setMapViewPort sets the resting
 * view that camera moves and shakes start from or return to. The view in force shows in the map's
 * pivot and scale, and scrolling layers are offset from that pivot. Tweens, shakes and mask fades
 * progress when advanceTime is called with seconds, though their durations are in milliseconds.
 * Most tests use the 2000 × 1000 wide map under a 1024 × 768 scene, which leaves 976 units of
 * horizontal travel.
 */
#include "engine/map/KvMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/map/KvCreature.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/map/KvMapLayer.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Tween.h"
#include "scene/display/Quad.h"
#include "tests/engine/MapTestSupport.h"

namespace kv::engine {
namespace {

// The first layer is narrower than the map and the second wider, so they shift in opposite
// directions. The third has a width too but scrolling off, so it must stay in place.
constexpr const char* kWideMap = R"({"mapName":"Wide","mapWidth":2000,"mapHeight":1000,"mapXLayerScroll":true,
    "bgLayer1":{"scroll":1,"layerWidth":1500,"layerHeight":1000},
    "bgLayer2":{"scroll":true,"layerWidth":3000},
    "bgLayer3":{"scroll":0,"layerWidth":100}})";

// Reports through the caller's flag that dispose was reached, then goes on to the normal dispose.
// The flag is held by reference, so it has to outlive any dispose call.
struct DisposeProbe : scene::Sprite {
    explicit DisposeProbe(bool& flag)
        : disposed(flag)
    {
    }
    void dispose() override
    {
        disposed = true;
        scene::Sprite::dispose();
    }
    bool& disposed;
};

class KvMapTest : public ::testing::Test {
protected:
    // A later call in the same test files its JSON under the same code, and the map created next
    // uses the new one. Maps created earlier keep what they read.
    std::shared_ptr<KvMap> mapOf(const std::string& json)
    {
        fixture.addMapConfig("demo", json);
        return KvMap::create("demo");
    }
    test::MapFixture fixture;
};

TEST_F(KvMapTest, BaseKeysAndLayersWithLooseConversions)
{
    auto map = mapOf(R"({"mapName":"Demo","mapWidth":"2000","mapHeight":768.9,"mapXLayerScroll":1,
        "mapYLayerScroll":"","bgRes":"bg.atf#sky",
        "bgLayer1":{"scroll":"yes","layerWidth":"1500","layerHeight":-7.9,"layerContent":[
            {"frameUrd":"hill.atf#a","x":"12","y":"word","scaleX":2},
            {"effCode":"fire","frameUrd":"hill.atf#b","effectTime":"250","x":5},
            {"effCode":"none","frameUrd":"hill.atf#c"},
            {"effectTime":3},
            {"frameUrd":"hill.atf#d"}]},
        "frontLayer2":{"layerContent":[{"frameUrd":"tree.atf#t"}]},
        "bgLayer3":null})");
    EXPECT_EQ(map->mapName(), "Demo");
    EXPECT_EQ(map->mapWidth(), 2000);
    // Fractions are cut towards zero: 768.9 gives 768 here, and the layer height of -7.9 gives -7,
    // not -8.
    EXPECT_EQ(map->mapHeight(), 768);
    ASSERT_NE(map->bgDisplay(), nullptr);
    EXPECT_EQ(map->getChildIndex(map->bgDisplay().get()), 0);
    EXPECT_EQ(map->bgDisplay()->blendMode(), "none");
    EXPECT_EQ(map->bgDisplay()->res(), "bg.atf");
    EXPECT_EQ(map->numChildren(), 7);

    const auto layers = map->layers();
    // The background picture takes index 0, so the six layers follow at 1 to 6, in drawing order.
    for (std::size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(map->getChildIndex(layers[i].get()), static_cast<std::int32_t>(i) + 1);
    KvMapLayer& bg1 = *layers[0];
    EXPECT_TRUE(bg1.enableScroll());
    EXPECT_EQ(bg1.layerWidth(), 1500);
    EXPECT_EQ(bg1.layerHeight(), -7);
    // Of the five entries, the picture a, the effect `fire` and the picture d are added. The entry
    // with the effect `none` is not replaced by its picture, although it names one.
    ASSERT_EQ(bg1.numChildren(), 3) << "the unmade effect and the empty entry add nothing";
    auto* first = dynamic_cast<KvMapDisplay*>(bg1.getChildAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frameName(), "a");
    EXPECT_EQ(first->x(), 12) << "the string converts";
    EXPECT_EQ(first->y(), 0) << "a word does not";
    EXPECT_EQ(first->scaleX(), 2);
    EXPECT_EQ(dynamic_cast<KvMapDisplay*>(bg1.getChildAt(1)), nullptr) << "effect only, no image";
    // The entry's x is applied to the sprite that holds the effect, so the effect's own display
    // can keep its position inside it.
    EXPECT_EQ(bg1.getChildAt(1)->x(), 5);
    ASSERT_EQ(fixture.skills.effects.size(), 1u);
    EXPECT_EQ(fixture.skills.effects[0].code, "fire");
    EXPECT_EQ(fixture.skills.effects[0].dir, 3);
    EXPECT_EQ(fixture.skills.effects[0].effectTime, 250);
    EXPECT_EQ(fixture.skills.effects[0].juggler, JugglerManager::mapJuggler());
    EXPECT_EQ(fixture.skills.effects[0].loop, -1) << "endless";
    EXPECT_TRUE(fixture.skills.effects[0].autoDispose);
    EXPECT_EQ(static_cast<scene::Sprite*>(bg1.getChildAt(1))->numChildren(), 1) << "the effect's display";
    EXPECT_EQ(dynamic_cast<KvMapDisplay*>(bg1.getChildAt(2))->frameName(), "d");
    EXPECT_EQ(layers[5]->numChildren(), 1);
    EXPECT_EQ(layers[2]->numChildren(), 0);
    EXPECT_EQ(map->bgLayer(), layers[2]);
    EXPECT_EQ(map->effectConUp(), layers[4]);
    // Its pictures are the map's own handles, so they go with it rather than waiting in the shared buffer.
    for (const KvDisplay* display :
         {static_cast<const KvDisplay*>(map->bgDisplay().get()), static_cast<const KvDisplay*>(first)}) {
        ASSERT_TRUE(display->kvTexture());
        EXPECT_EQ(display->kvTexture()->ownerTextureManager(), map->mapTextureManager());
    }
    map->destroy();
    // A picture could linger in two places, the table of shared loaders and the shared manager's
    // buffer, so both are searched after destroy.
    for (const char* res : {"bg.atf", "hill.atf", "tree.atf"}) {
        EXPECT_EQ(KvTexture::sharedLoader(res), nullptr) << res;
        const auto buffered = KvTextureManager::instance().bufferedIds();
        EXPECT_EQ(std::count(buffered.begin(), buffered.end(), res), 0) << res;
    }
}

TEST_F(KvMapTest, WithoutConfigurationTheMapIsEmpty)
{
    auto map = KvMap::create("missing");
    EXPECT_EQ(map->mapWidth(), 0);
    EXPECT_EQ(map->bgDisplay(), nullptr);
    // The six layers exist even without a configuration, so callers can use them without asking
    // whether the map has loaded.
    EXPECT_EQ(map->numChildren(), 6);
    map->mapSceneMask(0xFF0000, 0.5);
    ASSERT_NE(map->bgLayer()->layerMask(), nullptr);
    // The mask is scaled to the map's size, which is 0 here, so it exists but covers nothing.
    EXPECT_EQ(map->bgLayer()->layerMask()->scaleX(), 0);
    map->destroy();
}

TEST_F(KvMapTest, MapCodesOutsideTheSafeSetAreRefused)
{
    // A configuration is filed under the refused code too. A width of 0 instead of 99 therefore
    // shows that the code itself was turned down, not that its data was absent.
    fixture.addMapConfig("../secret", R"({"mapWidth":99})");
    fixture.addMapConfig("ok_Code-1", R"({"mapWidth":42})");
    platform::LogCapture log;
    auto refused = KvMap::create("../secret");
    EXPECT_EQ(refused->mapWidth(), 0);
    EXPECT_TRUE(log.contains("refused map code")) << "the refusal is logged";
    EXPECT_EQ(KvMap::create("ok_Code-1")->mapWidth(), 42);
    // The empty code, a slash, a space, a dot, a percent sign and bytes outside ASCII are each
    // enough for a refusal, whereas letters, digits, `_` and `-` passed above.
    for (const char* code : {"", "a/b", "a b", "a.b", "%2e", "\xE5\x9C\xB0"})
        EXPECT_FALSE(KvMap::isSafeMapCode(code)) << code;
}

TEST_F(KvMapTest, RestingViewportAroundACentre)
{
    struct Case {
        double centreX, zoom;
        double x, width;
    };
    // The view is centred and then kept inside the map. Centre 100 would start at 100 - 512 = -412
    // and is moved to 0; centre 1900 would start at 1388 and is held at 2000 - 1024 = 976. Zoom 2
    // halves the width to 512, so centre 1000 starts at 744. A zoom of 0 counts as no zoom.
    const Case cases[] = {
        {100, 0, 0, 1024},
        {1900, 0, 976, 1024},
        {1000, 2, 744, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centreX);
        auto map = mapOf(kWideMap);
        map->setMapViewPort(c.centreX, 0, c.zoom, c.zoom);
        EXPECT_EQ(map->viewPortRect().x, c.x);
        EXPECT_EQ(map->viewPortRect().width, c.width);
        EXPECT_EQ(map->pivotX(), c.x);
        EXPECT_EQ(map->scaleX(), 1024 / c.width);
        map->destroy();
    }
    auto narrow = mapOf(R"({"mapWidth":800,"mapHeight":600})");
    narrow->setMapViewPort(5000, 0);
    // A map narrower than the scene cannot satisfy both limits, and here the right one wins, which
    // gives a negative start of -224.
    EXPECT_EQ(narrow->viewPortRect().x, 800 - 1024) << "right edges aligned";
}

TEST_F(KvMapTest, ParallaxFormula)
{
    struct Case {
        double pivot, map, scene, layer, offset;
    };
    // The offset is pivot / (map - scene) × (map - layer): 488 / 976 is half the travel, and half
    // of 2000 - 1500 is 250. When map and scene are equally wide the division gives NaN or an
    // infinity, and the offset must then be 0, or the layer would get an unusable position.
    const Case cases[] = {
        {488, 2000, 1024, 1500, 250}, // narrower layer moves right: slower
        {488, 2000, 1024, 3000, -500}, // wider layer moves left: faster
        {0, 1024, 1024, 1500, 0}, // 0 / 0
        {5, 1024, 1024, 1500, 0}, // 5 / 0
        {-5, 1024, 1024, 500, 0}, // -5 / 0 × positive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pivot);
        EXPECT_EQ(KvMap::parallaxOffset(c.pivot, c.map, c.scene, c.layer), c.offset);
    }

    auto map = mapOf(kWideMap);
    map->setMapViewPort(1000, 0);
    const auto layers = map->layers();
    // Centre 1000 puts the pivot at 1000 - 512 = 488, so the layers built from the configuration
    // must show the same offsets as the bare formula.
    EXPECT_EQ(layers[0]->x(), 488 / 976.0 * 500);
    EXPECT_EQ(layers[1]->x(), 488 / 976.0 * -1000);
    EXPECT_EQ(layers[2]->x(), 0) << "not scrolling";
    EXPECT_EQ(layers[3]->x(), 0) << "role layer";
    EXPECT_EQ(layers[0]->y(), 0) << "no parallax on y";

    auto sceneWide = mapOf(R"({"mapWidth":1024,"mapHeight":768,"mapXLayerScroll":true,
        "bgLayer1":{"scroll":true,"layerWidth":1500}})");
    // The rectangle is handed in directly because setMapViewPort would move a start of 5 back to 0
    // on a map as wide as the scene. This way a pivot of 5 over a travel of 0 reaches a real
    // layer.
    sceneWide->refreshMapViewPort(std::make_shared<scene::Rectangle>(scene::Rectangle{5, 0, 1024, 768}));
    EXPECT_EQ(sceneWide->layers()[0]->x(), 0);
    sceneWide->setMapViewPort(0, 0);
    EXPECT_EQ(sceneWide->layers()[0]->x(), 0);
}

TEST_F(KvMapTest, CameraMovesToAPointOfInterestHoldsAndComesBack)
{
    auto map = mapOf(kWideMap);
    map->setMapViewPort(0, 0);
    // The arguments are the duration, the centre and the zoom. Zoom 2 makes the view 512 × 384, so
    // its corner goes to 1500 - 256 = 1244 and 500 - 192 = 308.
    map->tweenMapViewPort(500, 1500, 500, 2);
    EXPECT_TRUE(map->specialView());
    map->advanceTime(0.25);
    EXPECT_EQ(map->pivotX(), 622) << "halfway from 0 to 1244";
    EXPECT_EQ(map->pivotY(), 154);
    // The rectangle is what moves, not the scale: halfway the width is 768, which gives a scale of
    // about 1.33 instead of the 1.5 midway between 1 and 2.
    EXPECT_EQ(map->scaleX(), 1024 / 768.0);
    map->advanceTime(0.25);
    EXPECT_FALSE(map->viewPortTweening());
    // Further steps after the move has ended must not bring the resting view back; that takes an
    // explicit call.
    for (int i = 0; i < 3; ++i)
        map->advanceTime(0.1);
    EXPECT_EQ(map->pivotX(), 1244) << "the special view holds";
    EXPECT_EQ(map->pivotY(), 308);
    EXPECT_EQ(map->scaleX(), 2);

    map->resetMapViewPortBack(200);
    map->advanceTime(0.1);
    EXPECT_EQ(map->pivotX(), 622);
    map->advanceTime(0.1);
    EXPECT_EQ(map->pivotX(), 0);
    EXPECT_EQ(map->scaleX(), 1);
    // The pointers are compared, not the values: the map has to point at its resting rectangle
    // again, not at a copy with equal numbers.
    EXPECT_EQ(map->currentViewPortRect(), &map->viewPortRect());
}

TEST_F(KvMapTest, ASecondMoveStartsFromTheRestingView)
{
    auto map = mapOf(kWideMap);
    map->setMapViewPort(0, 0);
    map->tweenMapViewPort(100, 1500, 500, 2);
    map->advanceTime(0.1);
    ASSERT_EQ(map->pivotX(), 1244);
    // The new target starts at 300 - 256 = 44. Starting from the resting 0, halfway is 22;
    // starting from the view now shown it would be 644.
    map->tweenMapViewPort(100, 300, 500, 2);
    map->advanceTime(0.05);
    EXPECT_EQ(map->pivotX(), 22) << "halfway from 0 to 44, not from 1244";
}

TEST_F(KvMapTest, MovingBackBeforeAnyViewAppliesTheRestingView)
{
    auto map = mapOf(kWideMap);
    ASSERT_EQ(map->currentViewPortRect(), nullptr);
    // With no view applied yet there is nothing to move from, so the resting view is set at once
    // and the 300 ms are not used.
    map->resetMapViewPortBack(300);
    EXPECT_EQ(map->currentViewPortRect(), &map->viewPortRect());
    EXPECT_FALSE(map->viewPortTweening());
    map->advanceTime(0.5);
    EXPECT_EQ(map->pivotX(), 0);
}

TEST_F(KvMapTest, ShakeIsARandomWalkThenTheRestingViewReturns)
{
    // Taken in pairs, these give int(7.92) = 7 added, int(4.0) = 4 subtracted and int(2.4) = 2
    // added. The walk therefore stands at +7, +3 and +5 from rest.
    fixture.randoms = {0.99, 0.7, 0.5, 0.2, 0.3, 0.6};
    auto map = mapOf(kWideMap);
    map->setMapViewPort(1000, 500);
    const double restX = map->pivotX();
    const double restY = map->pivotY();
    map->mapShake(300, 8, 0);
    std::vector<double> xs;
    // The cap of 100 frames ends the loop if the shake time does not run down, so a broken shake
    // fails the test instead of hanging it.
    while (map->shakeTimeMS() > 0 && xs.size() < 100) {
        map->advanceTime(1 / 60.0);
        xs.push_back(map->pivotX());
        EXPECT_EQ(map->pivotY(), restY);
    }
    ASSERT_EQ(xs.size(), 19u) << "18 frames of steps, the 19th re-applies the resting view";
    // Two draws per step: int(r1 × 8) units, added when r2 >= 0.5.
    EXPECT_EQ(xs[0], restX + 7);
    EXPECT_EQ(xs[1], restX + 3);
    EXPECT_EQ(xs[2], restX + 5);
    double previous = restX;
    // Distances are measured from the previous position because the steps add up and the walk may
    // drift further than 7 from rest. The last entry is left out, since the return to rest may be
    // a longer jump.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        EXPECT_LE(std::fabs(xs[i] - previous), 7) << i;
        previous = xs[i];
    }
    EXPECT_EQ(xs.back(), restX);
}

TEST_F(KvMapTest, ShakeEndingDuringAHeldSpecialViewSnapsBack)
{
    auto map = mapOf(kWideMap);
    map->setMapViewPort(0, 0);
    map->tweenMapViewPort(10, 1500, 500, 2);
    map->advanceTime(0.02);
    ASSERT_EQ(map->pivotX(), 1244);
    // Two steps of 16 ms outlast the 30 ms shake. Its end applies the resting view, not the
    // special one that was held when it began.
    map->mapShake(30, 4, 4);
    map->advanceTime(0.016);
    map->advanceTime(0.016);
    EXPECT_EQ(map->pivotX(), 0);
    EXPECT_EQ(map->scaleX(), 1);
}

TEST_F(KvMapTest, SceneMaskShowsFadesAndClears)
{
    auto map = mapOf(kWideMap);
    KvMapLayer& bg3 = *map->bgLayer();
    bg3.addMapDisplay(std::make_shared<scene::Sprite>());
    map->mapSceneMask(0xFF0000, 0.5);
    auto mask = bg3.layerMask();
    ASSERT_NE(mask, nullptr);
    // The mask lies above what the layer already holds, so it covers the layer's pictures as well.
    EXPECT_EQ(bg3.getChildIndex(mask.get()), bg3.numChildren() - 1);
    EXPECT_EQ(mask->alpha(), 0.5);
    EXPECT_EQ(mask->color(), 0xFF0000u);
    // The quad is 10 units on a side and is stretched to the map: 200 × 10 = 2000 and 100 × 10 =
    // 1000.
    EXPECT_EQ(mask->scaleX(), 200);
    EXPECT_EQ(mask->scaleY(), 100);

    map->mapSceneMask(0x0000FF, 1, 1000);
    EXPECT_EQ(bg3.layerMask(), mask) << "the same quad";
    map->advanceTime(0.5);
    EXPECT_NEAR(mask->alpha(), 0.75, 1e-9);
    // The midpoint of the numbers 0xFF0000 and 0x0000FF carries into the middle byte, so green
    // appears although neither colour has any.
    EXPECT_EQ(mask->color(), 0x7F807Fu) << "the packed value halfway, not per channel";
    map->advanceTime(0.5);
    EXPECT_EQ(mask->color(), 0x0000FFu);
    EXPECT_EQ(bg3.layerMaskTween(), nullptr);

    map->clearSceneMask(500);
    map->advanceTime(0.25);
    EXPECT_NEAR(mask->alpha(), 0.5, 1e-9);
    // The mask stays in the layer while it fades out and is removed when the fade ends.
    EXPECT_EQ(bg3.layerMask(), mask);
    map->advanceTime(0.25);
    EXPECT_EQ(bg3.layerMask(), nullptr);
    EXPECT_EQ(mask->parent(), nullptr);

    // An immediate show does not stop a running fade out: the mask still goes when it ends.
    map->mapSceneMask(0x00FF00, 0.5);
    map->clearSceneMask(100);
    map->mapSceneMask(0x00FF00, 0.8);
    EXPECT_EQ(bg3.layerMask()->alpha(), 0.8);
    map->advanceTime(0.1);
    EXPECT_EQ(bg3.layerMask(), nullptr);

    map->mapSceneMask(0x00FF00, 0.5);
    map->clearSceneMask(0);
    EXPECT_EQ(bg3.layerMask(), nullptr) << "cleared in the same call";
    // Clearing when there is no mask has to be accepted.
    map->clearSceneMask(0);

    // A mask shown again after a clear starts as a new one would: transparent, in its own colour, and the fade
    // it is given ends without the clear's ending taking it away.
    map->mapSceneMask(0xFF00FF, 0.6, 200);
    ASSERT_NE(bg3.layerMask(), nullptr);
    EXPECT_EQ(bg3.layerMask()->alpha(), 0);
    EXPECT_EQ(bg3.layerMask()->color(), 0xFF00FFu);
    EXPECT_EQ(bg3.getChildIndex(bg3.layerMask().get()), bg3.numChildren() - 1);
    map->advanceTime(0.2);
    ASSERT_NE(bg3.layerMask(), nullptr);
    EXPECT_NEAR(bg3.layerMask()->alpha(), 0.6, 1e-9);
    EXPECT_EQ(bg3.layerMask()->parent(), &bg3);
    EXPECT_EQ(bg3.layerMaskTween(), nullptr);
}

TEST_F(KvMapTest, CreaturesByIdInTheRoleLayer)
{
    auto map = mapOf(kWideMap);
    auto a = KvCreature::create("m1");
    // The id is set before the creature joins the map, because the map files it under the id it
    // has at that moment.
    a->setId("a");
    a->setRootPY(300);
    auto b = KvCreature::create("m1");
    b->setId("b");
    b->setRootPY(100);
    map->addGamePlayer(*a);
    map->addGamePlayer(*b);
    EXPECT_EQ(map->getObjectById("a"), a.get());
    EXPECT_EQ(map->getObjectById("c"), nullptr);
    // b was added last but has the smaller root y, so it is sorted behind a.
    EXPECT_EQ(map->roleLayer()->getChildIndex(b.get()), 0);
    EXPECT_EQ(a->parentMap(), map.get());
    map->removeGamePlayer(*b);
    EXPECT_EQ(map->getObjectById("b"), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_FALSE(b->isDestoryed()) << "reusable";
    // The second argument asks the map to destroy the creature too; without it the creature is
    // just taken out.
    map->removeGamePlayer(*a, true);
    EXPECT_TRUE(a->isDestoryed());
}

TEST_F(KvMapTest, ObjectsFiledInReservedOrFreedRecordsAreFoundByTheirOwnIdsOnly)
{
    auto map = mapOf(kWideMap);
    // Three creatures are filed with room reserved for two, so one must get a record beyond the
    // reserve. The long id exceeds the usual small-string buffer of std::string, so reused records
    // are tried with heap-stored text as well.
    map->reserveObjects(2);
    std::vector<std::shared_ptr<KvCreature>> creatures;
    for (const char* id : {"first", "a-rather-long-member-id-0001", "third"}) {
        creatures.push_back(KvCreature::create("m1"));
        creatures.back()->setId(id);
        map->addGamePlayer(*creatures.back());
    }
    for (const auto& creature : creatures)
        EXPECT_EQ(map->getObjectById(creature->id()), creature.get()) << creature->id();
    // One that leaves lets go of its creature; one that comes takes its record under its own id.
    std::weak_ptr<KvCreature> left = creatures[1];
    map->removeGamePlayer(*creatures[1]);
    // With the test's own reference dropped, a reference left in the map's records or in the role
    // layer would keep the weak pointer alive.
    creatures[1].reset();
    EXPECT_TRUE(left.expired()) << "the map keeps nothing of an object that left";
    auto next = KvCreature::create("m1");
    next->setId("next");
    map->addGamePlayer(*next);
    EXPECT_EQ(map->getObjectById("next"), next.get());
    EXPECT_EQ(map->getObjectById("a-rather-long-member-id-0001"), nullptr);
    EXPECT_EQ(map->allObjectMap().size(), 3u);
    // The same id again replaces the creature filed under it.
    auto again = KvCreature::create("m1");
    again->setId("first");
    map->addGamePlayer(*again);
    EXPECT_EQ(map->getObjectById("first"), again.get());
    // Filing under an id already in use replaces the entry, so the count stays at three.
    EXPECT_EQ(map->allObjectMap().size(), 3u);
}

TEST_F(KvMapTest, DestroyTearsDownOnce)
{
    scene::Juggler juggler;
    auto kept = mapOf(kWideMap);
    auto decoration = std::make_shared<scene::Sprite>();
    auto bg1 = kept->layers()[0];
    bg1->addMapDisplay(decoration);
    kept->addToJuggler(&juggler);
    // A null juggler must not take the map off the one it is on.
    kept->addToJuggler(nullptr);
    EXPECT_EQ(kept->atJuggler(), &juggler);
    kept->destroy(false);
    // The repeated call must find nothing left to undo.
    kept->destroy(false);
    EXPECT_FALSE(juggler.contains(kept));
    EXPECT_EQ(decoration->parent(), bg1.get()) << "without a parent the contents stay";
    EXPECT_EQ(bg1->parentMap(), nullptr);
    EXPECT_EQ(kept->roleLayer(), nullptr);

    auto creature = KvCreature::create("m1");
    std::shared_ptr<KvMapLayer> role;
    {
        auto dropped = mapOf(kWideMap);
        role = dropped->roleLayer();
        dropped->addGamePlayer(*creature);
        // The map goes out of scope at the end of this block without a destroy, while the test
        // still holds its role layer and a creature. Both point back at the map, so its destructor
        // has to clear those pointers.
        ASSERT_EQ(creature->parentMap(), dropped.get());
    }
    EXPECT_EQ(role->parentMap(), nullptr) << "a map that goes without destroy leaves no dangling pointers";
    EXPECT_EQ(creature->parentMap(), nullptr);
    role->removeChildren();

    auto holder = std::make_shared<scene::Sprite>();
    auto placed = mapOf(kWideMap);
    bool innerDisposed = false;
    placed->layers()[0]->addMapDisplay(std::make_shared<DisposeProbe>(innerDisposed));
    holder->addChild(placed);
    // With a parent, even destroy(false) disposes the contents, unlike the parentless case above
    // where the decoration stayed in its layer.
    placed->destroy(false);
    EXPECT_EQ(placed->parent(), nullptr);
    EXPECT_TRUE(innerDisposed) << "the parent disposed the map with every child";
}

} // namespace
} // namespace kv::engine
