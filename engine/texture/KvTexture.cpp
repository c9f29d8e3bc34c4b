/*
 * Provides a texture handle that is usable at once, showing a placeholder until a loader shared by
 * resource id delivers the real texture. The constructor takes a hold on the loader and either
 * builds immediately or waits for its COMPLETE event; createTexture then swaps in the texture,
 * then the frames, and announces each step. destory gives the hold back to the store, and the
 * destructor calls it if nobody has. Separately, reuploadAtfTexture replaces the GPU contents of
 * an existing texture with compressed data.
 */
#include "engine/texture/KvTexture.h"

#include <algorithm>
#include <exception>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "engine/basic/KvEng.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "engine/texture/TextureStore.h"
#include "platform/Log.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/AtfData.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/TextureAtlas.h"
#include "scene_events/Event.h"

namespace kv::engine {

namespace {

// The run's store: made with the engine when a handle is the first thing of the run.
TextureStore& store() { return KvEng::instance().textures(); }

// Looks without creating. Queries and releases go through this, so a handle that outlives its run
// does not bring up a new engine as store() would.
TextureStore* currentStore()
{
    KvEng* engine = KvEng::current();
    return engine ? &engine->textures() : nullptr;
}

} // namespace

KvTexture::KvTexture(std::string res, bool loadNow, std::shared_ptr<scene::Texture> emptyTexture, bool atHand)
{
    // Thrown before a loader is held, so a refused construction leaves nothing to release.
    if (!KvTextureManager::newKvTextureSwitch())
        throw base::Error(std::string(CONSTRUCT_ERROR));
    m_id = std::move(res);
    m_texture = emptyTexture ? std::move(emptyTexture) : KvTexture::emptyTexture();
    m_loader = store().holdLoader(m_id);
    // The loader has already finished, so its result is taken directly. The events are dispatched
    // inside the constructor, before a caller can listen, so callers have to check the loaded
    // state themselves.
    if (m_loader->textureLoaded()) {
        createTexture();
        return;
    }
    // Listening starts before loading, so a load that completes within the call is not missed.
    listenToLoader();
    if (loadNow)
        loadTexture(atHand);
}

KvTexture::~KvTexture()
{
    if (m_loader)
        destory();
}

std::shared_ptr<scene::Texture> KvTexture::emptyTexture() { return store().emptyTexture(); }

KvTextureLoader* KvTexture::sharedLoader(std::string_view res)
{
    TextureStore* textures = currentStore();
    return textures ? textures->sharedLoader(res) : nullptr;
}

std::int32_t KvTexture::loaderUseCount(const KvTextureLoader* loader)
{
    TextureStore* textures = currentStore();
    return textures ? textures->loaderUseCount(loader) : 0;
}

void KvTexture::clearAll()
{
    if (TextureStore* textures = currentStore())
        textures->clearLoaders();
    KvTextureLoader::clearFailures();
}

bool KvTexture::isLoadingTexture() const { return m_loader && m_loader->isLoading(); }

void KvTexture::listenToLoader()
{
    // The flag keeps a single registration, since both the constructor and loadTexture come
    // through here.
    if (!m_loader || m_listening)
        return;
    m_loader->addEventListener(scene::Event::COMPLETE, this, &KvTexture::onTextureLoaded);
    m_listening = true;
}

void KvTexture::loadTexture(bool atHand)
{
    if (!m_loader)
        return;
    listenToLoader();
    m_loader->loadTexture(atHand);
}

void KvTexture::onTextureLoaded(scene::Event& /*event*/)
{
    createTexture();
    // Checked again because a listener of the COMPLETE sent by createTexture may have called
    // destory, which clears both.
    if (m_loader && m_listening) {
        m_loader->removeEventListener(scene::Event::COMPLETE, this, &KvTexture::onTextureLoaded);
        m_listening = false;
    }
}

void KvTexture::createTexture()
{
    if (!m_loader || !m_loader->textureLoaded())
        return;
    // The texture has to come before the frames, because setTexture drops the current atlas and
    // frames and setFrameTexture cuts from m_texture.
    if (m_loader->texture())
        setTexture(m_loader->texture());
    if (const std::shared_ptr<scene::TextureAtlas>& lent = m_loader->lentAtlas()) {
        // The window system's atlas, shared: its frames are cut once.
        m_frameTextureAtlas = lent;
        m_frameTexture = lent->getTextures("");
        dispatchEventWith(TEXTURE_FRAME_CHANGED);
    } else if (m_loader->frameXML()) {
        setFrameTexture(*m_loader->frameXML());
    }
    // Set before the event goes out, so listeners already see the handle as loaded.
    m_textureLoaded = true;
    dispatchEventWith(scene::Event::COMPLETE);
}

std::shared_ptr<scene::Texture> KvTexture::getFrameTextureByName(std::string_view tName) const
{
    return m_frameTextureAtlas ? m_frameTextureAtlas->getTexture(tName) : nullptr;
}

void KvTexture::setTexture(std::shared_ptr<scene::Texture> t)
{
    // Dropped, not disposed: the atlas would dispose the loader's texture with itself.
    m_frameTextureAtlas.reset();
    m_frameTexture.reset();
    m_texture = std::move(t);
    dispatchEventWith(TEXTURE_CHANGED);
}

void KvTexture::setFrameTexture(std::string_view xml)
{
    if (!m_texture) {
        platform::logError("[KvTexture] No texture to cut frames from: " + m_id);
        return;
    }
    m_frameTextureAtlas = std::make_shared<scene::TextureAtlas>(m_texture, xml);
    m_frameTexture = m_frameTextureAtlas->getTextures("");
    dispatchEventWith(TEXTURE_FRAME_CHANGED);
}

void KvTexture::useTexture()
{
    // A use without a manager is an error, while disposeUse ignores it, so a handle already
    // cleared by destory can still be given up quietly.
    if (!m_ownerTextureManager)
        throw base::IllegalOperationError("KvTexture has no texture manager to count a use at: " + m_id);
    m_ownerTextureManager->useTexture(m_id, true);
}

void KvTexture::disposeUse()
{
    if (m_ownerTextureManager)
        m_ownerTextureManager->useTexture(m_id, false);
}

void KvTexture::destory()
{
    // Moved out first, so a repeated or nested call finds no loader and the hold is released only
    // once.
    std::shared_ptr<KvTextureLoader> loader = std::move(m_loader);
    m_loader.reset();
    if (loader) {
        // A failure to stop listening must not prevent the release below, nor escape through the
        // destructor, which would end the program.
        try {
            if (m_listening)
                loader->removeEventListener(scene::Event::COMPLETE, this, &KvTexture::onTextureLoaded);
        } catch (const std::exception&) {
        }
        m_listening = false;
        // Without the run's store (it ended before this handle) the loader was disposed with it.
        if (TextureStore* textures = currentStore())
            textures->releaseLoader(loader);
    }
    m_frameTexture.reset();
    m_frameTextureAtlas.reset();
    m_texture.reset();
    m_ownerTextureManager = nullptr;
}

void KvTexture::reuploadAtfTexture(const std::shared_ptr<scene::Texture>& texture, const scene::ByteArrayPtr& atfData)
{
    if (!texture || !atfData)
        return;
    // ArgumentError "Invalid ATF data" and base::Error "Invalid ATF format" before anything changes.
    const scene::AtfData atf(atfData);
    scene::ConcreteTexture* root = texture->root();
    scene::RenderHost* host = scene::RenderHost::current();
    if (!root || !host || !host->contextValid())
        throw base::MissingContextError();
    platform::GpuContext* context = host->context();
    const std::int32_t width = base::toInt32(root->nativeWidth());
    const std::int32_t height = base::toInt32(root->nativeHeight());
    const platform::TextureHandle old = root->base();
    // A handle the current context does not know, as after a lost context, is neither refilled nor
    // disposed; a new texture takes its place.
    const bool oldLive = old && context->hasTexture(old);
    // The same size and format: fill the GPU texture in place instead of making another.
    if (oldLive && root->format() == atf.format()) {
        if (!context->uploadCompressedTexture(old, *atfData, 0))
            platform::logError("[KvTexture] Compressed texture data could not be uploaded");
        return;
    }
    // Counts the mip levels down to a side of 1: 256 by 64 takes eight halvings, so 9 levels. Data
    // stating 12 textures is then held to 9, and 0 is raised to 1.
    std::int32_t maxLevels = 1;
    for (std::int32_t side = std::max(width, height); side > 1; side >>= 1)
        ++maxLevels;
    const platform::TextureHandle fresh = context->createTexture(
        width, height, scene::Texture::toGpuFormat(atf.format()), false, std::clamp(atf.numTextures(), 1, maxLevels));
    // The old texture is still in place here, so a failed upload only discards the new one and the
    // root stays as it was.
    if (!context->uploadCompressedTexture(fresh, *atfData, 0)) {
        platform::logError("[KvTexture] Compressed texture data could not be uploaded");
        context->disposeTexture(fresh);
        return;
    }
    if (oldLive)
        context->disposeTexture(old);
    // Set on the root, so the textures that share this root use the new handle as well.
    root->setBase(fresh);
}

} // namespace kv::engine
