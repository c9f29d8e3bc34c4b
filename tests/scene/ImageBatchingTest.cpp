// Images that their container pours straight into the current batch (no filter, the blend mode around them)
// must draw exactly as through Image::render. Each scene is built twice: once plain, once with every image
// given the blend mode it would inherit anyway, which sends it through render. Both must record the same GPU
// work, upload the same vertices bit for bit and, on Mesa, show the same pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// A device that only remembers: the contents of each vertex buffer and, for every draw, the state and the
// vertices it drew. Handles count up; a texture is named by its size (the scenes' textures differ in size).
class DrawLog final : public kv::platform::GpuContext {
public:
    // One draw call as the device saw it: the state in force and a copy of the vertices. The
    // vertex test compares the fields one by one, so that a failure names the one that differs,
    // and takes the vertices through sameBits, since float equality would accept -0 for 0.
    struct Draw {
        std::uint32_t program = 0;
        std::uint32_t texture = 0;
        kv::platform::SamplerState sampler;
        kv::platform::BlendFactor source = kv::platform::BlendFactor::ONE;
        kv::platform::BlendFactor destination = kv::platform::BlendFactor::ZERO;
        bool colors = false;
        // Vertex constants in register order, four floats a register.
        std::vector<float> constants;
        std::vector<float> vertices;
        bool operator==(const Draw&) const = default;
    };

    std::vector<Draw> draws;

