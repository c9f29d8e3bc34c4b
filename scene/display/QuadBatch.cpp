#include "scene/display/QuadBatch.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "base/Errors.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/display/BlendMode.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/textures/Texture.h"
#include "scene/utils/MatrixUtil.h"

namespace kv::scene {


namespace {

std::string className(const DisplayObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return result;
}

} // namespace

QuadBatch::QuadBatch()
    : mVertexData(0, true)
{
    if (RenderHost* host = RenderHost::current()) {
        host->addEventListener(Event::CONTEXT3D_CREATE, this, &QuadBatch::onContextCreated);
        mListenerHost.attach(host);
    }
}

QuadBatch::~QuadBatch()
{
    if (RenderHost* host = mListenerHost.host())
        host->removeEventListenersOf(this);
    destroyBuffers();
}

void QuadBatch::dispose()
{
    if (RenderHost* host = mListenerHost.host())
        host->removeEventListenersOf(this);
    mListenerHost.reset();
    destroyBuffers();
    mVertexData.setNumVertices(0);
    mIndexData.clear();
    mNumQuads = 0;
    mTexture.reset();
    DisplayObject::dispose();
}

void QuadBatch::onContextCreated()
{
    // The old buffers went with the old context; destroyBuffers only forgets their stale handles.
    createBuffers();
}

std::shared_ptr<QuadBatch> QuadBatch::clone() const
{
    auto result = std::make_shared<QuadBatch>();
    result->mVertexData = mVertexData.clone(0, mNumQuads * 4);
    result->mIndexData.assign(mIndexData.begin(), mIndexData.begin() + mNumQuads * 6);
    result->mNumQuads = mNumQuads;
    result->mTinted = mTinted;
    result->setTexture(mTexture);
    result->mSmoothing = mSmoothing;
    result->mSyncRequired = true;
    result->setBlendMode(blendMode());
    result->setAlpha(alpha());
    return result;
}

void QuadBatch::reset()
{
    mNumQuads = 0;
    mTexture.reset();
    mSmoothing.clear();
    mSyncRequired = true;
}

void QuadBatch::setTexture(const std::shared_ptr<Texture>& texture)
{
    mTexture = texture;
    m_textureBase = texture ? texture->base() : platform::TextureHandle{};
    m_textureRepeat = texture && texture->repeat();
}

void QuadBatch::setCapacity(std::int32_t value)
{
    const std::int32_t oldCapacity = capacity();
    if (value == oldCapacity)
        return;
    if (value == 0)
        throw base::Error("Capacity must be > 0");
    if (value > MAX_NUM_QUADS)
        value = MAX_NUM_QUADS;
    if (mNumQuads > value)
        mNumQuads = value;
    mVertexData.setNumVertices(value * 4);
    mIndexData.resize(static_cast<std::size_t>(value) * 6);
    for (std::int32_t i = oldCapacity; i < value; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        std::uint16_t* index = mIndexData.data() + static_cast<std::size_t>(i) * 6;
        index[0] = base;
        index[1] = static_cast<std::uint16_t>(base + 1);
        index[2] = static_cast<std::uint16_t>(base + 2);
        index[3] = static_cast<std::uint16_t>(base + 1);
        index[4] = static_cast<std::uint16_t>(base + 3);
        index[5] = static_cast<std::uint16_t>(base + 2);
    }
    destroyBuffers();
    mSyncRequired = true;
}

void QuadBatch::expand()
{
    const std::int32_t oldCapacity = capacity();
    setCapacity(oldCapacity < 8 ? 16 : oldCapacity * 2);
}

void QuadBatch::addImage(Image& image, double parentAlpha, const Matrix* modelViewMatrix, std::string_view blendMode)
{
    addQuad(image, parentAlpha, image.texture(), image.smoothing(), modelViewMatrix, blendMode);
}

void QuadBatch::addQuad(Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture,
                        std::string_view smoothing, const Matrix* modelViewMatrix, std::string_view blendMode)
{
    if (!modelViewMatrix)
        modelViewMatrix = &quad.transformationMatrix();
    const double alpha = parentAlpha * quad.alpha();
    const std::int32_t vertexID = mNumQuads * 4;
    if (mNumQuads + 1 > capacity())
        expand();
    if (mNumQuads == 0) {
        setBlendMode(blendMode.empty() ? std::string_view(quad.blendMode()) : blendMode);
        setTexture(texture);
        mTinted = texture ? (quad.tinted() || parentAlpha != 1.0) : false;
        mSmoothing = smoothing;
        mVertexData.setPremultipliedAlpha(quad.premultipliedAlpha(), true);
    }
    quad.copyVertexDataTransformedTo(mVertexData, vertexID, modelViewMatrix);
    if (alpha != 1.0)
        mVertexData.scaleAlpha(vertexID, alpha, 4);
    mSyncRequired = true;
    ++mNumQuads;
}

void QuadBatch::addQuadBatch(QuadBatch& quadBatch, double parentAlpha, const Matrix* modelViewMatrix,
                             std::string_view blendMode)
{
    if (!modelViewMatrix)
        modelViewMatrix = &quadBatch.transformationMatrix();
    const bool tinted = quadBatch.mTinted || parentAlpha != 1.0;
    const double alpha = parentAlpha * quadBatch.alpha();
    const std::int32_t vertexID = mNumQuads * 4;
    const std::int32_t numQuads = quadBatch.mNumQuads;
    if (numQuads == 0)
        return;
    if (mNumQuads + numQuads > capacity())
        setCapacity(mNumQuads + numQuads);
    if (mNumQuads == 0) {
        setBlendMode(blendMode.empty() ? std::string_view(quadBatch.blendMode()) : blendMode);
        setTexture(quadBatch.mTexture);
        mTinted = tinted;
        mSmoothing = quadBatch.mSmoothing;
        mVertexData.setPremultipliedAlpha(quadBatch.mVertexData.premultipliedAlpha(), false);
    }
    quadBatch.mVertexData.copyTransformedTo(mVertexData, vertexID, modelViewMatrix, 0, numQuads * 4);
    if (alpha != 1.0)
        mVertexData.scaleAlpha(vertexID, alpha, numQuads * 4);
    mSyncRequired = true;
    mNumQuads += numQuads;
}

namespace {

// Mode and smoothing names are a few letters: a plain loop beats a library compare call.
bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

bool QuadBatch::isStateChange(bool tinted, double parentAlpha, const Texture* texture, std::string_view smoothing,
                              std::string_view blendMode, std::int32_t numQuads) const
{
    if (mNumQuads == 0)
        return false;
    if (mNumQuads + numQuads > MAX_NUM_QUADS)
        return true;
    if (!mTexture && !texture)
        return !sameName(this->blendMode(), blendMode);
    if (mTexture && texture) {
        if (mTinted != (tinted || parentAlpha != 1.0) || !sameName(mSmoothing, smoothing) ||
            !sameName(this->blendMode(), blendMode))
            return true;
        // Most quads of a batch show its own texture or another region of the same atlas.
        return texture != mTexture.get() && (m_textureBase != texture->base() || m_textureRepeat != texture->repeat());
    }
    return true;
}

void QuadBatch::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    if (targetSpace == this) {
        mVertexData.getBounds(nullptr, 0, mNumQuads * 4, resultRect);
        return;
    }
    const Matrix matrix = getTransformationMatrix(targetSpace);
    mVertexData.getBounds(&matrix, 0, mNumQuads * 4, resultRect);
}

void QuadBatch::render(RenderSupport& support, double parentAlpha)
{
    if (mNumQuads == 0)
        return;
    if (mBatchable) {
        support.batchQuadBatch(*this, parentAlpha);
    } else {
        support.finishQuadBatch();
        support.raiseDrawCount();
        renderCustom(support.mvpMatrix(), alpha() * parentAlpha, support.blendMode());
    }
}

void QuadBatch::renderCustom(const Matrix& mvpMatrix, double parentAlpha, std::string_view blendMode)
{
    if (mNumQuads == 0)
        return;
    RenderHost* host = RenderHost::current();
    if (!host || !host->context())
        throw base::MissingContextError();
    if (!host->contextValid())
        return;
    if (mVertexBuffer && (mBufferHost.host() != host || !mBufferHost.sameContext())) {
        // Made on another host, or on a context that is gone (a batch made before the host, say, never heard
        // of the new one).
        destroyBuffers();
        mSyncRequired = true;
    }
    if (mSyncRequired)
        syncBuffers();

    platform::GpuContext& context = *host->context();
    const bool pma = mVertexData.premultipliedAlpha();
    const bool tinted = mTinted || parentAlpha != 1.0;
    const auto a = static_cast<float>(pma ? parentAlpha : 1.0);
    const float renderAlpha[4] = {a, a, a, static_cast<float>(parentAlpha)};
    Matrix3D renderMatrix;
    MatrixUtil::convertTo3D(mvpMatrix, renderMatrix);
    // The rows of the 4×4 matrix, so that the shader's dot products give (a·x + c·y + tx, b·x + d·y + ty, 0, 1).
    float rows[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            rows[row * 4 + column] = static_cast<float>(renderMatrix.at(row, column));
    }

    if (blendMode.empty())
        blendMode = this->blendMode();
    // "auto" is the mode of what is drawn around; a batch drawn on its own has nothing around it.
    if (blendMode == BlendMode::AUTO)
        blendMode = BlendMode::NORMAL;
    RenderSupport::setBlendFactors(pma, blendMode);
    context.setProgram(getProgram(*host, tinted));
    context.setVertexConstants(0, renderAlpha, 1);
    context.setVertexConstants(1, rows, 4);
    context.setVertexAttribute(0, mVertexBuffer, VertexData::POSITION_OFFSET, platform::VertexFormat::Float2);
    if (!mTexture || tinted)
        context.setVertexAttribute(1, mVertexBuffer, VertexData::COLOR_OFFSET, platform::VertexFormat::Float4);
    if (mTexture) {
        context.setTexture(mTexture->base(), ShaderPrograms::imageSampler(mTexture->mipMapping(), mTexture->repeat(),
                                                                          mTexture->format(), mSmoothing));
        context.setVertexAttribute(2, mVertexBuffer, VertexData::TEXCOORD_OFFSET, platform::VertexFormat::Float2);
    }
    context.drawTriangles(mIndexBuffer, 0, mNumQuads * 2);
    if (mTexture) {
        context.setTexture({}, {});
        context.clearVertexAttribute(2);
    }
    context.clearVertexAttribute(1);
    context.clearVertexAttribute(0);
}

const std::string& QuadBatch::getImageProgramName(bool tinted, bool mipMap, bool repeat, std::string_view format,
                                                  std::string_view smoothing)
{
    return ShaderPrograms::imageProgramName(tinted, mipMap, repeat, format, smoothing);
}

platform::ProgramHandle QuadBatch::getProgram(RenderHost& host, bool tinted)
{
    if (!mTexture)
        return ShaderPrograms::quadProgram(host);
    const Texture& texture = *mTexture;
    return ShaderPrograms::imageProgram(host, tinted, texture.mipMapping(), texture.repeat(), texture.format(),
                                        mSmoothing);
}

void QuadBatch::createBuffers()
{
    destroyBuffers();
    const std::int32_t numVertices = mVertexData.numVertices();
    if (numVertices == 0)
        return;
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    platform::GpuContext& context = *host->context();
    mBufferHost.attach(host);
    mVertexBuffer = context.createVertexBuffer(numVertices, VertexData::ELEMENTS_PER_VERTEX);
    mIndexBuffer = context.createIndexBuffer(static_cast<std::int32_t>(mIndexData.size()));
    uploadUsedVertices(context);
    context.uploadIndexBuffer(mIndexBuffer, mIndexData, 0, static_cast<std::int32_t>(mIndexData.size()));
}

void QuadBatch::uploadUsedVertices(platform::GpuContext& context)
{
    // Only the quads in use are drawn, so only they go up; the rest of the buffer may hold anything.
    const std::int32_t numVertices = mNumQuads * 4;
    if (numVertices > 0) {
        context.orphanVertexBuffer(mVertexBuffer);
        const std::vector<float>& raw = mVertexData.rawData();
        context.uploadVertexBuffer(
            mVertexBuffer,
            std::span<const float>(raw.data(), static_cast<std::size_t>(numVertices) * VertexData::ELEMENTS_PER_VERTEX),
            0, numVertices);
    }
    mSyncRequired = false;
}

void QuadBatch::destroyBuffers()
{
    // Only the context that made the buffers may dispose them; after a loss their handles are merely stale.
    if (platform::GpuContext* context = mBufferHost.sameContext()) {
        if (mVertexBuffer)
            context->disposeVertexBuffer(mVertexBuffer);
        if (mIndexBuffer)
            context->disposeIndexBuffer(mIndexBuffer);
    }
    mVertexBuffer = {};
    mIndexBuffer = {};
    mBufferHost.reset();
}

void QuadBatch::syncBuffers()
{
    if (!mVertexBuffer) {
        createBuffers();
        return;
    }
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    uploadUsedVertices(*host->context());
}

void QuadBatch::transformQuad(std::int32_t quadID, const Matrix& matrix)
{
    mVertexData.transformVertex(quadID * 4, matrix, 4);
    mSyncRequired = true;
}

std::uint32_t QuadBatch::getVertexColor(std::int32_t quadID, std::int32_t vertexID) const
{
    return mVertexData.getColor(quadID * 4 + vertexID);
}

void QuadBatch::setVertexColor(std::int32_t quadID, std::int32_t vertexID, std::uint32_t color)
{
    mVertexData.setColor(quadID * 4 + vertexID, color);
    mSyncRequired = true;
}

double QuadBatch::getVertexAlpha(std::int32_t quadID, std::int32_t vertexID) const
{
    return mVertexData.getAlpha(quadID * 4 + vertexID);
}

void QuadBatch::setVertexAlpha(std::int32_t quadID, std::int32_t vertexID, double alpha)
{
    mVertexData.setAlpha(quadID * 4 + vertexID, alpha);
    mSyncRequired = true;
}

std::uint32_t QuadBatch::getQuadColor(std::int32_t quadID) const { return mVertexData.getColor(quadID * 4); }

void QuadBatch::setQuadColor(std::int32_t quadID, std::uint32_t color)
{
    for (std::int32_t i = 0; i < 4; ++i)
        mVertexData.setColor(quadID * 4 + i, color);
    mSyncRequired = true;
}

double QuadBatch::getQuadAlpha(std::int32_t quadID) const { return mVertexData.getAlpha(quadID * 4); }

void QuadBatch::setQuadAlpha(std::int32_t quadID, double alpha)
{
    for (std::int32_t i = 0; i < 4; ++i)
        mVertexData.setAlpha(quadID * 4 + i, alpha);
    mSyncRequired = true;
}

Rectangle QuadBatch::getQuadBounds(std::int32_t quadID, const Matrix* transformationMatrix) const
{
    return mVertexData.getBounds(transformationMatrix, quadID * 4, 4);
}

void QuadBatch::compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches)
{
    compileObject(object, quadBatches, -1, Matrix{}, 1.0, {}, false);
}

