#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/textures/Texture.h"
#include "scene_events/geom/Matrix.h"
#include "scene_events/geom/Matrix3D.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {

class DisplayObject;
class Quad;

// The drawing state the display tree renders through, frame after frame: the model-view matrix with its stack,
// the projection from stage coordinates to clip space, the current blend mode, the clip-rectangle stack (the
// GPU scissor), the render target and the list of quad batches quads are poured into. A batch is drawn when
// the next quad cannot join it, at a scissor or target change, or at the end of the frame.
//
// GPU work goes to the current render host's context (RenderHost::current()).
class RenderSupport {
public:
    RenderSupport();
    ~RenderSupport();
    RenderSupport(const RenderSupport&) = delete;
    RenderSupport& operator=(const RenderSupport&) = delete;

    void dispose();

    // Maps that rectangle of stage coordinates onto the whole render target.
    void setOrthographicProjection(double x, double y, double width, double height);
    void loadIdentity() { m_modelViewMatrix.identity(); }
    void translateMatrix(double dx, double dy);
    void rotateMatrix(double angle);
    void scaleMatrix(double sx, double sy);
    void prependMatrix(const Matrix& matrix);
    void transformMatrix(const DisplayObject& object);
    void pushMatrix();
    void popMatrix();
    void resetMatrix();
    // Model-view followed by projection; the shared results are overwritten by the next call.
    const Matrix& mvpMatrix();
    const Matrix3D& mvpMatrix3D();
    Matrix& modelViewMatrix() { return m_modelViewMatrix; }
    const Matrix& projectionMatrix() const { return m_projectionMatrix; }
    void setProjectionMatrix(const Matrix& value);

    void applyBlendMode(bool premultipliedAlpha);
    const std::string& blendMode() const { return m_blendMode; }
    // "auto" leaves the mode in force.
    void setBlendMode(std::string_view value);

    Texture* renderTarget() const { return m_renderTarget; }
    // Null draws into the back buffer. Pending quads go to the previous target first.
    void setRenderTarget(Texture* target, std::int32_t antiAliasing = 0);

    // Intersected with the clip in force; the returned entry tells whether anything is left to draw.
    const Rectangle& pushClipRect(const Rectangle& rectangle);
    void popClipRect();
    void applyClipRect();

    void batchQuad(Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture = nullptr,
                   std::string_view smoothing = {});
    // What Image::render does, for an image its container draws directly (DisplayObject::drawsAsPlainImage)
    // with that model-view matrix. An image with the state of the images poured in just before it skips the
    // batch's state checks.
    void batchImage(Image& image, double parentAlpha, const Matrix& modelViewMatrix)
    {
        QuadBatch& batch = *m_currentBatch;
        if (m_imageRun.accepts(*image.texture(), image.tinted() || parentAlpha != 1.0, image.smoothingCode()) &&
            batch.numQuads() < QuadBatch::MAX_NUM_QUADS) {
            const float* corners = image.drawnCorners();
            if (const float* edges = image.drawnEdges())
                batch.appendEdges(edges, image.drawnColors(), modelViewMatrix, parentAlpha * image.alpha());
            else
                batch.appendQuad(corners, image.drawnUpright(), image.drawnColors(), modelViewMatrix,
                                 parentAlpha * image.alpha());
        } else
            batchImageChecked(image, parentAlpha, modelViewMatrix);
    }
    // Before anything but a plain image draws: what batchImage knows of the current batch may no longer hold.
    void forgetBatchedImages() { m_imageRun.number = 0; }
    void batchQuadBatch(QuadBatch& quadBatch, double parentAlpha);
    void finishQuadBatch();
    void nextFrame();
    // Past the frames of a trim window, drops the batches none of them used when they are many (16 or more, over
    // twice the most a frame of the window used): a scene that drew fewer batches for a moment (a screen between
    // two battles) keeps the ones it is about to need again, with their capacity and buffers.
    static constexpr std::int32_t TRIM_WINDOW_FRAMES = 600;
    void trimQuadBatches();
    // Gives every batch kept room for `quads` quads at least, with its buffers. A batch may have come from the
    // given-back list at the size of the flattening it served (a few quads), and the frames of a screen to come
    // (a battle) pour more into it when their content shifts by a batch: their room is made while it prepares,
    // and kept, as a batch's reset keeps it.
    void reserveQuads(std::int32_t quads);
    void clear(std::uint32_t rgb = 0, double alpha = 0.0);
    void raiseDrawCount(std::uint32_t value = 1) { m_drawCount += static_cast<std::int32_t>(value); }
    std::int32_t drawCount() const { return m_drawCount; }
    // The batches kept for reuse, for tests.
    std::size_t numQuadBatches() const { return m_quadBatches.size(); }

