/*
 * Draws a display object into an off-screen texture, runs shader passes over it, and sends the
 * result to the previous render target or into a quad batch kept as a cache. render() is the way
 * in: it first disposes what a new context made stale, then draws the cache or runs renderPasses,
 * which sizes the area, readies buffers and textures and alternates between two pass textures. The
 * subclass supplies createPrograms and activate, and init() has to run before the first render.
 * Buffers belong to the host and context recorded in m_bufferHost and are disposed only while that
 * link still holds.
 */
#include "scene/filters/FragmentFilter.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "platform/gpu/GpuContext.h"
#include "scene/core/CurrentScene.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/ShaderPrograms.h"
#include "scene/display/BlendMode.h"
#include "scene/display/DisplayObject.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/display/Stage.h"
#include "scene/filters/FragmentFilterMode.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/Texture.h"
#include "scene/utils/MatrixUtil.h"
#include "scene/utils/RectangleUtil.h"
#include "scene_events/Event.h"
#include "scene_events/SceneUtils.h"

namespace kv::scene {

// Hands the texture coordinate on as v0, the name the fragment shader declares as its input; both
// names must match or the program doesn't link. Location 1 is the default of m_texCoordsAtID.
const char* const FragmentFilter::STD_VERTEX_SHADER =
    KV_QUAD_VERTEX_SHADER(4, 0, 1, 2, 3, "layout(location = 1) in vec2 va1;\nout vec2 v0;\n", "    v0 = va1;\n");

// Copies the input texel unchanged, so a pass with this program is a plain copy.
const char* const FragmentFilter::STD_FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
uniform sampler2D fs0;
in vec2 v0;
out vec4 color;
void main() { color = texture(fs0, v0); }
)";

namespace {

constexpr const char* kMethodInSubclass = "Method has to be implemented in subclass!";

// Pass textures are read clamped and linearly filtered, without mip maps: the blur's between-texel samples rely
// on the linear filter.
const platform::SamplerState kPassSampler{platform::TextureFilter::Linear, platform::MipFilter::None,
                                          platform::TextureWrap::Clamp};

// Undoes the render support changes of the passes when drawing the object throws, so the rest of the frame draws
// with the caller's matrix, projection, target, clip and blend mode.
struct PassStateGuard {
    // Filled right after pushMatrix, while the caller's projection, target and blend mode are
    // still in place. clipPushed follows the clip push, so that an earlier throw doesn't pop a
    // clip rectangle of the caller.
    RenderSupport& support;
    Matrix projection;
    Texture* target;
    std::string blendMode;
    bool clipPushed = false;
    bool active = true;

    ~PassStateGuard()
    {
        // The normal path switches active off and restores the state itself, because a direct draw
        // has already put target and projection back in its last pass.
        if (!active)
            return;
        // Needs no flag: the guard comes into being after the matrix was pushed.
        support.popMatrix();
        if (clipPushed)
            support.popClipRect();
        support.setProjectionMatrix(projection);
        support.setRenderTarget(target);
        support.setBlendMode(blendMode);
    }
};

} // namespace

FragmentFilter::FragmentFilter(std::int32_t numPasses, double resolution)
    : m_numPasses(numPasses)
    , m_resolution(resolution)
{
    // renderPasses fills pass texture 0 and lets pass numPasses - 1 write the output; with 0
    // passes nothing would reach the target.
    if (numPasses < 1)
        throw base::ArgumentError("At least one pass is required.");
}

FragmentFilter::~FragmentFilter()
{
    // The listener is registered under this pointer and would otherwise be called on a destroyed
    // object.
    if (RenderHost* host = m_listenerHost.host())
        host->removeEventListenersOf(this);
    // Handles mean something only to the context that made them. If it was replaced or lost, they
    // are dropped without a dispose call.
    if (platform::GpuContext* context = m_bufferHost.sameContext(); context && !context->isLost()) {
        if (m_vertexBuffer)
            context->disposeVertexBuffer(m_vertexBuffer);
        if (m_indexBuffer)
            context->disposeIndexBuffer(m_indexBuffer);
    }
}

