// Programs of the same sources share one link on headless Mesa; skipped without EGL unless KV_REQUIRE_GPU=1.
#include <gtest/gtest.h>

#include "platform/gpu/GlesContext.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;

namespace {

const char* kVertex =
    "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* kFragment =
    "#version 300 es\nprecision mediump float;\nuniform vec4 fc[1];\nout vec4 o;\nvoid main() { o = fc[0]; }\n";
const char* kOtherFragment = "#version 300 es\nprecision mediump float;\nuniform vec4 fc[1];\nout vec4 o;\n"
                             "void main() { o = fc[0].bgra; }\n";

struct Quad {
    VertexBufferHandle vertices;
    IndexBufferHandle indices;
};

Quad fullScreen(GlesContext& context)
{
    Quad quad{context.createVertexBuffer(4, 2), context.createIndexBuffer(6)};
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    context.uploadVertexBuffer(quad.vertices, corners, 0, 4);
    const std::uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    context.uploadIndexBuffer(quad.indices, order, 0, 6);
    return quad;
}

std::uint32_t drawWith(GlesContext& context, const Quad& quad, ProgramHandle program)
{
    context.setProgram(program);
    context.setVertexAttribute(0, quad.vertices, 0, VertexFormat::Float2);
    context.clear(0, 0, 0, 1);
    context.drawTriangles(quad.indices, 0, 2);
    return context.readBackBuffer().pixel(2, 2);
}

} // namespace

TEST(GlesProgramSharing, SameSourcesLinkOnceAndKeepTheirOwnConstants)
{
    std::string reason;
    auto context = GlesContext::createHeadless(4, 4, &reason);
    KV_GPU_OR_SKIP(context, reason);
    const Quad quad = fullScreen(*context);
    const ProgramHandle red = context->createProgram(kVertex, kFragment);
    const ProgramHandle green = context->createProgram(kVertex, kFragment);
    const ProgramHandle swapped = context->createProgram(kVertex, kOtherFragment);
    ASSERT_TRUE(red && green && swapped);
    EXPECT_NE(red, green) << "each caller has a handle of its own";
    EXPECT_EQ(context->programsCompiled(), 2) << "the second of the same sources shares the first's link";

    const float redColour[4] = {1, 0, 0, 1};
    const float greenColour[4] = {0, 1, 0, 1};
    context->setProgram(red);
    context->setFragmentConstants(0, redColour, 1);
    context->setProgram(green);
    context->setFragmentConstants(0, greenColour, 1);
    context->setProgram(swapped);
    context->setFragmentConstants(0, redColour, 1);
    // Constants set on one handle never show through the other, in whichever order they are drawn.
    EXPECT_EQ(drawWith(*context, quad, red), 0xFF0000FFu);
    EXPECT_EQ(drawWith(*context, quad, green), 0x00FF00FFu);
    EXPECT_EQ(drawWith(*context, quad, red), 0xFF0000FFu);
    EXPECT_EQ(drawWith(*context, quad, swapped), 0x0000FFFFu);

    // The link lives while a handle does.
    context->disposeProgram(red);
    EXPECT_EQ(drawWith(*context, quad, green), 0x00FF00FFu);
    context->disposeProgram(green);
    const ProgramHandle again = context->createProgram(kVertex, kFragment);
    EXPECT_EQ(context->programsCompiled(), 3) << "linked anew once its last handle went";
    context->setProgram(again);
    context->setFragmentConstants(0, greenColour, 1);
    EXPECT_EQ(drawWith(*context, quad, again), 0x00FF00FFu);
}

TEST(GlesProgramSharing, HeadlessFramesArePacedAndStillReadBack)
{
    std::string reason;
    auto context = GlesContext::createHeadless(4, 4, &reason);
    KV_GPU_OR_SKIP(context, reason);
    const Quad quad = fullScreen(*context);
    const ProgramHandle program = context->createProgram(kVertex, kFragment);
    for (int frame = 0; frame < 5; ++frame) {
        const float colour[4] = {0, 0, frame / 4.0f, 1};
        context->setProgram(program);
        context->setFragmentConstants(0, colour, 1);
        drawWith(*context, quad, program);
        context->present();
    }
    EXPECT_EQ(context->readBackBuffer().pixel(0, 0), 0x0000FFFFu) << "the last frame presented";
    context->loseContext();
    context->present();
    context->restoreContext();
    context->present();
    EXPECT_FALSE(context->isLost());
}
