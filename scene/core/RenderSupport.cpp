#include "scene/core/RenderSupport.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "scene/core/RenderHost.h"
#include "scene/display/BlendMode.h"
#include "scene/display/DisplayObject.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatch.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/utils/Color.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/RectangleUtil.h"

namespace kv::scene {
namespace {

platform::GpuContext* currentContext()
{
    RenderHost* host = RenderHost::current();
    return host && host->contextValid() ? host->context() : nullptr;
}

} // namespace

RenderSupport::RenderSupport()
{
    mQuadBatches.push_back(std::make_shared<QuadBatch>());
    loadIdentity();
    setOrthographicProjection(0, 0, 400, 300);
}

RenderSupport::~RenderSupport() { dispose(); }

void RenderSupport::dispose()
{
    for (auto& batch : mQuadBatches)
        batch->dispose();
}

void RenderSupport::setOrthographicProjection(double x, double y, double width, double height)
{
    mProjectionMatrix.setTo(2.0 / width, 0, 0, -2.0 / height, -(2 * x + width) / width, (2 * y + height) / height);
    applyClipRect();
}

void RenderSupport::translateMatrix(double dx, double dy) { MatrixUtil::prependTranslation(mModelViewMatrix, dx, dy); }
void RenderSupport::rotateMatrix(double angle) { MatrixUtil::prependRotation(mModelViewMatrix, angle); }
void RenderSupport::scaleMatrix(double sx, double sy) { MatrixUtil::prependScale(mModelViewMatrix, sx, sy); }
void RenderSupport::prependMatrix(const Matrix& matrix) { MatrixUtil::prependMatrix(mModelViewMatrix, matrix); }

void RenderSupport::transformMatrix(const DisplayObject& object)
{
    MatrixUtil::prependMatrix(mModelViewMatrix, object.transformationMatrix());
}

void RenderSupport::transformMatrixForObject(Matrix& matrix, const DisplayObject& object)
{
    MatrixUtil::prependMatrix(matrix, object.transformationMatrix());
}

void RenderSupport::pushMatrix()
{
    if (mMatrixStack.size() < static_cast<std::size_t>(mMatrixStackSize) + 1)
        mMatrixStack.emplace_back();
    mMatrixStack[static_cast<std::size_t>(mMatrixStackSize++)] = mModelViewMatrix;
}

void RenderSupport::popMatrix()
{
    if (mMatrixStackSize == 0)
        return;
    mModelViewMatrix = mMatrixStack[static_cast<std::size_t>(--mMatrixStackSize)];
}

void RenderSupport::resetMatrix()
{
    mMatrixStackSize = 0;
    loadIdentity();
}

const Matrix& RenderSupport::mvpMatrix()
{
    mMvpMatrix = mModelViewMatrix;
    mMvpMatrix.concat(mProjectionMatrix);
    return mMvpMatrix;
}

const Matrix3D& RenderSupport::mvpMatrix3D()
{
    MatrixUtil::convertTo3D(mvpMatrix(), mMvpMatrix3D);
    return mMvpMatrix3D;
}

void RenderSupport::setProjectionMatrix(const Matrix& value)
{
    mProjectionMatrix = value;
    applyClipRect();
}

void RenderSupport::applyBlendMode(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, mBlendMode); }

void RenderSupport::setBlendMode(std::string_view value)
{
    if (value != BlendMode::AUTO)
        mBlendMode = value;
}

void RenderSupport::setRenderTarget(Texture* target, std::int32_t antiAliasing)
{
    mRenderTarget = target;
    applyClipRect();
    if (platform::GpuContext* context = currentContext())
        context->setRenderToTexture(target ? target->base() : platform::TextureHandle{}, antiAliasing);
}

const Rectangle& RenderSupport::pushClipRect(const Rectangle& rectangle)
{
    const auto index = static_cast<std::size_t>(mClipRectStackSize);
    if (mClipRectStack.size() < index + 1)
        mClipRectStack.emplace_back();
    Rectangle& entry = mClipRectStack[index];
    entry = rectangle;
    if (index > 0)
        RectangleUtil::intersect(entry, mClipRectStack[index - 1], entry);
    ++mClipRectStackSize;
    applyClipRect();
    return entry;
}

void RenderSupport::popClipRect()
{
    if (mClipRectStackSize == 0)
        return;
    --mClipRectStackSize;
    applyClipRect();
}

void RenderSupport::applyClipRect()
{
    finishQuadBatch();
    platform::GpuContext* context = currentContext();
    if (!context)
        return;
    if (mClipRectStackSize == 0) {
        context->setScissorRectangle(std::nullopt);
        return;
    }
    double width = 0;
    double height = 0;
    if (mRenderTarget) {
        ConcreteTexture* root = mRenderTarget->root();
        width = root ? std::trunc(root->nativeWidth()) : 0;
        height = root ? std::trunc(root->nativeHeight()) : 0;
    } else {
        width = context->backBufferWidth();
        height = context->backBufferHeight();
    }
    const Rectangle& rect = mClipRectStack[static_cast<std::size_t>(mClipRectStackSize - 1)];
    const Point topLeft = mProjectionMatrix.transformPoint({rect.x, rect.y});
    const Point bottomRight = mProjectionMatrix.transformPoint({rect.right(), rect.bottom()});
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
    context->setScissorRectangle(platform::ScissorRect{left, top, right - left, bottom - top});
}

