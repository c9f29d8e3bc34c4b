// Programs of the same sources share one link, and draws see only what they were given, on headless Mesa;
// skipped without EGL unless KV_REQUIRE_GPU=1.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gpu/GlesContext.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;

namespace {

// Draws a quad over a 4x4 headless back buffer and compares pixels with colours that name the
// state a draw used: program constants, bound texture or vertex attributes. A quad is built once
// per test, state is set through handles, and a draw helper clears, draws two triangles and reads
// one pixel back. The sharing tests also watch the context's running count of compiled programs.
// Expected pixels are words with red in the highest byte and alpha in the lowest, so opaque red is
// 0xFF0000FF.
constexpr const char* kVertex =
    "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
constexpr const char* kFragment =
    "#version 300 es\nprecision mediump float;\nuniform vec4 fc[1];\nout vec4 o;\nvoid main() { o = fc[0]; }\n";
// The swizzle makes the source differ and also shows in the result: constants of red (1,0,0,1)
// come out as blue (0,0,1,1).
constexpr const char* kOtherFragment = "#version 300 es\nprecision mediump float;\nuniform vec4 fc[1];\nout vec4 o;\n"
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
    // The triangles 0-1-2 and 1-3-2 share the diagonal and wind the same way, so the quad is
    // covered whichever pixel is read.
    const std::uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    context.uploadIndexBuffer(quad.indices, order, 0, 6);
    return quad;
}

// Sets no constants, so the pixel shows those the handle already holds. The clear to opaque black
// reads 0x000000FF, which no caller expects, so a draw that covers nothing is noticed.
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
    // Every dereference of the context stays below this line, as the test ends here when there is
    // no EGL.
    KV_GPU_OR_SKIP(context, reason);
    const Quad quad = fullScreen(*context);
    const ProgramHandle red = context->createProgram(kVertex, kFragment);
    const ProgramHandle green = context->createProgram(kVertex, kFragment);
    const ProgramHandle swapped = context->createProgram(kVertex, kOtherFragment);
    ASSERT_TRUE(red && green && swapped);
    EXPECT_NE(red, green) << "each caller has a handle of its own";
    // Three handles but two distinct source pairs: red and green share one link, swapped needs the
    // second.
    EXPECT_EQ(context->programsCompiled(), 2) << "the second of the same sources shares the first's link";

    const float redColour[4] = {1, 0, 0, 1};
    const float greenColour[4] = {0, 1, 0, 1};
    // All constants are set before the first draw. Were they kept per link and not per handle,
    // green's values would overwrite red's here and the first draw would come out green.
    context->setProgram(red);
    context->setFragmentConstants(0, redColour, 1);
    context->setProgram(green);
    context->setFragmentConstants(0, greenColour, 1);
    context->setProgram(swapped);
    context->setFragmentConstants(0, redColour, 1);
    // Constants set on one handle never show through the other, in whichever order they are drawn.
    EXPECT_EQ(drawWith(*context, quad, red), 0xFF0000FFu);
    EXPECT_EQ(drawWith(*context, quad, green), 0x00FF00FFu);
    // Red is drawn again after green, which catches values left in the shared link by the draw
    // before.
    EXPECT_EQ(drawWith(*context, quad, red), 0xFF0000FFu);
    EXPECT_EQ(drawWith(*context, quad, swapped), 0x0000FFFFu);

    // The link lives while a handle does.
    context->disposeProgram(red);
    // Red was the handle that caused the link, yet green must still draw with its own constants
    // after red is gone.
    EXPECT_EQ(drawWith(*context, quad, green), 0x00FF00FFu);
    context->disposeProgram(green);
    const ProgramHandle again = context->createProgram(kVertex, kFragment);
    // The count only grows: disposing took nothing off the earlier 2, and this link makes it 3.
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
        // Blue climbs 0, 0.25, 0.5, 0.75, 1, so only the fifth frame gives a full 0xFF and an
        // older frame left in the buffer would not match.
        const float colour[4] = {0, 0, frame / 4.0f, 1};
        context->setProgram(program);
        context->setFragmentConstants(0, colour, 1);
        drawWith(*context, quad, program);
        context->present();
    }
    EXPECT_EQ(context->readBackBuffer().pixel(0, 0), 0x0000FFFFu) << "the last frame presented";
    context->loseContext();
    // Presenting while the context is lost has to be survivable; the present after the restore
    // then runs on a live context.
    context->present();
    context->restoreContext();
    context->present();
    EXPECT_FALSE(context->isLost());
}

