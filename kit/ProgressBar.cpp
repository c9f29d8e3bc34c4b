/*
 * Setters record a value and invalidate the control, and draw turns the current state into skins
 * and sizes. Four slots hold the skins, but at most one background and one fill are children at a
 * time, tracked by the two current pointers. The size of a skin is recorded when it is set,
 * because draw later stretches it and its own width and height no longer tell the original.
 */
#include "kit/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "kit/KitEventType.h"

namespace kv::kit {

void ProgressBar::dispose()
{
    for (DisplayObjectPtr* skin : {&m_backgroundSkin, &m_backgroundDisabledSkin, &m_fillSkin, &m_fillDisabledSkin}) {
        // Skins on display are children of this control and are left to the base class; the idle
        // ones have no parent here, so they are disposed by hand.
        if (*skin && *skin != m_currentBackground && *skin != m_currentFill)
            (*skin)->dispose();
    }
    Control::dispose();
}

void ProgressBar::setDirection(std::string_view value)
{
    if (m_direction == value)
        return;
    // Any text other than vertical is stored as horizontal.
    m_direction = value == DIRECTION_VERTICAL ? DIRECTION_VERTICAL : DIRECTION_HORIZONTAL;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ProgressBar::setMinimum(double value)
{
    if (m_minimum == value || std::isnan(value))
        return;
    m_minimum = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ProgressBar::setMaximum(double value)
{
    if (m_maximum == value || std::isnan(value))
        return;
    m_maximum = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ProgressBar::setValue(double value)
{
    // NaN would pass through the clamp and end up in the fill's size.
    if (std::isnan(value))
        return;
    // std::clamp needs its bounds in order, so a reversed range is sorted first: with minimum 10
    // and maximum 0, a value of 12 becomes 10.
    value = std::clamp(value, std::min(m_minimum, m_maximum), std::max(m_minimum, m_maximum));
    // Compared after clamping, so pushing a full bar further sends no event.
    if (m_value == value)
        return;
    m_value = value;
    invalidate(INVALIDATION_FLAG_DATA);
    dispatchEventWith(KitEventType::CHANGE);
}

void ProgressBar::replaceSkin(DisplayObjectPtr& slot, scene::Point& original, DisplayObjectPtr value)
{
    if (slot == value)
        return;
    // A shown skin must leave the display list with its slot. Clearing the current pointer lets
    // the next refreshSkins put the replacement in. The old skin is not disposed here.
    if (slot && slot == m_currentBackground) {
        removeChild(slot.get());
        m_currentBackground.reset();
    }
    if (slot && slot == m_currentFill) {
        removeChild(slot.get());
        m_currentFill.reset();
    }
    slot = std::move(value);
    // Measure now, before draw resizes the skin.
    original = slot ? scene::Point{slot->width(), slot->height()} : scene::Point{};
    invalidate(INVALIDATION_FLAG_SKIN);
}

void ProgressBar::setBackgroundSkin(DisplayObjectPtr value)
{
    replaceSkin(m_backgroundSkin, m_originalBackgroundSize, std::move(value));
}

void ProgressBar::setBackgroundDisabledSkin(DisplayObjectPtr value)
{
    replaceSkin(m_backgroundDisabledSkin, m_originalBackgroundDisabledSize, std::move(value));
}

void ProgressBar::setFillSkin(DisplayObjectPtr value) { replaceSkin(m_fillSkin, m_originalFillSize, std::move(value)); }

void ProgressBar::setFillDisabledSkin(DisplayObjectPtr value)
{
    replaceSkin(m_fillDisabledSkin, m_originalFillDisabledSize, std::move(value));
}

void ProgressBar::setPaddingValue(double& member, double value)
{
    if (member == value)
        return;
    member = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void ProgressBar::setPaddingTop(double value) { setPaddingValue(m_paddingTop, value); }
void ProgressBar::setPaddingRight(double value) { setPaddingValue(m_paddingRight, value); }
void ProgressBar::setPaddingBottom(double value) { setPaddingValue(m_paddingBottom, value); }
void ProgressBar::setPaddingLeft(double value) { setPaddingValue(m_paddingLeft, value); }

void ProgressBar::show(DisplayObjectPtr& current, const DisplayObjectPtr& wanted, std::int32_t index)
{
    if (current == wanted)
        return;
    if (current)
        removeChild(current.get());
    current = wanted;
    // The index is capped at the child count, so the skin is appended when there are fewer
    // children.
    if (current)
        addChildAt(current, std::min(index, numChildren()));
}

void ProgressBar::refreshSkins()
{
    const bool disabled = !isEnabled();
    show(m_currentBackground, disabled && m_backgroundDisabledSkin ? m_backgroundDisabledSkin : m_backgroundSkin, 0);
    // The fill goes in at index 1 when there is a background, so it is drawn over it.
    show(m_currentFill, disabled && m_fillDisabledSkin ? m_fillDisabledSkin : m_fillSkin, m_currentBackground ? 1 : 0);
}

void ProgressBar::draw()
{
    if (isInvalid(INVALIDATION_FLAG_SKIN | INVALIDATION_FLAG_STATE))
        refreshSkins();
    // The null test matters when no fill is shown and no disabled fill is set, since two null
    // pointers compare equal.
    const scene::Point fillOriginal =
        m_currentFill == m_fillDisabledSkin && m_fillDisabledSkin ? m_originalFillDisabledSize : m_originalFillSize;
    const scene::Point backgroundOriginal = m_currentBackground == m_backgroundDisabledSkin && m_backgroundDisabledSkin
                                                ? m_originalBackgroundDisabledSize
                                                : m_originalBackgroundSize;
    // NaN means no explicit size on that side. The background's original size is used then, or the
    // fill's plus paddings when there is no background.
    double width = explicitWidth();
    double height = explicitHeight();
    if (std::isnan(width))
        width = m_currentBackground ? backgroundOriginal.x : fillOriginal.x + m_paddingLeft + m_paddingRight;
    if (std::isnan(height))
        height = m_currentBackground ? backgroundOriginal.y : fillOriginal.y + m_paddingTop + m_paddingBottom;
    // Must come before the layout below, which reads the actual size.
    setSizeInternal(width, height, false);

    if (m_currentBackground) {
        m_currentBackground->setWidth(actualWidth());
        m_currentBackground->setHeight(actualHeight());
    }
    if (!m_currentFill)
        return;
    const double range = m_maximum - m_minimum;
    // An empty range counts as full, which avoids dividing by zero. A reversed range works too:
    // from 10 to 0, a value of 4 gives 0.6.
    const double percentage = range != 0 ? (m_value - m_minimum) / range : 1.0;
    const double innerWidth = std::max(0.0, actualWidth() - m_paddingLeft - m_paddingRight);
    const double innerHeight = std::max(0.0, actualHeight() - m_paddingTop - m_paddingBottom);
    if (m_direction == DIRECTION_VERTICAL) {
        // The fill starts at its original length and grows over the rest. With height 100,
        // paddings of 10, original height 8 and half the range, it is 8 + 0.5 × 72 = 44 high.
        const double fillHeight = fillOriginal.y + percentage * std::max(0.0, innerHeight - fillOriginal.y);
        m_currentFill->setWidth(innerWidth);
        m_currentFill->setHeight(fillHeight);
        m_currentFill->setX(m_paddingLeft);
        // Anchored to the bottom padding, so it grows upwards: in that example y is 100 - 10 - 44
        // = 46.
        m_currentFill->setY(actualHeight() - m_paddingBottom - fillHeight);
    } else {
        // At zero percent the fill keeps its original width. With original 8, inner width 108 and
        // a quarter of the range, it is 33 wide.
        const double fillWidth = fillOriginal.x + percentage * std::max(0.0, innerWidth - fillOriginal.x);
        m_currentFill->setWidth(fillWidth);
        m_currentFill->setHeight(innerHeight);
        m_currentFill->setX(m_paddingLeft);
        m_currentFill->setY(m_paddingTop);
    }
}

} // namespace kv::kit