void FragmentFilter::init()
{
    createPrograms();
    // Without a current host no listener is added. m_listenerHost remembers which host has it, so
    // that removal reaches the same one even when another host is current by then.
    if (RenderHost* host = RenderHost::current()) {
        host->addEventListener(Event::CONTEXT3D_CREATE, this, &FragmentFilter::onContextCreated);
        m_listenerHost.attach(host);
    }
}

void FragmentFilter::dispose()
{
    if (RenderHost* host = m_listenerHost.host())
        host->removeEventListenersOf(this);
    m_listenerHost.reset();
    if (platform::GpuContext* context = m_bufferHost.sameContext(); context && !context->isLost()) {
        if (m_vertexBuffer)
            context->disposeVertexBuffer(m_vertexBuffer);
        if (m_indexBuffer)
            context->disposeIndexBuffer(m_indexBuffer);
    }
    // Clearing the handles keeps the destructor, which runs later, from disposing the same buffers
    // twice.
    forgetBuffers();
    disposePassTextures();
    disposeCache();
    releaseRetired();
}

// Drops the handles without disposing them: the callers have done that already, or the handles
// belong to a context that can't be used here.
void FragmentFilter::forgetBuffers()
{
    m_vertexBuffer = {};
    m_indexBuffer = {};
    m_bufferHost.reset();
}

void FragmentFilter::onContextCreated()
{
    // Buffers died with the old context: forget them, never dispose their stale handles. The textures still
    // listen to this very dispatch, which calls its listeners even when removed meanwhile: they are released
    // at the next render instead of now.
    forgetBuffers();
    for (auto& texture : m_passTextures)
        m_retiredTextures.push_back(std::move(texture));
    m_passTextures.clear();
    createPrograms();
    if (m_cache) {
        // A batch cached for an object with nothing to draw was never given an image, so there may
        // be no texture to retire.
        if (const auto& texture = m_cache->texture())
            m_retiredTextures.push_back(texture);
        m_retiredCache = std::move(m_cache);
        m_cache.reset();
        // isCached() stays true across the context change, and the next render fills a new batch.
        m_cacheRequested = true;
    }
}

// Called from render and dispose rather than from the context event, so the textures are not torn
// down by the event's own handler.
void FragmentFilter::releaseRetired()
{
    for (auto& texture : m_retiredTextures)
        texture->dispose();
    m_retiredTextures.clear();
    if (m_retiredCache)
        m_retiredCache->dispose();
    m_retiredCache.reset();
}

void FragmentFilter::render(DisplayObject& object, RenderSupport& support, double parentAlpha)
{
    if (!m_retiredTextures.empty() || m_retiredCache)
        releaseRetired();
    // The mode is just the order of drawing: ABOVE draws the object before the output, BELOW after
    // it, and with other names the object shows only through the filter.
    if (m_mode == FragmentFilterMode::ABOVE)
        object.render(support, parentAlpha);
    if (m_cacheRequested) {
        // Cleared before the passes run: if they throw, later renders draw uncached instead of
        // trying to fill the cache again.
        m_cacheRequested = false;
        // The cache is filled at alpha 1 because parentAlpha is applied when it is drawn. Baked in
        // as well, an alpha of 0.5 would show as 0.25.
        m_cache = renderPasses(object, support, 1.0, true);
        // The cache has a texture of its own, so the pass textures would only hold memory from
        // here on.
        disposePassTextures();
    }
    if (m_cache)
        m_cache->render(support, parentAlpha);
    else
        renderPasses(object, support, parentAlpha, false);
    if (m_mode == FragmentFilterMode::BELOW)
        object.render(support, parentAlpha);
}

