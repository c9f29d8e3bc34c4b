#include "kit/PopUpManager.h"

#include <algorithm>

#include "base/Debugger.h"
#include "base/RunScope.h"
#include "kit/Control.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene_events/Event.h"
#include "scene_events/Subscription.h"

namespace kv::kit {

struct PopUpManager::Entry {
    std::weak_ptr<scene::DisplayObject> popUp;
    const scene::DisplayObject* address;
    std::shared_ptr<scene::DisplayObject> overlay;
    scene::Subscription removal;
};

// The pop-ups shown, the overlay factory and the root, together.
struct PopUpManager::State {
    OverlayFactory overlayFactory;
    std::weak_ptr<scene::DisplayObjectContainer> root;
    std::vector<Entry> entries;
};

PopUpManager::State& PopUpManager::state()
{
    static State instance;
    return instance;
}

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

std::vector<PopUpManager::Entry>& PopUpManager::entries() { return state().entries; }

const PopUpManager::OverlayFactory& PopUpManager::overlayFactory() { return state().overlayFactory; }

void PopUpManager::setOverlayFactory(OverlayFactory value) { state().overlayFactory = std::move(value); }

PopUpManager::DisplayObjectPtr PopUpManager::defaultOverlayFactory()
{
    auto quad = std::make_shared<scene::Quad>(100, 100, 0x000000);
    quad->setAlpha(0);
    return quad;
}

std::shared_ptr<scene::DisplayObjectContainer> PopUpManager::root() { return state().root.lock(); }

void PopUpManager::setRoot(const std::shared_ptr<scene::DisplayObjectContainer>& value)
{
    state().root = value;
    // The root and the pop-ups on it are the run's windows: they go with the run, not with the process.
    base::RunScope::atEnd("PopUpManager", &PopUpManager::clearAll);
}

PopUpManager::DisplayObjectPtr PopUpManager::addPopUp(const DisplayObjectPtr& popUp, bool isModal, bool isCentered,
                                                      const OverlayFactory& customOverlayFactory)
{
    const auto root = PopUpManager::root();
    if (!popUp || !root) {
        base::Debugger::log("PopUpManager.addPopUp: no pop-up or no root");
        return nullptr;
    }
    if (isPopUp(popUp.get()))
        removePopUp(popUp.get());

    Entry entry{popUp, popUp.get(), nullptr, {}};
    if (isModal) {
        const OverlayFactory& factory = customOverlayFactory     ? customOverlayFactory
                                        : state().overlayFactory ? state().overlayFactory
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
            root->addChild(entry.overlay);
        }
    }
    root->addChild(popUp);
    if (isCentered)
        centerPopUp(*popUp);
    // Taken off the display list by anyone: the overlay goes with it.
    entry.removal = popUp->subscribe(scene::Event::REMOVED, [address = popUp.get()](scene::Event& event) {
        if (event.target() == address)
            onPopUpRemoved(address);
    });
    entries().push_back(std::move(entry));
    return popUp;
}

void PopUpManager::onPopUpRemoved(const scene::DisplayObject* popUp)
{
    auto& list = entries();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.address == popUp; });
    if (it == list.end())
        return;
    Entry entry = std::move(*it);
    list.erase(it);
    if (entry.overlay)
        entry.overlay->removeFromParent(true);
}

void PopUpManager::removePopUp(const scene::DisplayObject* popUp, bool dispose)
{
    if (!isPopUp(popUp))
        return;
    auto& list = entries();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.address == popUp; });
    const auto object = it->popUp.lock();
    onPopUpRemoved(popUp);
    if (object)
        object->removeFromParent(dispose);
}

bool PopUpManager::isPopUp(const scene::DisplayObject* popUp)
{
    const auto& list = entries();
    return popUp && std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.address == popUp; });
}

bool PopUpManager::isTopLevelPopUp(const scene::DisplayObject* popUp)
{
    const auto& list = entries();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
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
    popUp.setX((width - popUp.width()) / 2);
    popUp.setY((height - popUp.height()) / 2);
}

scene::DisplayObject* PopUpManager::overlayOf(const scene::DisplayObject* popUp)
{
    for (const auto& entry : entries()) {
        if (entry.address == popUp)
            return entry.overlay.get();
    }
    return nullptr;
}

std::size_t PopUpManager::numPopUps() { return entries().size(); }

void PopUpManager::clearAll()
{
    while (!entries().empty()) {
        const scene::DisplayObject* address = entries().back().address;
        if (entries().back().popUp.expired())
            onPopUpRemoved(address);
        else
            removePopUp(address);
    }
    state() = State{};
}

} // namespace kv::kit
