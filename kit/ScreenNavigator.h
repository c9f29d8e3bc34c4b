#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kit/Control.h"
#include "kit/ScreenNavigatorItem.h"

namespace kv::kit {

// Shows one screen at a time out of screens registered by id. Showing another id adds the new screen, makes
// it the active one ("change"), then runs the transition, if any; when the transition completes the old
// screen leaves the display list and, when its item made it, is disposed ("transitionComplete"). Showing
// again while a transition runs completes the running one first. Screens take the navigator's size.
class ScreenNavigator : public Control {
public:
    static constexpr std::string_view TRANSITION_START = "transitionStart";
    static constexpr std::string_view TRANSITION_COMPLETE = "transitionComplete";
    static constexpr std::string_view CLEAR = "clear";
    // Moves from the old screen (null when none) to the new one (null when clearing); calls onComplete once,
    // when done.
    using Transition = std::function<void(scene::DisplayObject* oldScreen, scene::DisplayObject* newScreen,
                                          std::function<void()> onComplete)>;

    ScreenNavigator();
    ~ScreenNavigator() override;
    void dispose() override;

    // Registers (or replaces) a screen under an id.
    void addScreen(std::string_view id, ScreenNavigatorItem item);
    // Removes the id; clears first when it is the active one.
    void removeScreen(std::string_view id);
    bool hasScreen(std::string_view id) const;
    // Shows the id's screen; the active screen when it is already shown; null (logged) for an unknown id.
    scene::DisplayObject* showScreen(std::string_view id);
    // Takes the active screen away, through the transition.
    void clearScreen();

    const std::string& activeScreenID() const { return m_activeScreenID; }
    scene::DisplayObject* activeScreen() const { return m_activeScreen.get(); }
    bool isTransitionActive() const { return m_isTransitionActive; }

    bool clipContent() const { return m_clipContent; }
    void setClipContent(bool value);
    const Transition& transition() const { return m_transition; }
    void setTransition(Transition value) { m_transition = std::move(value); }

protected:
    void draw() override;

private:
    void startTransition(std::shared_ptr<scene::DisplayObject> oldScreen, bool disposeOld);
    void completeTransition(std::uint64_t token);
    void sizeScreen(scene::DisplayObject& screen) const;

    std::map<std::string, ScreenNavigatorItem, std::less<>> m_items;
    std::string m_activeScreenID;
    std::shared_ptr<scene::DisplayObject> m_activeScreen;
    bool m_activeCanDispose = false;
    // The screen leaving during a transition.
    std::shared_ptr<scene::DisplayObject> m_previousScreen;
    bool m_previousCanDispose = false;
    bool m_isTransitionActive = false;
    std::uint64_t m_transitionToken = 0;
    bool m_clipContent = false;
    Transition m_transition;
};

} // namespace kv::kit
