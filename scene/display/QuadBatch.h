#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "scene/core/QuadBuffers.h"
#include "scene/core/RenderHost.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/display/DisplayObject.h"
#include "scene/utils/VertexData.h"
#include "scene_events/geom/Matrix3D.h"

namespace kv::scene {

class Image;
class Quad;
class Texture;

// Many quads that share one state (texture, smoothing, tint flag, blend mode), drawn with one indexed call.
// It is the unit of drawing: the render support pours quads into a list of batches, a flattened sprite keeps
// its subtree compiled into batches. Quads are stored already transformed, so a batch draws with the
// projection alone.
//
// The batch owns its GPU buffers (made lazily, made again after a context loss when the render host current at
// its making announces the new context); its programs come from ShaderPrograms: "QB_q" for plain quads, "QB_i.<hex>"
// for textured ones.
class QuadBatch : public DisplayObject, private ContextHook {
public:
    static constexpr std::int32_t MAX_NUM_QUADS = 16383;
    static constexpr std::string_view QUAD_PROGRAM_NAME = ShaderPrograms::QUAD_PROGRAM_NAME;

    QuadBatch();
    ~QuadBatch() override;

    void dispose() override;
    void onContextCreated() override;
    // A batch holding copies of the used quads only (its capacity is numQuads).
    std::shared_ptr<QuadBatch> clone() const;
    // Empties the batch for reuse; capacity and buffers stay.
    void reset();

    void addImage(Image& image, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                  std::string_view blendMode = {});
    // An empty texture pointer is a plain quad; an empty smoothing or blend mode is "none given".
    void addQuad(Quad& quad, double parentAlpha = 1.0, const std::shared_ptr<Texture>& texture = nullptr,
                 std::string_view smoothing = {}, const Matrix* modelViewMatrix = nullptr,
                 std::string_view blendMode = {});
    void addQuadBatch(QuadBatch& quadBatch, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                      std::string_view blendMode = {});
    // A quad that this batch's state already takes, written straight into its buffer through the model-view
    // matrix: its four corners (x, y, u, v each) and colours as Image::drawnCorners and drawnColors give them
    // (white when `colors` is null), their alpha scaled by `alpha`. Each position is computed as
    // VertexData::transformVertex computes it, two lanes at a time; the corners of an upright rectangle
    // (Image::drawnUpright) share their products.
    void appendQuad(const float* corners, bool upright, const float* colors, const Matrix& modelViewMatrix,
                    double alpha)
    {
        float* target = beginQuad();
        const Lanes lanes(modelViewMatrix);
        if (upright) {
            // Left, right, top and bottom edges: four products instead of eight.
            const Float2 uv[4] = {texCoords(corners, 0), texCoords(corners, 1), texCoords(corners, 2),
                                  texCoords(corners, 3)};
            writeUpright(target, lanes, corners[0], corners[4], corners[1], corners[9], colors, uv);
        } else {
            for (int i = 0; i < 4; ++i)
                writeVertex(target, i,
                            lanes.ab * static_cast<double>(corners[i * 4]) +
                                lanes.cd * static_cast<double>(corners[i * 4 + 1]) + lanes.t,
                            colors, texCoords(corners, i));
        }
        endQuad(alpha);
    }
    // The same for an upright quad given by its edges (Image::drawnEdges), which writes what appendQuad writes
    // for its corners.
    [[gnu::always_inline]] void appendEdges(const float* edges, const float* colors, const Matrix& modelViewMatrix,
                                            double alpha)
    {
        float* target = beginQuad();
        const Float2 uv[4] = {{edges[4], edges[6]}, {edges[5], edges[6]}, {edges[4], edges[7]}, {edges[5], edges[7]}};
        writeUpright(target, Lanes(modelViewMatrix), edges[0], edges[1], edges[2], edges[3], colors, uv);
        endQuad(alpha);
    }
    // Whether the given content may not join this batch.
    bool isStateChange(bool tinted, double parentAlpha, const Texture* texture, std::string_view smoothing,
                       std::string_view blendMode, std::int32_t numQuads = 1) const;