    std::string driverInfo() const override { return "log"; }
    bool isLost() const override { return false; }
    void loseContext() override { }
    void restoreContext() override { }
    void configureBackBuffer(std::int32_t, std::int32_t, std::int32_t) override { }
    std::int32_t backBufferWidth() const override { return kSize; }
    std::int32_t backBufferHeight() const override { return kSize; }
    // The contents start as zeros at their full size, so a later upload of part of the buffer has
    // somewhere to land: 8 vertices of 5 floats make 40 zeros. The counter is raised before use,
    // so the first handle is 1 and 0 stays free to mean nothing bound.
    kv::platform::VertexBufferHandle createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex) override
    {
        Buffer& buffer = m_buffers[++m_next];
        buffer.stride = static_cast<std::size_t>(floatsPerVertex);
        buffer.contents.assign(static_cast<std::size_t>(numVertices) * buffer.stride, 0.0f);
        return kv::platform::VertexBufferHandle{m_next};
    }
    void uploadVertexBuffer(kv::platform::VertexBufferHandle buffer, std::span<const float> data,
                            std::int32_t startVertex, std::int32_t numVertices) override
    {
        Buffer& target = m_buffers[buffer.id];
        const std::size_t first = static_cast<std::size_t>(startVertex) * target.stride;
        const std::size_t count = static_cast<std::size_t>(numVertices) * target.stride;
        // A failed ASSERT returns from this function, so an upload that does not fit fails the
        // test without writing past the buffer or reading past the data.
        ASSERT_LE(first + count, target.contents.size());
        ASSERT_LE(count, data.size());
        std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count),
                  target.contents.begin() + static_cast<std::ptrdiff_t>(first));
    }
    void disposeVertexBuffer(kv::platform::VertexBufferHandle buffer) override { m_buffers.erase(buffer.id); }
    kv::platform::IndexBufferHandle createIndexBuffer(std::int32_t) override
    {
        return kv::platform::IndexBufferHandle{++m_next};
    }
    void uploadIndexBuffer(kv::platform::IndexBufferHandle, std::span<const std::uint16_t>, std::int32_t,
                           std::int32_t) override
    {
    }
    void disposeIndexBuffer(kv::platform::IndexBufferHandle) override { }
    kv::platform::ProgramHandle createProgram(const std::string&, const std::string&) override
    {
        return kv::platform::ProgramHandle{++m_next};
    }
    void disposeProgram(kv::platform::ProgramHandle) override { }
    void setProgram(kv::platform::ProgramHandle program) override { m_state.program = program.id; }
    // Writing register 2 with a count of 1 replaces floats 8 to 11. The list grows to the highest
    // register written and does not shrink, so constants that are not written again carry over to
    // later draws, as they do on a device.
    void setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count) override
    {
        const auto first = static_cast<std::size_t>(firstRegister) * 4;
        if (m_state.constants.size() < first + static_cast<std::size_t>(count) * 4)
            m_state.constants.resize(first + static_cast<std::size_t>(count) * 4);
        std::copy(data, data + count * 4, m_state.constants.begin() + static_cast<std::ptrdiff_t>(first));
    }
    void setFragmentConstants(std::int32_t, const float*, std::int32_t) override { }
    // Attribute 0 tells which buffer a draw reads its vertices from. Attribute 1 is kept as on or
    // off, which is enough to notice one path drawing with it and the other without. Offsets and
    // formats are ignored.
    void setVertexAttribute(std::int32_t index, kv::platform::VertexBufferHandle buffer, std::int32_t,
                            kv::platform::VertexFormat) override
    {
        if (index == 0)
            m_positions = buffer.id;
        if (index == 1)
            m_state.colors = true;
    }
    void clearVertexAttribute(std::int32_t index) override
    {
        if (index == 1)
            m_state.colors = false;
    }
    kv::platform::TextureHandle createTexture(std::int32_t width, std::int32_t height, kv::platform::TextureFormat,
                                              bool, std::int32_t) override
    {
        // Width in the upper half, height in the lower: 16 by 16 becomes 0x00100010. The two
        // builds make their own textures and get different handles on the same device, so
        // comparing handles would report differences that do not matter.
        m_textureSizes[++m_next] = static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height);
        return kv::platform::TextureHandle{m_next};
    }
    void uploadTexture(kv::platform::TextureHandle, std::int32_t, std::int32_t, std::int32_t,
                       std::span<const std::uint8_t>) override
    {
    }
    void disposeTexture(kv::platform::TextureHandle) override { }
    void setTexture(kv::platform::TextureHandle texture, const kv::platform::SamplerState& sampler) override
    {
        m_state.texture = texture ? m_textureSizes[texture.id] : 0;
        m_state.sampler = sampler;
    }
    void setBlendFactors(kv::platform::BlendFactor source, kv::platform::BlendFactor destination) override
    {
        m_state.source = source;
        m_state.destination = destination;
    }
    void setScissorRectangle(std::optional<kv::platform::ScissorRect>) override { }
    void setRenderToTexture(kv::platform::TextureHandle, std::int32_t) override { }
    void clear(double, double, double, double, double, std::uint32_t) override { }
    // Turns the index range into a vertex range and copies those vertices at once, because the
    // buffer may be filled again or disposed before the test looks. A first index of 12 with 6
    // triangles skips 2 quads, or 8 vertices, and copies 3 quads, or 12 vertices, each of them
    // stride floats long.
    void drawTriangles(kv::platform::IndexBufferHandle, std::int32_t firstIndex, std::int32_t numTriangles) override
    {
        Draw draw = m_state;
        const Buffer& buffer = m_buffers[m_positions];
        // Two triangles a quad, four vertices a quad.
        const std::size_t first = static_cast<std::size_t>(firstIndex / 6) * 4 * buffer.stride;
        const std::size_t count = static_cast<std::size_t>(numTriangles / 2) * 4 * buffer.stride;
        // EXPECT does not leave the function, so the condition is tested again before copying. A
        // draw outside its buffer is still logged, with no vertices.
        EXPECT_LE(first + count, buffer.contents.size());
        if (first + count <= buffer.contents.size())
            draw.vertices.assign(buffer.contents.begin() + static_cast<std::ptrdiff_t>(first),
                                 buffer.contents.begin() + static_cast<std::ptrdiff_t>(first + count));
        draws.push_back(std::move(draw));
    }
    void present() override { }
    kv::platform::PixelBuffer readBackBuffer() override { return {}; }

private:
    struct Buffer {
        std::size_t stride = 0;
        std::vector<float> contents;
    };

    // The last handle given out. Buffers, programs and textures share this counter, so two objects
    // of different kinds do not get the same number either.
    std::uint32_t m_next = 0;
    std::uint32_t m_positions = 0;
    // The state as the setters left it. Its vertices stay empty; drawTriangles fills them in its
    // own copy.
    Draw m_state;
    std::map<std::uint32_t, Buffer> m_buffers;
    std::map<std::uint32_t, std::uint32_t> m_textureSizes;
};

// Bit for bit: -0 and 0 differ, as do two NaNs of different payload.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // The size is compared first because memcmp reads as many bytes from both sides, and empty
    // vectors are settled before it because their data pointer may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// An image with one corner moved, as a display with its own vertex positions moves it.
class CornerImage : public Image {
public:
    // The position is written straight into the inherited vertex data, so the change has to be
    // reported by hand afterwards. The vertex must be one of the quad's four, 0 to 3.
    CornerImage(std::shared_ptr<Texture> texture, std::int32_t vertex, double x, double y)
        : Image(std::move(texture))
    {
        m_vertexData.setPosition(vertex, x, y);
        onVertexDataChanged();
    }
};

