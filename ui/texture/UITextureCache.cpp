#include "ui/texture/UITextureCache.h"

#include "base/Debugger.h"
#include "base/res/ResourceManager.h"
#include "platform/image/BitmapData.h"
#include "platform/image/Image.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/ConcreteTexture.h"
#include "ui/texture/AtlasUse.h"

#include <exception>

namespace kv::ui {

namespace {

// What the atlas is made from, read again from its local copy once its bytes were dropped.
base::ResourceContent contentOf(std::string_view res)
{
    auto* manager = base::ResourceManager::instance();
    return manager ? manager->contentOf(res) : base::ResourceContent{};
}

bool hasContent(std::string_view res)
{
    auto* manager = base::ResourceManager::instance();
    return manager && manager->isResourceLoaded(res);
}

platform::GpuContext* currentContext()
{
    scene::RenderHost* host = scene::RenderHost::current();
    return host && host->contextValid() ? host->context() : nullptr;
}

// Frees the root's GPU object while keeping the texture (and every image made from it).
void disposeBase(scene::ConcreteTexture& root)
{
    platform::GpuContext* context = currentContext();
    platform::TextureHandle base = root.base();
    if (context && base && context->hasTexture(base))
        context->disposeTexture(base);
    root.setBase({});
}

} // namespace

std::shared_ptr<scene::Texture> UiTextureStore::texture(std::string_view uiTextureRes, bool useMipMap,
                                                        double textureScale)
{
    if (auto it = m_uiTextureMap.find(uiTextureRes); it != m_uiTextureMap.end())
        return it->second;
    std::shared_ptr<scene::Texture> texture;
    try {
        const base::ResourceContent content = contentOf(uiTextureRes);
        if (auto* image = std::get_if<std::shared_ptr<platform::Image>>(&content); image && *image)
            texture = scene::Texture::fromBitmapData(platform::BitmapData::fromImage(**image), useMipMap, false,
                                                     textureScale, "bgra", false);
        else if (auto* bytes = std::get_if<std::shared_ptr<base::Bytes>>(&content); bytes && *bytes)
            texture = scene::Texture::fromAtfData(*bytes, textureScale, useMipMap, {}, false);
    } catch (const std::exception& error) {
        if (!m_failed.contains(uiTextureRes))
            base::Debugger::log(std::string("UI材质 ") + std::string(uiTextureRes) + ": " + error.what());
        texture = nullptr;
    }
    if (!texture) {
        // Asked again on every draw of what shows it: said once per name.
        if (m_failed.emplace(uiTextureRes).second)
            base::Debugger::log("UI材质 " + std::string(uiTextureRes) + " 生成失败！");
        return nullptr;
    }
    std::string res(uiTextureRes);
    // The texture's own restore runs through the counts, so one counted down to 0 stays off the GPU.
    if (scene::ConcreteTexture* root = texture->root())
        root->setOnRestore([this, alive = std::weak_ptr<void>(m_alive), res] {
            if (!alive.expired())
                onRestore(res);
        });
    m_uiTextureMap.emplace(res, texture);
    // Made while nothing counts it (a window built but not shown, a drawer off the stage): its copy goes as a
    // released one's does, or no count would ever fall to 0 to free it. The first use taken makes it again, when
    // the counts act on this store.
    if (m_uses.processor() == this && m_uses.useCount(res) == 0)
        if (scene::ConcreteTexture* root = texture->root())
            disposeBase(*root);
    // Uploaded: the bags keep none of its bytes, a new upload reads the file again.
    if (auto* manager = base::ResourceManager::instance())
        manager->dropContent(res);
    return texture;
}

std::shared_ptr<scene::TextureAtlas> UiTextureStore::atlas(std::string_view res, bool useMipMap, double textureScale)
{
    if (auto it = m_uiSubTextureMap.find(res); it != m_uiSubTextureMap.end())
        return it->second;
    try {
        std::shared_ptr<scene::Texture> texture = this->texture(res, useMipMap, textureScale);
        auto* manager = base::ResourceManager::instance();
        if (!texture || !manager)
            return nullptr;
        std::optional<std::string> xml = manager->getText(std::string(res) + ".xml");
        if (!xml)
            return nullptr;
        auto atlas = std::make_shared<scene::TextureAtlas>(texture, *xml);
        m_uiSubTextureMap.emplace(std::string(res), atlas);
        return atlas;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<scene::Texture> UiTextureStore::subTexture(std::string_view uiTextureRes, std::string_view frameName,
                                                           bool useMipMap, double textureScale)
{
    auto found = atlas(uiTextureRes, useMipMap, textureScale);
    return found ? found->getTexture(frameName) : nullptr;
}

bool UiTextureStore::upload(std::string_view uiRes, scene::ConcreteTexture& root)
{
    const base::ResourceContent content = contentOf(uiRes);
    try {
        if (auto* image = std::get_if<std::shared_ptr<platform::Image>>(&content); image && *image) {
            root.uploadBitmapData(*platform::BitmapData::fromImage(**image));
            return true;
        }
        if (auto* bytes = std::get_if<std::shared_ptr<base::Bytes>>(&content); bytes && *bytes) {
            // Filled before the frame that shows it: a filter caching a window on its first frame (the equipment
            // screen's badges) or an icon shown at once would otherwise keep the empty copy for good.
            root.uploadAtfData(*bytes, 0, false);
            return true;
        }
    } catch (const std::exception& error) {
        base::Debugger::log("UI材质 " + std::string(uiRes) + " upload failed: " + error.what());
    }
    return false;
}

void UiTextureStore::holdAtlas(std::string_view uiRes)
{
    if (m_held.contains(uiRes))
        return;
    m_held.emplace(uiRes);
    // A count leaving 0 makes the copy again, as a window's first use does.
    m_uses.regUse(uiRes, true, true);
}

void UiTextureStore::reupload(std::string_view uiRes)
{
    auto it = m_uiTextureMap.find(uiRes);
    if (it == m_uiTextureMap.end() || !hasContent(uiRes))
        return;
    scene::ConcreteTexture* root = it->second->root();
    if (!root || !currentContext())
        return;
    // The copy a new one replaces is freed first, or every show would leak one GPU texture.
    disposeBase(*root);
    root->createBase();
    upload(uiRes, *root);
}

void UiTextureStore::dispose(std::string_view uiRes)
{
    auto it = m_uiTextureMap.find(uiRes);
    if (it == m_uiTextureMap.end())
        return;
    if (scene::ConcreteTexture* root = it->second->root())
        disposeBase(*root);
}

void UiTextureStore::onRestore(const std::string& uiRes)
{
    auto it = m_uiTextureMap.find(uiRes);
    if (it == m_uiTextureMap.end())
        return;
    scene::ConcreteTexture* root = it->second->root();
    if (!root)
        return;
    if (m_uses.useCount(uiRes) == 0)
        disposeBase(*root); // nothing counts it: stays without a copy until its next use
    else
        upload(uiRes, *root);
}

engine::IKvWindowSystem::LentAtlas UiTextureStore::lend(std::string_view res)
{
    if (!res.starts_with("ui/") || m_failed.contains(res) || !base::ResourceManager::instance())
        return {};
    auto made = m_uiTextureMap.find(res);
    const bool hasCopy = made != m_uiTextureMap.end() && made->second && made->second->base() && currentContext() &&
                         currentContext()->hasTexture(made->second->base());
    // Made again (or first) from the loaded file; a freed copy without it would lend an empty texture.
    if (!hasCopy && !hasContent(res))
        return {};
    // Counted before the atlas is asked for, so one made now keeps the copy it is made with.
    auto use = std::make_shared<AtlasUse>(res);
    std::shared_ptr<scene::TextureAtlas> found = atlas(res);
    if (!found || !found->texture())
        return {};
    return {found->texture(), std::move(found), std::move(use)};
}

std::shared_ptr<scene::Texture> UiTextureStore::emptyTexture()
{
    if (!m_emptyTexture) {
        m_emptyTexture = scene::Texture::empty(1, 1, true, false, false, -1, "bgra", false);
    }
    return m_emptyTexture;
}

void UiTextureStore::clear()
{
    m_uiSubTextureMap.clear();
    m_uiTextureMap.clear();
    m_emptyTexture = nullptr;
    m_held.clear();
    m_failed.clear();
}

std::vector<UiTextureStore::Made> UiTextureStore::made() const
{
    std::vector<Made> made;
    for (const auto& [res, texture] : m_uiTextureMap)
        made.push_back({res, texture ? texture->base().id : 0, m_uses.useCount(res)});
    return made;
}

UiTextureStore::UiTextureStore(TextureUseCounts& uses)
    : m_uses(uses)
{
}

UiTextureStore::~UiTextureStore()
{
    if (m_uses.processor() == this)
        m_uses.setProcessor(nullptr);
}

std::shared_ptr<scene::Texture> UITextureCache::getUITextureByRes(std::string_view uiTextureRes, bool useMipMap,
                                                                  double textureScale)
{
    return UiTextureStore::ofRun().texture(uiTextureRes, useMipMap, textureScale);
}

std::shared_ptr<scene::TextureAtlas> UITextureCache::getUITextureAtlas(std::string_view res, bool useMipMap,
                                                                       double textureScale)
{
    return UiTextureStore::ofRun().atlas(res, useMipMap, textureScale);
}

std::shared_ptr<scene::Texture> UITextureCache::getSubUITextureByRes(std::string_view uiTextureRes,
                                                                     std::string_view frameName, bool useMipMap,
                                                                     double textureScale)
{
    return UiTextureStore::ofRun().subTexture(uiTextureRes, frameName, useMipMap, textureScale);
}

void UITextureCache::holdAtlas(std::string_view uiRes) { UiTextureStore::ofRun().holdAtlas(uiRes); }

void UITextureCache::reuploadUsingUITexture(std::string_view uiRes)
{
    if (UiTextureStore* store = UiTextureStore::ofRunIfAny())
        store->reupload(uiRes);
}

void UITextureCache::clearAndDisposeUsingUITexture(std::string_view uiRes)
{
    if (UiTextureStore* store = UiTextureStore::ofRunIfAny())
        store->dispose(uiRes);
}

std::shared_ptr<scene::Texture> UITextureCache::emptyTexture() { return UiTextureStore::ofRun().emptyTexture(); }

void UITextureCache::install() { UiTextureStore::ofRun().install(); }

void UITextureCache::clearAll()
{
    if (UiTextureStore* store = UiTextureStore::ofRunIfAny())
        store->clear();
}

std::shared_ptr<scene::Texture> UITextureCache::countedFrame(std::string_view uiRes, std::string_view frameName)
{
    struct Counted {
        AtlasUse use;
        std::shared_ptr<scene::Texture> frame;
    };
    // Counted before the frame is asked for, so an atlas made now keeps the copy it is made with.
    auto counted = std::make_shared<Counted>(Counted{AtlasUse(uiRes), nullptr});
    counted->frame = getSubUITextureByRes(uiRes, frameName);
    if (!counted->frame)
        return nullptr;
    scene::Texture* frame = counted->frame.get();
    return std::shared_ptr<scene::Texture>(std::move(counted), frame);
}

} // namespace kv::ui