    using DisplayObject::getBounds;
    void getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const override;
    void render(RenderSupport& support, double parentAlpha) override;
    // Draws now with that model-view-projection matrix; an empty blend mode means the batch's own.
    void renderCustom(const Matrix& mvpMatrix, double parentAlpha = 1.0, std::string_view blendMode = {});

    void transformQuad(std::int32_t quadID, const Matrix& matrix);
    std::uint32_t getVertexColor(std::int32_t quadID, std::int32_t vertexID) const;
    void setVertexColor(std::int32_t quadID, std::int32_t vertexID, std::uint32_t color);
    double getVertexAlpha(std::int32_t quadID, std::int32_t vertexID) const;
    void setVertexAlpha(std::int32_t quadID, std::int32_t vertexID, double alpha);
    std::uint32_t getQuadColor(std::int32_t quadID) const;
    void setQuadColor(std::int32_t quadID, std::uint32_t color);
    double getQuadAlpha(std::int32_t quadID) const;
    void setQuadAlpha(std::int32_t quadID, double alpha);
    Rectangle getQuadBounds(std::int32_t quadID, const Matrix* transformationMatrix = nullptr) const;

    std::int32_t numQuads() const { return m_numQuads; }
    bool tinted() const { return m_tinted; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    const std::string& smoothing() const { return m_smoothing; }
    bool premultipliedAlpha() const { return m_vertexData.premultipliedAlpha(); }
    bool batchable() const { return m_batchable; }
    void setBatchable(bool value) { m_batchable = value; }
    std::int32_t capacity() const { return m_vertexData.numVertices() / 4; }
    // Error "Capacity must be > 0" for 0; clamped to MAX_NUM_QUADS.
    void setCapacity(std::int32_t value);
    bool syncRequired() const { return m_syncRequired; }
    // Makes and fills the GPU buffers now, as the next draw would, when the current render host has a context.
    void prepareBuffers();
    // Room for `quads` quads at least, grown at once (never shrunk) with its buffers when the current render host
    // has a context: a batch made ready ahead for content larger than it held so far.
    void reserveQuads(std::int32_t quads);

    // A batch to compile into: one given back under the current render host, emptied, else a new one.
    static std::shared_ptr<QuadBatch> take();
    // A batch compiled into that nobody else holds goes back for take(), with its capacity and buffers, while few
    // are kept and it is small; any other is disposed. Flattening makes and drops batches as sprites come and go.
    static void giveBack(std::shared_ptr<QuadBatch> batch);
    // Batches put there ahead (while a screen prepares) until `count` of the current render host's wait, each with
    // the room a first quad makes and, when the host has a context, its buffers; at most MAX_GIVEN_BACK.
    static void warmPool(std::size_t count);
    static constexpr std::size_t MAX_GIVEN_BACK = 16;
    static constexpr std::int32_t MAX_GIVEN_BACK_QUADS = 256;

    // Whether compile takes the subtree without an "Unsupported display object" error: quads, batches, objects
    // with a batch for flattening, and containers whose drawn children are all of these. Filters are not looked at.
    static bool canCompile(DisplayObject& object);
    // Refills `quadBatches` with the subtree of `object` compiled in its own space; batches it needs come from
    // take(), those it no longer needs go to giveBack().
    static void compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches);
    static std::int32_t compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                                      std::int32_t quadBatchID, const Matrix& transformationMatrix, double alpha = 1.0,
                                      std::string_view blendMode = {}, bool ignoreCurrentFilter = false);
    static const std::string& getImageProgramName(bool tinted, bool mipMap = true, bool repeat = false,
                                                  std::string_view format = "bgra",
                                                  std::string_view smoothing = "bilinear");

private:
    static constexpr int kQuadStride = VertexData::ELEMENTS_PER_VERTEX;
    using Double2 = double __attribute__((vector_size(16)));
    using Float2 = float __attribute__((vector_size(8)));
    using Float4 = float __attribute__((vector_size(16)));

