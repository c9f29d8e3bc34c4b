/*
 * Collects the quads of the display tree into batches and draws each batch with one call, so that
 * neighbouring quads of like state share a draw. The batch methods compare an incoming object with
 * the current batch; on a difference finishQuadBatch draws what is pending and moves to the next
 * batch in the list. Clip, projection and target changes pass through applyClipRect, which flushes
 * too. Plain images have a shortcut, the image run, which a flush, a new blend mode or a new frame
 * ends. A frame starts with nextFrame and needs a closing finishQuadBatch, or its last quads stay
 * undrawn.
 */
#include "scene/core/RenderSupport.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/Numbers.h"
#include "scene/core/RenderHost.h"
#include "scene/core/ShaderAssembly.h"
#include "scene/display/BlendMode.h"
#include "scene/display/DisplayObject.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/utils/Color.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/RectangleUtil.h"

namespace kv::scene {
namespace {

// Null without a host or while its context is not valid. Callers then skip the GPU call but still
// update their own state, so matrices and stacks stay balanced without a context.
platform::GpuContext* currentContext()
{
    RenderHost* host = RenderHost::current();
    return host && host->contextValid() ? host->context() : nullptr;
}

} // namespace

RenderSupport::RenderSupport()
{
    // The first batch has to exist before the projection is set: that call reaches
    // finishQuadBatch, which dereferences m_currentBatch.
    m_quadBatches.push_back(std::make_shared<QuadBatch>());
    m_currentBatch = m_quadBatches.front().get();
    loadIdentity();
    setOrthographicProjection(0, 0, 400, 300);
}

RenderSupport::~RenderSupport() { dispose(); }

void RenderSupport::dispose()
{
    forgetBatchedImages();
    // A new generation number keeps m_lastImageRun from being resumed in a batch whose contents
    // were disposed. The batches themselves stay in the list, so m_currentBatch still points to a
    // live object.
    ++m_batchGeneration;
    for (auto& batch : m_quadBatches)
        batch->dispose();
}

void RenderSupport::setOrthographicProjection(double x, double y, double width, double height)
{
    // Clip space runs from -1 to 1 with y upwards, hence the negative y scale. With (0, 0, 400,
    // 300), x 0 gives -1 and x 400 gives 1, while y 0 gives 1 and y 300 gives -1.
    m_projectionMatrix.setTo(2.0 / width, 0, 0, -2.0 / height, -(2 * x + width) / width, (2 * y + height) / height);
    applyClipRect();
}

void RenderSupport::translateMatrix(double dx, double dy) { MatrixUtil::prependTranslation(m_modelViewMatrix, dx, dy); }
void RenderSupport::rotateMatrix(double angle) { MatrixUtil::prependRotation(m_modelViewMatrix, angle); }
void RenderSupport::scaleMatrix(double sx, double sy) { MatrixUtil::prependScale(m_modelViewMatrix, sx, sy); }
void RenderSupport::prependMatrix(const Matrix& matrix) { MatrixUtil::prependMatrix(m_modelViewMatrix, matrix); }

void RenderSupport::transformMatrix(const DisplayObject& object)
{
    MatrixUtil::prependMatrix(m_modelViewMatrix, object.transformationMatrix());
}

void RenderSupport::transformMatrixForObject(Matrix& matrix, const DisplayObject& object)
{
    MatrixUtil::prependMatrix(matrix, object.transformationMatrix());
}

// The vector only grows; m_matrixStackSize is the real depth. After two pushes and two pops it
// still holds two entries, and the next push overwrites the first instead of allocating.
void RenderSupport::pushMatrix()
{
    if (m_matrixStack.size() < static_cast<std::size_t>(m_matrixStackSize) + 1)
        m_matrixStack.emplace_back();
    m_matrixStack[static_cast<std::size_t>(m_matrixStackSize++)] = m_modelViewMatrix;
}

void RenderSupport::popMatrix()
{
    // A pop without a matching push leaves the model-view matrix as it is.
    if (m_matrixStackSize == 0)
        return;
    m_modelViewMatrix = m_matrixStack[static_cast<std::size_t>(--m_matrixStackSize)];
}

void RenderSupport::resetMatrix()
{
    m_matrixStackSize = 0;
    loadIdentity();
}

const Matrix& RenderSupport::mvpMatrix()
{
    m_mvpMatrix = m_modelViewMatrix;
    m_mvpMatrix.concat(m_projectionMatrix);
    return m_mvpMatrix;
}

const Matrix3D& RenderSupport::mvpMatrix3D()
{
    // Goes through mvpMatrix(), so a reference kept from that method sees its matrix rewritten
    // here.
    MatrixUtil::convertTo3D(mvpMatrix(), m_mvpMatrix3D);
    return m_mvpMatrix3D;
}

void RenderSupport::setProjectionMatrix(const Matrix& value)
{
    m_projectionMatrix = value;
    applyClipRect();
}

void RenderSupport::applyBlendMode(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, m_blendMode); }

