/*
 * Maps a value range to the position and length of a thumb between two buttons, and maps presses,
 * track touches and drags back to values. These inputs all end in setValue, which snaps, clamps,
 * invalidates and reports a change. The draw that follows places the parts and stores
 * m_thumbLength, which the touch handlers use for their own geometry. The parts are created in
 * initialize, so it must run before drawing or touch handling.
 */
#include "kit/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::kit {

namespace {

// The thumb never gets shorter than this, so it stays grabbable.
constexpr double kMinimumThumbLength = 12;
// A button's length along the bar when its skin gives none.
constexpr double kDefaultButtonLength = 20;

} // namespace

ScrollBar::ScrollBar() = default;

ScrollBar::~ScrollBar()
{
    // Parts are null if initialize never ran. They are shared objects that may outlive the bar, so
    // listeners bound to it are taken off here.
    for (Button* part : {m_thumb.get(), m_minimumTrack.get(), m_decrementButton.get(), m_incrementButton.get()}) {
        if (part)
            part->removeEventListenersOf(this);
    }
}

void ScrollBar::initialize()
{
    auto make = [this](std::shared_ptr<Button>& part, std::string_view styleName) {
        part = std::make_shared<Button>();
        part->nameList().add(styleName);
        addChild(part);
    };
    // The track is added first and the thumb last, so the thumb comes after the track it overlaps
    // in the child order.
    make(m_minimumTrack, DEFAULT_CHILD_NAME_MINIMUM_TRACK);
    make(m_decrementButton, DEFAULT_CHILD_NAME_DECREMENT_BUTTON);
    make(m_incrementButton, DEFAULT_CHILD_NAME_INCREMENT_BUTTON);
    make(m_thumb, DEFAULT_CHILD_NAME_THUMB);
    m_decrementButton->addEventListener(KitEventType::TRIGGERED, this, &ScrollBar::onDecrement);
    m_incrementButton->addEventListener(KitEventType::TRIGGERED, this, &ScrollBar::onIncrement);
    m_minimumTrack->addEventListener(scene::TouchEvent::TOUCH, this, &ScrollBar::onTrackTouch);
    m_thumb->addEventListener(scene::TouchEvent::TOUCH, this, &ScrollBar::onThumbTouch);
}

void ScrollBar::setDirection(std::string_view value) { setAndInvalidate(m_direction, value, INVALIDATION_FLAG_LAYOUT); }

double ScrollBar::clampValue(double value) const
{
    // NaN falls back to the current value, which setValue then sees as no change.
    if (std::isnan(value))
        return m_value;
    // Steps are counted from the minimum, not from 0: with minimum 5 and step 10, a value of 22
    // becomes 25. The clamp comes after, so a maximum off the grid stays reachable: from 0 to 25
    // in steps of 10, the value 25 rounds to 30 and is clamped back to 25.
    if (m_step > 0 && m_maximum > m_minimum)
        value = m_minimum + std::round((value - m_minimum) / m_step) * m_step;
    // std::clamp needs its low bound not above its high one; a maximum below the minimum therefore
    // collapses the range to the minimum.
    return std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
}

void ScrollBar::setValue(double value)
{
    value = clampValue(value);
    // Compared after clamping, so pressing decrement at the minimum neither redraws nor
    // dispatches.
    if (value == m_value)
        return;
    m_value = value;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(KitEventType::CHANGE);
}

void ScrollBar::setMinimum(double value)
{
    if (std::isnan(value) || m_minimum == value)
        return;
    m_minimum = value;
    invalidate(INVALIDATION_FLAG_DATA);
    // Passes the current value through the new bounds; CHANGE is dispatched only if that moves it.
    setValue(m_value);
}

void ScrollBar::setMaximum(double value)
{
    if (std::isnan(value) || m_maximum == value)
        return;
    m_maximum = value;
    invalidate(INVALIDATION_FLAG_DATA);
    setValue(m_value);
}

// The current value is not snapped again here; the new step takes effect at the next setValue.
void ScrollBar::setStep(double value) { m_step = std::isnan(value) ? 0 : std::max(0.0, value); }

void ScrollBar::setPage(double value)
{
    m_page = std::isnan(value) ? 0 : std::max(0.0, value);
    // The thumb's length depends on the page, so it has to be drawn again even though the value
    // stays.
    invalidate(INVALIDATION_FLAG_DATA);
}

// Buttons prefer the step and fall back to the page, whereas a touch on the track prefers the
// page. With both at 0 the value stays put.
void ScrollBar::onDecrement() { setValue(m_value - (m_step > 0 ? m_step : m_page)); }

void ScrollBar::onIncrement() { setValue(m_value + (m_step > 0 ? m_step : m_page)); }

double ScrollBar::trackStart() const { return isVertical() ? m_decrementButton->height() : m_decrementButton->width(); }

// How far the thumb can travel: a bar 300 long with two buttons of 20 and a thumb of 60 leaves
// 200. The thumb length is that of the last draw.
double ScrollBar::trackFree() const
{
    const double length = isVertical() ? actualHeight() - m_decrementButton->height() - m_incrementButton->height()
                                       : actualWidth() - m_decrementButton->width() - m_incrementButton->width();
    return std::max(0.0, length - m_thumbLength);
}

