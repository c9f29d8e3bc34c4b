#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/icon/IconShared.h"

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
    static constexpr std::int32_t ICON_BUFFER_SIZE = IconShared::ICON_BUFFER_SIZE;
    static constexpr std::size_t ICON_BUFFER_BYTES = IconShared::ICON_BUFFER_BYTES;

    UIIconManager() = delete;

    // The handle of that icon resource, its loading started; no use is counted. Null for an empty name.
    static std::shared_ptr<engine::KvTexture> getIconTexture(std::string_view resId);
    static engine::KvTextureManager& iconTextureManager();
};

} // namespace kv::ui
