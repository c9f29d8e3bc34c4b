/*
 * Collects property changes as flag bits and turns them into layout passes. Setters call
 * invalidate(); render() calls validate(), which sets the control up on its first run, hands the
 * collected flags to draw() and sends creation-complete once. Every size change goes through
 * setSizeInternal(), whether set by a caller or measured in draw(), so the limits, the size flag
 * and the resize event are handled in one place.
 */
#include "kit/Control.h"

#include "kit/KitEventType.h"
#include "kit/LocalBounds.h"
#include "scene_events/Event.h"

namespace kv::kit {

Control::Control() { addEventListener(scene::Event::ADDED_TO_STAGE, this, &Control::onAddedToStage); }

Control::~Control() { removeEventListenersOf(this); }

void Control::invalidate(std::uint32_t flags) { m_invalidationFlags |= flags; }

bool Control::isInvalid(std::uint32_t flags) const
{
    if (m_isValidating)
        return (m_validatingFlags & flags) != 0;
    return (m_invalidationFlags & flags) != 0;
}

void Control::validate()
{
    if (m_isValidating)
        return;
    if (!m_isInitialized)
        initializeNow();
    if (m_invalidationFlags == 0)
        return;
    // Changes made by draw() itself (a measured size, say) are kept for the next pass, not lost.
    m_validatingFlags = m_invalidationFlags;
    m_invalidationFlags = 0;
    m_isValidating = true;
    ++m_validationCount;
    draw();
    m_isValidating = false;
    m_validatingFlags = 0;
    // Set before the event goes out: a listener that invalidates and validates again starts a new
    // pass, and that pass must not send CREATION_COMPLETE a second time.
    if (!m_isCreated) {
        m_isCreated = true;
        dispatchEventWith(KitEventType::CREATION_COMPLETE);
    }
}

void Control::initializeNow()
{
    // Set first, because the initializer or initialize() may call validate(), which would
    // otherwise start the set-up again.
    m_isInitialized = true;
    if (m_initializer)
        m_initializer(*this);
    initialize();
    // Marks everything once more, in case a validation during set-up has already cleared the
    // flags.
    invalidate();
    dispatchEventWith(KitEventType::INITIALIZE);
}

void Control::onAddedToStage()
{
    if (!m_isInitialized)
        initializeNow();
}

void Control::setWidth(double value)
{
    // NaN never equals itself, so unset to unset needs its own test to count as no change.
    if (m_explicitWidth == value || (std::isnan(value) && std::isnan(m_explicitWidth)))
        return;
    m_explicitWidth = value;
    // The old actual width stays in force until a later measurement replaces it.
    if (std::isnan(value))
        invalidate(INVALIDATION_FLAG_SIZE);
    else
        setSizeInternal(value, m_actualHeight, true);
}

void Control::setHeight(double value)
{
    if (m_explicitHeight == value || (std::isnan(value) && std::isnan(m_explicitHeight)))
        return;
    m_explicitHeight = value;
    if (std::isnan(value))
        invalidate(INVALIDATION_FLAG_SIZE);
    else
        setSizeInternal(m_actualWidth, value, true);
}

void Control::setSize(double width, double height)
{
    // Each side is applied by itself, so going from 100x50 to 200x80 sends RESIZE at 200x50 and
    // again at 200x80.
    setWidth(width);
    setHeight(height);
}

void Control::setMinWidth(double value) { setAndInvalidate(m_minWidth, value, INVALIDATION_FLAG_SIZE); }

void Control::setMinHeight(double value) { setAndInvalidate(m_minHeight, value, INVALIDATION_FLAG_SIZE); }

void Control::setMaxWidth(double value) { setAndInvalidate(m_maxWidth, value, INVALIDATION_FLAG_SIZE); }

void Control::setMaxHeight(double value) { setAndInvalidate(m_maxHeight, value, INVALIDATION_FLAG_SIZE); }

void Control::setIsEnabled(bool value) { setAndInvalidate(m_isEnabled, value, INVALIDATION_FLAG_STATE); }

bool Control::setSizeInternal(double width, double height, bool canInvalidate)
{
    // Explicit sizes skip the limits. For measured ones the maximum is applied last and wins: with
    // minimum 100 and maximum 80, a measured 50 becomes 100, then 80.
    if (!std::isnan(m_explicitWidth))
        width = m_explicitWidth;
    else if (!std::isnan(width))
        width = std::min(m_maxWidth, std::max(m_minWidth, width));
    if (!std::isnan(m_explicitHeight))
        height = m_explicitHeight;
    else if (!std::isnan(height))
        height = std::min(m_maxHeight, std::max(m_minHeight, height));
    // A side neither set nor measured becomes 0, even below its minimum, which keeps NaN out of
    // the comparison that follows.
    if (std::isnan(width))
        width = 0;
    if (std::isnan(height))
        height = 0;
    if (width == m_actualWidth && height == m_actualHeight)
        return false;
    // Both sides and the flag are stored before RESIZE, so a listener reads the new size and can
    // validate at once.
    m_actualWidth = width;
    m_actualHeight = height;
    if (canInvalidate)
        invalidate(INVALIDATION_FLAG_SIZE);
    dispatchEventWith(KitEventType::RESIZE);
    return true;
}

void Control::getBounds(const scene::DisplayObject* targetSpace, scene::Rectangle& resultRect) const
{
    localBoundsIn(*this, m_actualWidth, m_actualHeight, targetSpace, resultRect);
}

scene::DisplayObject* Control::hitTest(const scene::Point& localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    if (!m_isQuickHitAreaEnabled)
        return scene::Sprite::hitTest(localPoint, forTouch);
    // The touch area grows to the minimum touch size around the drawn area's centre.
    const double width = std::max(m_actualWidth, m_minTouchWidth);
    const double height = std::max(m_actualHeight, m_minTouchHeight);
    // With an actual width of 40 and a minimum of 88, left is -24 and the area runs from -24 to
    // 64.
    const double left = (m_actualWidth - width) / 2;
    const double top = (m_actualHeight - height) / 2;
    scene::Rectangle area;
    area.setTo(left, top, width, height);
    return area.containsPoint(localPoint) ? this : nullptr;
}

void Control::render(scene::RenderSupport& support, double parentAlpha)
{
    // Flags that draw() raises itself wait for the next render, as validate() makes one pass and
    // does not loop.
    if (m_invalidationFlags != 0 || !m_isInitialized)
        validate();
    scene::Sprite::render(support, parentAlpha);
}

void Control::clipToActualSize(bool clip)
{
    if (!clip) {
        setClipRect(nullptr);
        return;
    }
    // The rectangle is taken from the size at this moment, so a later resize needs another call.
    scene::Rectangle rect;
    rect.setTo(0, 0, actualWidth(), actualHeight());
    setClipRect(&rect);
}

} // namespace kv::kit
