/*
 * Keeps one entry per shown pop-up, in the order they were added, tying it to its overlay and to a
 * listener for its removal. Whether a pop-up is removed through the manager or taken off the
 * display list elsewhere, onPopUpRemoved drops the entry and its overlay. Entries hold pop-ups
 * weakly, so the manager alone does not keep one alive.
 */
#include "kit/PopUpManager.h"

#include <algorithm>

#include "base/Debugger.h"
#include "kit/Control.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene_events/Event.h"
#include "scene_events/Subscription.h"

namespace kv::kit {

struct PopUpManager::Entry {
    std::weak_ptr<scene::DisplayObject> popUp;
    // Compared but not dereferenced, so it still identifies the entry once the weak pointer has
    // expired.
    const scene::DisplayObject* address;
    // Null when the pop-up is not modal or the factory returned nothing.
    std::shared_ptr<scene::DisplayObject> overlay;
    scene::Subscription removal;
};

// Defined here because the vector of entries needs the complete Entry type, which the header only
// declares.
PopUpManager::PopUpManager() = default;

PopUpManager::~PopUpManager() { removeAll(); }

namespace {

// The area pop-ups centre in and overlays cover: the stage when the root is on one, else the root.
void coverArea(scene::DisplayObjectContainer& root, double& width, double& height)
{
    if (scene::Stage* stage = root.stage()) {
        width = stage->stageWidth();
        height = stage->stageHeight();
    } else {
        width = root.width();
        height = root.height();
    }
}

} // namespace

PopUpManager::DisplayObjectPtr PopUpManager::defaultOverlayFactory()
{
    // The size is a placeholder, as addPopUp stretches the overlay over the covered area.
    auto quad = std::make_shared<scene::Quad>(100, 100, 0x000000);
    quad->setAlpha(0);
    return quad;
}

PopUpManager::DisplayObjectPtr PopUpManager::addPopUp(const DisplayObjectPtr& popUp, bool isModal, bool isCentered,
                                                      const OverlayFactory& customOverlayFactory)
{
    const auto root = m_root.lock();
    if (!popUp || !root) {
        base::Debugger::log("PopUpManager.addPopUp: no pop-up or no root");
        return nullptr;
    }
    // Showing a pop-up again first drops its old entry and overlay, without disposing the pop-up,
    // so it is listed once and moves to the end.
    if (isPopUp(popUp.get()))
        removePopUp(popUp.get());

    Entry entry{popUp, popUp.get(), nullptr, {}};
    if (isModal) {
        // The default branch makes the whole expression a temporary copy, which the reference
        // keeps alive until the end of this block.
        const OverlayFactory& factory = customOverlayFactory ? customOverlayFactory
                                        : m_overlayFactory   ? m_overlayFactory
                                                             : OverlayFactory(&PopUpManager::defaultOverlayFactory);
        entry.overlay = factory();
        if (entry.overlay) {
            double width = 0;
            double height = 0;
            coverArea(*root, width, height);
            entry.overlay->setX(0);
            entry.overlay->setY(0);
            entry.overlay->setWidth(width);
            entry.overlay->setHeight(height);
            // Must be added before the pop-up, so that it lies directly beneath it.
            root->addChild(entry.overlay);
        }
    }
    root->addChild(popUp);
    if (isCentered)
        centerPopUp(*popUp);
    // Taken off the display list by anyone: the overlay goes with it.
    entry.removal = popUp->subscribe(scene::Event::REMOVED, [this, address = popUp.get()](scene::Event& event) {
        // A removal event whose target is another object, such as something inside the pop-up,
        // must not close it.
        if (event.target() == address)
            onPopUpRemoved(address);
    });
    // New entries go last, so the list order matches the stacking that isTopLevelPopUp reads.
    m_entries.push_back(std::move(entry));
    return popUp;
}

void PopUpManager::onPopUpRemoved(const scene::DisplayObject* popUp)
{
    auto& list = m_entries;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.address == popUp; });
    if (it == list.end())
        return;
    // The entry leaves the list before the overlay leaves the display list, so code that runs
    // during that removal finds the list already up to date.
    Entry entry = std::move(*it);
    list.erase(it);
    if (entry.overlay)
        entry.overlay->removeFromParent(true);
}

void PopUpManager::removePopUp(const scene::DisplayObject* popUp, bool dispose)
{
    if (!isPopUp(popUp))
        return;
    auto& list = m_entries;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.address == popUp; });
    // Take a strong reference first, because the next call destroys the entry with its weak
    // pointer. With the entry gone, the removal below cannot be handled a second time.
    const auto object = it->popUp.lock();
    onPopUpRemoved(popUp);
    if (object)
        object->removeFromParent(dispose);
}

bool PopUpManager::isPopUp(const scene::DisplayObject* popUp) const
{
    const auto& list = m_entries;
    return popUp && std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.address == popUp; });
}

bool PopUpManager::isTopLevelPopUp(const scene::DisplayObject* popUp) const
{
    const auto& list = m_entries;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // Tested before the overlay, so a pop-up is not blocked by its own. With A, B and C added
        // in that order and only A modal, all three are top level; if B is modal too, A is not.
        if (it->address == popUp)
            return true;
        if (it->overlay)
            return false;
    }
    return false;
}

void PopUpManager::centerPopUp(scene::DisplayObject& popUp)
{
    scene::DisplayObjectContainer* parent = popUp.parent();
    if (!parent)
        return;
    // A control knows its size only once laid out.
    if (auto* control = dynamic_cast<Control*>(&popUp))
        control->validate();
    double width = 0;
    double height = 0;
    coverArea(*parent, width, height);
    // A pop-up 200 wide on a stage of 800 lands at x 300; one wider than the area gets a negative
    // x.
    popUp.setX((width - popUp.width()) / 2);
    popUp.setY((height - popUp.height()) / 2);
}

scene::DisplayObject* PopUpManager::overlayOf(const scene::DisplayObject* popUp) const
{
    for (const auto& entry : m_entries) {
        if (entry.address == popUp)
            return entry.overlay.get();
    }
    return nullptr;
}

std::size_t PopUpManager::numPopUps() const { return m_entries.size(); }

void PopUpManager::removeAll()
{
    // Works from the newest entry back and rereads the list each time, since every removal
    // shortens it. If the pop-up object is already gone, just its entry and overlay remain to be
    // cleared.
    while (!m_entries.empty()) {
        const scene::DisplayObject* address = m_entries.back().address;
        if (m_entries.back().popUp.expired())
            onPopUpRemoved(address);
        else
            removePopUp(address);
    }
}

} // namespace kv::kit
