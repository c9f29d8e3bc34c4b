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
    EXPECT_TRUE(scene.host.hasProgram("QB_i.3"));
    EXPECT_EQ(ShaderPrograms::quadProgram(scene.host), quad);
    EXPECT_EQ(ShaderPrograms::imageProgram(scene.host, true, true, false, "bgra", "bilinear"), image);
    EXPECT_EQ(scene.context.counters().programsCreated, 2);

    // A new context starts without programs; each is compiled again when first asked for.
    scene.context.loseContext();
    scene.context.restoreContext();
    scene.host.contextCreated();
    EXPECT_FALSE(scene.host.hasProgram("QB_q"));
    EXPECT_FALSE(scene.host.hasProgram("QB_i.3"));
    EXPECT_TRUE(ShaderPrograms::quadProgram(scene.host));
    EXPECT_EQ(scene.context.counters().programsCreated, 3);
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