std::int32_t QuadBatch::compileObject(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches,
                                      std::int32_t quadBatchID, const Matrix& transformationMatrix, double alpha,
                                      std::string_view blendMode, bool ignoreCurrentFilter)
{
    bool isRootObject = false;
    double objectAlpha = object.alpha();
    std::string rootBlendMode;
    if (quadBatchID == -1) {
        isRootObject = true;
        quadBatchID = 0;
        objectAlpha = 1.0;
        rootBlendMode = object.blendMode();
        blendMode = rootBlendMode;
        ignoreCurrentFilter = true;
        if (quadBatches.empty())
            quadBatches.push_back(std::make_shared<QuadBatch>());
        else
            quadBatches[0]->reset();
    }

    const auto& filter = object.filter();
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    auto* quad = dynamic_cast<Quad*>(&object);
    auto* batch = dynamic_cast<QuadBatch*>(&object);

    if (filter && !ignoreCurrentFilter) {
        if (filter->mode() == "above")
            quadBatchID = compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, true);
        if (std::shared_ptr<QuadBatch> output = filter->compile(object))
            quadBatchID = compileObject(*output, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode);
        if (filter->mode() == "below")
            quadBatchID = compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, blendMode, true);
    } else if (container) {
        Matrix childMatrix;
        for (std::int32_t i = 0; i < container->numChildren(); ++i) {
            DisplayObject& child = *container->getChildAt(i);
            if (!child.hasVisibleArea())
                continue;
            childMatrix = transformationMatrix;
            RenderSupport::transformMatrixForObject(childMatrix, child);
            const std::string_view childBlendMode =
                child.blendMode() == BlendMode::AUTO ? blendMode : std::string_view(child.blendMode());
            quadBatchID = compileObject(child, quadBatches, quadBatchID, childMatrix, alpha * objectAlpha,
                                        childBlendMode, false);
        }
    } else if (quad || batch) {
        std::shared_ptr<Texture> texture;
        std::string_view smoothing;
        bool tinted = false;
        std::int32_t numQuads = 1;
        if (quad) {
            if (auto* image = dynamic_cast<Image*>(quad)) {
                texture = image->texture();
                smoothing = image->smoothing();
            }
            tinted = quad->tinted();
        } else {
            texture = batch->mTexture;
            smoothing = batch->mSmoothing;
            tinted = batch->mTinted;
            numQuads = batch->mNumQuads;
        }
        if (quadBatches[static_cast<std::size_t>(quadBatchID)]->isStateChange(
                tinted, alpha * objectAlpha, texture.get(), smoothing, blendMode, numQuads)) {
            ++quadBatchID;
            if (quadBatches.size() <= static_cast<std::size_t>(quadBatchID))
                quadBatches.push_back(std::make_shared<QuadBatch>());
            quadBatches[static_cast<std::size_t>(quadBatchID)]->reset();
        }
        QuadBatch& target = *quadBatches[static_cast<std::size_t>(quadBatchID)];
        if (quad)
            target.addQuad(*quad, alpha, texture, smoothing, &transformationMatrix, blendMode);
        else
            target.addQuadBatch(*batch, alpha, &transformationMatrix, blendMode);
    } else {
        throw base::Error("Unsupported display object: " + className(object));
    }

    if (isRootObject) {
        while (quadBatches.size() > static_cast<std::size_t>(quadBatchID) + 1) {
            quadBatches.back()->dispose();
            quadBatches.pop_back();
        }
    }
    return quadBatchID;
}

} // namespace kv::scene