void RenderSupport::setBlendMode(std::string_view value)
{
    if (!BlendMode::sameName(value, BlendMode::AUTO) && !BlendMode::sameName(value, m_blendMode)) {
        m_blendMode = value;
        // An image run does not record the blend mode, so it must end here. The next image then
        // takes the checked path, where the batch is compared with the new mode.
        forgetBatchedImages();
    }
}

void RenderSupport::setRenderTarget(Texture* target, std::int32_t antiAliasing)
{
    // The new target is stored first because applyClipRect scales the scissor to its size. The GPU
    // is redirected last, since applyClipRect also draws the pending quads, which belong to the
    // old target.
    m_renderTarget = target;
    applyClipRect();
    if (platform::GpuContext* context = currentContext())
        context->setRenderToTexture(target ? target->base() : platform::TextureHandle{}, antiAliasing);
}

// The returned reference points into the vector. A deeper push may reallocate it, and a later push
// at the same depth overwrites the entry, so read it before pushing again.
const Rectangle& RenderSupport::pushClipRect(const Rectangle& rectangle)
{
    const auto index = static_cast<std::size_t>(m_clipRectStackSize);
    if (m_clipRectStack.size() < index + 1)
        m_clipRectStack.emplace_back();
    Rectangle& entry = m_clipRectStack[index];
    entry = rectangle;
    // The entry below is already cut by all those under it, so one intersection is enough. Pushing
    // (50, 50, 100, 100) onto (0, 0, 100, 100) leaves (50, 50, 50, 50).
    if (index > 0)
        RectangleUtil::intersect(entry, m_clipRectStack[index - 1], entry);
    ++m_clipRectStackSize;
    applyClipRect();
    return entry;
}

void RenderSupport::popClipRect()
{
    if (m_clipRectStackSize == 0)
        return;
    --m_clipRectStackSize;
    applyClipRect();
}

void RenderSupport::applyClipRect()
{
    // Pending quads were gathered under the previous clip and must be drawn before the scissor
    // changes.
    finishQuadBatch();
    platform::GpuContext* context = currentContext();
    if (!context)
        return;
    if (m_clipRectStackSize == 0) {
        context->setScissorRectangle(std::nullopt);
        return;
    }
    double width = 0;
    double height = 0;
    if (m_renderTarget) {
        ConcreteTexture* root = m_renderTarget->root();
        // A target without a root counts as 0 by 0, which ends in an empty scissor below.
        width = root ? std::trunc(root->nativeWidth()) : 0;
        height = root ? std::trunc(root->nativeHeight()) : 0;
    } else {
        width = context->backBufferWidth();
        height = context->backBufferHeight();
    }
    const Rectangle& rect = m_clipRectStack[static_cast<std::size_t>(m_clipRectStackSize - 1)];
    // The corners go through the projection and from there to target pixels, with y turned
    // downwards again. With a 400 by 300 projection on an 800 by 600 buffer, the clip (100, 75,
    // 200, 150) has its left edge at -0.5 in clip space, which is pixel 200, and becomes the
    // scissor (200, 150, 400, 300).
    const Point topLeft = m_projectionMatrix.transformPoint({rect.x, rect.y});
    const Point bottomRight = m_projectionMatrix.transformPoint({rect.right(), rect.bottom()});
    Rectangle clip;
    clip.x = (topLeft.x * 0.5 + 0.5) * width;
    clip.y = (0.5 - topLeft.y * 0.5) * height;
    clip.setRight((bottomRight.x * 0.5 + 0.5) * width);
    clip.setBottom((0.5 - bottomRight.y * 0.5) * height);
    Rectangle scissor;
    RectangleUtil::intersect(clip, Rectangle{0, 0, width, height}, scissor);
    // An empty clip draws nothing at all: not even the one pixel at the origin that a 1×1 scissor would let through.
    if (scissor.width < 1 || scissor.height < 1)
        scissor.setEmpty();
    // Edges to the nearest pixel: the projection leaves values like 39.999999 for 40.
    const std::int32_t left = base::toInt32Clamped(std::round(scissor.x));
    const std::int32_t top = base::toInt32Clamped(std::round(scissor.y));
    const std::int32_t right = base::toInt32Clamped(std::round(scissor.right()));
    const std::int32_t bottom = base::toInt32Clamped(std::round(scissor.bottom()));
    // The size is the difference of rounded edges, so clips that share an edge share a pixel
    // border: 10.4 to 20.6 becomes 10 to 21, width 11.
    context->setScissorRectangle(platform::ScissorRect{left, top, right - left, bottom - top});
}