namespace {

// Samples one fixed point, so no texture coordinates are needed; the textures sampled are of a
// single colour, so filtering cannot change the result.
constexpr const char* kTexturedFragment =
    "#version 300 es\nprecision mediump float;\nuniform sampler2D fs0;\nout vec4 o;\n"
    "void main() { o = texture(fs0, vec2(0.5)); }\n";
constexpr const char* kColouredVertex =
    "#version 300 es\nlayout(location = 0) in vec2 p;\nlayout(location = 1) in vec4 c;\n"
    "out vec4 v;\nvoid main() { v = c; gl_Position = vec4(p, 0.0, 1.0); }\n";
constexpr const char* kColouredFragment =
    "#version 300 es\nprecision mediump float;\nin vec4 v;\nout vec4 o;\nvoid main() { o = v; }\n";

TextureHandle filled(GlesContext& context, std::uint32_t rgba)
{
    const TextureHandle texture = context.createTexture(2, 2, TextureFormat::BGRA, false, 1);
    std::vector<std::uint8_t> pixels;
    // Four texels, each pushed from the high byte down: 0xFF0000FF becomes the bytes FF, 00, 00,
    // FF. Uploads take RGBA order even though the format is named BGRA.
    for (int i = 0; i < 4; ++i)
        for (int shift = 24; shift >= 0; shift -= 8)
            pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
    context.uploadTexture(texture, 0, 2, 2, pixels);
    return texture;
}

// Corners of the full-screen quad, each with one colour.
VertexBufferHandle colouredCorners(GlesContext& context, float red, float green, float blue)
{
    // Six floats a vertex: x and y, then red, green, blue and alpha. Callers therefore give the
    // colour attribute an offset of 2, counted in floats.
    const VertexBufferHandle buffer = context.createVertexBuffer(4, 6);
    std::vector<float> vertices;
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    for (int i = 0; i < 4; ++i)
        vertices.insert(vertices.end(), {corners[2 * i], corners[2 * i + 1], red, green, blue, 1});
    context.uploadVertexBuffer(buffer, vertices, 0, 4);
    return buffer;
}

// Draws with whatever program, texture and attributes are current. It clears to blue, not black,
// because some draws are expected to give opaque black, which a black clear would also show if
// nothing were drawn.
std::uint32_t drawn(GlesContext& context, const Quad& quad)
{
    context.clear(0, 0, 1, 1);
    context.drawTriangles(quad.indices, 0, 2);
    return context.readBackBuffer().pixel(2, 2);
}

} // namespace

// The driver is left bound to what a draw let go of until a later draw would see it: what each draw sees is
// still only what it was given since.
TEST(GlesBindings, DrawsSeeOnlyWhatTheyWereGiven)
{
    std::string reason;
    auto context = GlesContext::createHeadless(4, 4, &reason);
    KV_GPU_OR_SKIP(context, reason);
    const Quad quad = fullScreen(*context);
    const TextureHandle red = filled(*context, 0xFF0000FFu);
    const TextureHandle green = filled(*context, 0x00FF00FFu);
    const ProgramHandle textured = context->createProgram(kVertex, kTexturedFragment);
    context->setProgram(textured);
    context->setVertexAttribute(0, quad.vertices, 0, VertexFormat::Float2);
    context->setTexture(red, {});
    EXPECT_EQ(drawn(*context, quad), 0xFF0000FFu);
    context->setTexture({}, {});
    EXPECT_EQ(drawn(*context, quad), 0x000000FFu) << "no texture samples as none, not as the last one";
    context->setTexture(red, {});
    // Writes to the other texture while red is the one set: 16 bytes are 2x2 texels of four. If
    // the upload's own binding leaked into the draw, the pixel would come from green's new 0x80
    // bytes instead of red.
    context->uploadTexture(green, 0, 2, 2, std::vector<std::uint8_t>(16, 0x80));
    EXPECT_EQ(drawn(*context, quad), 0xFF0000FFu) << "an upload in between changes no draw's texture";

    const ProgramHandle coloured = context->createProgram(kColouredVertex, kColouredFragment);
    context->setProgram(coloured);
    VertexBufferHandle corners = colouredCorners(*context, 1, 1, 0);
    context->setVertexAttribute(0, corners, 0, VertexFormat::Float2);
    context->setVertexAttribute(1, corners, 2, VertexFormat::Float4);
    EXPECT_EQ(drawn(*context, quad), 0xFFFF00FFu);
    context->clearVertexAttribute(1);
    // Position still comes from the buffer, so the quad is covered; only the colour falls back to
    // (0,0,0,1).
    EXPECT_EQ(drawn(*context, quad), 0x000000FFu) << "a cleared attribute reads its default";
    // A new buffer may get the name of one disposed of, which the driver has dropped from the attributes.
    context->disposeVertexBuffer(corners);
    // Cyan replaces yellow, so a draw still reading the old buffer's contents would show. Both
    // attributes are given again below, as neither refers to the new buffer yet.
    corners = colouredCorners(*context, 0, 1, 1);
    context->setVertexAttribute(0, corners, 0, VertexFormat::Float2);
    context->setVertexAttribute(1, corners, 2, VertexFormat::Float4);
    EXPECT_EQ(drawn(*context, quad), 0x00FFFFFFu);
    context->disposeVertexBuffer(corners);
    context->disposeTexture(red);
    context->disposeTexture(green);
}
