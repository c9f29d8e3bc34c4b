// A demo map on headless Mesa against a golden image: a scrolling background layer, a foreground layer, a
// creature in the role layer and the scene mask at half alpha between them.
#include <gtest/gtest.h>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/map/KvCreature.h"
#include "engine/map/KvMap.h"
#include "engine/map/KvMapLayer.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/image/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "tests/engine/EngineGolden.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"

namespace kv::engine {
namespace {

constexpr int kSize = 64;

// Shows its viewport on a 64 × 64 scene.
class DemoMap : public KvMap {
public:
    using KvMap::KvMap;

protected:
    double sceneWidth() const override { return kSize; }
    double sceneHeight() const override { return kSize; }
};

// Coordinates are relative to the container the quad is added to, so the creature's body at (-5,
// -20) is centred over its root and stands on it.
std::shared_ptr<scene::Quad> quad(double x, double y, double width, double height, std::uint32_t color)
{
    auto q = std::make_shared<scene::Quad>(width, height, color);
    q->setX(x);
    q->setY(y);
    return q;
}

class KvMapPixelTest : public ::testing::Test {
protected:
    // The map's configuration is put into the resource manager as a finished record, with its
    // content already filled in, so the map can read it without a request.
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kSize, kSize);
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setBrowserEnvironment("http://127.0.0.1:1/");
        base::ResourceManager& rm = base::ResourceManager::initializeInstance(
            R"({"baseURL":"","isReleaseVersion":false,"resources":[]})", context);
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = record->url = "mapConfig/demo.inf";
        record->type = "txt";
        const std::string json = R"({"mapWidth":128,"mapHeight":64,"mapXLayerScroll":true,
            "bgLayer1":{"scroll":true,"layerWidth":96}})";
        record->content = std::make_shared<base::Bytes>(json.begin(), json.end());
        rm.addResource(record);
    }
    // gtest calls TearDown even when SetUp ends early with a skip, so this also runs when no
    // instance was set up.
    void TearDown() override { base::ResourceManager::clearInstance(); }

    test::GpuScene gpu;
    kv::test::EngineRun m_run;
};

TEST_F(KvMapPixelTest, DemoMapMatchesTheGolden)
{
    auto stage = std::make_shared<scene::Stage>(kSize, kSize, 0x000000);
    auto map = std::make_shared<DemoMap>("demo");
    // init is a separate step after construction because a virtual call made in the base
    // constructor would not reach DemoMap's scene size.
    map->init();
    ASSERT_EQ(map->mapWidth(), 128);
    const auto layers = map->layers();
    layers[0]->addMapDisplay(quad(0, 40, 96, 24, 0x00C000)); // ground, scrolls at its own speed
    layers[4]->addMapDisplay(quad(80, 0, 6, 64, 0xFFFFFF)); // a pillar in front of everything
    // The body covers x 65 to 75 and y 30 to 50 on the map. With the view starting at 32 that is x
    // 33 to 43 on screen, where the sample at (38, 40) falls.
    auto creature = KvCreature::create("demo");
    auto body = quad(-5, -20, 10, 20, 0xFF0000);
    creature->modelCon().addChild(body);
    creature->setRootPX(70);
    creature->setRootPY(50);
    map->addGamePlayer(*creature);
    // The mask goes into the third layer, above the ground and below the role layer, so it tints
    // the ground but not the creature.
    map->mapSceneMask(0x0000FF, 0.5);
    map->setMapViewPort(64, 32);
    ASSERT_EQ(map->pivotX(), 32);
    // The view moved 32 of the 128 - 64 = 64 units it can move, so the layer shifts by half of the
    // 128 - 96 = 32 units it is narrower: 16.
    ASSERT_EQ(layers[0]->x(), 16);
    stage->addChild(map);

    const platform::PixelBuffer pixels = stage->drawToBitmapData(false);
    // Half of blue over black gives 0x80. Over the ground, green is halved as well, from 0xC0 to
    // 0x60.
    EXPECT_TRUE(test::pixelNear(pixels, 2, 2, 0x000080FF)) << "mask over black";
    EXPECT_TRUE(test::pixelNear(pixels, 2, 50, 0x006080FF)) << "mask over the ground";
    EXPECT_TRUE(test::pixelNear(pixels, 38, 40, 0xFF0000FF)) << "the creature above the mask";
    EXPECT_TRUE(test::pixelNear(pixels, 50, 10, 0xFFFFFFFF)) << "the pillar in front";

    // The four samples tell which layer went wrong; the golden then compares the picture as a
    // whole.
    kv::test::expectMatchesGolden(pixels, kv::test::fixturePath("maps/demo_map.png"));
    map->destroy();
}

} // namespace
} // namespace kv::engine