std::shared_ptr<QuadBatch> FragmentFilter::renderPasses(DisplayObject& object, RenderSupport& support,
                                                        double parentAlpha, bool intoCache)
{
    Stage* stage = object.stage();
    if (!stage)
        throw base::Error("Filtered object must be on the stage.");
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    platform::GpuContext& context = *host->context();
    // Texture pixels per stage point: a resolution of 0.5 on a host with content scale 2 gives 1.
    const double scale = m_resolution * host->contentScaleFactor();

    Rectangle bounds;
    Rectangle boundsPot;
    // A cache takes the whole object, since parts now off the stage may move into view later. A
    // direct draw needs just the part on the stage.
    calculateBounds(object, *stage, scale, !intoCache, bounds, boundsPot);
    // An object with nothing to draw is not an error, even inside a render texture or another filter.
    if (bounds.isEmpty()) {
        disposePassTextures();
        // An empty batch rather than null: with a null m_cache, render would run the passes again
        // in every frame.
        return intoCache ? std::make_shared<QuadBatch>() : nullptr;
    }
    // Refused before anything is pushed or drawn, so the support stays balanced for the rest of the frame.
    if (support.renderTarget())
        throw base::IllegalOperationError("It's currently not possible to stack filters! This limitation will be "
                                          "removed in a future version of the GPU interface.");

    updateBuffers(context, boundsPot);
    updatePassTextures(base::toInt32(boundsPot.width), base::toInt32(boundsPot.height), scale);

    // Quads batched so far belong to the caller's target and have to go out before the target
    // changes.
    support.finishQuadBatch();
    support.raiseDrawCount(static_cast<std::uint32_t>(m_numPasses));
    support.pushMatrix();
    m_projMatrix = support.projectionMatrix();
    Texture* previousTarget = support.renderTarget();
    PassStateGuard guard{support, m_projMatrix, previousTarget, support.blendMode()};

    std::shared_ptr<Texture> cacheTexture;
    if (intoCache) {
        cacheTexture = Texture::empty(boundsPot.width, boundsPot.height, PMA, false, true, scale, "bgra", false);
        cacheTexture->root()->setTag("filter cache");
    }

    // The object into pass texture 0, under the caller's model-view (stage coordinates).
    support.setRenderTarget(m_passTextures[0].get());
    support.clear();
    support.setBlendMode(BlendMode::NORMAL);
    // The projection spans the same power-of-two area as the quad from updateBuffers, so a stage
    // point is read back from the texel it was drawn to.
    support.setOrthographicProjection(boundsPot.x, boundsPot.y, boundsPot.width, boundsPot.height);
    object.render(support, parentAlpha);
    // The object's own quads must be in texture 0 before the first pass reads it.
    support.finishQuadBatch();

    RenderSupport::setBlendFactors(PMA, BlendMode::NORMAL);
    // The quad's corners are stage coordinates already; the caller's model-view would move them a
    // second time.
    support.loadIdentity();
    // The quad covers the power-of-two area, which is usually larger than the filtered one; the
    // clip keeps the passes within the latter.
    support.pushClipRect(bounds);
    guard.clipPushed = true;
    // Each vertex is four floats: the position starts at float 0, the texture coordinates at float
    // 2.
    context.setVertexAttribute(m_vertexPosAtID, m_vertexBuffer, 0, platform::VertexFormat::Float2);
    context.setVertexAttribute(m_texCoordsAtID, m_vertexBuffer, 2, platform::VertexFormat::Float2);

    float rows[16];
    // With three passes, pass 0 reads texture 0 and writes 1, pass 1 reads 1 and writes 0, and
    // pass 2 reads 0 and writes the output. No pass reads the texture it writes.
    for (std::int32_t i = 0; i < m_numPasses; ++i) {
        if (i < m_numPasses - 1) {
            support.setRenderTarget(&getPassTexture(i + 1));
            support.clear();
        } else if (intoCache) {
            support.setRenderTarget(cacheTexture.get());
            support.clear();
        } else {
            // The final pass draws in the caller's space again. Offset and blend mode apply here
            // alone, since earlier passes only prepare the picture that is blended into the
            // target.
            support.setProjectionMatrix(m_projMatrix);
            support.setRenderTarget(previousTarget);
            support.translateMatrix(m_offsetX, m_offsetY);
            RenderSupport::setBlendFactors(PMA, guard.blendMode);
        }
        Texture& input = getPassTexture(i);
        context.setTexture(input.base(), kPassSampler);
        // Constants belong to the program in use: the matrix follows activate, which sets the program.
        activate(i, context, input);
        const Matrix3D& mvp = support.mvpMatrix3D();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                rows[row * 4 + column] = static_cast<float>(mvp.at(row, column));
        context.setVertexConstants(m_mvpConstantID, rows, 4);
        context.drawTriangles(m_indexBuffer, 0, 2);
        deactivate(i, context, input);
    }

    context.clearVertexAttribute(m_vertexPosAtID);
    context.clearVertexAttribute(m_texCoordsAtID);
    context.setTexture({}, kPassSampler);
    // Disarmed before the manual restore; otherwise the guard would pop a matrix and a clip
    // rectangle that belong to the caller.
    guard.active = false;
    support.popMatrix();
    support.popClipRect();
    support.setBlendMode(guard.blendMode);

    if (!intoCache)
        return nullptr;

    // A cache fill ends on the cache texture with the pass projection, so both still have to be
    // put back.
    support.setRenderTarget(previousTarget);
    support.setProjectionMatrix(m_projMatrix);
    // The cache lives in the object's space, so it follows the object when it moves.
    Matrix matrix = object.getTransformationMatrix(stage);
    // The output is in stage coordinates and the inverse takes it back into the object's. The
    // prepended translation acts first: for an area at (100, 50), the image's corner moves from
    // (0, 0) to (100, 50) and is then mapped into the object.
    matrix.invert();
    MatrixUtil::prependTranslation(matrix, bounds.x + m_offsetX, bounds.y + m_offsetY);
    auto quadBatch = std::make_shared<QuadBatch>();
    Image image(cacheTexture);
    quadBatch->addImage(image, 1.0, &matrix);
    return quadBatch;
}

