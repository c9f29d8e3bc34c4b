#pragma once

#include "engine/basic/IKvWindowSystem.h"
#include "scene/textures/Texture.h"
#include "scene/textures/TextureAtlas.h"
#include "ui/texture/UITextureUses.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// The UI atlases of one run, a member of its window resources: one texture and one atlas per UI atlas
// resource, made once from the loaded resource and kept for the run. Its GPU copy follows the use counts handed
// to it: there only while something counts it (a shown window, a hold, a drawer's AtlasUse), also when it was
// made while nothing did and after a lost context, and made again when a use is taken. Dropped while the GPU
// context lives (with the run's window system), which frees the copies no image still holds.
class UiTextureStore final : public UITextureProcessor {
public:
    // The current window system's store (defined with it, so this layer does not include it): ofRun() makes a
    // window system when there is none, ofRunIfAny() answers null then.
    static UiTextureStore& ofRun();
    static UiTextureStore* ofRunIfAny();
    explicit UiTextureStore(TextureUseCounts& uses);
    ~UiTextureStore() override;
    UiTextureStore(const UiTextureStore&) = delete;
    UiTextureStore& operator=(const UiTextureStore&) = delete;

    std::shared_ptr<scene::Texture> texture(std::string_view uiTextureRes, bool useMipMap = false,
                                            double textureScale = 1);
    std::shared_ptr<scene::TextureAtlas> atlas(std::string_view res, bool useMipMap = false, double textureScale = 1);
    std::shared_ptr<scene::Texture> subTexture(std::string_view uiTextureRes, std::string_view frameName,
                                               bool useMipMap = false, double textureScale = 1);
    void holdAtlas(std::string_view uiRes);
    void reupload(std::string_view uiRes) override;
    void dispose(std::string_view uiRes) override;
    std::shared_ptr<scene::Texture> emptyTexture();
    // An atlas under "ui/" for an engine texture loader of the same name (the icon cache's), so one file is one
    // texture: the texture, its atlas and a use counted here while the loader holds it. Nothing when it is not
    // made and its file is not loaded, when its copy is freed and the file is not loaded (the loader loads it and
    // asks again), or when it cannot be made.
    engine::IKvWindowSystem::LentAtlas lend(std::string_view res);
    // Makes this what the counts act on.
    void install() { m_uses.setProcessor(this); }
    void clear();
    // The atlases made, with their GPU texture (0 while freed), for accounts of where memory goes.
    struct Made {
        std::string res;
        std::uint32_t gpuTexture = 0;
        double uses = 0;
    };
    std::vector<Made> made() const;

private:
    bool upload(std::string_view uiRes, scene::ConcreteTexture& root);
    void onRestore(const std::string& uiRes);

    TextureUseCounts& m_uses;
    std::map<std::string, std::shared_ptr<scene::Texture>, std::less<>> m_uiTextureMap;
    std::map<std::string, std::shared_ptr<scene::TextureAtlas>, std::less<>> m_uiSubTextureMap;
    std::shared_ptr<scene::Texture> m_emptyTexture;
    std::set<std::string, std::less<>> m_held;
    // Names that could not be made, logged once.
    std::set<std::string, std::less<>> m_failed;
    // Expires with this: a texture that outlives the store (an image still shows it) restores nothing here.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

// The class-wide front of the current window system's atlases; holds nothing. Without a window system, asking
// for a texture makes the one the run's end drops (KvUIManager); the rest answer nothing.
class UITextureCache {
public:
    UITextureCache() = delete;

    static std::shared_ptr<scene::Texture> getUITextureByRes(std::string_view uiTextureRes, bool useMipMap = false,
                                                             double textureScale = 1);
    static std::shared_ptr<scene::TextureAtlas> getUITextureAtlas(std::string_view res, bool useMipMap = false,
                                                                  double textureScale = 1);
    // A frame of the atlas that counts one use for as long as anything holds it (an image that shows it, say),
    // so a picture handed to callers that count nothing has its copy while it can be drawn. Null without it.
    static std::shared_ptr<scene::Texture> countedFrame(std::string_view uiRes, std::string_view frameName);
    static std::shared_ptr<scene::Texture> getSubUITextureByRes(std::string_view uiTextureRes,
                                                                std::string_view frameName, bool useMipMap = false,
                                                                double textureScale = 1);
    // Skins and fonts that keep frames of an atlas for the run hold it once: its count then never falls to 0
    // when a window that also lists it closes, so its GPU copy stays (made again if it had none). Holding twice
    // holds once.
    static void holdAtlas(std::string_view uiRes);
    static void reuploadUsingUITexture(std::string_view uiRes);
    static void clearAndDisposeUsingUITexture(std::string_view uiRes);
    // A 1 x 1 transparent texture used as a placeholder image.
    static std::shared_ptr<scene::Texture> emptyTexture();
    // Makes this cache what the window system's counts act on.
    static void install();
    static void clearAll();
};

} // namespace kv::ui
