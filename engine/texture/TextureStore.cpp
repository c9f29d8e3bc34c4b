/*
 * Keeps the loaders, placeholder and manager that one run's textures share. Handles take a loader
 * through holdLoader and give it back through releaseLoader; the use count, keyed by the loader's
 * address, decides when it is disposed. Whatever is made on first need also registers its class's
 * clearAll with the run's end. Teardown runs from the manager to the loaders, because destroyed
 * handles still call back into releaseLoader.
 */
#include "engine/texture/TextureStore.h"

#include <algorithm>
#include <exception>

#include "base/RunScope.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "platform/Log.h"
#include "scene/textures/Texture.h"

namespace kv::engine {

TextureStore::TextureStore() = default;

TextureStore::~TextureStore() { end(); }

std::shared_ptr<KvTextureLoader> TextureStore::holdLoader(const std::string& res)
{
    // A reference into the map, so filling it registers the new loader under its name.
    std::shared_ptr<KvTextureLoader>& shared = m_loaders[res];
    if (!shared) {
        shared = std::make_shared<KvTextureLoader>(res);
        base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
    }
    ++m_loaderUses[shared.get()];
    return shared;
}

void TextureStore::releaseLoader(const std::shared_ptr<KvTextureLoader>& loader)
{
    if (!loader)
        return;
    auto count = m_loaderUses.find(loader.get());
    // A loader without a count reads as 0, giving -1, and goes on to the disposal check. With two
    // holders the first release stores 1 and returns; the second reaches 0 and erases the count.
    const std::int32_t left = (count == m_loaderUses.end() ? 0 : count->second) - 1;
    if (left > 0) {
        count->second = left;
        return;
    }
    if (count != m_loaderUses.end())
        m_loaderUses.erase(count);
    // A handle that outlived an earlier store must not end this store's loader of the same name.
    if (auto it = m_loaders.find(loader->textureRes()); it != m_loaders.end() && it->second == loader) {
        // Kept alive by this local, so dispose() runs after the name has left the map.
        std::shared_ptr<KvTextureLoader> registered = std::move(it->second);
        m_loaders.erase(it);
        registered->dispose();
    }
}

KvTextureLoader* TextureStore::sharedLoader(std::string_view res) const
{
    auto it = m_loaders.find(res);
    return it == m_loaders.end() ? nullptr : it->second.get();
}

std::int32_t TextureStore::loaderUseCount(const KvTextureLoader* loader) const
{
    auto it = m_loaderUses.find(loader);
    return it == m_loaderUses.end() ? 0 : it->second;
}

std::vector<TextureStore::Held> TextureStore::heldTextures() const
{
    std::vector<Held> held;
    for (const auto& [res, loader] : m_loaders) {
        if (!loader || !loader->texture())
            continue;
        const scene::Texture& texture = *loader->texture();
        held.push_back({res, texture.nativeWidth(), texture.nativeHeight(), loaderUseCount(loader.get()),
                        texture.base().id, loader->lent()});
    }
    // The map has no fixed order; sorting by name makes successive listings comparable.
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.res < b.res; });
    return held;
}

void TextureStore::clearLoaders()
{
    // Disposal walks a local map while the members are already empty, so a handle released later
    // finds neither count nor entry and disposes nothing again.
    auto loaders = std::move(m_loaders);
    m_loaders.clear();
    m_loaderUses.clear();
    for (auto& [name, loader] : loaders) {
        if (loader)
            loader->dispose();
    }
    m_emptyTexture.reset();
}

std::shared_ptr<scene::Texture> TextureStore::emptyTexture()
{
    if (!m_emptyTexture) {
        try {
            m_emptyTexture = scene::Texture::empty(2, 2, true, true, false, -1, "bgra", false);
            base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
        } catch (const std::exception& e) {
            // The pointer stays null after a failure, so the next call tries again.
            platform::logError(std::string("[KvTexture] No placeholder texture: ") + e.what());
        }
    }
    return m_emptyTexture;
}

KvTextureManager& TextureStore::sharedManager()
{
    if (!m_sharedManager) {
        m_sharedManager = std::make_unique<KvTextureManager>(10);
        // The handles' shared loaders end after every manager that holds handles.
        base::RunScope::atEnd("KvTexture", &KvTexture::clearAll);
        base::RunScope::atEnd("KvTextureManager", &KvTextureManager::clearAll);
    }
    return *m_sharedManager;
}

void TextureStore::endSharedManager()
{
    // Moved out first: the manager's handles come back here to release their loaders.
    std::unique_ptr<KvTextureManager> manager = std::move(m_sharedManager);
    manager.reset();
    // Cleared after the manager is gone, so the list of raw pointers keeps no loader that its
    // handles held.
    m_reuploading.clear();
}

void TextureStore::recordUploadingTexture(KvTextureLoader* loader, bool isUploading)
{
    if (!loader)
        return;
    // Searching first keeps each loader in the list once, so one leave undoes repeated enters.
    auto it = std::find(m_reuploading.begin(), m_reuploading.end(), loader);
    if (isUploading) {
        if (it == m_reuploading.end())
            m_reuploading.push_back(loader);
    } else if (it != m_reuploading.end()) {
        m_reuploading.erase(it);
    }
}

void TextureStore::end()
{
    endSharedManager();
    clearLoaders();
}

} // namespace kv::engine
