#pragma once

#include "scene_events/Subscription.h"

#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class Texture;
} // namespace kv::scene

namespace kv::ui {

class TextureUseCounts;

// One use of a UI atlas counted in the current run's window resources while this holds it: what a drawer that no
// shown window's list counts takes while it draws from the atlas. The count leaving 0 makes the atlas's GPU copy
// again and falling to 0 frees it, as a window's show and close do. A use held across the end (or the clearing)
// of its run's counts gives nothing back there.
class AtlasUse {
public:
    AtlasUse() = default;
    explicit AtlasUse(std::string_view uiRes);
    ~AtlasUse() { release(); }
    AtlasUse(AtlasUse&& other) noexcept;
    AtlasUse& operator=(AtlasUse&& other) noexcept;
    AtlasUse(const AtlasUse&) = delete;
    AtlasUse& operator=(const AtlasUse&) = delete;

    bool held() const { return m_counts != nullptr; }
    const std::string& res() const { return m_res; }
    void release();

private:
    std::string m_res;
    TextureUseCounts* m_counts = nullptr;
    std::weak_ptr<void> m_alive;
};

// Counts one use of an atlas while its drawer is on a stage, taken when the drawer (or a parent of it) is added
// and given back when it is removed or goes. Made by the drawer, which keeps it as a member.
class StageAtlasUse {
public:
    StageAtlasUse(scene::DisplayObject& drawer, std::string_view uiRes);
    StageAtlasUse(const StageAtlasUse&) = delete;
    StageAtlasUse& operator=(const StageAtlasUse&) = delete;

    bool held() const { return m_use.held(); }

private:
    std::string m_res;
    AtlasUse m_use;
    scene::Subscription m_added;
    scene::Subscription m_removed;
};

} // namespace kv::ui
