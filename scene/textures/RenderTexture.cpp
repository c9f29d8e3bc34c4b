#include "scene/textures/RenderTexture.h"

#include <any>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "scene/core/RenderHost.h"
#include "scene/core/RenderSupport.h"
#include "scene/display/DisplayObject.h"
#include "scene/display/Image.h"
#include "scene/events/SceneUtils.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/TextureSmoothing.h"

namespace kv::scene {
namespace {

double effectiveScale(double scale)
{
    if (scale > 0)
        return scale;
    RenderHost* host = RenderHost::current();
    return host ? host->contentScaleFactor() : 1.0;
}

RenderHost& requireContext()
{
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    return *host;
}

} // namespace

double RenderTexture::legalSize(std::int32_t size, double scale)
{
    if (supportsNonPotDimensions())
        return size;
    return getNextPowerOfTwo(base::toInt32(size * scale)) / scale;
}

std::shared_ptr<Texture> RenderTexture::makeTexture(double legalWidth, double legalHeight, double scale)
{
    std::shared_ptr<Texture> texture = Texture::empty(legalWidth, legalHeight, PMA, false, true, scale, "bgra", false);
    // Content is not restored after a loss, only cleared.
    ConcreteTexture* root = texture->root();
    root->setOnRestore([root] { root->clear(); });
    return texture;
}

RenderTexture::RenderTexture(std::int32_t width, std::int32_t height, bool persistent, double scale)
    : RenderTexture(makeTexture(legalSize(width, effectiveScale(scale)), legalSize(height, effectiveScale(scale)),
                                effectiveScale(scale)),
                    width, height, persistent, effectiveScale(scale))
{
}

RenderTexture::RenderTexture(std::shared_ptr<Texture> active, std::int32_t width, std::int32_t height,
                             bool persistent, double scale)
    : SubTexture(active, std::make_unique<Rectangle>(Rectangle{0, 0, double(width), double(height)}).get(), true)
    , mActiveTexture(std::move(active))
    , mSupport(std::make_unique<RenderSupport>())
{
    ConcreteTexture* root = mActiveTexture->root();
    mSupport->setOrthographicProjection(0, 0, root->width(), root->height());
    if (persistent) {
        mBufferTexture = makeTexture(mActiveTexture->width(), mActiveTexture->height(), scale);
        mHelperImage = std::make_shared<Image>(mBufferTexture);
        mHelperImage->setSmoothing(TextureSmoothing::NONE);
    }
}

RenderTexture::~RenderTexture() { dispose(); }

bool RenderTexture::supportsNonPotDimensions()
{
    RenderHost& host = requireContext();
    auto& data = host.contextData();
    const std::string key(CONTEXT_POT_SUPPORT_KEY);
    if (auto it = data.find(key); it != data.end())
        if (const bool* value = std::any_cast<bool>(&it->second))
            return *value;

    platform::GpuContext* context = host.context();
    bool supported = false;
    if (host.profile() != "baselineConstrained" && context->supportsRectangleTextures()) {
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
    if (mDrawing)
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
    mSupport->loadIdentity();
    mSupport->setBlendMode(object.blendMode());
    if (matrix)
        mSupport->prependMatrix(*matrix);
    else
        mSupport->transformMatrix(object);
    object.render(*mSupport, alpha);
}

void RenderTexture::renderBundled(const std::function<void()>& block, std::int32_t antiAliasing)
{
    requireContext();
    if (isPersistent()) {
        std::swap(mActiveTexture, mBufferTexture);
        mHelperImage->setTexture(mBufferTexture);
    }
    const Rectangle clip{0, 0, mActiveTexture->width(), mActiveTexture->height()};
    mSupport->pushClipRect(clip);
    mSupport->setRenderTarget(mActiveTexture.get(), antiAliasing);
    mSupport->clear();
    if (isPersistent() && mBufferReady)
        mHelperImage->render(*mSupport, 1.0);
    else
        mBufferReady = true;

    auto finish = [&] {
        mDrawing = false;
        mSupport->finishQuadBatch();
        mSupport->nextFrame();
        mSupport->setRenderTarget(nullptr);
        mSupport->popClipRect();
    };
    mDrawing = true;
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
    requireContext();
    mSupport->setRenderTarget(mActiveTexture.get());
    mSupport->clear(rgb, alpha);
    mSupport->setRenderTarget(nullptr);
}

void RenderTexture::dispose()
{
    if (mSupport) {
        mSupport->dispose();
        mSupport.reset();
    }
    if (mActiveTexture)
        mActiveTexture->dispose();
    if (mBufferTexture)
        mBufferTexture->dispose();
    if (mHelperImage)
        mHelperImage->dispose();
    SubTexture::dispose();
}

} // namespace kv::scene
