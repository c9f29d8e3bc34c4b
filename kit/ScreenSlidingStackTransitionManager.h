#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kv::scene {
class Juggler;
}

namespace kv::kit {

class ScreenNavigator;

// Slides screens as a stack: a screen not shown before (or not below in the stack) pushes in from the right
// while the old one leaves to the left; going back to a screen lower in the stack pops to it, sliding the
// other way. The slide takes `duration` seconds, eased out, on the juggler given (else the scene graph's
// current one; without any juggler it completes at once). Installs itself as the navigator's transition.
class ScreenSlidingStackTransitionManager {
public:
    explicit ScreenSlidingStackTransitionManager(ScreenNavigator& navigator, scene::Juggler* juggler = nullptr);
    ~ScreenSlidingStackTransitionManager();
    ScreenSlidingStackTransitionManager(const ScreenSlidingStackTransitionManager&) = delete;
    ScreenSlidingStackTransitionManager& operator=(const ScreenSlidingStackTransitionManager&) = delete;

    double duration() const { return m_duration; }
    void setDuration(double value) { m_duration = value; }
    // Forgets the stack: the next screen counts as new.
    void clearStack() { m_stack.clear(); }
    const std::vector<std::string>& stack() const { return m_stack; }

private:
    class Slide;

    ScreenNavigator* m_navigator;
    scene::Juggler* m_juggler;
    double m_duration = 0.25;
    std::vector<std::string> m_stack;
    std::shared_ptr<Slide> m_slide;
    // Lets a slide left on a juggler know that its manager is gone.
    std::shared_ptr<bool> m_isAlive = std::make_shared<bool>(true);
};

} // namespace kv::kit