    // The model-view matrix as pairs of lanes: a vertex lands at ab·x + cd·y + t.
    struct Lanes {
        explicit Lanes(const Matrix& m)
            : ab{m.a, m.b}
            , cd{m.c, m.d}
            , t{m.tx, m.ty}
        {
        }
        Double2 ab;
        Double2 cd;
        Double2 t;
    };

    // The first float of the next quad, with room made for it.
    [[gnu::always_inline]] float* beginQuad()
    {
        if (m_numQuads * 4 >= m_vertexData.numVertices())
            expand();
        return m_vertexData.rawData().data() + static_cast<std::size_t>(m_numQuads) * 4 * kQuadStride;
    }
    // The quad written at beginQuad takes its alpha and joins the batch.
    [[gnu::always_inline]] void endQuad(double alpha)
    {
        if (alpha != 1.0)
            m_vertexData.scaleAlpha(m_numQuads * 4, alpha, 4);
        m_syncRequired = true;
        ++m_numQuads;
    }
    static Float2 texCoords(const float* corners, int i)
    {
        Float2 uv;
        std::memcpy(&uv, corners + i * 4 + 2, sizeof uv);
        return uv;
    }
    // Vertex i of the quad at `target`: position, colour (from `colors`, white when null), texture coordinates.
    [[gnu::always_inline]] static void writeVertex(float* target, int i, Double2 position, const float* colors,
                                                   Float2 uv)
    {
        float* vertex = target + i * kQuadStride;
        const Float2 converted = __builtin_convertvector(position, Float2);
        std::memcpy(vertex + VertexData::POSITION_OFFSET, &converted, sizeof converted);
        if (colors) {
            std::memcpy(vertex + VertexData::COLOR_OFFSET, colors + i * kQuadStride, sizeof(Float4));
        } else {
            const Float4 white = {1.0f, 1.0f, 1.0f, 1.0f};
            std::memcpy(vertex + VertexData::COLOR_OFFSET, &white, sizeof white);
        }
        std::memcpy(vertex + VertexData::TEXCOORD_OFFSET, &uv, sizeof uv);
    }
    // The four vertices of an upright quad from its edges in local space, in the corner order of drawnCorners.
    [[gnu::always_inline]] static void writeUpright(float* target, const Lanes& lanes, double left, double right,
                                                    double top, double bottom, const float* colors,
                                                    const Float2 (&uv)[4])
    {
        const Double2 ax0 = lanes.ab * Double2{left, left};
        const Double2 ax1 = lanes.ab * Double2{right, right};
        const Double2 cy0 = lanes.cd * Double2{top, top};
        const Double2 cy1 = lanes.cd * Double2{bottom, bottom};
        writeVertex(target, 0, ax0 + cy0 + lanes.t, colors, uv[0]);
        writeVertex(target, 1, ax1 + cy0 + lanes.t, colors, uv[1]);
        writeVertex(target, 2, ax0 + cy1 + lanes.t, colors, uv[2]);
        writeVertex(target, 3, ax1 + cy1 + lanes.t, colors, uv[3]);
    }

    void onVertexDataChanged() { m_syncRequired = true; }
    void expand();
    void setTexture(const std::shared_ptr<Texture>& texture);
    void createBuffers();
    void destroyBuffers();
    void syncBuffers();
    // The buffers made on this host's context and filled, as a draw there needs them.
    void syncBuffersOn(RenderHost& host);
    void uploadUsedVertices(platform::GpuContext& context);
    platform::ProgramHandle getProgram(RenderHost& host, bool tinted);

    std::int32_t m_numQuads = 0;
    bool m_syncRequired = false;
    bool m_batchable = false;
    bool m_tinted = false;
    std::shared_ptr<Texture> m_texture;
    // The GPU texture and wrap mode of m_texture, asked once when the batch takes its state.
    platform::TextureHandle m_textureBase;
    bool m_textureRepeat = false;
    std::string m_smoothing;
    QuadBuffers m_buffers;
    VertexData m_vertexData;
};

} // namespace kv::scene
