// Images that their container pours straight into the current batch (no filter, the blend mode around them)
// must draw exactly as through Image::render. Each scene is built twice: once plain, once with every image
// given the blend mode it would inherit anyway, which sends it through render. Both must record the same GPU
// work and, on Mesa, show the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/core/RenderSupport.h"
#include "scene/display/BlendMode.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

constexpr int kSize = 64;

std::shared_ptr<Texture> patternTexture(int size, int seed)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 37 + static_cast<std::size_t>(seed) * 101);
    return ConcreteTexture::fromPixels(size, size, pixels);
}

// Builds a scene's images; `throughRender` gives each the blend mode it inherits.
class Builder {
public:
    Builder(Stage& stage, bool throughRender)
        : m_stage(stage)
        , m_throughRender(throughRender)
        , m_atlas(patternTexture(16, 1))
        , m_other(patternTexture(8, 2))
    {
        for (int i = 0; i < 4; ++i) {
            const Rectangle region{static_cast<double>(i % 2) * 8, static_cast<double>(i / 2) * 8, 8, 8};
            m_regions.push_back(Texture::fromTexture(m_atlas, &region));
        }
    }

    Stage& stage() { return m_stage; }
    const std::shared_ptr<Texture>& region(int i) const { return m_regions[static_cast<std::size_t>(i % 4)]; }
    const std::shared_ptr<Texture>& other() const { return m_other; }

    // An image at a place and turn of its own, drawn in the mode `inherited` of its surroundings.
    std::shared_ptr<Image> image(DisplayObjectContainer& parent, const std::shared_ptr<Texture>& texture,
                                 std::string_view inherited = BlendMode::NORMAL)
    {
        auto result = std::make_shared<Image>(texture);
        const double k = static_cast<double>(m_count++);
        result->setX(3 + std::fmod(k * 7.3, 50));
        result->setY(2 + std::fmod(k * 5.1, 50));
        result->setRotation(k * 0.37);
        result->setScaleX(1 + std::fmod(k, 3) * 0.25);
        if (m_throughRender)
            result->setBlendMode(inherited);
        parent.addChild(result);
        return result;
    }

private:
    Stage& m_stage;
    bool m_throughRender;
    std::shared_ptr<Texture> m_atlas;
    std::shared_ptr<Texture> m_other;
    std::vector<std::shared_ptr<Texture>> m_regions;
    int m_count = 0;
};

struct SceneCase {
    const char* name;
    std::function<void(Builder&)> build;
};

const std::vector<SceneCase>& sceneCases()
{
    static const std::vector<SceneCase> cases = {
        {"regions of one atlas",
         [](Builder& b) {
             for (int i = 0; i < 12; ++i)
                 b.image(b.stage(), b.region(i));
         }},
        {"atlas regions and another texture in turn",
         [](Builder& b) {
             for (int i = 0; i < 12; ++i)
                 b.image(b.stage(), i % 3 == 2 ? b.other() : b.region(i));
         }},
        {"tinted, half transparent, alpha 0 and invisible images",
         [](Builder& b) {
             // Tints and alphas fall on every region, so a region seen untinted comes back tinted.
             for (int i = 0; i < 24; ++i) {
                 auto image = b.image(b.stage(), b.region(i));
                 if (i % 3 == 1)
                     image->setColor(0x80FF40);
                 if (i % 5 == 2)
                     image->setAlpha(i == 7 ? 0.0 : 0.5);
                 if (i == 11)
                     image->setVisible(false);
             }
         }},
        {"smoothing changes",
         [](Builder& b) {
             for (int i = 0; i < 9; ++i)
                 b.image(b.stage(), b.region(i))->setSmoothing(i % 3 == 0 ? "none" : "bilinear");
         }},
        {"a half transparent sprite and an added one between plain images",
         [](Builder& b) {
             b.image(b.stage(), b.region(0));
             auto faded = std::make_shared<Sprite>();
             faded->setAlpha(0.5);
             b.stage().addChild(faded);
             auto added = std::make_shared<Sprite>();
             added->setBlendMode(BlendMode::ADD);
             b.stage().addChild(added);
             for (int i = 0; i < 4; ++i) {
                 b.image(*faded, b.region(i));
                 b.image(*added, b.region(i), BlendMode::ADD);
             }
             b.image(b.stage(), b.region(1));
         }},
        {"plain quads, a clipped sprite, a filtered image and a flattened sprite among images",
         [](Builder& b) {
             b.image(b.stage(), b.region(0));
             auto quad = std::make_shared<Quad>(10, 6, 0x2040FF);
             quad->setX(20);
             b.stage().addChild(quad);
             b.image(b.stage(), b.region(1));
             auto clipped = std::make_shared<Sprite>();
             const Rectangle clip{5, 5, 30, 20};
             clipped->setClipRect(&clip);
             b.stage().addChild(clipped);
             for (int i = 0; i < 3; ++i)
                 b.image(*clipped, b.region(i));
             b.image(b.stage(), b.region(2))->setFilter(std::make_shared<ColorMatrixFilter>());
             b.image(b.stage(), b.region(3));
             auto flat = std::make_shared<Sprite>();
             b.stage().addChild(flat);
             for (int i = 0; i < 3; ++i)
                 b.image(*flat, b.region(i));
             flat->flatten();
             b.image(b.stage(), b.region(0));
         }},
    };
    return cases;
}