// Fills a square texture with bytes that step by 37 and wrap at 256, shifted by the seed: seed 1
// begins 101, 138, 175, 212, 249, 30. Neighbouring texels differ, so a wrong region or a turned
// one shows in the pixels, and both builds of a scene get the same contents.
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
    // Cuts the 16 by 16 atlas into four 8 by 8 quarters, with i % 2 as the column and i / 2 as the
    // row: quarter 1 starts at (8, 0) and quarter 2 at (0, 8). The textures are made here, so a
    // render host has to be current already.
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
    // A region of the atlas trimmed from a larger frame: its corners are moved inwards.
    std::shared_ptr<Texture> framed(int i) const
    {
        // Around the 8 by 8 quarter this frame leaves a margin of 1.5 at the left and right, 2 at
        // the top and 0.5 at the bottom. The uneven margins tell the sides apart.
        const Rectangle frame{-1.5, -2, 11, 10.5};
        return Texture::fromTexture(region(i), nullptr, &frame);
    }
    // Wraps round, so scenes can pass a running loop index; it must not be negative.
    const std::shared_ptr<Texture>& region(int i) const { return m_regions[static_cast<std::size_t>(i % 4)]; }
    // A region of the atlas stored turned a quarter.
    std::shared_ptr<Texture> rotated(int i) const
    {
        // The row wraps too, so index 5 gives column 1, row 0. At 8 by 6 the region is not square,
        // which lets a mix-up of width and height show.
        const Rectangle region{static_cast<double>(i % 2) * 8, static_cast<double>(i / 2 % 2) * 8, 8, 6};
        return Texture::fromTexture(m_atlas, &region, nullptr, true);
    }
    const std::shared_ptr<Texture>& other() const { return m_other; }

    // An image at a place and turn of its own, drawn in the mode `inherited` of its surroundings.
    std::shared_ptr<Image> image(DisplayObjectContainer& parent, const std::shared_ptr<Texture>& texture,
                                 std::string_view inherited = BlendMode::NORMAL)
    {
        return place(parent, std::make_shared<Image>(texture), inherited);
    }
    // Takes a finished image, so that subclasses such as CornerImage can be placed as well. The
    // placement depends on the running count alone, which starts at 0 in each builder, so both
    // builds put their images in the same spots. For the ninth image k is 8: x is 3 + 8.4 = 11.4,
    // y is 2 + 40.8 = 42.8, and the horizontal scale is 1.5.
    std::shared_ptr<Image> place(DisplayObjectContainer& parent, std::shared_ptr<Image> result,
                                 std::string_view inherited = BlendMode::NORMAL)
    {
        const double k = static_cast<double>(m_count++);
        result->setX(3 + std::fmod(k * 7.3, 50));
        result->setY(2 + std::fmod(k * 5.1, 50));
        result->setRotation(k * 0.37);
        result->setScaleX(1 + std::fmod(k, 3) * 0.25);
        // The one difference between the two builds. The mode passed in must be the one the parent
        // really draws with; another would change the picture itself and the comparison would mean
        // nothing.
        if (m_throughRender)
            result->setBlendMode(inherited);
        parent.addChild(result);
        return result;
    }

private:
    // Not owned: the stage must outlive the builder.
    Stage& m_stage;
    bool m_throughRender;
    std::shared_ptr<Texture> m_atlas;
    std::shared_ptr<Texture> m_other;
    std::vector<std::shared_ptr<Texture>> m_regions;
    int m_count = 0;
};

