/*
 * Draws display objects into a GPU texture through a RenderSupport of its own. Both draw() and
 * drawBundled() lead to renderBundled(), which sets clip and target, clears, runs the drawing code
 * and releases the target; a draw() made from inside the block sees m_drawing and joins the
 * running pass. In persistent mode two textures trade places at the start of a pass, and the
 * previous content is drawn into the new target first. base() and root() follow m_activeTexture
 * through these swaps, while the parent kept by SubTexture stays the texture given at
 * construction.
 */
#include "scene/textures/RenderTexture.h"

#include <any>

#include "base/Numbers.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/RequireHost.h"
#include "scene/display/DisplayObject.h"
#include "scene/display/Image.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/TextureSmoothing.h"
#include "scene_events/SceneUtils.h"

namespace kv::scene {
namespace {

double effectiveScale(double scale)
{
    if (scale > 0)
        return scale;
    RenderHost* host = RenderHost::current();
    return host ? host->contentScaleFactor() : 1.0;
}

} // namespace

double RenderTexture::legalSize(std::int32_t size, double scale)
{
    if (supportsNonPotDimensions())
        return size;
    // Rounds in pixels and converts back to points: size 100 at scale 2 is 200 pixels, which
    // become 256, so the result is 128.
    return getNextPowerOfTwo(base::toInt32(size * scale)) / scale;
}

std::shared_ptr<Texture> RenderTexture::makeTexture(double legalWidth, double legalHeight, double scale)
{
    std::shared_ptr<Texture> texture = Texture::empty(legalWidth, legalHeight, PMA, false, true, scale, "bgra", false);
    // Content is not restored after a loss, only cleared.
    ConcreteTexture* root = texture->root();
    root->setTag("render texture");
    // The root stores this action itself, so it captures a raw pointer; a shared one would make
    // the texture keep itself alive.
    root->setOnRestore([root] { root->clear(); });
    return texture;
}

RenderTexture::RenderTexture(std::int32_t width, std::int32_t height, bool persistent, double scale)
    : RenderTexture(makeTexture(legalSize(width, effectiveScale(scale)), legalSize(height, effectiveScale(scale)),
                                effectiveScale(scale)),
                    width, height, persistent, effectiveScale(scale))
{
}

// SubTexture is initialized first and takes a copy of `active`, which is moved into the member
// only afterwards. The temporary rectangle lives until the base constructor returns, and place()
// keeps only values from it.
RenderTexture::RenderTexture(std::shared_ptr<Texture> active, std::int32_t width, std::int32_t height, bool persistent,
                             double scale)
    : SubTexture(active, std::make_unique<Rectangle>(Rectangle{0, 0, double(width), double(height)}).get(), true)
    , m_activeTexture(std::move(active))
    , m_support(std::make_unique<RenderSupport>())
{
    ConcreteTexture* root = m_activeTexture->root();
    // Spans the whole root texture, padding included. The buffer below is made with the same size
    // and scale, so the projection is set once and not at each swap.
    m_support->setOrthographicProjection(0, 0, root->width(), root->height());
    if (persistent) {
        m_bufferTexture = makeTexture(m_activeTexture->width(), m_activeTexture->height(), scale);
        m_helperImage = std::make_shared<Image>(m_bufferTexture);
        m_helperImage->setSmoothing(TextureSmoothing::NONE);
    }
}

RenderTexture::~RenderTexture() { dispose(); }

bool RenderTexture::supportsNonPotDimensions()
{
    RenderHost& host = requireValidHost();
    auto& data = host.contextData();
    const std::string key(CONTEXT_POT_SUPPORT_KEY);
    if (auto it = data.find(key); it != data.end())
        if (const bool* value = std::any_cast<bool>(&it->second))
            return *value;

    platform::GpuContext* context = host.context();
    bool supported = false;
    if (host.profile() != "baselineConstrained" && context->supportsRectangleTextures()) {
        // Declared outside the try block so that whatever was created before a failure is still
        // released below.
        platform::TextureHandle probe;
        platform::VertexBufferHandle buffer;
        try {
            probe = context->createRectangleTexture(2, 3, platform::TextureFormat::BGRA, true);
            context->setRenderToTexture(probe);
            context->clear(0, 0, 0, 1, 1, 0);
            context->setRenderToBackBuffer();
            buffer = context->createVertexBuffer(1, 1);
            supported = probe && buffer;
        } catch (const std::exception&) {
            supported = false;
        }
        if (probe)
            context->disposeTexture(probe);
        if (buffer)
            context->disposeVertexBuffer(buffer);
    }
    data[key] = supported;
    return supported;
}

void RenderTexture::draw(const std::shared_ptr<DisplayObject>& object, const Matrix* matrix, double alpha,
                         std::int32_t antiAliasing)
{
    if (!object)
        return;
    // Inside a running pass `antiAliasing` has no effect: the target was already set with the
    // value given to that pass.
    if (m_drawing)
        render(*object, matrix, alpha);
    else
        renderBundled([&] { render(*object, matrix, alpha); }, antiAliasing);
}

void RenderTexture::drawBundled(const std::function<void()>& drawingBlock, std::int32_t antiAliasing)
{
    renderBundled(drawingBlock, antiAliasing);
}

void RenderTexture::render(DisplayObject& object, const Matrix* matrix, double alpha)
{
    // Starts from identity so that the matrix of the object drawn before in the same pass does not
    // carry over.
    m_support->loadIdentity();
    m_support->setBlendMode(object.blendMode());
    if (matrix)
        m_support->prependMatrix(*matrix);
    else
        m_support->transformMatrix(object);
    object.render(*m_support, alpha);
}

void RenderTexture::renderBundled(const std::function<void()>& block, std::int32_t antiAliasing)
{
    requireValidHost();
    if (isPersistent()) {
        // After the swap m_bufferTexture holds the latest content and m_activeTexture is the one
        // to overwrite. The host check comes first, so a throw there leaves the two unswapped.
        std::swap(m_activeTexture, m_bufferTexture);
        m_helperImage->setTexture(m_bufferTexture);
    }
    const Rectangle clip{0, 0, m_activeTexture->width(), m_activeTexture->height()};
    m_support->pushClipRect(clip);
    m_support->setRenderTarget(m_activeTexture.get(), antiAliasing);
    m_support->clear();
    // The first pass has no earlier content to copy, so it only sets the flag; later persistent
    // passes draw the buffer before the block runs.
    if (isPersistent() && m_bufferReady)
        m_helperImage->render(*m_support, 1.0);
    else
        m_bufferReady = true;

    // Quads still batched must be drawn while the texture is the target, so the batch is finished
    // before the target is released. This runs on the exception path too, otherwise m_drawing
    // would stay set and later draws would skip their pass setup.
    auto finish = [&] {
        m_drawing = false;
        m_support->finishQuadBatch();
        m_support->nextFrame();
        m_support->setRenderTarget(nullptr);
        m_support->popClipRect();
    };
    m_drawing = true;
    try {
        if (block)
            block();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void RenderTexture::clear(std::uint32_t rgb, double alpha)
{
    requireValidHost();
    m_support->setRenderTarget(m_activeTexture.get());
    m_support->clear(rgb, alpha);
    m_support->setRenderTarget(nullptr);
}

void RenderTexture::dispose()
{
    if (m_support) {
        m_support->dispose();
        m_support.reset();
    }
    // Both textures are disposed here because SubTexture::dispose() reaches only its parent, which
    // after a swap may be either of them.
    if (m_activeTexture)
        m_activeTexture->dispose();
    if (m_bufferTexture)
        m_bufferTexture->dispose();
    if (m_helperImage)
        m_helperImage->dispose();
    SubTexture::dispose();
}

} // namespace kv::scene