void RenderSupport::batchQuad(Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture,
                              std::string_view smoothing)
{
    if (m_currentBatch->isStateChange(quad.tinted(), parentAlpha, texture.get(), smoothing, m_blendMode, 1))
        finishQuadBatch();
    m_currentBatch->addQuad(quad, parentAlpha, texture, smoothing, &m_modelViewMatrix, m_blendMode);
}

// The slow path of batchImage. It checks the image against the batch, then stamps its texture with
// the run number so that the next image using it can skip the check.
void RenderSupport::batchImageChecked(Image& image, double parentAlpha, const Matrix& modelViewMatrix)
{
    QuadBatch* batch = m_currentBatch;
    const Texture& texture = *image.texture();
    // Must stay the same expression as in batchImage, or images would be compared with a
    // differently computed flag.
    const bool tinted = image.tinted() || parentAlpha != 1.0;
    if (batch->isStateChange(image.tinted(), parentAlpha, &texture, image.smoothing(), m_blendMode, 1)) {
        finishQuadBatch();
        // The flush moved m_currentBatch on to another batch.
        batch = m_currentBatch;
    }
    batch->addQuad(image, parentAlpha, image.texture(), image.smoothing(), &modelViewMatrix, m_blendMode);
    // The batch took this image: its texture shares the batch's, its tint flag and smoothing are the batch's.
    if (m_imageRun.number == 0) {
        // A forget (another object drew, a container began) ends a run, not the batch: while the batch is the
        // same and the image came in with the run's state, the textures the run saw still share it.
        if (m_lastImageRun.number != 0 && m_lastImageRun.batch == m_batchGeneration &&
            m_lastImageRun.tinted == tinted && m_lastImageRun.smoothing == image.smoothingCode()) {
            m_imageRun = m_lastImageRun;
        } else {
            // One counter for all supports keeps runs of different ones apart.
            static std::atomic<std::uint64_t> runs{0};
            // fetch_add returns the old value, so the first run gets 1 and 0 stays free for "no
            // run". Only uniqueness matters, hence the relaxed order.
            m_imageRun.number = runs.fetch_add(1, std::memory_order_relaxed) + 1;
            m_imageRun.batch = m_batchGeneration;
            m_imageRun.tinted = tinted;
            m_imageRun.smoothing = image.smoothingCode();
            m_lastImageRun = m_imageRun;
        }
    }
    texture.setBatchRun(m_imageRun.number);
}

void RenderSupport::batchQuadBatch(QuadBatch& quadBatch, double parentAlpha)
{
    if (m_currentBatch->isStateChange(quadBatch.tinted(), parentAlpha, quadBatch.texture().get(), quadBatch.smoothing(),
                                      m_blendMode, quadBatch.numQuads()))
        finishQuadBatch();
    m_currentBatch->addQuadBatch(quadBatch, parentAlpha, &m_modelViewMatrix, m_blendMode);
}

