#pragma once

#include <memory>

namespace kv::scene {
class Texture;
}

namespace kv::ui {

// The run's looks of the icon slots (what UIIconAnchorage and IconItemAnchorage forward to): the "enabled",
// "disabled" and "selected" overlays and the name and level label backgrounds, set from the common atlas once
// the main interface starts. While it lives it fills the window system's slot (current()); it drops the textures with
// the run.
class SlotSkins {
public:
    SlotSkins();
    ~SlotSkins();
    SlotSkins(const SlotSkins&) = delete;
    SlotSkins& operator=(const SlotSkins&) = delete;

    // The current window system's; null between runs.
    static SlotSkins* current();

    // Null until set.
    std::shared_ptr<scene::Texture> enabled;
    std::shared_ptr<scene::Texture> disabled;
    std::shared_ptr<scene::Texture> selected;

    // A plain background made on first use when none was set.
    std::shared_ptr<scene::Texture> labelBackground();
    std::shared_ptr<scene::Texture> subLabelBackground();
    void setLabelBackground(std::shared_ptr<scene::Texture> texture) { m_label = std::move(texture); }
    void setSubLabelBackground(std::shared_ptr<scene::Texture> texture) { m_subLabel = std::move(texture); }

    // The plain label background of a slot with no skins set.
    static std::shared_ptr<scene::Texture> plainLabelBackground();

private:
    std::shared_ptr<scene::Texture> m_label;
    std::shared_ptr<scene::Texture> m_subLabel;
};

} // namespace kv::ui
