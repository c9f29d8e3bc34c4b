/*
 * Draws into RenderTexture on a recording backend and checks counters and texture handles instead
 * of pixels. A persistent texture draws its previous content into a second buffer and then swaps
 * the two, so base() changes with each pass. Counters are reset before a step so that the expected
 * numbers belong to that step alone.
 */
#include <gtest/gtest.h>

#include <any>

#include "base/Errors.h"
#include "scene/display/Quad.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/RenderTexture.h"
#include "tests/scene/SceneTestSupport.h"

using namespace kv::scene;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    kv::test::RecordingScene scene;
};

} // namespace

TEST_F(RenderTextureTest, SizesOnAConstrainedProfileArePowersOfTwo)
{
    // The size asked for stays visible to callers, while the root is padded to the next powers of
    // two: 356 becomes 512 and 68 becomes 128.
    RenderTexture texture(356, 68, true, 1);
    EXPECT_EQ(texture.width(), 356);
    EXPECT_EQ(texture.height(), 68);
    EXPECT_EQ(texture.root()->nativeWidth(), 512);
    EXPECT_EQ(texture.root()->nativeHeight(), 128);
    EXPECT_TRUE(texture.isPersistent());
    EXPECT_FALSE(RenderTexture(10, 10, false).isPersistent());
}

TEST_F(RenderTextureTest, TheProbeRunsOncePerContext)
{
    scene.host.setProfile("baseline");
    scene.context.resetCounters();
    RenderTexture first(100, 30, false);
    // The probe texture and the render texture.
    EXPECT_EQ(scene.context.counters().texturesCreated, 2);
    EXPECT_EQ(first.root()->nativeWidth(), 100);
    EXPECT_EQ(std::any_cast<bool>(scene.host.contextData().at(std::string(RenderTexture::CONTEXT_POT_SUPPORT_KEY))),
              true);
    scene.context.resetCounters();
    RenderTexture second(100, 30, false);
    // The stored answer spares the probe, so the render texture itself is the only one made. Both
    // textures are non-persistent and need one buffer each.
    EXPECT_EQ(scene.context.counters().texturesCreated, 1);

    // Another host on the same context shares the answer.
    RenderHost other(&scene.context);
    EXPECT_TRUE(other.contextData().count(std::string(RenderTexture::CONTEXT_POT_SUPPORT_KEY)));
    scene.host.makeCurrent();
}

TEST_F(RenderTextureTest, PassesClearsAndAlternation)
{
    RenderTexture texture(32, 32);
    auto quad = std::make_shared<Quad>(4, 4);
    const auto firstBase = texture.base();

    scene.context.resetCounters();
    // A null object is no pass at all: nothing is cleared and the buffers are not swapped.
    texture.draw(nullptr);
    EXPECT_EQ(scene.context.counters().clears, 0);
    EXPECT_EQ(texture.base(), firstBase);

    // The first real pass has no earlier content to carry over, hence a single draw call for the
    // quad.
    texture.draw(quad);
    const auto secondBase = texture.base();
    EXPECT_NE(secondBase, firstBase);
    EXPECT_EQ(scene.context.counters().clears, 1);
    EXPECT_EQ(scene.context.counters().drawCalls, 1);

    scene.context.resetCounters();
    // The whole block counts as one pass, so the buffers swap once and base() is back at the
    // first. A swap for each draw inside would end on the second.
    texture.drawBundled([&] {
        texture.draw(quad);
        texture.draw(quad);
    });
    // One clear, one draw of the previous content, one batch for both quads.
    EXPECT_EQ(scene.context.counters().clears, 1);
    EXPECT_EQ(scene.context.counters().drawCalls, 2);
    EXPECT_EQ(texture.base(), firstBase);
    EXPECT_FALSE(scene.context.renderTarget());

    // The render target and scissor have to be undone even when the block throws, or later drawing
    // would still go into this texture.
    EXPECT_THROW(texture.drawBundled([] { throw std::runtime_error("block"); }), std::runtime_error);
    EXPECT_FALSE(scene.context.renderTarget());
    EXPECT_FALSE(scene.context.scissor());
}

TEST_F(RenderTextureTest, NoContextIsAMissingContextError)
{
    // Made before the loss, because the constructor itself needs a context.
    RenderTexture texture(8, 8);
    scene.context.loseContext();
    EXPECT_THROW(texture.clear(), kv::base::MissingContextError);
    EXPECT_THROW(texture.draw(std::make_shared<Quad>(1, 1)), kv::base::MissingContextError);
}
