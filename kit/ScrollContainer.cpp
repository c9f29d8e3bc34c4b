/*
 * Moves a clipped view port sprite in response to touches, scroll calls and animations, and hides
 * rows out of view when the layout asks for it. Touches become drag positions in onTouch; the
 * release goes to endDrag, which picks a snap back, a throw or an immediate stop. Position changes
 * pass through setPositions, which moves the view port and then sends SCROLL. The nested Animation
 * is driven by a juggler and writes back through the same method. draw runs the layout and derives
 * the scroll range, which drags, clamps and throws depend on, so scrollToPosition validates before
 * it reads that range.
 */
#include "kit/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "kit/KitEventType.h"
#include "kit/Layout.h"
#include "scene/animation/IAnimatable.h"
#include "scene/animation/Juggler.h"
#include "scene/core/SceneGraph.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"

namespace kv::kit {

namespace {

// Below this speed (points per second) a release does not throw, and a throw comes to rest.
constexpr double kMinimumThrowSpeed = 20;
// The finger's speed at release is taken over this last stretch of its movement (seconds).
constexpr double kVelocityWindow = 0.1;

// Cubic ease: fast at the start, slow at the end. Halfway through the time, ratio 0.5 gives 1 -
// 0.125 = 0.875 of the distance.
double easeOut(double ratio)
{
    const double inverse = 1 - ratio;
    return 1 - inverse * inverse * inverse;
}

} // namespace

// Moves one or both axes: an eased tween to a target, or a throw slowing down exponentially. Holds its
// container weakly, so a container dropped mid-animation only leaves an animation that removes itself.
class ScrollContainer::Animation : public scene::IAnimatable {
public:
    // One axis of an animation. The default, inactive motion leaves its axis where it is, so a
    // drag along one axis can pair a real motion with an empty one.
    struct Motion {
        bool isActive = false;
        bool isThrow = false;
        double from = 0;
        double to = 0;
        double duration = 0;
        double velocity = 0; // a throw's speed at its start, points per second
        double decay = 0; // a throw's exponent per second (negative)
        double max = 0; // a throw stops at the edges 0 and max

        double valueAt(double time) const
        {
            // Returning the target itself makes the last step land exactly on it, free of
            // rounding. It also keeps a zero duration from reaching the division in the tween.
            if (time >= duration)
                return to;
            // The integral of a speed that decays as velocity * exp(decay * t), so the position is
            // exact for the elapsed time however unevenly the frames arrive.
            if (isThrow)
                return from + velocity * (std::exp(decay * time) - 1) / decay;
            return from + (to - from) * easeOut(time / duration);
        }
    };

    static Motion tween(double from, double to, double duration)
    {
        Motion motion;
        // An axis already at its target counts as finished from the start.
        motion.isActive = from != to;
        motion.from = from;
        motion.to = to;
        motion.duration = duration;
        return motion;
    }

    // Works out in advance how long a throw lasts and where it rests. With rate 0.998 and velocity
    // 1000, decay is about -2.002 per second, the speed falls to 20 after about 1.95 seconds, and
    // the content travels about 490 points unless an edge comes first.
    static Motion throwFrom(double from, double velocity, double decelerationRate, double max)
    {
        Motion motion;
        // Written as negated tests so that NaN also yields no throw. The rate must lie strictly
        // between 0 and 1: at 1 the logarithm is 0 and the divisions by decay below would fail.
        if (!(std::abs(velocity) > kMinimumThrowSpeed) || !(decelerationRate > 0 && decelerationRate < 1))
            return motion;
        motion.isActive = true;
        motion.isThrow = true;
        motion.from = from;
        motion.velocity = velocity;
        // The rate applies per millisecond while time here runs in seconds, hence the factor of
        // 1000.
        motion.decay = 1000 * std::log(decelerationRate);
        motion.max = max;
        motion.duration = std::log(kMinimumThrowSpeed / std::abs(velocity)) / motion.decay;
        motion.to = from + velocity * (std::exp(motion.decay * motion.duration) - 1) / motion.decay;
        // Keeps the target in range, so a throw whose final step would pass an edge still ends on
        // that edge.
        motion.to = std::clamp(motion.to, 0.0, max);
        return motion;
    }

