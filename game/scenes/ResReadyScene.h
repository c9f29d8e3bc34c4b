#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/display/Sprite.h"
#include "ui/WindowName.h"

namespace kv::base {
class ResourceBag;
}
namespace kv::scene {
class Event;
class Quad;
} // namespace kv::scene

namespace kv::game {

class IResReadySources;

// The black cover shown while the town hub's map and a fixed set of effects are downloaded (bag "#ResReady",
// 6 loads at a time) and their textures made; then it adds the main scene to the native stage, which enters
// the world and closes this scene. A strip along the bottom shows how many resources are done. Resources that
// fail to load are logged and skipped: completion never waits for them.
class ResReadyScene : public scene::Sprite {
public:
    static constexpr std::string_view BAG_NAME = "#ResReady";
    static constexpr std::string_view MAIN_MAP_CODE = "x00";
    static constexpr std::string_view RECONNECT_UI_NAME = ui::WindowName::reConnectUI;
    static constexpr std::int32_t MAX_PARALLEL_LOADS = 6;
    static const std::array<std::string_view, 30> EFFECT_CODES;

    // The features' side (not owned), lent to the current run; null: nothing of theirs to preload.
    static void setSources(IResReadySources* sources);
    static IResReadySources* sources();

    // Gathers the resources, starts loading and shows the busy indicator. The caller inserts the scene at
    // index 0 of the engine's root scene.
    static std::shared_ptr<ResReadyScene> create();
    // The live scene (the one the current run created last), null when none.
    static ResReadyScene* sceneIns();
    // Removes and disposes the live scene and closes the busy indicator (which alone when no scene is live).
    static void closeReadyScene();
    // Keeps a non-empty name unless its first ".xml" is its last four characters.
    static bool textureListFilterFun(std::string_view res);

    ResReadyScene();
    ~ResReadyScene() override;

    void resLoaded(scene::Event& event);

    const std::vector<std::string>& textureList() const { return m_textureList; }
    const std::vector<std::string>& effectTextureList() const { return m_effectTextureList; }
    const std::vector<std::string>& effectCodes() const { return m_effectCodes; }
    // Resources finished (loaded or failed) out of those imported; 1 once loading completed.
    double progress() const { return m_progress; }
    bool isLoaded() const { return m_loaded; }
    scene::Quad* progressBar() const { return m_progressBar.get(); }

private:
    void gather();
    void startLoading();
    void onItemDone(scene::Event& event);
    void showProgress(double fraction);
    void stopListening();

    std::shared_ptr<base::ResourceBag> m_resBag;
    std::vector<std::string> m_textureList;
    std::vector<std::string> m_effectTextureList;
    std::vector<std::string> m_effectCodes;
    std::shared_ptr<scene::Quad> m_cover;
    std::shared_ptr<scene::Quad> m_progressBar;
    double m_progress = 0;
    bool m_loaded = false;
};

} // namespace kv::game
