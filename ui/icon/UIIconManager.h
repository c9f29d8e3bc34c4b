#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kv::engine {
class KvTexture;
class KvTextureManager;
} // namespace kv::engine

namespace kv::ui {

// The icon textures: a texture cache of its own whose destroy buffer counts so many handles that a small icon
// texture that falls out of use is in practice kept, and revived when it is asked for again. The cache is the run's
// (IconShared, held by the window system); without a window system one is made, as for a window.
class UIIconManager {
public:
    static constexpr std::int32_t ICON_BUFFER_SIZE = 0xFFFF;
    // What the buffer keeps of released icon textures: the small sheets a list scrolls through, not the 4 MiB
    // atlases of the screens, which a closed screen gives back to the GPU.
    static constexpr std::size_t ICON_BUFFER_BYTES = 2u << 20;

    UIIconManager() = delete;

    // The handle of that icon resource, its loading started; no use is counted. Null for an empty name.
    static std::shared_ptr<engine::KvTexture> getIconTexture(std::string_view resId);
    static engine::KvTextureManager& iconTextureManager();
};

} // namespace kv::ui