void RenderSupport::finishQuadBatch()
{
    // Comes before the empty check, so that a scissor or target change ends the run even with
    // nothing pending.
    forgetBatchedImages();
    QuadBatch& current = *m_currentBatch;
    if (current.numQuads() == 0)
        return;
    current.renderCustom(m_projectionMatrix);
    current.reset();
    ++m_batchGeneration;
    // The drawn batch stays in the list, reset, until nextFrame returns to index 0. An empty flush
    // gets no further than the check above and does not count as a draw.
    ++m_currentQuadBatchID;
    ++m_drawCount;
    if (m_quadBatches.size() <= static_cast<std::size_t>(m_currentQuadBatchID))
        m_quadBatches.push_back(QuadBatch::take());
    m_currentBatch = m_quadBatches[static_cast<std::size_t>(m_currentQuadBatchID)].get();
}

void RenderSupport::nextFrame()
{
    forgetBatchedImages();
    ++m_batchGeneration;
    resetMatrix();
    // Must run before the index is zeroed, because it reads from it how many batches the frame
    // used. m_currentBatch is set again afterwards, as trimming may have dropped the batch it
    // pointed to.
    trimQuadBatches();
    m_currentQuadBatchID = 0;
    m_currentBatch = m_quadBatches.front().get();
    m_blendMode = BlendMode::NORMAL;
    m_drawCount = 0;
}

void RenderSupport::trimQuadBatches()
{
    // Counts the batch standing ready as well: six draws leave the index at 6 and count as 7.
    m_trimWindowUse = std::max(m_trimWindowUse, static_cast<std::size_t>(m_currentQuadBatchID) + 1);
    if (++m_trimFrames < TRIM_WINDOW_FRAMES)
        return;
    const std::size_t numUsedBatches = m_trimWindowUse;
    m_trimFrames = 0;
    m_trimWindowUse = 0;
    // With a peak of 7, a list of 20 is cut to 7; with a peak of 10 it stays, as 20 is not more
    // than twice 10.
    if (m_quadBatches.size() >= 16 && m_quadBatches.size() > 2 * numUsedBatches) {
        while (m_quadBatches.size() > numUsedBatches) {
            QuadBatch::giveBack(std::move(m_quadBatches.back()));
            m_quadBatches.pop_back();
        }
    }
}

void RenderSupport::reserveQuads(std::int32_t quads)
{
    // Reaches only the batches now in the list; one taken later by finishQuadBatch comes with its
    // own capacity.
    for (const auto& batch : m_quadBatches)
        batch->reserveQuads(quads);
}

void RenderSupport::clear(std::uint32_t rgb, double alpha) { clearCurrent(rgb, alpha); }

void RenderSupport::setDefaultBlendFactors(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, "normal"); }

void RenderSupport::setBlendFactors(bool premultipliedAlpha, std::string_view blendMode)
{
    // Looked up before the context check, so an invalid name is reported even when there is no
    // context.
    const BlendMode::Factors& factors = BlendMode::getBlendFactors(blendMode, premultipliedAlpha);
    if (platform::GpuContext* context = currentContext())
        context->setBlendFactors(factors.first, factors.second);
}

void RenderSupport::clearCurrent(std::uint32_t rgb, double alpha)
{
    if (platform::GpuContext* context = currentContext())
        context->clear(Color::getRed(rgb) / 255.0, Color::getGreen(rgb) / 255.0, Color::getBlue(rgb) / 255.0, alpha);
}

platform::ProgramHandle RenderSupport::assembleShaders(const std::string& vertexShader,
                                                       const std::string& fragmentShader,
                                                       platform::ProgramHandle resultProgram)
{
    return ShaderAssembly::assemble(vertexShader, fragmentShader, resultProgram);
}

std::string RenderSupport::getTextureLookupFlags(std::string_view format, bool mipMapping, bool repeat,
                                                 std::string_view smoothing)
{
    return ShaderAssembly::textureLookupFlags(format, mipMapping, repeat, smoothing);
}

platform::SamplerState RenderSupport::samplerStateFromLookupFlags(std::string_view flags)
{
    return ShaderAssembly::samplerStateFromLookupFlags(flags);
}

} // namespace kv::scene