void ScrollBar::onTrackTouch(scene::TouchEvent& event)
{
    if (!isEnabled())
        return;
    // Paging happens on release, once per touch.
    scene::Touch* touch = event.getTouch(m_minimumTrack.get(), scene::TouchPhase::ENDED);
    if (!touch)
        return;
    // Taken in the bar's own coordinates, the same as the thumb's position. A point within the
    // thumb's extent matches neither branch below, so nothing moves.
    const scene::Point point = touch->getLocation(this);
    const double at = isVertical() ? point.y : point.x;
    const double thumbAt = isVertical() ? m_thumb->y() : m_thumb->x();
    const double page = m_page > 0 ? m_page : m_step;
    if (at < thumbAt)
        setValue(m_value - page);
    else if (at > thumbAt + m_thumbLength)
        setValue(m_value + page);
}

void ScrollBar::onThumbTouch(scene::TouchEvent& event)
{
    if (!isEnabled())
        return;
    // A negative id means no drag is running. The first touch to begin on the thumb owns the drag
    // until it ends; others are not followed.
    if (m_thumbTouchID < 0) {
        if (scene::Touch* touch = event.getTouch(m_thumb.get(), scene::TouchPhase::BEGAN)) {
            const scene::Point point = touch->getLocation(this);
            m_thumbTouchID = touch->id();
            // Remembers where along the thumb it was grabbed, so the thumb does not jump to put
            // its start under the finger.
            m_thumbTouchOffset = (isVertical() ? point.y - m_thumb->y() : point.x - m_thumb->x());
        }
        return;
    }
    scene::Touch* touch = event.getTouch(m_thumb.get(), std::nullopt, m_thumbTouchID);
    if (!touch)
        return;
    if (touch->phase() == scene::TouchPhase::ENDED) {
        m_thumbTouchID = -1;
        return;
    }
    if (touch->phase() != scene::TouchPhase::MOVED)
        return;
    const scene::Point point = touch->getLocation(this);
    const double free = trackFree();
    // A thumb that fills the track has nowhere to go, and dividing by this length below would
    // fail.
    if (free <= 0)
        return;
    const double position = (isVertical() ? point.y : point.x) - m_thumbTouchOffset - trackStart();
    // The inverse of the thumb position computed in draw: with 200 free and a range of 0 to 100, a
    // thumb 50 past the track's start gives 25. Dragging beyond either end stays at that end.
    setValue(m_minimum + std::clamp(position / free, 0.0, 1.0) * (m_maximum - m_minimum));
}

void ScrollBar::draw()
{
    // The parts must be validated first, because the button lengths below are read from their
    // sizes.
    for (Button* part : {m_thumb.get(), m_minimumTrack.get(), m_decrementButton.get(), m_incrementButton.get()})
        part->validate();
    const bool vertical = isVertical();
    double width = explicitWidth();
    double height = explicitHeight();
    // With no explicit size the bar is 20 by 100, the longer side following the direction.
    if (std::isnan(width))
        width = vertical ? kDefaultButtonLength : kDefaultButtonLength * 5;
    if (std::isnan(height))
        height = vertical ? kDefaultButtonLength * 5 : kDefaultButtonLength;
    setSizeInternal(width, height, false);
    const double across = vertical ? actualWidth() : actualHeight();
    const double along = vertical ? actualHeight() : actualWidth();

    // Buttons keep their own length along the bar (at most a third each), and fill it across.
    auto buttonLength = [&](Button& button) {
        const double own = vertical ? button.height() : button.width();
        // The cap leaves the track at least about a third: a bar only 45 long limits each button
        // to 15.
        return std::min(own > 0 ? own : kDefaultButtonLength, along / 3);
    };
    const double decrementLength = buttonLength(*m_decrementButton);
    const double incrementLength = buttonLength(*m_incrementButton);
    const double trackLength = std::max(0.0, along - decrementLength - incrementLength);
    const double range = std::max(0.0, m_maximum - m_minimum);
    // The page's share of the whole content: a page of 20 over a range of 80 gives 0.2, so a track
    // of 200 gets a thumb of 40. A page of 0 gives ratio 0 and thus the minimum length. With range
    // and page both 0 the division is skipped.
    const double ratio = range + m_page > 0 ? m_page / (range + m_page) : 1;
    m_thumbLength =
        range <= 0 ? trackLength : std::min(trackLength, std::max(kMinimumThumbLength, trackLength * ratio));
    const double free = std::max(0.0, trackLength - m_thumbLength);
    // With 160 free and the value halfway through its range, the thumb sits 80 past the decrement
    // button. An empty range puts it at the track's start, avoiding a division by zero.
    const double thumbAt = decrementLength + (range > 0 ? free * (m_value - m_minimum) / range : 0);

    auto place = [&](Button& part, double at, double length) {
        if (vertical) {
            part.setX(0);
            part.setY(at);
            part.setSize(across, length);
        } else {
            part.setX(at);
            part.setY(0);
            part.setSize(length, across);
        }
    };
    place(*m_decrementButton, 0, decrementLength);
    place(*m_minimumTrack, decrementLength, trackLength);
    place(*m_thumb, thumbAt, m_thumbLength);
    // Placed back from the far end, so it ends exactly at the bar's edge.
    place(*m_incrementButton, along - incrementLength, incrementLength);
    m_thumb->setVisible(isEnabled() && trackLength > 0);
}

} // namespace kv::kit