// A named scene. Its build function runs once for each stage, so it has to create its objects anew
// and arrive at the same scene every time.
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
             // Every third image uses the other texture, so runs of two atlas images alternate
             // with single ones and the texture changes at each border.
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
                 // Images 2, 12, 17 and 22 become half transparent and 7 gets alpha 0. Images 7
                 // and 22 are tinted too, so tint and alpha also meet in one image.
                 if (i % 5 == 2)
                     image->setAlpha(i == 7 ? 0.0 : 0.5);
                 // Image 11 has neither tint nor alpha, so being invisible is all that sets it
                 // apart from a plain one.
                 if (i == 11)
                     image->setVisible(false);
             }
         }},
        {"smoothing changes",
         [](Builder& b) {
             // The texture stays the same throughout, so the smoothing alone separates the runs:
             // one image with none, then two bilinear, three times over.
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
             // Images are made for the two sprites in turn but drawn sprite by sprite, as the
             // drawing order follows the child lists. Those in the faded sprite still inherit the
             // normal mode; only those in the added one must be told ADD.
             for (int i = 0; i < 4; ++i) {
                 b.image(*faded, b.region(i));
                 b.image(*added, b.region(i), BlendMode::ADD);
             }
             b.image(b.stage(), b.region(1));
         }},
        {"framed regions, vertex colours, corners off the rectangle, skew and mirroring",
         [](Builder& b) {
             for (int i = 0; i < 4; ++i)
                 b.image(b.stage(), b.framed(i));
             // Colour and, on the next line, alpha are changed at a single corner, so the four
             // vertices no longer share one value.
             b.image(b.stage(), b.region(0))->setVertexColor(2, 0x3366FF);
             b.image(b.stage(), b.region(1))->setVertexAlpha(1, 0.5);
             // With this corner pulled out to (9.5, 1.25), a width and a height no longer describe
             // the image.
             b.place(b.stage(), std::make_shared<CornerImage>(b.region(2), 1, 9.5, 1.25));
             // Left corners apart only in the sign of zero.
             b.place(b.stage(), std::make_shared<CornerImage>(b.region(3), 2, -0.0, 8.0));
             b.image(b.stage(), b.region(0))->setSkewX(0.3);
             // A negative scale mirrors the image and so reverses the order in which its corners
             // run round it.
             b.image(b.stage(), b.region(1))->setScaleY(-1.5);
             b.image(b.stage(), b.framed(2))->setColor(0xC0FFEE);
         }},
        {"rotated regions, a texture set and readjusted, an image tinted back to white",
         [](Builder& b) {
             // A rotated region's texture coordinates are no upright rectangle, though its corners are.
             for (int i = 0; i < 3; ++i)
                 b.image(b.stage(), b.rotated(i));
             auto swapped = b.image(b.stage(), b.region(0));
             // The new texture is 8 by 6 where the old one was 8 by 8, so the image is readjusted
             // to take the new size.
             swapped->setTexture(b.rotated(3));
             swapped->readjustSize();
             b.image(b.stage(), b.region(1));
             auto white = b.image(b.stage(), b.region(2));
             // Ends as white as an untouched image, but by way of a tint: whatever was remembered
             // about the tint must not outlast it.
             white->setColor(0x336699);
             white->setColor(0xFFFFFF);
         }},
        {"matrices read, set whole and changed again, a skew taken back, unturned and mirrored images",
         [](Builder& b) {
             // The cached matrix is drawn while it is valid; a placement changed after it is drawn anew.
             b.image(b.stage(), b.region(0))->transformationMatrix();
             auto set = b.image(b.stage(), b.region(1));
             // The two axes are not quite perpendicular (0.8 * -0.45 + 0.3 * 1.1 = -0.03), so
             // rotation and scale alone cannot express this matrix.
             set->setTransformationMatrix(Matrix{0.8, 0.3, -0.45, 1.1, 17.25, 9.5});
             auto moved = b.image(b.stage(), b.region(2));
             moved->transformationMatrix();
             moved->setY(moved->y() + 3.5);
             moved->setPivotX(2.5);
             auto unskewed = b.image(b.stage(), b.region(3));
             unskewed->setSkewY(0.4);
             // Read while the skew is in force, so a matrix kept from here would be wrong once the
             // skew is back at 0.
             unskewed->transformationMatrix();
             unskewed->setSkewY(0);
             auto skewedBack = b.image(b.stage(), b.region(0));
             skewedBack->setSkewX(-0.2);
             skewedBack->setSkewY(-0.2);
             auto still = b.image(b.stage(), b.region(1));
             // Undoes the turn given by place, so that the image is drawn upright, though still
             // scaled and with its pivot moved.
             still->setRotation(0);
             still->setPivotY(-3);
             auto mirrored = b.image(b.stage(), b.framed(2));
             mirrored->setRotation(0);
             mirrored->setScaleX(-2);
         }},
        {"one atlas across sibling and nested sprites, broken by a tinted image and an added sprite",
         [](Builder& b) {
             auto first = std::make_shared<Sprite>();
             auto inner = std::make_shared<Sprite>();
             auto added = std::make_shared<Sprite>();
             auto last = std::make_shared<Sprite>();
             added->setBlendMode(BlendMode::ADD);
             inner->setRotation(0.2);
             b.stage().addChild(first);
             // Added before the images that first gets itself, so the inner sprite is drawn ahead
             // of them, its tinted image included.
             first->addChild(inner);
             b.stage().addChild(added);
             b.stage().addChild(last);
             for (int i = 0; i < 4; ++i) {
                 b.image(*first, b.region(i));
                 b.image(*inner, b.region(3 - i));
             }
             // Falls between plain images of the same atlas, and a plain one follows, so the run
             // has to be taken up again after the interruption.
             b.image(*inner, b.region(1))->setColor(0x808080);
             b.image(*inner, b.region(2));
             b.image(*added, b.region(0), BlendMode::ADD);
             for (int i = 0; i < 6; ++i)
                 b.image(*last, b.region(i));
         }},
        {"plain quads, a clipped sprite, a filtered image and a flattened sprite among images",
         [](Builder& b) {
             b.image(b.stage(), b.region(0));
             // Has no texture, so it interrupts the atlas images on either side of it.
             auto quad = std::make_shared<Quad>(10, 6, 0x2040FF);
             quad->setX(20);
             b.stage().addChild(quad);
             b.image(b.stage(), b.region(1));
             auto clipped = std::make_shared<Sprite>();
             // Reaches from (5, 5) to (35, 25). The third image inside starts at (32.2, 22.4) and
             // runs over the edge, so the clipping really cuts something.
             const Rectangle clip{5, 5, 30, 20};
             clipped->setClipRect(&clip);
             b.stage().addChild(clipped);
             for (int i = 0; i < 3; ++i)
                 b.image(*clipped, b.region(i));
             // The filter keeps this image off the direct path in the plain build too; its
             // neighbours must come out right around it.
             b.image(b.stage(), b.region(2))->setFilter(std::make_shared<ColorMatrixFilter>());
             b.image(b.stage(), b.region(3));
             auto flat = std::make_shared<Sprite>();
             b.stage().addChild(flat);
             for (int i = 0; i < 3; ++i)
                 b.image(*flat, b.region(i));
             // Comes after the images have been added, so the flattened content includes them.
             flat->flatten();
             b.image(b.stage(), b.region(0));
         }},
    };
    return cases;
}

