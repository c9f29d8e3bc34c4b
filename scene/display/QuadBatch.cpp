/*
 * Gathers quads that share one render state into a single vertex array and draws them with one
 * call. The first quad added to an empty batch fixes texture, tint, smoothing and blend mode;
 * isStateChange tells whether later ones fit and must be asked before adding. Changes to the
 * vertices only set m_syncRequired, and the upload waits until the batch is drawn or prepared. On
 * top of this, compile flattens a display tree into a list of batches, which come from and return
 * to a shared pool through take and giveBack.
 */
#include "scene/display/QuadBatch.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "base/Errors.h"
#include "scene/core/QuadBuffers.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/display/BlendMode.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Image.h"
#include "scene/display/Quad.h"
#include "scene/display/QuadBatchPools.h"
#include "scene/filters/FragmentFilter.h"
#include "scene/textures/Texture.h"
#include "scene/utils/MatrixUtil.h"

namespace kv::scene {

namespace {

// Falls back to the mangled name when demangling fails. The demangled buffer comes from malloc, so
// it is freed here, after its text has been copied into the result.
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

// Starts without room for any quad; the first one added makes it grow. Without a current host the
// batch stays unhooked, and giveBack won't pool it.
QuadBatch::QuadBatch()
    : m_vertexData(0, true)
{
    if (RenderHost* host = RenderHost::current())
        hook(*host);
}

QuadBatch::~QuadBatch()
{
    unhook();
    destroyBuffers();
}

void QuadBatch::dispose()
{
    // Unhooked first, so that no announcement of a new context can build buffers again for a
    // disposed batch.
    unhook();
    destroyBuffers();
    m_vertexData.setNumVertices(0);
    m_numQuads = 0;
    m_texture.reset();
    DisplayObject::dispose();
}

void QuadBatch::onContextCreated()
{
    // The old buffers went with the old context; destroyBuffers only forgets their stale handles.
    createBuffers();
}

// Copies only the quads in use, not the spare capacity. The GPU buffers aren't shared: the copy is
// marked for syncing and makes its own when first needed.
std::shared_ptr<QuadBatch> QuadBatch::clone() const
{
    auto result = std::make_shared<QuadBatch>();
    result->m_vertexData = m_vertexData.clone(0, m_numQuads * 4);
    result->m_numQuads = m_numQuads;
    result->m_tinted = m_tinted;
    result->setTexture(m_texture);
    result->m_smoothing = m_smoothing;
    result->m_syncRequired = true;
    result->setBlendMode(blendMode());
    result->setAlpha(alpha());
    return result;
}

// Keeps the vertex storage and the GPU buffers, so a reused batch fills again without allocating.
// m_tinted and the remembered texture base stay as they were: the first quad added sets them anew,
// and isStateChange doesn't read them while the batch is empty.
void QuadBatch::reset()
{
    m_numQuads = 0;
    m_texture.reset();
    m_smoothing.clear();
    m_syncRequired = true;
}

void QuadBatch::setTexture(const std::shared_ptr<Texture>& texture)
{
    // Base and repeat flag are remembered beside the texture, so that isStateChange can compare
    // another region of the same atlas without asking this texture again.
    m_texture = texture;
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
    // Larger requests are cut to the limit, so the capacity may end up below what was asked for.
    if (value > MAX_NUM_QUADS)
        value = MAX_NUM_QUADS;
    // Shrinking drops the quads past the new end.
    if (m_numQuads > value)
        m_numQuads = value;
    m_vertexData.setNumVertices(value * 4);
    // The buffers were sized for the old capacity, so they can't be kept; the next sync makes new
    // ones.
    destroyBuffers();
    m_syncRequired = true;
}

void QuadBatch::expand()
{
    const std::int32_t oldCapacity = capacity();
    // Doubling keeps regrowth rare: 0 becomes 16, then 32, then 64.
    setCapacity(oldCapacity < 8 ? 16 : oldCapacity * 2);
}

void QuadBatch::addImage(Image& image, double parentAlpha, const Matrix* modelViewMatrix, std::string_view blendMode)
{
    addQuad(image, parentAlpha, image.texture(), image.smoothing(), modelViewMatrix, blendMode);
}

// Appends one quad, with its vertices already transformed and its alpha multiplied in. The caller
// must have asked isStateChange first: nothing here compares the quad's state with the batch's or
// stops at MAX_NUM_QUADS.
void QuadBatch::addQuad(Quad& quad, double parentAlpha, const std::shared_ptr<Texture>& texture,
                        std::string_view smoothing, const Matrix* modelViewMatrix, std::string_view blendMode)
{
    if (!modelViewMatrix)
        modelViewMatrix = &quad.transformationMatrix();
    // Both alphas end up in the vertices: a parent at 0.5 and a quad at 0.5 scale them by 0.25.
    const double alpha = parentAlpha * quad.alpha();
    const std::int32_t vertexID = m_numQuads * 4;
    if (m_numQuads + 1 > capacity())
        expand();
    if (m_numQuads == 0) {
        setBlendMode(blendMode.empty() ? std::string_view(quad.blendMode()) : blendMode);
        setTexture(texture);
        // Without a texture the flag has no say, since renderCustom then binds the vertex colours
        // in either case.
        m_tinted = texture ? (quad.tinted() || parentAlpha != 1.0) : false;
        m_smoothing = smoothing;
        // The alpha mode must be settled before the copy below, so that the batch's flag matches
        // the vertices it receives.
        m_vertexData.setPremultipliedAlpha(quad.premultipliedAlpha(), true);
    }
    quad.copyVertexDataTransformedTo(m_vertexData, vertexID, modelViewMatrix);
    if (alpha != 1.0)
        m_vertexData.scaleAlpha(vertexID, alpha, 4);
    m_syncRequired = true;
    ++m_numQuads;
}

void QuadBatch::addQuadBatch(QuadBatch& quadBatch, double parentAlpha, const Matrix* modelViewMatrix,
                             std::string_view blendMode)
{
    if (!modelViewMatrix)
        modelViewMatrix = &quadBatch.transformationMatrix();
    const bool tinted = quadBatch.m_tinted || parentAlpha != 1.0;
    const double alpha = parentAlpha * quadBatch.alpha();
    const std::int32_t vertexID = m_numQuads * 4;
    const std::int32_t numQuads = quadBatch.m_numQuads;
    // Leaves before any state is set, so that an empty batch can't decide the texture or blend
    // mode for the quads that follow.
    if (numQuads == 0)
        return;
    // Grows to exactly the number needed, unlike expand, because the whole amount is known here.
    if (m_numQuads + numQuads > capacity())
        setCapacity(m_numQuads + numQuads);
    if (m_numQuads == 0) {
        setBlendMode(blendMode.empty() ? std::string_view(quadBatch.blendMode()) : blendMode);
        setTexture(quadBatch.m_texture);
        m_tinted = tinted;
        m_smoothing = quadBatch.m_smoothing;
        m_vertexData.setPremultipliedAlpha(quadBatch.m_vertexData.premultipliedAlpha(), false);
    }
    quadBatch.m_vertexData.copyTransformedTo(m_vertexData, vertexID, modelViewMatrix, 0, numQuads * 4);
    if (alpha != 1.0)
        m_vertexData.scaleAlpha(vertexID, alpha, numQuads * 4);
    m_syncRequired = true;
    m_numQuads += numQuads;
}

// Tells whether numQuads more quads with this state need a new batch. An empty batch accepts any
// state; a full one accepts none, even if the state matches.
bool QuadBatch::isStateChange(bool tinted, double parentAlpha, const Texture* texture, std::string_view smoothing,
                              std::string_view blendMode, std::int32_t numQuads) const
{
    if (m_numQuads == 0)
        return false;
    if (m_numQuads + numQuads > MAX_NUM_QUADS)
        return true;
    // Tint and smoothing don't matter between untextured quads: their colours are drawn from the
    // vertices in any case.
    if (!m_texture && !texture)
        return !BlendMode::sameName(this->blendMode(), blendMode);
    if (m_texture && texture) {
        if (m_tinted != (tinted || parentAlpha != 1.0) || !BlendMode::sameName(m_smoothing, smoothing) ||
            !BlendMode::sameName(this->blendMode(), blendMode))
            return true;
        // Most quads of a batch show its own texture or another region of the same atlas.
        return texture != m_texture.get() && (m_textureBase != texture->base() || m_textureRepeat != texture->repeat());
    }
    // One side has a texture and the other hasn't, and the two need different shader programs.
    return true;
}

void QuadBatch::getBounds(const DisplayObject* targetSpace, Rectangle& resultRect) const
{
    if (targetSpace == this) {
        // Only the quads in use count; spare vertices behind them would distort the rectangle.
        m_vertexData.getBounds(nullptr, 0, m_numQuads * 4, resultRect);
        return;
    }
    const Matrix matrix = getTransformationMatrix(targetSpace);
    m_vertexData.getBounds(&matrix, 0, m_numQuads * 4, resultRect);
}

void QuadBatch::render(RenderSupport& support, double parentAlpha)
{
    if (m_numQuads == 0)
        return;
    if (m_batchable) {
        support.batchQuadBatch(*this, parentAlpha);
    } else {
        // What was gathered so far must be drawn first, or it would end up on top of this batch
        // instead of below it.
        support.finishQuadBatch();
        support.raiseDrawCount();
        renderCustom(support.mvpMatrix(), alpha() * parentAlpha, support.blendMode());
    }
}

void QuadBatch::renderCustom(const Matrix& mvpMatrix, double parentAlpha, std::string_view blendMode)
{
    if (m_numQuads == 0)
        return;
    // A missing context is an error of the caller, whereas one that exists but isn't valid at the
    // moment just skips the drawing.
    RenderHost* host = RenderHost::current();
    if (!host || !host->context())
        throw base::MissingContextError();
    if (!host->contextValid())
        return;
    // Comes before any buffer handle is read, since syncing may replace the buffers.
    syncBuffersOn(*host);

    platform::GpuContext& context = *host->context();
    const bool pma = m_vertexData.premultipliedAlpha();
    const bool tinted = m_tinted || parentAlpha != 1.0;
    // With premultiplied colours, fading has to scale red, green and blue too: at 0.5 the constant
    // is (0.5, 0.5, 0.5, 0.5), otherwise (1, 1, 1, 0.5).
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
    const platform::VertexBufferHandle vertexBuffer = m_buffers.vertexBuffer();
    context.setVertexAttribute(0, vertexBuffer, VertexData::POSITION_OFFSET, platform::VertexFormat::Float2);
    if (!m_texture || tinted)
        context.setVertexAttribute(1, vertexBuffer, VertexData::COLOR_OFFSET, platform::VertexFormat::Float4);
    if (m_texture) {
        context.setTexture(m_texture->base(), ShaderPrograms::imageSampler(m_texture->mipMapping(), m_texture->repeat(),
                                                                           m_texture->format(), m_smoothing));
        context.setVertexAttribute(2, vertexBuffer, VertexData::TEXCOORD_OFFSET, platform::VertexFormat::Float2);
    }
    // Two triangles for each quad in use, so 10 quads draw 20; the index buffer covers the whole
    // capacity.
    context.drawTriangles(m_buffers.indexBuffer(), 0, m_numQuads * 2);
    // Takes back the bindings made above, so the next draw doesn't inherit this batch's texture or
    // attributes.
    if (m_texture) {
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
    if (!m_texture)
        return ShaderPrograms::quadProgram(host);
    const Texture& texture = *m_texture;
    return ShaderPrograms::imageProgram(host, tinted, texture.mipMapping(), texture.repeat(), texture.format(),
                                        m_smoothing);
}

// Makes buffers for the whole capacity, not just the quads in use, so that adding quads within it
// later needs an upload but no new buffers. Does nothing for a batch without vertices, and throws
// if there is no valid context.
void QuadBatch::createBuffers()
{
    destroyBuffers();
    const std::int32_t numVertices = m_vertexData.numVertices();
    if (numVertices == 0)
        return;
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    platform::GpuContext& context = *host->context();
    m_buffers.create(*host, numVertices, VertexData::ELEMENTS_PER_VERTEX, QuadBuffers::quadIndices(numVertices / 4));
    uploadUsedVertices(context);
}

void QuadBatch::uploadUsedVertices(platform::GpuContext& context)
{
    // Only the quads in use are drawn, so only they go up; the rest of the buffer may hold anything.
    const std::int32_t numVertices = m_numQuads * 4;
    if (numVertices > 0) {
        context.orphanVertexBuffer(m_buffers.vertexBuffer());
        const std::vector<float>& raw = m_vertexData.rawData();
        context.uploadVertexBuffer(
            m_buffers.vertexBuffer(),
            std::span<const float>(raw.data(), static_cast<std::size_t>(numVertices) * VertexData::ELEMENTS_PER_VERTEX),
            0, numVertices);
    }
    // Cleared even when nothing was uploaded: adding a quad sets it again.
    m_syncRequired = false;
}

// Does the upload ahead of the first draw. Unlike renderCustom it returns quietly when there is no
// context, leaving the work for later.
void QuadBatch::prepareBuffers()
{
    RenderHost* host = RenderHost::current();
    if (m_numQuads == 0 || !host || !host->context() || !host->contextValid())
        return;
    syncBuffersOn(*host);
}

void QuadBatch::reserveQuads(std::int32_t quads)
{
    if (quads <= capacity())
        return;
    // This throws the old buffers away, so new ones are made at once if a context allows it;
    // otherwise the first draw makes them.
    setCapacity(quads);
    if (RenderHost* host = RenderHost::current(); host && host->context() && host->contextValid())
        createBuffers();
}

void QuadBatch::syncBuffersOn(RenderHost& host)
{
    if (m_buffers.vertexBuffer() && !m_buffers.madeOn(&host)) {
        // Made on another host, or on a context that is gone (a batch made before the host, say, never heard
        // of the new one).
        destroyBuffers();
        // Needed even if no vertex has changed, because the check below would otherwise leave the
        // batch without buffers.
        m_syncRequired = true;
    }
    if (m_syncRequired)
        syncBuffers();
}

void QuadBatch::destroyBuffers() { m_buffers.destroy(); }

void QuadBatch::syncBuffers()
{
    // createBuffers uploads the vertices itself, so there is nothing more to do after it.
    if (!m_buffers.vertexBuffer()) {
        createBuffers();
        return;
    }
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    uploadUsedVertices(*host->context());
}

// Quad n owns vertices n * 4 to n * 4 + 3, so quad 3 covers 12 to 15. The change is made in the
// stored positions, and repeated calls add up. quadID isn't checked here.
void QuadBatch::transformQuad(std::int32_t quadID, const Matrix& matrix)
{
    m_vertexData.transformVertex(quadID * 4, matrix, 4);
    m_syncRequired = true;
}

std::uint32_t QuadBatch::getVertexColor(std::int32_t quadID, std::int32_t vertexID) const
{
    return m_vertexData.getColor(quadID * 4 + vertexID);
}

void QuadBatch::setVertexColor(std::int32_t quadID, std::int32_t vertexID, std::uint32_t color)
{
    m_vertexData.setColor(quadID * 4 + vertexID, color);
    m_syncRequired = true;
}

double QuadBatch::getVertexAlpha(std::int32_t quadID, std::int32_t vertexID) const
{
    return m_vertexData.getAlpha(quadID * 4 + vertexID);
}

void QuadBatch::setVertexAlpha(std::int32_t quadID, std::int32_t vertexID, double alpha)
{
    m_vertexData.setAlpha(quadID * 4 + vertexID, alpha);
    m_syncRequired = true;
}

// The first vertex speaks for the whole quad, even if the corners differ.
std::uint32_t QuadBatch::getQuadColor(std::int32_t quadID) const { return m_vertexData.getColor(quadID * 4); }

void QuadBatch::setQuadColor(std::int32_t quadID, std::uint32_t color)
{
    for (std::int32_t i = 0; i < 4; ++i)
        m_vertexData.setColor(quadID * 4 + i, color);
    m_syncRequired = true;
}

double QuadBatch::getQuadAlpha(std::int32_t quadID) const { return m_vertexData.getAlpha(quadID * 4); }

void QuadBatch::setQuadAlpha(std::int32_t quadID, double alpha)
{
    for (std::int32_t i = 0; i < 4; ++i)
        m_vertexData.setAlpha(quadID * 4 + i, alpha);
    m_syncRequired = true;
}

Rectangle QuadBatch::getQuadBounds(std::int32_t quadID, const Matrix* transformationMatrix) const
{
    return m_vertexData.getBounds(transformationMatrix, quadID * 4, 4);
}

QuadBatchPools& quadBatchPools()
{
    // Allocated and not deleted, so no destructor runs at program exit, when other static objects
    // that batches rely on may already be gone.
    static auto* pools = new QuadBatchPools();
    return *pools;
}

namespace {

std::vector<std::shared_ptr<QuadBatch>>& givenBack() { return quadBatchPools().batches; }

} // namespace

// Takes the batch given back last. Those of another host are disposed on the way, and without a
// current host that empties the pool. A newly made batch hooks itself to the current host, if
// there is one.
std::shared_ptr<QuadBatch> QuadBatch::take()
{
    auto& batches = givenBack();
    RenderHost* host = RenderHost::current();
    while (!batches.empty()) {
        std::shared_ptr<QuadBatch> batch = std::move(batches.back());
        batches.pop_back();
        // One of another host (or of none) would miss this host's announcement of a new context.
        if (host && batch->hookedHost() == host)
            return batch;
        batch->dispose();
    }
    return std::make_shared<QuadBatch>();
}

void QuadBatch::giveBack(std::shared_ptr<QuadBatch> batch)
{
    if (!batch)
        return;
    auto& batches = givenBack();
    // A count above 1 means that someone besides this parameter still holds the batch, so handing
    // it out again would give it two users. Unhooked and very large batches aren't kept either,
    // nor any once the pool is full.
    if (batch.use_count() > 1 || batch->parent() || !batch->hookedHost() || batches.size() >= MAX_GIVEN_BACK ||
        batch->capacity() > MAX_GIVEN_BACK_QUADS) {
        batch->dispose();
        return;
    }
    if (batches.capacity() < MAX_GIVEN_BACK)
        batches.reserve(MAX_GIVEN_BACK);
    // Releases the texture now, so that a waiting batch doesn't keep it alive.
    batch->reset();
    batches.push_back(std::move(batch));
}

void QuadBatch::warmPool(std::size_t count)
{
    auto& batches = givenBack();
    if (batches.capacity() < MAX_GIVEN_BACK)
        batches.reserve(MAX_GIVEN_BACK);
    RenderHost* host = RenderHost::current();
    if (!host)
        return;
    // Only batches of the current host count as ready, because take would dispose the others.
    std::size_t ready = static_cast<std::size_t>(std::count_if(
        batches.begin(), batches.end(), [host](const auto& batch) { return batch->hookedHost() == host; }));
    while (ready < count && batches.size() < MAX_GIVEN_BACK) {
        auto batch = std::make_shared<QuadBatch>();
        // Makes room for the first 16 quads, without which createBuffers would have no vertices to
        // make buffers for.
        batch->expand();
        if (host->context() && host->contextValid())
            batch->createBuffers();
        batches.push_back(std::move(batch));
        ++ready;
    }
}

// Follows the same cases as compileObject, so that a caller can ask before compile throws.
// Children without a visible area are skipped here as there, so an unsupported but hidden child
// does no harm. An empty container can be compiled.
bool QuadBatch::canCompile(DisplayObject& object)
{
    if (dynamic_cast<Quad*>(&object) || dynamic_cast<QuadBatch*>(&object) || object.batchForFlattening())
        return true;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    if (!container)
        return false;
    for (std::int32_t i = 0; i < container->numChildren(); ++i) {
        DisplayObject& child = *container->getChildAt(i);
        if (child.hasVisibleArea() && !canCompile(child))
            return false;
    }
    return true;
}

// The index -1 marks the root call. The list may hold batches from an earlier compile, which are
// used again. The matrix starts as a default one, so the root's own transformation isn't applied
// to the vertices.
void QuadBatch::compile(DisplayObject& object, std::vector<std::shared_ptr<QuadBatch>>& quadBatches)
{
    compileObject(object, quadBatches, -1, Matrix{}, 1.0, {}, false);
}

// Walks the tree in drawing order and returns the index of the batch last written to. Each call
// continues from the index the previous one returned, so neighbouring objects with the same state
// share a batch, even across containers.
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
        // A root container's own alpha is left out of what its children receive.
        objectAlpha = 1.0;
        // blendMode is only a view, so the root's name is copied into a string that lives as long
        // as this call.
        rootBlendMode = object.blendMode();
        blendMode = rootBlendMode;
        ignoreCurrentFilter = true;
        if (quadBatches.empty())
            quadBatches.push_back(take());
        else
            quadBatches[0]->reset();
    }

