/*
 * Installs a transition callback that compares the navigator's active id with a stack of ids to
 * choose push or pop, then gives both screens to a Slide that a juggler advances. The navigator
 * switches its active id before it calls back, so the id read there is the incoming screen's. Each
 * path through the callback leads to onComplete, either at once or when the slide finishes.
 */
#include "kit/ScreenSlidingStackTransitionManager.h"

#include <algorithm>
#include <functional>

#include "kit/ScreenNavigator.h"
#include "scene/animation/IAnimatable.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/DisplayObject.h"

namespace kv::kit {

// Moves the two screens from their start to their end positions; holds them weakly, so screens disposed
// meanwhile are simply left alone.
class ScreenSlidingStackTransitionManager::Slide : public scene::IAnimatable {
public:
    Slide(scene::Juggler* juggler, scene::DisplayObject* oldScreen, scene::DisplayObject* newScreen, double width,
          bool isPush, double duration, std::function<void()> onComplete)
        : m_juggler(juggler)
        , m_oldScreen(oldScreen ? oldScreen->weak_from_this() : std::weak_ptr<scene::DisplayObject>())
        , m_newScreen(newScreen ? newScreen->weak_from_this() : std::weak_ptr<scene::DisplayObject>())
        , m_width(isPush ? width : -width)
        , m_duration(duration)
        , m_onComplete(std::move(onComplete))
    {
        // Sets the start positions at once, so the new screen is already off to the side before
        // the first advanceTime.
        place(0);
    }

    void advanceTime(double time) override
    {
        if (m_isDone)
            return;
        m_elapsed += time;
        if (m_elapsed >= m_duration) {
            finish();
            return;
        }
        const double ratio = m_elapsed / m_duration;
        const double inverse = 1 - ratio;
        // Cubic ease-out: halfway through the time the progress is 1 - 0.5 * 0.5 * 0.5 = 0.875.
        place(1 - inverse * inverse * inverse);
    }

    // Puts both screens at their end and reports completion once.
    void finish()
    {
        if (m_isDone)
            return;
        // Set before the callback, because a listener reached through it may show another screen,
        // which leads back to finish on this same slide.
        m_isDone = true;
        place(1);
        m_juggler->remove(this);
        if (m_onComplete) {
            std::function<void()> onComplete = std::move(m_onComplete);
            onComplete();
        }
    }

private:
    void place(double progress)
    {
        // With a width of 320 a push takes the old screen from 0 to -320 and the new one from 320
        // to 0; a pop has m_width at -320, which mirrors both paths.
        if (auto screen = m_oldScreen.lock())
            screen->setX(-m_width * progress);
        if (auto screen = m_newScreen.lock())
            screen->setX(m_width * (1 - progress));
    }

    scene::Juggler* m_juggler;
    std::weak_ptr<scene::DisplayObject> m_oldScreen;
    std::weak_ptr<scene::DisplayObject> m_newScreen;
    double m_width; // negative when popping: the new screen comes from the left
    double m_duration;
    double m_elapsed = 0;
    bool m_isDone = false;
    std::function<void()> m_onComplete;
};

ScreenSlidingStackTransitionManager::ScreenSlidingStackTransitionManager(ScreenNavigator& navigator,
                                                                         scene::Juggler* juggler)
    : m_navigator(&navigator)
    , m_juggler(juggler)
{
    // Starts the stack with the screen already showing, so returning to it later counts as a pop.
    if (!navigator.activeScreenID().empty())
        m_stack.push_back(navigator.activeScreenID());
    // The callback stays in the navigator and can outlive this manager. Once the flag has expired
    // it completes at once without touching `this`.
    std::weak_ptr<bool> alive = m_isAlive;
    navigator.setTransition([this, alive](scene::DisplayObject* oldScreen, scene::DisplayObject* newScreen,
                                          std::function<void()> onComplete) {
        if (alive.expired()) {
            onComplete();
            return;
        }
        // A slide still running ends where it was going before the next begins.
        if (m_slide) {
            // The navigator has already completed that transition itself, so the onComplete fired
            // here carries an old token and is ignored. What counts is the final positions: the
            // screen about to leave must start from 0. A slide that ended by itself is also still
            // held here, and finish then returns at once.
            std::shared_ptr<Slide> running = std::move(m_slide);
            running->finish();
        }
        const std::string& id = m_navigator->activeScreenID();
        bool isPush = true;
        // An empty id means the navigator is clearing, which also forgets the history. Otherwise,
        // with a stack of a, b, c, showing a pops and leaves only a, while showing d pushes it on
        // top.
        if (id.empty()) {
            m_stack.clear();
        } else if (auto found = std::find(m_stack.begin(), m_stack.end(), id); found != m_stack.end()) {
            isPush = false;
            m_stack.erase(found + 1, m_stack.end());
        } else {
            m_stack.push_back(id);
        }
        scene::Juggler* juggler = m_juggler ? m_juggler : scene::SceneGraph::currentJuggler();
        // Tested after the stack update, so the history stays right even when nothing is animated.
        // The negated comparison also sends a NaN duration this way.
        if (!oldScreen || !newScreen || !juggler || !(m_duration > 0)) {
            onComplete();
            return;
        }
        // The new screen has just invalidated the navigator; validating brings actualWidth up to
        // date before it becomes the slide distance.
        m_navigator->validate();
        m_slide = std::make_shared<Slide>(juggler, oldScreen, newScreen, m_navigator->actualWidth(), isPush, m_duration,
                                          std::move(onComplete));
        juggler->add(m_slide);
    });
}

// A running slide finishes on its own: it holds the screens and the navigator's completion weakly.
ScreenSlidingStackTransitionManager::~ScreenSlidingStackTransitionManager() = default;

} // namespace kv::kit
