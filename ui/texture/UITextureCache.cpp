#include "ui/texture/UITextureCache.h"

#include "base/Debugger.h"
#include "base/RunScope.h"
#include "base/res/ResourceManager.h"
#include "platform/image/BitmapData.h"
#include "platform/image/Image.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/ConcreteTexture.h"
#include "ui/texture/UITextureUses.h"

#include <exception>

namespace kv::ui {

std::map<std::string, std::shared_ptr<scene::Texture>, std::less<>> UITextureCache::s_uiTextureMap;
std::map<std::string, std::shared_ptr<scene::TextureAtlas>, std::less<>> UITextureCache::s_uiSubTextureMap;
std::shared_ptr<scene::Texture> UITextureCache::s_emptyTexture;
std::set<std::string, std::less<>> UITextureCache::s_held;

namespace {

const base::ResourceContent* contentOf(std::string_view res)
{
    auto* manager = base::ResourceManager::instance();
    return manager ? manager->getResourceContent(res) : nullptr;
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

std::shared_ptr<scene::Texture> UITextureCache::getUITextureByRes(std::string_view uiTextureRes, bool useMipMap,
                                                                  double textureScale)
{
    if (auto it = s_uiTextureMap.find(uiTextureRes); it != s_uiTextureMap.end())
        return it->second;
    std::shared_ptr<scene::Texture> texture;
    try {
        const base::ResourceContent* content = contentOf(uiTextureRes);
        if (auto* image = content ? std::get_if<std::shared_ptr<platform::Image>>(content) : nullptr; image && *image)
            texture = scene::Texture::fromBitmapData(platform::BitmapData::fromImage(**image), useMipMap, false,
                                                     textureScale, "bgra", false);
        else if (auto* bytes = content ? std::get_if<std::shared_ptr<base::Bytes>>(content) : nullptr; bytes && *bytes)
            texture = scene::Texture::fromAtfData(*bytes, textureScale, useMipMap, {}, false);
    } catch (const std::exception& error) {
        base::Debugger::log(std::string("UI材质 ") + std::string(uiTextureRes) + ": " + error.what());
        texture = nullptr;
    }
    if (!texture) {
        base::Debugger::log("UI材质 " + std::string(uiTextureRes) + " 生成失败！");
        return nullptr;
    }
    std::string res(uiTextureRes);
    // The texture's own restore runs through the counts, so one counted down to 0 stays off the GPU.
    if (scene::ConcreteTexture* root = texture->root())
        root->setOnRestore([res] { onRestore(res); });
    s_uiTextureMap.emplace(res, texture);
    base::RunScope::atEnd("UITextureCache", &UITextureCache::clearAll);
    return texture;
}

std::shared_ptr<scene::TextureAtlas> UITextureCache::getUITextureAtlas(std::string_view res, bool useMipMap,
                                                                       double textureScale)
{
    if (auto it = s_uiSubTextureMap.find(res); it != s_uiSubTextureMap.end())
        return it->second;
    try {
        std::shared_ptr<scene::Texture> texture = getUITextureByRes(res, useMipMap, textureScale);
        auto* manager = base::ResourceManager::instance();
        if (!texture || !manager)
            return nullptr;
        std::optional<std::string> xml = manager->getText(std::string(res) + ".xml");
        if (!xml)
            return nullptr;
        auto atlas = std::make_shared<scene::TextureAtlas>(texture, *xml);
        s_uiSubTextureMap.emplace(std::string(res), atlas);
        base::RunScope::atEnd("UITextureCache", &UITextureCache::clearAll);
        return atlas;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<scene::Texture> UITextureCache::getSubUITextureByRes(std::string_view uiTextureRes,
                                                                     std::string_view frameName, bool useMipMap,
                                                                     double textureScale)
{
    auto atlas = getUITextureAtlas(uiTextureRes, useMipMap, textureScale);
    return atlas ? atlas->getTexture(frameName) : nullptr;
}

bool UITextureCache::upload(std::string_view uiRes, scene::ConcreteTexture& root)
{
    const base::ResourceContent* content = contentOf(uiRes);
    try {
        if (auto* image = content ? std::get_if<std::shared_ptr<platform::Image>>(content) : nullptr; image && *image) {
            root.uploadBitmapData(*platform::BitmapData::fromImage(**image));
            return true;
        }
        if (auto* bytes = content ? std::get_if<std::shared_ptr<base::Bytes>>(content) : nullptr; bytes && *bytes) {
            scene::RenderHost* host = scene::RenderHost::current();
            root.uploadAtfData(*bytes, 0, host && host->eventLoop());
            return true;
        }
    } catch (const std::exception& error) {
        base::Debugger::log("UI材质 " + std::string(uiRes) + " upload failed: " + error.what());
    }
    return false;
}

void UITextureCache::holdAtlas(std::string_view uiRes)
{
    if (s_held.contains(uiRes))
        return;
    s_held.emplace(uiRes);
    // The copy is there (it was just made or a window counts it); only the count changes.
    UITextureUses::regUseUITexture(uiRes, true, false);
}

void UITextureCache::reuploadUsingUITexture(std::string_view uiRes)
{
    auto it = s_uiTextureMap.find(uiRes);
    if (it == s_uiTextureMap.end() || !contentOf(uiRes))
        return;
    scene::ConcreteTexture* root = it->second->root();
    if (!root || !currentContext())
        return;
    // The copy a new one replaces is freed first, or every show would leak one GPU texture.
    disposeBase(*root);
    root->createBase();
    upload(uiRes, *root);
}

void UITextureCache::clearAndDisposeUsingUITexture(std::string_view uiRes)
{
    auto it = s_uiTextureMap.find(uiRes);
    if (it == s_uiTextureMap.end())
        return;
    if (scene::ConcreteTexture* root = it->second->root())
        disposeBase(*root);
}

void UITextureCache::onRestore(const std::string& uiRes)
{
    auto it = s_uiTextureMap.find(uiRes);
    if (it == s_uiTextureMap.end())
        return;
    scene::ConcreteTexture* root = it->second->root();
    if (!root)
        return;
    const std::vector<std::string> restore = UITextureUses::texturesToRestore({uiRes});
    if (restore.empty())
        disposeBase(*root); // counted down to 0: stays without a copy until its next use
    else
        upload(uiRes, *root);
}

std::shared_ptr<scene::Texture> UITextureCache::emptyTexture()
{
    if (!s_emptyTexture) {
        s_emptyTexture = scene::Texture::empty(1, 1, true, false, false, -1, "bgra", false);
        base::RunScope::atEnd("UITextureCache", &UITextureCache::clearAll);
    }
    return s_emptyTexture;
}

void UITextureCache::install()
{
    UITextureUses::setTextureProcessor({[](std::string_view res) { reuploadUsingUITexture(res); },
                                        [](std::string_view res) { clearAndDisposeUsingUITexture(res); }});
}

void UITextureCache::clearAll()
{
    s_uiSubTextureMap.clear();
    s_uiTextureMap.clear();
    s_emptyTexture = nullptr;
    s_held.clear();
}

} // namespace kv::ui