    const auto& filter = object.filter();
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    auto* quad = dynamic_cast<Quad*>(&object);
    auto* batch = dynamic_cast<QuadBatch*>(&object);

    // With "above" the object is compiled before the filter's output, with "below" after it; in
    // any other mode the output takes the object's place. Passing true for the object itself keeps
    // it from entering this branch again without end.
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
            // Starts again from the container's matrix for each child, or one sibling's
            // transformation would carry over to the next.
            childMatrix = transformationMatrix;
            RenderSupport::transformMatrixForObject(childMatrix, child);
            const std::string_view childBlendMode =
                child.blendMode() == BlendMode::AUTO ? blendMode : std::string_view(child.blendMode());
            quadBatchID =
                compileObject(child, quadBatches, quadBatchID, childMatrix, alpha * objectAlpha, childBlendMode, false);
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
            texture = batch->m_texture;
            smoothing = batch->m_smoothing;
            tinted = batch->m_tinted;
            numQuads = batch->m_numQuads;
        }
        // Batches are compared only with the current one, never with earlier ones, since joining
        // an earlier batch would change the drawing order.
        if (quadBatches[static_cast<std::size_t>(quadBatchID)]->isStateChange(
                tinted, alpha * objectAlpha, texture.get(), smoothing, blendMode, numQuads)) {
            ++quadBatchID;
            if (quadBatches.size() <= static_cast<std::size_t>(quadBatchID))
                quadBatches.push_back(take());
            // The batch may still hold quads from an earlier compile.
            quadBatches[static_cast<std::size_t>(quadBatchID)]->reset();
        }
        QuadBatch& target = *quadBatches[static_cast<std::size_t>(quadBatchID)];
        // Passed without objectAlpha, because addQuad and addQuadBatch multiply in the object's
        // own alpha themselves.
        if (quad)
            target.addQuad(*quad, alpha, texture, smoothing, &transformationMatrix, blendMode);
        else
            target.addQuadBatch(*batch, alpha, &transformationMatrix, blendMode);
    } else if (QuadBatch* own = object.batchForFlattening()) {
        // The object's alpha is passed down here, as its batch is a separate object with an alpha
        // of its own.
        quadBatchID =
            compileObject(*own, quadBatches, quadBatchID, transformationMatrix, alpha * objectAlpha, blendMode, true);
    } else {
        throw base::Error("Unsupported display object: " + className(object));
    }

    if (isRootObject) {
        // An earlier compile may have needed more batches: if the last index is 1 and the list
        // holds 4, the last two go back to the pool.
        while (quadBatches.size() > static_cast<std::size_t>(quadBatchID) + 1) {
            giveBack(std::move(quadBatches.back()));
            quadBatches.pop_back();
        }
    }
    return quadBatchID;
}

} // namespace kv::scene
