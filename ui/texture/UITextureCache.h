#pragma once

#include "scene/textures/Texture.h"
#include "scene/textures/TextureAtlas.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace kv::ui {

// One texture and one atlas per UI atlas resource, made once from the loaded resource and kept for the run.
// Its GPU copy follows the window system's use counts (UITextureUses::regUseUITexture): freed while no shown
// window counts it, uploaded again when one does and after a lost context unless it was counted down to 0.
class UITextureCache {
public:
    UITextureCache() = delete;

    static std::shared_ptr<scene::Texture> getUITextureByRes(std::string_view uiTextureRes, bool useMipMap = false,
                                                             double textureScale = 1);
    static std::shared_ptr<scene::TextureAtlas> getUITextureAtlas(std::string_view res, bool useMipMap = false,
                                                                  double textureScale = 1);
    static std::shared_ptr<scene::Texture> getSubUITextureByRes(std::string_view uiTextureRes,
                                                                std::string_view frameName, bool useMipMap = false,
                                                                double textureScale = 1);
    // Skins and fonts that keep frames of an atlas for the run hold it once: its count then never falls to 0
    // when a window that also lists it closes, so its GPU copy stays. Holding twice holds once.
    static void holdAtlas(std::string_view uiRes);
    static void reuploadUsingUITexture(std::string_view uiRes);
    static void clearAndDisposeUsingUITexture(std::string_view uiRes);
    // A 1 x 1 transparent texture used as a placeholder image.
    static std::shared_ptr<scene::Texture> emptyTexture();
    // Makes this cache what the window system's counts act on.
    static void install();
    static void clearAll();

private:
    static bool upload(std::string_view uiRes, scene::ConcreteTexture& root);
    static void onRestore(const std::string& uiRes);

    static std::map<std::string, std::shared_ptr<scene::Texture>, std::less<>> s_uiTextureMap;
    static std::map<std::string, std::shared_ptr<scene::TextureAtlas>, std::less<>> s_uiSubTextureMap;
    static std::shared_ptr<scene::Texture> s_emptyTexture;
    static std::set<std::string, std::less<>> s_held;
};

} // namespace kv::ui