void FragmentFilter::calculateBounds(DisplayObject& object, Stage& stage, double scale, bool intersectWithStage,
                                     Rectangle& resultRect, Rectangle& resultPotRect) const
{
    const Rectangle stageRect{0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    double marginX = m_marginX;
    double marginY = m_marginY;
    if (&object == &stage || &object == CurrentScene::root()) {
        marginX = 0;
        marginY = 0;
        resultRect = stageRect;
    } else {
        object.getBounds(&stage, resultRect);
    }
    // Cut before the margins are added, so a strip beyond the stage's edge stays in the area and a
    // blur there still finds its neighbours.
    if (intersectWithStage)
        RectangleUtil::intersect(resultRect, stageRect, resultRect);
    // resultPotRect is left untouched in this case, so callers have to test resultRect first.
    if (resultRect.isEmpty())
        return;

    resultRect.setTo(resultRect.x - marginX, resultRect.y - marginY, resultRect.width + 2 * marginX,
                     resultRect.height + 2 * marginY);
    const double minSize = base::toInt32(MIN_TEXTURE_SIZE / scale);
    const double width = std::max(resultRect.width, minSize);
    const double height = std::max(resultRect.height, minSize);
    // At scale 2, a width of 100 points is 200 pixels, which grows to 256 pixels or 128 points.
    // The origin stays, so the extra room lies to the right and below.
    resultPotRect.setTo(resultRect.x, resultRect.y, getNextPowerOfTwo(base::toInt32(width * scale)) / scale,
                        getNextPowerOfTwo(base::toInt32(height * scale)) / scale);
}

void FragmentFilter::updateBuffers(platform::GpuContext& context, const Rectangle& bounds)
{
    const auto left = static_cast<float>(bounds.x);
    const auto top = static_cast<float>(bounds.y);
    const auto right = static_cast<float>(bounds.right());
    const auto bottom = static_cast<float>(bounds.bottom());
    // Corners run top left, top right, bottom left, bottom right, the order kIndexData builds its
    // two triangles from. The slots between hold the fixed texture coordinates.
    m_vertexData[0] = left;
    m_vertexData[1] = top;
    m_vertexData[4] = right;
    m_vertexData[5] = top;
    m_vertexData[8] = left;
    m_vertexData[9] = bottom;
    m_vertexData[12] = right;
    m_vertexData[13] = bottom;

    // Buffers of another host or of a context that is gone are stale: make them again.
    if (m_vertexBuffer && (m_bufferHost.host() != RenderHost::current() || !m_bufferHost.sameContext()))
        forgetBuffers();
    if (!m_vertexBuffer) {
        m_vertexBuffer = context.createVertexBuffer(4, 4);
        m_indexBuffer = context.createIndexBuffer(6);
        context.uploadIndexBuffer(m_indexBuffer, kIndexData, 0, 6);
        m_bufferHost.attach(RenderHost::current());
    }
    // Uploaded on each call because the area follows the object; the indices are uploaded once,
    // when the buffers are made.
    context.uploadVertexBuffer(m_vertexBuffer, m_vertexData, 0, 4);
}

void FragmentFilter::updatePassTextures(std::int32_t width, std::int32_t height, double scale)
{
    // Two textures serve however many passes there are, as getPassTexture alternates between them.
    const std::size_t numPassTextures = m_numPasses > 1 ? 2 : 1;
    const bool keep = m_passTextures.size() == numPassTextures && m_passTextures[0]->width() == width &&
                      m_passTextures[0]->height() == height;
    if (keep)
        return;
    disposePassTextures();
    for (std::size_t i = 0; i < numPassTextures; ++i) {
        m_passTextures.push_back(Texture::empty(width, height, PMA, false, true, scale, "bgra", false));
        m_passTextures.back()->root()->setTag("filter pass");
    }
}

void FragmentFilter::disposePassTextures()
{
    for (auto& texture : m_passTextures)
        texture->dispose();
    m_passTextures.clear();
}

void FragmentFilter::disposeCache()
{
    if (!m_cache)
        return;
    if (const auto& texture = m_cache->texture())
        texture->dispose();
    m_cache->dispose();
    m_cache.reset();
}

std::shared_ptr<QuadBatch> FragmentFilter::compile(DisplayObject& object)
{
    if (m_cache)
        return m_cache;
    Stage* stage = object.stage();
    if (!stage)
        throw base::Error("Filtered object must be on the stage.");
    // A fresh support with the object-to-stage matrix stands in for the one a frame would supply.
    // The result is not stored in m_cache.
    RenderSupport support;
    object.getTransformationMatrix(stage, support.modelViewMatrix());
    return renderPasses(object, support, 1.0, true);
}

void FragmentFilter::cache()
{
    m_cacheRequested = true;
    // Dropping the old batch makes a second call refresh a cache whose object has changed.
    disposeCache();
}

void FragmentFilter::releaseTextures()
{
    disposePassTextures();
    // A request still pending stays as it is; only a filled cache needs a new one.
    if (m_cache) {
        disposeCache();
        m_cacheRequested = true;
    }
}

void FragmentFilter::clearCache()
{
    m_cacheRequested = false;
    disposeCache();
}

void FragmentFilter::setResolution(double value)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(value > 0))
        throw base::ArgumentError("Resolution must be > 0");
    m_resolution = value;
}

void FragmentFilter::createPrograms() { throw base::Error(kMethodInSubclass); }

void FragmentFilter::activate(std::int32_t, platform::GpuContext&, Texture&) { throw base::Error(kMethodInSubclass); }

platform::ProgramHandle FragmentFilter::assembleShaders(const std::string& fragmentShader,
                                                        const std::string& vertexShader)
{
    return RenderSupport::assembleShaders(vertexShader.empty() ? STD_VERTEX_SHADER : vertexShader,
                                          fragmentShader.empty() ? STD_FRAGMENT_SHADER : fragmentShader);
}

} // namespace kv::scene