std::shared_ptr<Stage> makeStage(const SceneCase& scene, bool throughRender)
{
    auto stage = std::make_shared<Stage>(kSize, kSize, 0x102030);
    Builder builder(*stage, throughRender);
    scene.build(builder);
    return stage;
}

// Two frames as the root instance draws them; the counters of the second.
kv::platform::GpuCounters recordFrames(Stage& stage, kv::platform::RecordingGpuContext& context,
                                       std::int32_t& drawCount)
{
    RenderSupport support;
    for (int frame = 0; frame < 2; ++frame) {
        context.resetCounters();
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, stage.stageWidth(), stage.stageHeight());
        support.clear(stage.color(), 1.0);
        stage.render(support, 1.0);
        support.finishQuadBatch();
    }
    drawCount = support.drawCount();
    return context.counters();
}

// Records both builds of a scene and compares them; the plain build's counters.
kv::platform::GpuCounters expectSameRecording(kv::platform::RecordingGpuContext& context, Stage& plainStage,
                                              Stage& renderedStage)
{
    std::int32_t plainDraws = 0;
    std::int32_t renderedDraws = 0;
    const auto plain = recordFrames(plainStage, context, plainDraws);
    const auto rendered = recordFrames(renderedStage, context, renderedDraws);
    EXPECT_EQ(plain.drawCalls, rendered.drawCalls);
    EXPECT_EQ(plain.triangles, rendered.triangles);
    EXPECT_EQ(plain.vertexUploads, rendered.vertexUploads);
    EXPECT_EQ(plain.verticesUploaded, rendered.verticesUploaded);
    EXPECT_EQ(plain.programChanges, rendered.programChanges);
    EXPECT_EQ(plain.textureChanges, rendered.textureChanges);
    EXPECT_EQ(plain.blendChanges, rendered.blendChanges);
    EXPECT_EQ(plain.scissorChanges, rendered.scissorChanges);
    EXPECT_EQ(plain.constantUploads, rendered.constantUploads);
    EXPECT_EQ(plainDraws, renderedDraws);
    return plain;
}

} // namespace

TEST(ImageBatching, RecordsTheSameGpuWorkAsRender)
{
    for (const SceneCase& scene : sceneCases()) {
        SCOPED_TRACE(scene.name);
        kv::test::RecordingScene recording(kSize, kSize);
        EXPECT_GT(expectSameRecording(recording.context, *makeStage(scene, false), *makeStage(scene, true)).drawCalls,
                  0);
    }
}

TEST(ImageBatching, ARunLongerThanABatchIsSplitAsRenderSplitsIt)
{
    kv::test::RecordingScene recording(kSize, kSize);
    const auto texture = patternTexture(4, 3);
    const auto build = [&](bool throughRender) {
        auto stage = std::make_shared<Stage>(kSize, kSize, 0);
        for (int i = 0; i < QuadBatch::MAX_NUM_QUADS + 10; ++i) {
            auto image = std::make_shared<Image>(texture);
            if (throughRender)
                image->setBlendMode(BlendMode::NORMAL);
            stage->addChild(image);
        }
        return stage;
    };
    EXPECT_EQ(expectSameRecording(recording.context, *build(false), *build(true)).drawCalls, 2);
}

TEST(ImageBatching, ShowsTheSamePixelsAsRender)
{
    for (const SceneCase& scene : sceneCases()) {
        SCOPED_TRACE(scene.name);
        kv::test::GpuScene gpu;
        KV_OPEN_GPU_OR_SKIP(gpu, kSize, kSize);
        const kv::platform::PixelBuffer plain = makeStage(scene, false)->drawToBitmapData(false);
        const kv::platform::PixelBuffer rendered = makeStage(scene, true)->drawToBitmapData(false);
        ASSERT_EQ(plain.width, kSize);
        EXPECT_EQ(plain.rgba, rendered.rgba);
        // The scene drew something over the background.
        int coloured = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                coloured += plain.pixel(x, y) != 0x102030FF ? 1 : 0;
        }
        EXPECT_GT(coloured, 40);
    }
}