    // The weak pointer is initialised before the juggler because it is declared first; the
    // expired() test relies on that order.
    Animation(ScrollContainer& owner, scene::Juggler* juggler, Motion horizontal, Motion vertical)
        : m_owner(std::static_pointer_cast<ScrollContainer>(owner.weak_from_this().lock()))
        ,
        // A container not held by a shared pointer cannot be reached later: it jumps to the end instead.
        m_juggler(m_owner.expired() ? nullptr : juggler)
        , m_horizontal(horizontal)
        , m_vertical(vertical)
    {
    }

    // Turns false once both axes have come to rest; step clears the flags one by one.
    bool isActive() const { return m_horizontal.isActive || m_vertical.isActive; }

    void advanceTime(double time) override
    {
        std::shared_ptr<ScrollContainer> owner = m_owner.lock();
        // The animation is obsolete when the container is gone or has since taken another
        // animation. m_juggler is not null here, because startAnimation adds to a juggler only
        // when there is one.
        if (!owner || owner->m_animation.get() != this) {
            m_juggler->remove(this);
            return;
        }
        m_elapsed += time;
        // Both axes are computed before either is stored, so a diagonal move sends one SCROLL per
        // step instead of two.
        const double horizontal = step(m_horizontal, owner->m_horizontalScrollPosition);
        const double vertical = step(m_vertical, owner->m_verticalScrollPosition);
        owner->setPositions(horizontal, vertical);
        // A SCROLL listener may have stopped or replaced this animation during setPositions.
        // Checking again keeps this one from ending its successor.
        if (!isActive() && owner->m_animation.get() == this)
            owner->finishAnimation();
    }

    // Jumps to the end (used without a juggler).
    void finish(ScrollContainer& owner)
    {
        // The longer duration puts both axes at or past their end, so valueAt returns each active
        // motion's target.
        m_elapsed = std::max(m_horizontal.duration, m_vertical.duration);
        const double horizontal = step(m_horizontal, owner.m_horizontalScrollPosition);
        const double vertical = step(m_vertical, owner.m_verticalScrollPosition);
        owner.setPositions(horizontal, vertical);
    }

    scene::Juggler* juggler() const { return m_juggler; }

private:
    // Gives the axis position for the elapsed time and marks the motion inactive when it is done.
    // An idle axis returns its current position, so it stays put while the other one moves.
    double step(Motion& motion, double current) const
    {
        if (!motion.isActive)
            return current;
        double value = motion.valueAt(m_elapsed);
        // Edges stop a throw but not a tween: a snap back starts outside the range, and clamping
        // it would make the content jump to the edge.
        if (motion.isThrow && (value <= 0 || value >= motion.max)) {
            value = std::clamp(value, 0.0, motion.max);
            motion.isActive = false;
        }
        if (m_elapsed >= motion.duration)
            motion.isActive = false;
        return value;
    }

