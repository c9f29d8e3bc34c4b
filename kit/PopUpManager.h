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
// overlay away. Owned by what owns the root (the window system, a theme); its pop-ups go when it goes, so none
// outlives the run that showed it.
class PopUpManager {
public:
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;
    using OverlayFactory = std::function<DisplayObjectPtr()>;

    PopUpManager();
    // Removes every pop-up and overlay it shows.
    ~PopUpManager();
    // Its pop-ups' removal listeners hold it.
    PopUpManager(const PopUpManager&) = delete;
    PopUpManager& operator=(const PopUpManager&) = delete;

    // The factory for modal overlays; without one, defaultOverlayFactory.
    const OverlayFactory& overlayFactory() const { return m_overlayFactory; }
    void setOverlayFactory(OverlayFactory value) { m_overlayFactory = std::move(value); }
    // A transparent quad: modal without darkening.
    static DisplayObjectPtr defaultOverlayFactory();
    // Where pop-ups go. Kept weakly: a root that is gone adds nothing.
    std::shared_ptr<scene::DisplayObjectContainer> root() const { return m_root.lock(); }
    void setRoot(const std::shared_ptr<scene::DisplayObjectContainer>& value) { m_root = value; }

    // Adds the pop-up on top of the root (moving it there when it is one already). With no root, logs and
    // returns null. A custom factory overrides this manager's for this pop-up.
    DisplayObjectPtr addPopUp(const DisplayObjectPtr& popUp, bool isModal = true, bool isCentered = true,
                              const OverlayFactory& customOverlayFactory = {});
    void removePopUp(const scene::DisplayObject* popUp, bool dispose = false);
    bool isPopUp(const scene::DisplayObject* popUp) const;
    bool isTopLevelPopUp(const scene::DisplayObject* popUp) const;
    // Centres the pop-up in its parent's stage (or the parent).
    static void centerPopUp(scene::DisplayObject& popUp);
    // The overlay of a modal pop-up, or null.
    scene::DisplayObject* overlayOf(const scene::DisplayObject* popUp) const;
    std::size_t numPopUps() const;
    // Removes every pop-up and overlay.
    void removeAll();

private:
    struct Entry;
    void onPopUpRemoved(const scene::DisplayObject* popUp);

    OverlayFactory m_overlayFactory;
    std::weak_ptr<scene::DisplayObjectContainer> m_root;
    std::vector<Entry> m_entries;
};

} // namespace kv::kit
