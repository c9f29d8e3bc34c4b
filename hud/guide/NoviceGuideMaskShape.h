#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "scene/display/Sprite.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::scene {
class Quad;
}

namespace kv::hud {

// The guide's touch mask: half-dark black over the whole screen but one hole over the control to press. It
// lies above every window and takes every touch outside the hole, so nothing of the scene below gets it.
// One hole is registered per window (or for the town map); the one drawn is the one registered last, and
// withdrawing a hole draws the most recent one left. A window holding a hole that enters or leaves the stage
// takes the mask off until a guide asks for a hole again. A pop-up window the player opened over the guided
// screen (a result screen, the bonus cards), or a window covering the whole screen, takes its own taps: the mask
// steps aside while one is shown that does not hold the hole.
class NoviceGuideMaskShape : public scene::Sprite {
public:
    static constexpr std::string_view NOVICE_GUIDE_MASK_DISABLE = "C_NoviceGuideMaskDisable";
    static constexpr std::string_view NOVICE_GUIDE_MASK_YES = "C_NoviceGuideMaskYes";
    static constexpr double ALPHA = 0.5;
    // How far (scene units) a refused press may wander and still be a tap; further, it is a drag, which is
    // refused without the two effects.
    static constexpr double TAP_SLOP = 10;

    NoviceGuideMaskShape();
    ~NoviceGuideMaskShape() override;

    // `rect` is x, y, width, height in atUI's own coordinates (at least four numbers); `offset` is added to
    // its corner. Draws it at once.
    void addMaskRect(const std::vector<double>& rect, scene::DisplayObject* atUI,
                     std::optional<scene::Point> offset = std::nullopt, bool isMainMap = false);
    void removeMask(scene::DisplayObject* atUI);
    void clearMask();
    bool holds(const scene::DisplayObject* atUI) const { return m_holes.count(atUI) != 0; }
    bool isShown() const { return m_maskRect.has_value() && parent() != nullptr; }
    // The hole on screen (scene coordinates), when drawn.
    const std::optional<scene::Rectangle>& maskRect() const { return m_maskRect; }
    // A shown pop-up or full-screen window of the window layer that does not hold the drawn hole.
    bool coveredByPopup() const;
    // Taps refused outside the hole since the mask was made (drags not counted).
    std::int32_t refusedTaps() const { return m_refusedTaps; }
    // The layer the mask goes on (the engine's root scene unless a test gives another).
    void setLayer(scene::DisplayObjectContainer* layer) { m_layer = layer; }

private:
    struct Hole {
        std::vector<double> rect;
        std::optional<scene::Point> offset;
        bool isMainMap = false;
        std::uint64_t order = 0;
        scene::Subscription added;
        scene::Subscription removed;
    };
    void showMaskRectAtUI(const scene::DisplayObject* atUI);
    void drawLatest();
    void onRefusedTouch(scene::Event& event);
    void onEnterFrame();
    // The parts of the hole over windows of the window layer stacked above its holder (the left column over the
    // town's first building, say): those lie under the mask too, so the hole gives only the guided control.
    // Into `covered` (emptied first), so that a frame's check reuses the room of the last one's.
    void coveredInHole(std::vector<scene::Rectangle>& covered) const;
    void drawCovers();

    std::map<const scene::DisplayObject*, Hole> m_holes;
    std::uint64_t m_nextOrder = 1;
    std::optional<scene::Rectangle> m_maskRect;
    // The holder of the drawn hole.
    const scene::DisplayObject* m_drawnAt = nullptr;
    std::vector<std::shared_ptr<scene::Quad>> m_parts;
    // The dark parts inside the hole, and where they stand.
    std::vector<std::shared_ptr<scene::Quad>> m_covers;
    std::vector<scene::Rectangle> m_coveredAt;
    // What this frame's check found; traded with m_coveredAt when it differs.
    std::vector<scene::Rectangle> m_covering;
    scene::DisplayObjectContainer* m_layer = nullptr;
    std::int32_t m_refusedTaps = 0;
    // The press on the dark part being followed: its touch, where it began, whether it became a drag.
    struct Press {
        std::int32_t touchId = -1;
        scene::Point start;
        bool dragged = false;
    };
    std::optional<Press> m_press;
    std::shared_ptr<scene::DisplayObject> m_disableEffect;
    std::shared_ptr<scene::DisplayObject> m_yesEffect;
};

} // namespace kv::hud