std::shared_ptr<Stage> makeStage(const SceneCase& scene, bool throughRender)
{
    auto stage = std::make_shared<Stage>(kSize, kSize, 0x102030);
    // The builder goes at the end of this function. The stage keeps the images through its child
    // lists, and they keep their textures.
    Builder builder(*stage, throughRender);
    scene.build(builder);
    return stage;
}

// Two frames as the root instance draws them; the counters of the second. `beforeFrame` runs before each.
kv::platform::GpuCounters recordFrames(Stage& stage, kv::platform::RecordingGpuContext& context,
                                       std::int32_t& drawCount, const std::function<void()>& beforeFrame = {})
{
    // One support serves both frames, so the second finds what the first one set up and shows the
    // steady state instead of first-time work.
    RenderSupport support;
    for (int frame = 0; frame < 2; ++frame) {
        if (beforeFrame)
            beforeFrame();
        // Reset in each round, so the counters returned cover the last frame alone.
        context.resetCounters();
        support.nextFrame();
        support.setRenderTarget(nullptr);
        support.setOrthographicProjection(0, 0, stage.stageWidth(), stage.stageHeight());
        support.clear(stage.color(), 1.0);
        stage.render(support, 1.0);
        support.finishQuadBatch();
    }
    // Read after the last batch has been finished, as that can still issue a draw.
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
    // Handed back because two empty recordings would match as well: the callers check the number
    // of draws for themselves.
    return plain;
}

} // namespace

TEST(ImageBatching, RecordsTheSameGpuWorkAsRender)
{
    for (const SceneCase& scene : sceneCases()) {
        SCOPED_TRACE(scene.name);
        kv::test::RecordingScene recording(kSize, kSize);
        // The two stages are temporaries that live until the whole expression has been evaluated,
        // so the references stay valid during the comparison.
        EXPECT_GT(expectSameRecording(recording.context, *makeStage(scene, false), *makeStage(scene, true)).drawCalls,
                  0);
    }
}

