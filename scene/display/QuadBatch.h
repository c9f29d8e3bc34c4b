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
// The batch owns its GPU buffers (made lazily, made again after a context loss through "context3DCreate" of
// the current render host); its programs come from ShaderPrograms: "QB_q" for plain quads, "QB_i.<hex>" for
// textured ones.
class QuadBatch : public DisplayObject {
public:
    static constexpr std::int32_t MAX_NUM_QUADS = 16383;
    static constexpr std::string_view QUAD_PROGRAM_NAME = ShaderPrograms::QUAD_PROGRAM_NAME;

    QuadBatch();
    ~QuadBatch() override;

    void dispose() override;
    void onContextCreated();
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
        using Double2 = double __attribute__((vector_size(16)));
        using Float2 = float __attribute__((vector_size(8)));
        using Float4 = float __attribute__((vector_size(16)));
        if (m_numQuads * 4 >= m_vertexData.numVertices())
            expand();
        float* target = m_vertexData.rawData().data() + static_cast<std::size_t>(m_numQuads) * 4 * kQuadStride;
        const Double2 ab = {modelViewMatrix.a, modelViewMatrix.b};
        const Double2 cd = {modelViewMatrix.c, modelViewMatrix.d};
        const Double2 t = {modelViewMatrix.tx, modelViewMatrix.ty};
        const Float4 white = {1.0f, 1.0f, 1.0f, 1.0f};
        const auto write = [&](int i, Double2 position) {
            float* vertex = target + i * kQuadStride;
            const Float2 converted = __builtin_convertvector(position, Float2);
            std::memcpy(vertex + VertexData::POSITION_OFFSET, &converted, sizeof converted);
            if (colors)
                std::memcpy(vertex + VertexData::COLOR_OFFSET, colors + i * kQuadStride, sizeof(Float4));
            else
                std::memcpy(vertex + VertexData::COLOR_OFFSET, &white, sizeof white);
            std::memcpy(vertex + VertexData::TEXCOORD_OFFSET, corners + i * 4 + 2, sizeof(Float2));
        };
        if (upright) {
            // Left, right, top and bottom edges: four products instead of eight.
            const auto edge = [corners](int index) {
                const double value = corners[index];
                return Double2{value, value};
            };
            const Double2 ax0 = ab * edge(0);
            const Double2 ax1 = ab * edge(4);
            const Double2 cy0 = cd * edge(1);
            const Double2 cy1 = cd * edge(9);
            write(0, ax0 + cy0 + t);
            write(1, ax1 + cy0 + t);
            write(2, ax0 + cy1 + t);
            write(3, ax1 + cy1 + t);
        } else {
            for (int i = 0; i < 4; ++i)
                write(i, ab * static_cast<double>(corners[i * 4]) + cd * static_cast<double>(corners[i * 4 + 1]) + t);
        }
        if (alpha != 1.0)
            m_vertexData.scaleAlpha(m_numQuads * 4, alpha, 4);
        m_syncRequired = true;
        ++m_numQuads;
    }
    // The same for an upright quad given by its edges (Image::drawnEdges), which writes what appendQuad writes
    // for its corners.
    [[gnu::always_inline]] void appendEdges(const float* edges, const float* colors, const Matrix& modelViewMatrix,
                                            double alpha)
    {
        using Double2 = double __attribute__((vector_size(16)));
        using Float2 = float __attribute__((vector_size(8)));
        using Float4 = float __attribute__((vector_size(16)));
        if (m_numQuads * 4 >= m_vertexData.numVertices())
            expand();
        float* target = m_vertexData.rawData().data() + static_cast<std::size_t>(m_numQuads) * 4 * kQuadStride;
        const Double2 ab = {modelViewMatrix.a, modelViewMatrix.b};
        const Double2 cd = {modelViewMatrix.c, modelViewMatrix.d};
        const Double2 t = {modelViewMatrix.tx, modelViewMatrix.ty};
        const Float4 white = {1.0f, 1.0f, 1.0f, 1.0f};
        const auto write = [&](int i, Double2 position, float u, float v) {
            float* vertex = target + i * kQuadStride;
            const Float2 converted = __builtin_convertvector(position, Float2);
            std::memcpy(vertex + VertexData::POSITION_OFFSET, &converted, sizeof converted);
            if (colors)
                std::memcpy(vertex + VertexData::COLOR_OFFSET, colors + i * kQuadStride, sizeof(Float4));
            else
                std::memcpy(vertex + VertexData::COLOR_OFFSET, &white, sizeof white);
            const Float2 uv = {u, v};
            std::memcpy(vertex + VertexData::TEXCOORD_OFFSET, &uv, sizeof uv);
        };
        const auto edge = [edges](int index) {
            const double value = edges[index];
            return Double2{value, value};
        };
        const Double2 ax0 = ab * edge(0);
        const Double2 ax1 = ab * edge(1);
        const Double2 cy0 = cd * edge(2);
        const Double2 cy1 = cd * edge(3);
        write(0, ax0 + cy0 + t, edges[4], edges[6]);
        write(1, ax1 + cy0 + t, edges[5], edges[6]);
        write(2, ax0 + cy1 + t, edges[4], edges[7]);
        write(3, ax1 + cy1 + t, edges[5], edges[7]);
        if (alpha != 1.0)
            m_vertexData.scaleAlpha(m_numQuads * 4, alpha, 4);
        m_syncRequired = true;
        ++m_numQuads;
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

    // Whether compile takes the subtree without an "Unsupported display object" error: quads, batches, objects
    // with a batch for flattening, and containers whose drawn children are all of these. Filters are not looked at.
    static bool canCompile(DisplayObject& object);
    // Refills `quadBatches` with the subtree of `object` compiled in its own space.
    static void compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches);
    static std::int32_t compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                                      std::int32_t quadBatchID, const Matrix& transformationMatrix, double alpha = 1.0,
                                      std::string_view blendMode = {}, bool ignoreCurrentFilter = false);
    static const std::string& getImageProgramName(bool tinted, bool mipMap = true, bool repeat = false,
                                                  std::string_view format = "bgra",
                                                  std::string_view smoothing = "bilinear");

private:
    static constexpr int kQuadStride = VertexData::ELEMENTS_PER_VERTEX;

    void onVertexDataChanged() { m_syncRequired = true; }
    void expand();
    void setTexture(const std::shared_ptr<Texture>& texture);
    void createBuffers();
    void destroyBuffers();
    void syncBuffers();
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
    std::vector<std::uint16_t> m_indexData;
    QuadBuffers m_buffers;
    HostLink m_listenerHost;
    VertexData m_vertexData;
};

} // namespace kv::scene