    std::weak_ptr<ScrollContainer> m_owner;
    scene::Juggler* m_juggler;
    Motion m_horizontal;
    Motion m_vertical;
    // Seconds since the start, summed from the steps given by the juggler.
    double m_elapsed = 0;
};

ScrollContainer::ScrollContainer()
    : m_viewPort(std::make_shared<scene::Sprite>())
{
    addChild(m_viewPort);
    addEventListener(scene::TouchEvent::TOUCH, this, &ScrollContainer::onTouch);
    addEventListener(scene::Event::REMOVED_FROM_STAGE, this, &ScrollContainer::onRemovedFromStage);
}

// Content and layout are shared and may outlive the container, so its listeners on them are taken
// off here.
ScrollContainer::~ScrollContainer()
{
    for (std::int32_t i = 0; i < m_viewPort->numChildren(); ++i)
        m_viewPort->getChildAt(i)->removeEventListenersOf(this);
    if (m_layout)
        m_layout->removeEventListenersOf(this);
}

scene::DisplayObject* ScrollContainer::addContent(const std::shared_ptr<scene::DisplayObject>& child)
{
    return addContentAt(child, m_viewPort->numChildren());
}

scene::DisplayObject* ScrollContainer::addContentAt(const std::shared_ptr<scene::DisplayObject>& child,
                                                    std::int32_t index)
{
    if (!child)
        return nullptr;
    // Inserting shifts the indices of later children, so the measured rows no longer match and are
    // forgotten right after.
    m_viewPort->addChildAt(child, index);
    forgetRows();
    // Removing first keeps a single listener when the same child is added again, for instance to
    // move it to another index.
    child->removeEventListener(KitEventType::RESIZE, this, &ScrollContainer::onContentResize);
    child->addEventListener(KitEventType::RESIZE, this, &ScrollContainer::onContentResize);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return child.get();
}

std::shared_ptr<scene::DisplayObject> ScrollContainer::removeContent(const scene::DisplayObject* child, bool dispose)
{
    // Accepts direct children of the view port; for null or a foreign object nothing changes and
    // the result is null.
    if (!child || child->parent() != m_viewPort.get())
        return nullptr;
    const_cast<scene::DisplayObject*>(child)->removeEventListener(KitEventType::RESIZE, this,
                                                                  &ScrollContainer::onContentResize);
    invalidate(INVALIDATION_FLAG_LAYOUT);
    std::shared_ptr<scene::DisplayObject> removed = m_viewPort->removeChild(child, dispose);
    // The count check in refreshViewPort would miss one removal followed by one addition, since
    // the count ends up the same. The flag covers that case.
    forgetRows();
    return removed;
}

std::int32_t ScrollContainer::numContents() const { return m_viewPort->numChildren(); }

scene::DisplayObject* ScrollContainer::getContentAt(std::int32_t index) const { return m_viewPort->getChildAt(index); }

void ScrollContainer::setLayout(std::shared_ptr<Layout> value)
{
    if (m_layout == value)
        return;
    if (m_layout)
        m_layout->removeEventListener(KitEventType::CHANGE, this, &ScrollContainer::onLayoutChange);
    // The old layout has been unsubscribed by now; otherwise its later changes would still
    // invalidate this container.
    m_layout = std::move(value);
    if (m_layout)
        m_layout->addEventListener(KitEventType::CHANGE, this, &ScrollContainer::onLayoutChange);
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void ScrollContainer::setHorizontalScrollPolicy(std::string_view value)
{
    setAndInvalidate(m_horizontalScrollPolicy, value, INVALIDATION_FLAG_SCROLL_POLICY);
}

void ScrollContainer::setVerticalScrollPolicy(std::string_view value)
{
    setAndInvalidate(m_verticalScrollPolicy, value, INVALIDATION_FLAG_SCROLL_POLICY);
}

// NaN is ignored. Other values are stored without clamping; a later draw that recalculates the
// range pulls them back in, unless a drag or animation is running.
void ScrollContainer::setHorizontalScrollPosition(double value)
{
    if (!std::isnan(value))
        setPositions(value, m_verticalScrollPosition);
}

void ScrollContainer::setVerticalScrollPosition(double value)
{
    if (!std::isnan(value))
        setPositions(m_horizontalScrollPosition, value);
}

void ScrollContainer::setClipContent(bool value) { setAndInvalidate(m_clipContent, value, INVALIDATION_FLAG_STYLES); }

// Takes effect at once without a layout pass, because rounding alters just where the view port is
// placed.
void ScrollContainer::setSnapScrollPositionsToPixels(bool value)
{
    m_snapScrollPositionsToPixels = value;
    refreshViewPort();
}

// Looked up on each call, so without a juggler of its own the container follows whichever one is
// current when an animation is created.
scene::Juggler* ScrollContainer::juggler() const { return m_juggler ? m_juggler : scene::SceneGraph::currentJuggler(); }

void ScrollContainer::scrollToPosition(double horizontal, double vertical, double duration)
{
    // Brings the scroll range up to date first. Without it, scrolling to content added a moment
    // ago would be clamped to the old maximum.
    validate();
    stopScrolling();
    const double h = std::isnan(horizontal) ? m_horizontalScrollPosition
                                            : std::clamp(horizontal, 0.0, m_maxHorizontalScrollPosition);
    const double v =
        std::isnan(vertical) ? m_verticalScrollPosition : std::clamp(vertical, 0.0, m_maxVerticalScrollPosition);
    // Negative and NaN durations also count as an immediate jump.
    if (!(duration > 0)) {
        setPositions(h, v);
        return;
    }
    startAnimation(std::make_shared<Animation>(*this, juggler(),
                                               Animation::tween(m_horizontalScrollPosition, h, duration),
                                               Animation::tween(m_verticalScrollPosition, v, duration)));
}

// Leaves the content at its present position and sends no event; finishAnimation adds
// SCROLL_COMPLETE when an animation ends by itself.
void ScrollContainer::stopScrolling()
{
    if (m_animation) {
        if (scene::Juggler* animationJuggler = m_animation->juggler())
            animationJuggler->remove(m_animation);
        m_animation.reset();
    }
}

scene::DisplayObject* ScrollContainer::hitTest(const scene::Point& localPoint, bool forTouch)
{
    // Needed before the fallback at the end, which turns a null result into a hit on the container
    // itself and would let a hidden one take touches.
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    // Left and top edges belong to the container, right and bottom do not. Content that extends
    // past the view is therefore not hit there.
    if (localPoint.x < 0 || localPoint.y < 0 || localPoint.x >= actualWidth() || localPoint.y >= actualHeight())
        return nullptr;
    // Empty parts of the view still take the touch, so a drag can start anywhere on it.
    scene::DisplayObject* target = Control::hitTest(localPoint, forTouch);
    return target ? target : this;
}

void ScrollContainer::draw()
{
    // Data, size and style changes force a layout pass as well; a change of scroll policy alone
    // does not and reuses the last content size.
    const bool layoutInvalid = isInvalid(INVALIDATION_FLAG_LAYOUT | INVALIDATION_FLAG_DATA | INVALIDATION_FLAG_SIZE |
                                         INVALIDATION_FLAG_STYLES);
    if (layoutInvalid) {
        LayoutResult result;
        if (m_layout) {
            // The layout may resize children, and their RESIZE events would invalidate the layout
            // from inside its own pass. onContentResize ignores them while this is set.
            m_isLayingOut = true;
            result = m_layout->layout(*m_viewPort, explicitWidth(), explicitHeight());
            m_isLayingOut = false;
        } else {
            // Without a layout the children keep their places, and the content reaches to the
            // furthest right and bottom edge: a child at x 40 with width 100 makes it at least 140
            // wide.
            for (std::int32_t i = 0; i < m_viewPort->numChildren(); ++i) {
                const scene::DisplayObject* child = m_viewPort->getChildAt(i);
                result.contentWidth = std::max(result.contentWidth, child->x() + child->width());
                result.contentHeight = std::max(result.contentHeight, child->y() + child->height());
            }
        }
        ++m_layoutCount;
        forgetRows();
        m_contentWidth = result.contentWidth;
        m_contentHeight = result.contentHeight;
        setSizeInternal(m_contentWidth, m_contentHeight, false);
    }
    if (layoutInvalid || isInvalid(INVALIDATION_FLAG_SCROLL_POLICY)) {
        // Content 900 wide in a view of 400 scrolls from 0 to 500; content that fits gives 0,
        // never a negative range. This follows setSizeInternal because it uses the actual size.
        m_maxHorizontalScrollPosition = std::max(0.0, m_contentWidth - actualWidth());
        m_maxVerticalScrollPosition = std::max(0.0, m_contentHeight - actualHeight());
        // Content that shrank pulls the view back within range, unless a finger or an animation holds it.
        if (!isScrolling())
            setPositions(std::clamp(m_horizontalScrollPosition, 0.0, m_maxHorizontalScrollPosition),
                         std::clamp(m_verticalScrollPosition, 0.0, m_maxVerticalScrollPosition));
    }
    if (layoutInvalid || isInvalid(INVALIDATION_FLAG_STYLES))
        clipToActualSize(m_clipContent);
    // Runs even when the positions did not change, since setPositions returns early then while the
    // layout may have moved rows in or out of view.
    refreshViewPort();
}

// Follows one finger at a time, from BEGAN through the drag threshold to ENDED. While
// m_touchPointID is set, other fingers are ignored.
void ScrollContainer::onTouch(scene::TouchEvent& event)
{
    if (!isEnabled())
        return;
    if (m_touchPointID >= 0) {
        scene::Touch* touch = event.getTouch(this, std::nullopt, m_touchPointID);
        if (!touch)
            return;
        // Measured in the container's coordinates, not the view port's, which moves with the drag
        // and would feed its own motion back into the distance.
        const scene::Point point = touch->getLocation(this);
        const bool isEnded = touch->phase() == scene::TouchPhase::ENDED;
        if (touch->phase() == scene::TouchPhase::MOVED || isEnded) {
            // Recorded before the threshold is reached too, so a short quick flick has samples to
            // take its speed from.
            m_samples.push_back({touch->timestamp(), point.x, point.y});
            const double dx = point.x - m_startTouchX;
            const double dy = point.y - m_startTouchY;
            if (!m_isDragging) {
                // The distance is tested per axis: with the default of 10, a move of 7 by 7 is
                // still a tap. Movement along an axis that cannot scroll does not count.
                const bool horizontal = canScrollHorizontally() && std::abs(dx) >= m_minimumDragDistance;
                const bool vertical = canScrollVertically() && std::abs(dy) >= m_minimumDragDistance;
                if (!horizontal && !vertical) {
                    if (isEnded) {
                        m_touchPointID = -1;
                        // Undoes the block set when this touch caught moving content; without it
                        // the content would stay deaf to later taps.
                        m_viewPort->setTouchable(true);
                    }
                    return;
                }
                m_isDragging = true;
                // Once either axis passes the threshold, the drag follows both axes that can
                // scroll.
                m_isDraggingHorizontally = canScrollHorizontally();
                m_isDraggingVertically = canScrollVertically();
                // The content stops taking touches, so the press that began the drag never becomes a tap.
                m_viewPort->setTouchable(false);
                dispatchEventWith(SCROLL_START);
            }
            // Computed from the start position and the total distance, not step by step, so
            // elastic resistance does not build up between events. From position 100, a finger
            // moved 30 to the left gives 130.
            setPositions(m_isDraggingHorizontally
                             ? dragPosition(m_startHorizontalScrollPosition - dx, m_maxHorizontalScrollPosition)
                             : m_horizontalScrollPosition,
                         m_isDraggingVertically
                             ? dragPosition(m_startVerticalScrollPosition - dy, m_maxVerticalScrollPosition)
                             : m_verticalScrollPosition);
            if (isEnded) {
                // Cleared before endDrag, which sends events, so the container is ready for a new
                // touch by then.
                m_touchPointID = -1;
                endDrag(touch->timestamp());
            }
        }
        return;
    }
    if (scene::Touch* touch = event.getTouch(this, scene::TouchPhase::BEGAN)) {
        // A touch that catches moving content only stops it: it never taps what it landed on.
        if (m_animation)
            m_viewPort->setTouchable(false);
        // Must follow the test of m_animation, which it resets, and precede reading the start
        // positions, which are to be where the content came to rest.
        stopScrolling();
        const scene::Point point = touch->getLocation(this);
        m_touchPointID = touch->id();
        m_startTouchX = point.x;
        m_startTouchY = point.y;
        m_startHorizontalScrollPosition = m_horizontalScrollPosition;
        m_startVerticalScrollPosition = m_verticalScrollPosition;
        m_samples.clear();
        m_samples.push_back({touch->timestamp(), point.x, point.y});
    }
}

// Turns the end of a drag into its follow-up motion. Expects at least one sample, which onTouch
// has just added.
void ScrollContainer::endDrag(double time)
{
    m_isDragging = false;
    m_viewPort->setTouchable(true);
    // The finger's speed over its last stretch; the content moves the other way.
    double velocityX = 0;
    double velocityY = 0;
    const Sample& last = m_samples.back();
    // Samples are in time order, so the first one inside the window is the oldest that counts. If
    // the finger went from x 300 to 260 in the last 0.08 seconds, the velocity is 40 / 0.08 = 500
    // towards higher positions.
    for (const Sample& sample : m_samples) {
        if (time - sample.time <= kVelocityWindow) {
            const double elapsed = last.time - sample.time;
            // With a single sample in the window no time has passed and the velocity stays 0, so
            // no throw follows.
            if (elapsed > 0) {
                velocityX = -(last.x - sample.x) / elapsed;
                velocityY = -(last.y - sample.y) / elapsed;
            }
            break;
        }
    }
    m_samples.clear();

    auto motionFor = [this](bool isDragged, double position, double max, double velocity) {
        if (!isDragged)
            return Animation::Motion{};
        // Past an edge the release speed is dropped and the content eases back to that edge; a
        // throw starts from within the range.
        if (position < 0 || position > max)
            return Animation::tween(position, std::clamp(position, 0.0, max), m_elasticSnapDuration);
        return Animation::throwFrom(position, velocity, m_decelerationRate, max);
    };
    auto animation = std::make_shared<Animation>(
        *this, juggler(),
        motionFor(m_isDraggingHorizontally, m_horizontalScrollPosition, m_maxHorizontalScrollPosition, velocityX),
        motionFor(m_isDraggingVertically, m_verticalScrollPosition, m_maxVerticalScrollPosition, velocityY));
    // Reset after motionFor has read them and before any event goes out.
    m_isDraggingHorizontally = false;
    m_isDraggingVertically = false;
    if (animation->isActive())
        startAnimation(std::move(animation));
    else
        dispatchEventWith(SCROLL_COMPLETE);
}

// Makes the given animation the one running. A drag that ends in a throw sends SCROLL_START a
// second time here, after the one sent when the drag began.
void ScrollContainer::startAnimation(std::shared_ptr<Animation> animation)
{
    stopScrolling();
    scene::Juggler* target = animation->juggler();
    // No juggler means nothing would advance the animation, so it goes straight to its end and
    // stays out of m_animation.
    if (!target) {
        animation->finish(*this);
        dispatchEventWith(SCROLL_COMPLETE);
        return;
    }
    // Stored before it is added, because advanceTime drops an animation that is not its owner's
    // current one.
    m_animation = animation;
    target->add(animation);
    dispatchEventWith(SCROLL_START);
}

void ScrollContainer::finishAnimation()
{
    // Clears the animation first, so listeners see isScrolling() false and can start a new scroll
    // from the event.
    stopScrolling();
    dispatchEventWith(SCROLL_COMPLETE);
}

void ScrollContainer::onContentResize()
{
    if (!m_isLayingOut) {
        forgetRows();
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void ScrollContainer::onLayoutChange() { invalidate(INVALIDATION_FLAG_LAYOUT); }

// Off the stage the finger's end may never arrive, so the touch and drag state is reset here. The
// clamp then undoes any elastic overshoot, which no snap back will animate.
void ScrollContainer::onRemovedFromStage()
{
    m_touchPointID = -1;
    m_isDragging = false;
    m_isDraggingHorizontally = false;
    m_isDraggingVertically = false;
    m_viewPort->setTouchable(true);
    stopScrolling();
    setPositions(std::clamp(m_horizontalScrollPosition, 0.0, m_maxHorizontalScrollPosition),
                 std::clamp(m_verticalScrollPosition, 0.0, m_maxVerticalScrollPosition));
}

bool ScrollContainer::canScrollHorizontally() const
{
    if (m_horizontalScrollPolicy == SCROLL_POLICY_OFF)
        return false;
    // "on" allows dragging even when the content fits, which then shows just the elastic pull. Any
    // value other than "on" and "off" acts like "auto".
    return m_horizontalScrollPolicy == SCROLL_POLICY_ON || m_maxHorizontalScrollPosition > 0;
}

bool ScrollContainer::canScrollVertically() const
{
    if (m_verticalScrollPolicy == SCROLL_POLICY_OFF)
        return false;
    return m_verticalScrollPolicy == SCROLL_POLICY_ON || m_maxVerticalScrollPosition > 0;
}

// With elasticity 0.33 and a maximum of 200, a drag to -30 shows -9.9 and a drag to 260 shows
// 219.8. Without elastic edges both stop at the edge.
double ScrollContainer::dragPosition(double raw, double max) const
{
    if (raw < 0)
        return m_hasElasticEdges ? raw * m_elasticity : 0;
    if (raw > max)
        return m_hasElasticEdges ? max + (raw - max) * m_elasticity : max;
    return raw;
}

// Does not clamp, since elastic drags and snaps need positions outside the range; callers limit
// the values where they must.
void ScrollContainer::setPositions(double horizontal, double vertical)
{
    if (horizontal == m_horizontalScrollPosition && vertical == m_verticalScrollPosition)
        return;
    m_horizontalScrollPosition = horizontal;
    m_verticalScrollPosition = vertical;
    // The view port moves before the event, so SCROLL listeners find the content already in place.
    refreshViewPort();
    dispatchEventWith(SCROLL);
}

// Places the view port opposite to the scroll position and, if the layout manages visibility,
// shows the rows in view. It runs on every scroll step, so it avoids visiting all rows when they
// are in order.
void ScrollContainer::refreshViewPort()
{
    double x = -m_horizontalScrollPosition;
    double y = -m_verticalScrollPosition;
    // Rounds the drawn place alone; the stored position keeps its fraction, so slow movement is
    // not lost.
    if (m_snapScrollPositionsToPixels) {
        x = std::round(x);
        y = std::round(y);
    }
    m_viewPort->setX(x);
    m_viewPort->setY(y);
    if (!m_layout || !m_layout->manageVisibility()) {
        // Rows hidden while the layout managed visibility come back when it stops.
        if (m_hasHiddenContent) {
            m_hasHiddenContent = false;
            m_viewPort->setDrawnRange(0, m_viewPort->numChildren());
            for (std::int32_t i = 0; i < m_viewPort->numChildren(); ++i)
                m_viewPort->getChildAt(i)->setVisible(true);
        }
        return;
    }
    m_hasHiddenContent = true;
    // Rows wholly outside the view are hidden, so they cost no drawing.
    const double left = m_horizontalScrollPosition;
    const double top = m_verticalScrollPosition;
    const double right = left + actualWidth();
    const double bottom = top + actualHeight();
    // A row that merely touches an edge is out of view: one whose bottom is 100 is hidden when the
    // view's top is 100.
    const auto isInView = [&](const RowExtent& row) {
        return row.left < right && row.right > left && row.top < bottom && row.bottom > top;
    };
    const auto count = static_cast<std::int32_t>(m_viewPort->numChildren());
    // The count check also catches children added or removed directly on the view port, and keeps
    // m_rows from being indexed out of bounds.
    const bool remeasure = !m_rowsMeasured || static_cast<std::size_t>(count) != m_rows.size();
    if (remeasure)
        measureRows();
    // Without a usable order every row has to be tested.
    if (m_rowOrder == RowOrder::None) {
        for (std::int32_t i = 0; i < count; ++i)
            m_viewPort->getChildAt(i)->setVisible(isInView(m_rows[static_cast<std::size_t>(i)]));
        m_viewPort->setDrawnRange(0, count);
        return;
    }
    const bool vertical = m_rowOrder == RowOrder::Vertical;
    const double viewStart = vertical ? top : left;
    const double viewEnd = vertical ? bottom : right;
    // Bisection needs edges that never go back, which measureRows has established. For rows 50
    // high and a view from 120 to 320, the first row ending after 120 is row 2 and the first
    // starting at 320 or later is row 7, so rows 2 to 6 are shown.
    const auto firstAfter = std::partition_point(m_rows.begin(), m_rows.end(), [&](const RowExtent& row) {
        return (vertical ? row.bottom : row.right) <= viewStart;
    });
    const auto end = std::partition_point(
        firstAfter, m_rows.end(), [&](const RowExtent& row) { return (vertical ? row.top : row.left) < viewEnd; });
    const auto begin = static_cast<std::int32_t>(firstAfter - m_rows.begin());
    const auto last = static_cast<std::int32_t>(end - m_rows.begin());
    // After measuring, the old shown range may refer to other children, so each row is set afresh.
    if (remeasure) {
        for (std::int32_t i = 0; i < count; ++i)
            m_viewPort->getChildAt(i)->setVisible(i >= begin && i < last &&
                                                  isInView(m_rows[static_cast<std::size_t>(i)]));
    } else {
        // Otherwise just the rows of the previous range that have left it need hiding.
        for (std::int32_t i = m_shownBegin; i < m_shownEnd; ++i) {
            if (i < begin || i >= last)
                m_viewPort->getChildAt(i)->setVisible(false);
        }
        // The bisection covers one axis; isInView still checks the other.
        for (std::int32_t i = begin; i < last; ++i)
            m_viewPort->getChildAt(i)->setVisible(isInView(m_rows[static_cast<std::size_t>(i)]));
    }
    m_shownBegin = begin;
    m_shownEnd = last;
    m_viewPort->setDrawnRange(begin, last);
}

// Records each child's edges and decides whether they advance along an axis, comparing neighbours,
// which is enough to prove the order for the whole list.
void ScrollContainer::measureRows()
{
    const std::int32_t count = m_viewPort->numChildren();
    m_rows.resize(static_cast<std::size_t>(count));
    bool vertical = true;
    bool horizontal = true;
    for (std::int32_t i = 0; i < count; ++i) {
        const scene::DisplayObject* child = m_viewPort->getChildAt(i);
        const double childX = child->x();
        const double childY = child->y();
        RowExtent& row = m_rows[static_cast<std::size_t>(i)];
        row = {childX, childY, childX + child->width(), childY + child->height()};
        if (i > 0) {
            const RowExtent& previous = m_rows[static_cast<std::size_t>(i - 1)];
            // Both edges must advance, because the start of the range is searched by the far edge
            // and its end by the near one. Tiles of equal height wrapping into lines pass
            // vertically, though their left edges go back.
            vertical = vertical && row.top >= previous.top && row.bottom >= previous.bottom;
            horizontal = horizontal && row.left >= previous.left && row.right >= previous.right;
        }
    }
    // Rows side by side also pass the test across their axis (equal edges); the axis they advance along wins.
    if (vertical && horizontal && count > 1)
        vertical = m_rows.back().top > m_rows.front().top;
    m_rowOrder = vertical ? RowOrder::Vertical : horizontal ? RowOrder::Horizontal : RowOrder::None;
    m_rowsMeasured = true;
}

} // namespace kv::kit