void RenderSupport::batchQuad(Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture,
                              std::string_view smoothing)
{
    if (mQuadBatches[static_cast<std::size_t>(mCurrentQuadBatchID)]->isStateChange(
            quad.tinted(), parentAlpha, texture.get(), smoothing, mBlendMode, 1))
        finishQuadBatch();
    mQuadBatches[static_cast<std::size_t>(mCurrentQuadBatchID)]->addQuad(quad, parentAlpha, texture, smoothing,
                                                                         &mModelViewMatrix, mBlendMode);
}

void RenderSupport::batchQuadBatch(QuadBatch& quadBatch, double parentAlpha)
{
    if (mQuadBatches[static_cast<std::size_t>(mCurrentQuadBatchID)]->isStateChange(
            quadBatch.tinted(), parentAlpha, quadBatch.texture().get(), quadBatch.smoothing(), mBlendMode,
            quadBatch.numQuads()))
        finishQuadBatch();
    mQuadBatches[static_cast<std::size_t>(mCurrentQuadBatchID)]->addQuadBatch(quadBatch, parentAlpha,
                                                                              &mModelViewMatrix, mBlendMode);
}

void RenderSupport::finishQuadBatch()
{
    QuadBatch& current = *mQuadBatches[static_cast<std::size_t>(mCurrentQuadBatchID)];
    if (current.numQuads() == 0)
        return;
    current.renderCustom(mProjectionMatrix);
    current.reset();
    ++mCurrentQuadBatchID;
    ++mDrawCount;
    if (mQuadBatches.size() <= static_cast<std::size_t>(mCurrentQuadBatchID))
        mQuadBatches.push_back(std::make_shared<QuadBatch>());
}

void RenderSupport::nextFrame()
{
    resetMatrix();
    trimQuadBatches();
    mCurrentQuadBatchID = 0;
    mBlendMode = BlendMode::NORMAL;
    mDrawCount = 0;
}

void RenderSupport::trimQuadBatches()
{
    const std::size_t numUsedBatches = static_cast<std::size_t>(mCurrentQuadBatchID) + 1;
    const std::size_t numTotalBatches = mQuadBatches.size();
    if (numTotalBatches >= 16 && numTotalBatches > 2 * numUsedBatches) {
        for (std::size_t i = numTotalBatches - numUsedBatches; i > 0; --i) {
            mQuadBatches.back()->dispose();
            mQuadBatches.pop_back();
        }
    }
}

void RenderSupport::clear(std::uint32_t rgb, double alpha) { clearCurrent(rgb, alpha); }

void RenderSupport::setDefaultBlendFactors(bool premultipliedAlpha) { setBlendFactors(premultipliedAlpha, "normal"); }

void RenderSupport::setBlendFactors(bool premultipliedAlpha, std::string_view blendMode)
{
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
    platform::GpuContext* context = currentContext();
    if (!context)
        throw base::MissingContextError();
    // A program's code cannot be replaced in place here: the old program goes and a new one takes its role.
    if (resultProgram)
        context->disposeProgram(resultProgram);
    return context->createProgram(vertexShader, fragmentShader);
}

std::string RenderSupport::getTextureLookupFlags(std::string_view format, bool mipMapping, bool repeat,
                                                 std::string_view smoothing)
{
    std::string options = "<2d,";
    options += repeat ? "repeat" : "clamp";
    if (format == "compressed")
        options += ",dxt1";
    else if (format == "compressedAlpha")
        options += ",dxt5";
    options += smoothing == "none" ? ",nearest" : ",linear";
    if (!mipMapping)
        options += ",mipnone";
    else if (smoothing == "none" || smoothing == "bilinear")
        options += ",mipnearest";
    else
        options += ",miplinear";
    return options + ">";
}

platform::SamplerState RenderSupport::samplerStateFromLookupFlags(std::string_view flags)
{
    platform::SamplerState state;
    auto has = [&](std::string_view word) {
        for (std::size_t start = 0; start < flags.size();) {
            std::size_t end = flags.find_first_of(",>", start);
            if (end == std::string_view::npos)
                end = flags.size();
            std::string_view item = flags.substr(start, end - start);
            if (!item.empty() && item.front() == '<')
                item.remove_prefix(1);
            if (item == word)
                return true;
            start = end + 1;
        }
        return false;
    };
    state.wrap = has("repeat") ? platform::TextureWrap::Repeat : platform::TextureWrap::Clamp;
    state.filter = has("nearest") ? platform::TextureFilter::Nearest : platform::TextureFilter::Linear;
    state.mipFilter = has("miplinear")    ? platform::MipFilter::Linear
                      : has("mipnearest") ? platform::MipFilter::Nearest
                                          : platform::MipFilter::None;
    return state;
}

} // namespace kv::scene
