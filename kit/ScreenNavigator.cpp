/*
 * Swaps screens in two stages: showScreen and clearScreen change the active screen at once and
 * pass the old one to startTransition, and completeTransition later takes the old one away.
 * Without a transition function both stages run within the same call. Each transition gets a new
 * token, which its completion must present, so a late callback cannot end a newer transition.
 * Events are dispatched synchronously between these steps, after the active fields have been
 * updated.
 */
#include "kit/ScreenNavigator.h"

#include <cmath>

#include "base/Debugger.h"
#include "kit/KitEventType.h"
#include "kit/Screen.h"

namespace kv::kit {

ScreenNavigator::ScreenNavigator() = default;

ScreenNavigator::~ScreenNavigator() = default;

void ScreenNavigator::dispose()
{
    // Completing first releases the leaving screen in the usual way, so only the active one is
    // left to remove below.
    if (m_isTransitionActive)
        completeTransition(m_transitionToken);
    if (m_activeScreen) {
        removeChild(m_activeScreen.get(), m_activeCanDispose);
        m_activeScreen.reset();
    }
    m_items.clear();
    Control::dispose();
}

void ScreenNavigator::addScreen(std::string_view id, ScreenNavigatorItem item)
{
    m_items.insert_or_assign(std::string(id), std::move(item));
}

void ScreenNavigator::removeScreen(std::string_view id)
{
    if (m_activeScreen && m_activeScreenID == id)
        clearScreen();
    if (auto found = m_items.find(id); found != m_items.end())
        m_items.erase(found);
}

bool ScreenNavigator::hasScreen(std::string_view id) const { return m_items.find(id) != m_items.end(); }

scene::DisplayObject* ScreenNavigator::showScreen(std::string_view id)
{
    auto found = m_items.find(id);
    if (found == m_items.end()) {
        base::Debugger::log("ScreenNavigator: no screen with the id \"" + std::string(id) + "\"");
        return nullptr;
    }
    // This test comes before the running transition is completed, so asking again for the active
    // id leaves its transition running.
    if (m_activeScreen && m_activeScreenID == id)
        return m_activeScreen.get();
    // Completing before getScreen matters when a kept screen is shown again while it is still
    // leaving: it is detached and loses its owner here, then is set up afresh below.
    if (m_isTransitionActive)
        completeTransition(m_transitionToken);
    std::shared_ptr<scene::DisplayObject> screen = found->second.getScreen();
    if (!screen) {
        base::Debugger::log("ScreenNavigator: the screen \"" + std::string(id) + "\" made nothing");
        return nullptr;
    }
    std::shared_ptr<scene::DisplayObject> oldScreen = std::move(m_activeScreen);
    const bool disposeOld = m_activeCanDispose;
    m_activeScreen = screen;
    m_activeScreenID = id;
    // Copied from the item because the item may be replaced or removed while its screen is still
    // showing.
    m_activeCanDispose = found->second.canDispose();
    if (auto* page = dynamic_cast<Screen*>(screen.get()))
        page->setOwner(this);
    sizeScreen(*screen);
    addChild(screen);
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(KitEventType::CHANGE);
    startTransition(std::move(oldScreen), disposeOld);
    return screen.get();
}

void ScreenNavigator::clearScreen()
{
    if (!m_activeScreen)
        return;
    if (m_isTransitionActive)
        completeTransition(m_transitionToken);
    // The move leaves the active screen null, so listeners to CLEAR already see no screen and an
    // empty id, and the transition receives null as its new screen.
    std::shared_ptr<scene::DisplayObject> oldScreen = std::move(m_activeScreen);
    const bool disposeOld = m_activeCanDispose;
    m_activeScreenID.clear();
    m_activeCanDispose = false;
    dispatchEventWith(CLEAR);
    startTransition(std::move(oldScreen), disposeOld);
}

void ScreenNavigator::startTransition(std::shared_ptr<scene::DisplayObject> oldScreen, bool disposeOld)
{
    m_previousScreen = std::move(oldScreen);
    m_previousCanDispose = disposeOld;
    m_isTransitionActive = true;
    const std::uint64_t token = ++m_transitionToken;
    dispatchEventWith(TRANSITION_START);
    if (!m_transition) {
        completeTransition(token);
        return;
    }
    // The completion may come from a juggler after the navigator is gone.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    // Without a shared_ptr owning the navigator the weak pointer is empty from the start, so its
    // expiry means destruction only if it was valid here.
    const bool isShared = !weak.expired();
    m_transition(m_previousScreen.get(), m_activeScreen.get(), [this, weak, isShared, token] {
        // Holding the lock keeps the navigator alive while the completion and its event listeners
        // run.
        std::shared_ptr<scene::DisplayObject> keep = weak.lock();
        if (isShared && !keep)
            return;
        completeTransition(token);
    });
}

void ScreenNavigator::completeTransition(std::uint64_t token)
{
    // A late call from a transition that was already completed (or replaced) does nothing.
    if (!m_isTransitionActive || token != m_transitionToken)
        return;
    // Cleared before the removal and the event, so a second call with this token returns early and
    // a listener may already show another screen.
    m_isTransitionActive = false;
    if (std::shared_ptr<scene::DisplayObject> previous = std::move(m_previousScreen)) {
        if (auto* page = dynamic_cast<Screen*>(previous.get()))
            page->setOwner(nullptr);
        // The old screen may have left this parent during the transition; it is then not removed
        // again, only disposed if its item made it.
        if (previous->parent() == this)
            removeChild(previous.get(), m_previousCanDispose);
        else if (m_previousCanDispose)
            previous->dispose();
    }
    // Undoes any offset the transition left on the screen that stays.
    if (m_activeScreen) {
        m_activeScreen->setX(0);
        m_activeScreen->setY(0);
    }
    dispatchEventWith(TRANSITION_COMPLETE);
}

void ScreenNavigator::setClipContent(bool value) { setAndInvalidate(m_clipContent, value, INVALIDATION_FLAG_STYLES); }

void ScreenNavigator::sizeScreen(scene::DisplayObject& screen) const
{
    // NaN marks a dimension that was not set; the screen then keeps its own.
    if (!std::isnan(explicitWidth()))
        screen.setWidth(explicitWidth());
    if (!std::isnan(explicitHeight()))
        screen.setHeight(explicitHeight());
}

void ScreenNavigator::draw()
{
    // A dimension that was not set is taken from the active screen: an explicit width of 320 with
    // no height gives 320 by the screen's own height.
    double width = explicitWidth();
    double height = explicitHeight();
    if (m_activeScreen) {
        if (std::isnan(width))
            width = m_activeScreen->width();
        if (std::isnan(height))
            height = m_activeScreen->height();
        sizeScreen(*m_activeScreen);
    }
    setSizeInternal(width, height, false);
    clipToActualSize(m_clipContent);
}

} // namespace kv::kit
