/*
 * Checks that shader programs are compiled once and then found again by name, and that texture
 * options pick the right sampler state. The program tests run on a recording context without a
 * device, so they judge by handles and by the programsCreated counter. They request programs, then
 * lose the context or change the host's registry, and request again to see whether the handle and
 * the count moved.
 */
#include <gtest/gtest.h>

#include "scene/core/ShaderPrograms.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

TEST(ShaderPrograms, EachProgramIsCompiledOncePerContext)
{
    kv::test::RecordingScene scene;
    const auto quad = ShaderPrograms::quadProgram(scene.host);
    const auto image = ShaderPrograms::imageProgram(scene.host, true, true, false, "bgra", "bilinear");
    EXPECT_TRUE(quad);
    EXPECT_NE(quad, image);
    EXPECT_TRUE(scene.host.hasProgram("QB_q"));
    // The suffix follows the flags: with the first two on it is 3 here, and with all three off it
    // is 0 in the next test.
    EXPECT_TRUE(scene.host.hasProgram("QB_i.3"));
    EXPECT_EQ(ShaderPrograms::quadProgram(scene.host), quad);
    EXPECT_EQ(ShaderPrograms::imageProgram(scene.host, true, true, false, "bgra", "bilinear"), image);
    // Four requests were made, but the two repeated ones must reuse the stored programs.
    EXPECT_EQ(scene.context.counters().programsCreated, 2);

    // A new context starts without programs; each is compiled again when first asked for.
    scene.context.loseContext();
    scene.context.restoreContext();
    scene.host.contextCreated();
    EXPECT_FALSE(scene.host.hasProgram("QB_q"));
    EXPECT_FALSE(scene.host.hasProgram("QB_i.3"));
    EXPECT_TRUE(ShaderPrograms::quadProgram(scene.host));
    // The counter runs on across the lost context, and only the quad program was requested again:
    // 2 + 1 = 3.
    EXPECT_EQ(scene.context.counters().programsCreated, 3);
}

// The handles a frame finds by key are always those registered under the programs' names: a program replaced,
// deleted or cleared away is not handed out again.
TEST(ShaderPrograms, AProgramChangedByNameIsNotHandedOutAgain)
{
    kv::test::RecordingScene scene;
    const auto quad = ShaderPrograms::quadProgram(scene.host);
    const auto image = ShaderPrograms::imageProgram(scene.host, false, false, false, "bgra", "bilinear");
    ASSERT_TRUE(quad && image);

    // Other sources go in under the quad program's name, so a lookup that kept its own copy of the
    // first handle would fail below.
    const auto replaced = scene.host.registerProgramFromSource("QB_q", ShaderPrograms::tintedImageVertexShader(),
                                                               ShaderPrograms::tintedImageFragmentShader());
    EXPECT_EQ(ShaderPrograms::quadProgram(scene.host), replaced);
    EXPECT_EQ(ShaderPrograms::imageProgram(scene.host, false, false, false, "bgra", "bilinear"), image);

    scene.host.deleteProgram("QB_i.0");
    const int created = scene.context.counters().programsCreated;
    const auto again = ShaderPrograms::imageProgram(scene.host, false, false, false, "bgra", "bilinear");
    EXPECT_EQ(scene.context.counters().programsCreated, created + 1);
    EXPECT_EQ(scene.host.getProgram("QB_i.0"), again);

    scene.host.clearPrograms();
    EXPECT_TRUE(ShaderPrograms::quadProgram(scene.host));
    // One creation for the image program after its deletion and one for the quad program after
    // clearing.
    EXPECT_EQ(scene.context.counters().programsCreated, created + 2);
    EXPECT_EQ(ShaderPrograms::quadProgram(scene.host), scene.host.getProgram("QB_q"));
}

TEST(ShaderPrograms, SamplersFollowTheLookupOptions)
{
    using kv::platform::MipFilter;
    using kv::platform::TextureFilter;
    using kv::platform::TextureWrap;
    struct Case {
        bool mipMap, repeat;
        const char* smoothing;
        kv::platform::SamplerState expected;
    };
    // Without mipmaps the mip filter is None; with them it follows the smoothing, Nearest for
    // "none" and Linear for "trilinear".
    const Case cases[] = {
        {false, false, "bilinear", {TextureFilter::Linear, MipFilter::None, TextureWrap::Clamp}},
        {true, false, "none", {TextureFilter::Nearest, MipFilter::Nearest, TextureWrap::Clamp}},
        {true, true, "trilinear", {TextureFilter::Linear, MipFilter::Linear, TextureWrap::Repeat}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothing);
        EXPECT_EQ(ShaderPrograms::imageSampler(c.mipMap, c.repeat, "bgra", c.smoothing), c.expected);
    }
}