    static void transformMatrixForObject(Matrix& matrix, const DisplayObject& object);
    static void setDefaultBlendFactors(bool premultipliedAlpha);
    // ArgumentError "Invalid blend mode" for a name without factors.
    static void setBlendFactors(bool premultipliedAlpha, std::string_view blendMode = "normal");
    // Clears the current render target of the current context: colour, depth 1, stencil 0.
    static void clearCurrent(std::uint32_t rgb = 0, double alpha = 0.0);
    // A program from GLSL ES sources on the current context (replacing `resultProgram` when given);
    // MissingContextError without one.
    static platform::ProgramHandle assembleShaders(const std::string& vertexShader, const std::string& fragmentShader,
                                                   platform::ProgramHandle resultProgram = {});
    // "<2d,clamp,linear,mipnone>" and the like: the sampling options of a texture lookup.
    static std::string getTextureLookupFlags(std::string_view format, bool mipMapping, bool repeat = false,
                                             std::string_view smoothing = "bilinear");
    // The sampler state that those options stand for.
    static platform::SamplerState samplerStateFromLookupFlags(std::string_view flags);

private:
    // The state of the current batch as the plain images poured into it since the last forget told it: their
    // tint flag and smoothing; the textures seen to share the batch's GPU texture carry the run's number. Valid
    // only while nothing but those images drew.
    struct ImageRun {
        std::uint64_t number = 0; // 0: no run
        // The batch the run was started in (m_batchGeneration then).
        std::uint64_t batch = 0;
        bool tinted = false;
        std::uint8_t smoothing = 0;

        bool accepts(const Texture& texture, bool tintedQuad, std::uint8_t smoothingCode) const
        {
            return number != 0 && texture.batchRun() == number && tintedQuad == tinted && smoothingCode == smoothing;
        }
    };

    void batchImageChecked(Image& image, double parentAlpha, const Matrix& modelViewMatrix);

    Matrix m_projectionMatrix;
    Matrix m_modelViewMatrix;
    Matrix m_mvpMatrix;
    Matrix3D m_mvpMatrix3D;
    std::vector<Matrix> m_matrixStack;
    std::int32_t m_matrixStackSize = 0;
    std::int32_t m_drawCount = 0;
    std::string m_blendMode = "normal";
    Texture* m_renderTarget = nullptr;
    std::vector<Rectangle> m_clipRectStack;
    std::int32_t m_clipRectStackSize = 0;
    std::vector<std::shared_ptr<QuadBatch>> m_quadBatches;
    std::int32_t m_currentQuadBatchID = 0;
    // The frames of the trim window so far, and the most batches one of them used.
    std::int32_t m_trimFrames = 0;
    std::size_t m_trimWindowUse = 0;
    // m_quadBatches[m_currentQuadBatchID], looked up once per batch rather than per quad.
    QuadBatch* m_currentBatch = nullptr;
    ImageRun m_imageRun;
    // The last run started, kept through a forget: an image that joins the same batch with the same state takes
    // it up again, so that the textures it saw need not be seen again.
    ImageRun m_lastImageRun;
    // Counts the batches begun, so that a run is never taken up in another one.
    std::uint64_t m_batchGeneration = 1;
};

} // namespace kv::scene
