#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kv::engine {
class KvTextureManager;
}
namespace kv::scene {
class Sprite;
class Texture;
} // namespace kv::scene

namespace kv::ui {

class WindowSystem;

// What every icon of the run shares (UIIconManager, UIIconItemBase and IconSkill forward to it): the icon
// texture cache, the picture of an empty icon and the holder of the skill tips' energy pips. Each is made on
// first use; they end with the run's window system, while the GPU context lives.
class IconShared {
public:
    // The icon cache's destroy buffer: so many handles that a small icon texture that falls out of use is in
    // practice kept.
    static constexpr std::int32_t ICON_BUFFER_SIZE = 0xFFFF;
    // What the buffer keeps of released icon textures: the small sheets a list scrolls through, not the 4 MiB
    // atlases of the screens, which a closed screen gives back to the GPU.
    static constexpr std::size_t ICON_BUFFER_BYTES = 2u << 20;

    IconShared();
    ~IconShared();
    // The window system's, made on first use.
    static IconShared& of(WindowSystem& windows);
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