TEST(ImageBatching, UploadsTheSameVerticesAsRender)
{
    for (const SceneCase& scene : sceneCases()) {
        SCOPED_TRACE(scene.name);
        auto log = std::make_unique<DrawLog>();
        // The reference is taken before the log is handed over. It stays valid because the log
        // itself does not move; the context owns it from then on.
        DrawLog& draws = *log;
        kv::platform::RecordingGpuContext context(std::move(log), kSize, kSize);
        // Declared after the context it points to, so it is destroyed before it.
        kv::scene::RenderHost host(&context);
        host.makeCurrent();
        const auto record = [&](bool throughRender) {
            auto stage = makeStage(scene, throughRender);
            std::int32_t drawCount = 0;
            // The second frame's draws: the first one made the programs.
            recordFrames(*stage, context, drawCount, [&] { draws.draws.clear(); });
            // Leaves the log's vector in an unspecified state, which is fine because the next
            // recording clears it before its first frame.
            return std::move(draws.draws);
        };
        const std::vector<DrawLog::Draw> plain = record(false);
        const std::vector<DrawLog::Draw> rendered = record(true);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(plain.size(), rendered.size());
        ASSERT_FALSE(plain.empty());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE("draw " + std::to_string(i));
            EXPECT_EQ(plain[i].program, rendered[i].program);
            EXPECT_EQ(plain[i].texture, rendered[i].texture);
            EXPECT_TRUE(plain[i].sampler == rendered[i].sampler);
            EXPECT_EQ(plain[i].source, rendered[i].source);
            EXPECT_EQ(plain[i].destination, rendered[i].destination);
            EXPECT_EQ(plain[i].colors, rendered[i].colors);
            EXPECT_EQ(plain[i].constants, rendered[i].constants);
            EXPECT_FALSE(plain[i].vertices.empty());
            EXPECT_TRUE(sameBits(plain[i].vertices, rendered[i].vertices));
        }
    }
}

TEST(ImageBatching, AnImageDrawsPlainlyOnlyWithoutBlendModeOrFilter)
{
    kv::test::RecordingScene recording(kSize, kSize);
    Image image(patternTexture(4, 5));
    Quad quad(4, 4);
    EXPECT_TRUE(image.drawsAsPlainImage());
    // A quad without a texture does not qualify, even with no blend mode or filter set.
    EXPECT_FALSE(quad.drawsAsPlainImage());
    image.setBlendMode(BlendMode::ADD);
    EXPECT_FALSE(image.drawsAsPlainImage());
    image.setBlendMode(BlendMode::AUTO);
    EXPECT_TRUE(image.drawsAsPlainImage());
    image.setFilter(std::make_shared<ColorMatrixFilter>());
    EXPECT_FALSE(image.drawsAsPlainImage());
    // Set while the filter is still there, so that once the filter is gone the blend mode alone
    // has to keep the image off the direct path.
    image.setBlendMode(BlendMode::ADD);
    image.setFilter(nullptr);
    EXPECT_FALSE(image.drawsAsPlainImage());
    image.setBlendMode(BlendMode::AUTO);
    EXPECT_TRUE(image.drawsAsPlainImage());
}

TEST(ImageBatching, ARunLongerThanABatchIsSplitAsRenderSplitsIt)
{
    kv::test::RecordingScene recording(kSize, kSize);
    const auto texture = patternTexture(4, 3);
    const auto build = [&](bool throughRender) {
        auto stage = std::make_shared<Stage>(kSize, kSize, 0);
        // Ten more than a batch can hold. With the same texture and state throughout, the limit is
        // the one reason to split, which gives two draws: a full batch and one of ten quads.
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
        // Opened anew for each scene, so nothing one scene leaves on the device can reach the
        // next.
        kv::test::GpuScene gpu;
        KV_OPEN_GPU_OR_SKIP(gpu, kSize, kSize);
        const kv::platform::PixelBuffer plain = makeStage(scene, false)->drawToBitmapData(false);
        const kv::platform::PixelBuffer rendered = makeStage(scene, true)->drawToBitmapData(false);
        // The loops below read pixels up to this width, so a wrong size ends the test here.
        ASSERT_EQ(plain.width, kSize);
        EXPECT_EQ(plain.rgba, rendered.rgba);
        // The scene drew something over the background.
        int coloured = 0;
        for (int y = 0; y < kSize; ++y) {
            // The stage colour from makeStage followed by full alpha; the two have to be changed
            // together.
            for (int x = 0; x < kSize; ++x)
                coloured += plain.pixel(x, y) != 0x102030FF ? 1 : 0;
        }
        // Two blank pictures would be equal too. More than 40 of the 4096 pixels must differ from
        // the background.
        EXPECT_GT(coloured, 40);
    }
}
