// A composite character drawn on headless Mesa: a body and a weapon part from small atlases made here, facing
// right and left (mirrored) side by side, read back and compared with a golden image (2/255 per channel).
// After a deliberate change, regenerate and look at it:
//     KV_UPDATE_GOLDEN=1 build/test/tests/engine_tests --gtest_filter='KvComplexPixel*'
#include <gtest/gtest.h>

#include "engine/core/KvComplex.h"
#include "engine/core/KvModelDisplay.h"
#include "platform/image/BitmapData.h"
#include "platform/image/Image.h"
#include "scene/display/Stage.h"
#include "tests/engine/EngineCharTestSupport.h"
#include "tests/engine/EngineGolden.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Two frames of w × h side by side; each frame is `fill` with a `mark` square at its right edge (so mirroring
// shows) and, in frame 1, a white top row (so the frame in use shows).
std::shared_ptr<scene::Texture> frames(int w, int h, std::uint32_t fill, std::uint32_t mark)
{
    auto bitmap = std::make_shared<platform::BitmapData>(w * 2, h, true, 0);
    for (int f = 0; f < 2; ++f) {
        bitmap->fillRect(f * w, 0, w, h, fill);
        bitmap->fillRect(f * w + w - 4, h / 2 - 2, 4, 4, mark);
    }
    bitmap->fillRect(w, 0, w, 1, 0xFFFFFFFF);
    return scene::Texture::fromBitmapData(bitmap, false);
}

class KvComplexPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        opened = true;
        stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x000000);
        rapidjson::Document document;
        ASSERT_EQ(base::JSONUtil::parse(document, R"([
            {"modelId":"body","modelResDir":"role/body/","depth":5,"rootPX":6,"rootPY":24,"action":{
                "stand":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":50}]}}},
            {"modelId":"sword","modelResDir":"role/sword/","depth":6,"rootPX":-4,"rootPY":14,"modelKind":"weapon",
             "action":{"stand":{"actTime":1000,"framePoint":[{"frame":0,"timeP":0},{"frame":1,"timeP":50,
                       "rootOffsetY":2}]}}}])"),
                  "");
        KvModelConfig::init(document);
    }
    void TearDown() override
    {
        stage.reset();
        manager.reset();
    }
    std::shared_ptr<KvComplex> character(double x, std::int32_t dir)
    {
        auto complex = std::make_shared<KvComplex>("body", manager.get());
        complex->addPart("sword");
        complex->setDefaultAction("stand", 1000);
        complex->setX(x);
        complex->setY(36);
        complex->setDir(dir);
        stage->addChild(complex);
        return complex;
    }

    kv::test::GpuScene gpu;
    kv::test::EngineRun m_run;
    bool opened = false;
    platform::LogCapture log;
    std::unique_ptr<KvTextureManager> manager = std::make_unique<KvTextureManager>(10);
    std::shared_ptr<scene::Stage> stage;
};

TEST_F(KvComplexPixelTest, BodyAndWeaponInTwoDirectionsMatchTheGolden)
{
    auto right = character(16, 3);
    auto left = character(48, 7);
    // What the loaders would hand over: the textures, then their atlases.
    auto body = manager->createKvTexture("role/body/stand_3.atf", false, false);
    auto sword = manager->createKvTexture("role/sword/stand_3.atf", false, false);
    body->setTexture(frames(12, 24, 0xFFC03020, 0xFF2040E0));
    body->setFrameTexture(test::atlasXml(2, 12, 24));
    sword->setTexture(frames(14, 4, 0xFFE0C040, 0xFF20C040));
    sword->setFrameTexture(test::atlasXml(2, 14, 4));
    right->advanceTime(0.6); // frame 1 of both models: white top rows, the sword 2 lower
    left->advanceTime(0.6);
    const platform::PixelBuffer pixels = stage->drawToBitmapData(false);

    using kv::test::pixelNear;
    // Facing right: body 10..22 × 12..36, its blue mark at the right edge, the sword above it reaching right.
    EXPECT_TRUE(pixelNear(pixels, 12, 30, 0xC03020FF));
    EXPECT_TRUE(pixelNear(pixels, 20, 24, 0x2040E0FF));
    EXPECT_TRUE(pixelNear(pixels, 12, 12, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(pixels, 24, 22, 0xE0C040FF));
    // Facing left: the same mirrored about x = 48 (column c of the right one lands on column 63 - c).
    EXPECT_TRUE(pixelNear(pixels, 63 - 20, 24, 0x2040E0FF));
    EXPECT_TRUE(pixelNear(pixels, 63 - 24, 22, 0xE0C040FF));
    EXPECT_TRUE(pixelNear(pixels, 63 - 12, 12, 0xFFFFFFFF));
    EXPECT_TRUE(pixelNear(pixels, 32, 5, 0x000000FF));

    kv::test::expectMatchesGolden(pixels, kv::test::fixturePath("engine/complex_two_directions.png"));
}

} // namespace
} // namespace kv::engine
