#include "engine/texture/KvTexture.h"

#include <algorithm>
#include <exception>

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/RunScope.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/AtfData.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/TextureAtlas.h"
#include "scene_events/Event.h"

namespace kv::engine {

std::unordered_map<std::string, std::shared_ptr<KvTextureLoader>, KvTexture::StringHash, std::equal_to<>>
    KvTexture::s_loaderMap;
std::unordered_map<const KvTextureLoader*, std::int32_t> KvTexture::s_loaderUseMap;
std::shared_ptr<scene::Texture> KvTexture::s_emptyTexture;

KvTexture::KvTexture(std::string res, bool loadNow, std::shared_ptr<scene::Texture> emptyTexture)
{
    if (!KvTextureManager::newKvTextureSwitch())
        throw base::Error(std::string(CONSTRUCT_ERROR));
    m_id = std::move(res);
    m_texture = emptyTexture ? std::move(emptyTexture) : KvTexture::emptyTexture();
    std::shared_ptr<KvTextureLoader>& shared = s_loaderMap[m_id];
    if (!shared) {
        shared = std::make_shared<KvTextureLoader>(m_id);
        base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
    }
    m_loader = shared;
    ++s_loaderUseMap[m_loader.get()];
    if (m_loader->textureLoaded()) {
        createTexture();
        return;
    }
    listenToLoader();
    if (loadNow)
        loadTexture();
}

KvTexture::~KvTexture()
{
    if (m_loader)
        destory();
}

std::shared_ptr<scene::Texture> KvTexture::emptyTexture()
{
    if (!s_emptyTexture) {
        try {
            s_emptyTexture = scene::Texture::empty(2, 2, true, true, false, -1, "bgra", false);
            base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
        } catch (const std::exception& e) {
            platform::logError(std::string("[KvTexture] No placeholder texture: ") + e.what());
        }
    }
    return s_emptyTexture;
}

KvTextureLoader* KvTexture::sharedLoader(std::string_view res)
{
    auto it = s_loaderMap.find(res);
    return it == s_loaderMap.end() ? nullptr : it->second.get();
}

std::int32_t KvTexture::loaderUseCount(const KvTextureLoader* loader)
{
    auto it = s_loaderUseMap.find(loader);
    return it == s_loaderUseMap.end() ? 0 : it->second;
}

void KvTexture::clearAll()
{
    auto loaders = std::move(s_loaderMap);
    s_loaderMap.clear();
    s_loaderUseMap.clear();
    for (auto& [name, loader] : loaders) {
        if (loader)
            loader->dispose();
    }
    s_emptyTexture.reset();
    KvTextureLoader::clearFailures();
}

bool KvTexture::isLoadingTexture() const { return m_loader && m_loader->isLoading(); }

void KvTexture::listenToLoader()
{
    if (!m_loader || m_listening)
        return;
    m_loader->addEventListener(scene::Event::COMPLETE, this, &KvTexture::onTextureLoaded);
    m_listening = true;
}

void KvTexture::loadTexture()
{
    if (!m_loader)
        return;
    listenToLoader();
    m_loader->loadTexture();
}

void KvTexture::onTextureLoaded(scene::Event& /*event*/)
{
    createTexture();
    if (m_loader && m_listening) {
        m_loader->removeEventListener(scene::Event::COMPLETE, this, &KvTexture::onTextureLoaded);
        m_listening = false;
    }
}

void KvTexture::createTexture()
{
    if (!m_loader || !m_loader->textureLoaded())
        return;
    if (m_loader->texture())
        setTexture(m_loader->texture());
    if (m_loader->frameXML())
        setFrameTexture(*m_loader->frameXML());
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
    std::shared_ptr<KvTextureLoader> loader = std::move(m_loader);
    m_loader.reset();
    if (loader) {
        try {
            if (m_listening)
                loader->removeEventListener(scene::Event::COMPLETE, this, &KvTexture::onTextureLoaded);
        } catch (const std::exception&) {
        }
        m_listening = false;
        auto count = s_loaderUseMap.find(loader.get());
        const std::int32_t left = (count == s_loaderUseMap.end() ? 0 : count->second) - 1;
        if (left > 0) {
            count->second = left;
        } else {
            if (count != s_loaderUseMap.end())
                s_loaderUseMap.erase(count);
            if (auto it = s_loaderMap.find(loader->textureRes()); it != s_loaderMap.end()) {
                std::shared_ptr<KvTextureLoader> registered = std::move(it->second);
                s_loaderMap.erase(it);
                s_loaderUseMap.erase(registered.get());
                if (registered)
                    registered->dispose();
            }
        }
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
    const bool oldLive = old && context->hasTexture(old);
    // The same size and format: fill the GPU texture in place instead of making another.
    if (oldLive && root->format() == atf.format()) {
        if (!context->uploadCompressedTexture(old, *atfData, 0))
            platform::logError("[KvTexture] Compressed texture data could not be uploaded");
        return;
    }
    std::int32_t maxLevels = 1;
    for (std::int32_t side = std::max(width, height); side > 1; side >>= 1)
        ++maxLevels;
    const platform::TextureHandle fresh = context->createTexture(
        width, height, scene::Texture::toGpuFormat(atf.format()), false, std::clamp(atf.numTextures(), 1, maxLevels));
    if (!context->uploadCompressedTexture(fresh, *atfData, 0)) {
        platform::logError("[KvTexture] Compressed texture data could not be uploaded");
        context->disposeTexture(fresh);
        return;
    }
    if (oldLive)
        context->disposeTexture(old);
    root->setBase(fresh);
}

} // namespace kv::engine
