#pragma once

#include <memory>

namespace kv::engine {
class KvTextureManager;
}
namespace kv::scene {
class Sprite;
class Texture;
} // namespace kv::scene

namespace kv::ui {

// What every icon of the run shares (UIIconManager, UIIconItemBase and IconSkill forward to it): the icon
// texture cache, the picture of an empty icon and the holder of the skill tips' energy pips. Each is made on
// first use; they end with the run's window system, while the GPU context lives.
class IconShared {
public:
    IconShared();
    ~IconShared();
    IconShared(const IconShared&) = delete;
    IconShared& operator=(const IconShared&) = delete;

    engine::KvTextureManager& iconTextureManager();
    // Destroys the cache and every handle it made; the next use makes a new one.
    void endIconTextures();
    const std::shared_ptr<scene::Texture>& emptyTexture();
    void endEmptyTexture() { m_emptyTexture = nullptr; }
    const std::shared_ptr<scene::Sprite>& energySkill();
    // Takes the holder off the screen with its pips.
    void endEnergySkill();

private:
    std::unique_ptr<engine::KvTextureManager> m_iconTextureManager;
    std::shared_ptr<scene::Texture> m_emptyTexture;
    std::shared_ptr<scene::Sprite> m_energySkill;
};

} // namespace kv::ui
