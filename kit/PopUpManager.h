#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace kv::scene {
class DisplayObject;
class DisplayObjectContainer;
} // namespace kv::scene

namespace kv::kit {

// Shows display objects above everything else under one root. A modal pop-up gets an overlay from the overlay
// factory, placed right below it and sized to the root's stage (or the root), which takes every touch meant
// for what lies below. Removing the pop-up (or taking it off the display list any other way) takes its
// overlay away. Class-wide, like the window system that installs its factory and root at start-up.
class PopUpManager {
public:
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;
    using OverlayFactory = std::function<DisplayObjectPtr()>;

    PopUpManager() = delete;

    // The factory for modal overlays; without one, defaultOverlayFactory.
    static const OverlayFactory& overlayFactory();
    static void setOverlayFactory(OverlayFactory value);
    // A transparent quad: modal without darkening.
    static DisplayObjectPtr defaultOverlayFactory();
    // Where pop-ups go. Kept weakly: a root that is gone adds nothing.
    static std::shared_ptr<scene::DisplayObjectContainer> root();
    static void setRoot(const std::shared_ptr<scene::DisplayObjectContainer>& value);

    // Adds the pop-up on top of the root (moving it there when it is one already). With no root, logs and
    // returns null. A custom factory overrides the class-wide one for this pop-up.
    static DisplayObjectPtr addPopUp(const DisplayObjectPtr& popUp, bool isModal = true, bool isCentered = true,
                                     const OverlayFactory& customOverlayFactory = {});
    static void removePopUp(const scene::DisplayObject* popUp, bool dispose = false);
    static bool isPopUp(const scene::DisplayObject* popUp);
    static bool isTopLevelPopUp(const scene::DisplayObject* popUp);
    // Centres the pop-up in the root's stage (or the root).
    static void centerPopUp(scene::DisplayObject& popUp);
    // The overlay of a modal pop-up, or null.
    static scene::DisplayObject* overlayOf(const scene::DisplayObject* popUp);
    static std::size_t numPopUps();
    // Removes every pop-up and overlay and forgets the factory and the root (tests start clean with it).
    static void clearAll();

private:
    struct Entry;
    struct State;
    static State& state();
    static std::vector<Entry>& entries();
    static void onPopUpRemoved(const scene::DisplayObject* popUp);
};

} // namespace kv::kit
