/*
 * Lays out children in two passes over the container. The first puts them one after another along
 * the main axis and finds the largest cross size; the second needs both totals to shift the run
 * and to align or stretch each child across it. The vertical flag only picks which side plays
 * which role, so rows and columns share the same arithmetic. Setters store a value and send a
 * change event only when it differs from the current one.
 */
#include "kit/LinearLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/Control.h"
#include "scene/display/DisplayObjectContainer.h"

namespace kv::kit {

namespace {

// The alignment along an axis as a fraction of the free space (0 start, 0.5 middle, 1 end), or -1 for justify.
double alignFactor(std::string_view value)
{
    if (value == LinearLayout::HORIZONTAL_ALIGN_CENTER || value == LinearLayout::VERTICAL_ALIGN_MIDDLE)
        return 0.5;
    if (value == LinearLayout::HORIZONTAL_ALIGN_RIGHT || value == LinearLayout::VERTICAL_ALIGN_BOTTOM)
        return 1;
    // Both justify constants hold the same text, so this test covers the vertical one as well.
    if (value == LinearLayout::HORIZONTAL_ALIGN_JUSTIFY)
        return -1;
    // Left, top and unknown names all end up at the start.
    return 0;
}

} // namespace

LinearLayout::LinearLayout(bool isVertical)
    : m_isVertical(isVertical)
{
}

LayoutResult LinearLayout::layout(scene::DisplayObjectContainer& items, double viewWidth, double viewHeight)
{
    const std::int32_t count = items.numChildren();
    // Main axis: y when vertical. "before"/"after" are the paddings along it, "start"/"end" across it.
    const double before = m_isVertical ? m_paddingTop : m_paddingLeft;
    const double after = m_isVertical ? m_paddingBottom : m_paddingRight;
    const double start = m_isVertical ? m_paddingLeft : m_paddingTop;
    const double end = m_isVertical ? m_paddingRight : m_paddingBottom;
    const double viewMain = m_isVertical ? viewHeight : viewWidth;
    const double viewCross = m_isVertical ? viewWidth : viewHeight;
    const double mainAlign = alignFactor(m_isVertical ? m_verticalAlign : m_horizontalAlign);
    const double crossAlign = alignFactor(m_isVertical ? m_horizontalAlign : m_verticalAlign);

    double position = before;
    double maxCross = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        scene::DisplayObject* item = items.getChildAt(i);
        if (auto* control = dynamic_cast<Control*>(item))
            control->validate();
        if (m_isVertical)
            item->setY(position);
        else
            item->setX(position);
        // The item is measured after validation, because its size decides where the next one
        // starts.
        position += (m_isVertical ? item->height() : item->width()) + m_gap;
        maxCross = std::max(maxCross, m_isVertical ? item->width() : item->height());
    }
    // The loop also added a gap behind the last child. With a leading padding of 10, children of
    // 30 and 20 and a gap of 5, position runs 10, 45, 70 and comes back to 65.
    if (count > 0)
        position -= m_gap;
    const double contentMain = position + after;
    // Without a cross size the largest child sets the space; otherwise it is what the paddings
    // leave, at least zero.
    const double available = std::isnan(viewCross) ? maxCross : std::max(0.0, viewCross - start - end);

    // Shift the whole run when it is shorter than the view port.
    double shift = 0;
    // Justify has factor -1, so along the main axis it behaves like start. A run of 75 in a view
    // of 100, aligned to the middle, moves by 12.5.
    if (!std::isnan(viewMain) && contentMain < viewMain && mainAlign > 0)
        shift = (viewMain - contentMain) * mainAlign;
    for (std::int32_t i = 0; i < count; ++i) {
        scene::DisplayObject* item = items.getChildAt(i);
        if (shift != 0) {
            if (m_isVertical)
                item->setY(item->y() + shift);
            else
                item->setX(item->x() + shift);
        }
        double cross = start;
        if (crossAlign < 0) {
            if (m_isVertical)
                item->setWidth(available);
            else
                item->setHeight(available);
        } else {
            const double size = m_isVertical ? item->width() : item->height();
            // A child larger than the space gives a negative offset, so a centred one sticks out
            // equally on both sides.
            cross += (available - size) * crossAlign;
        }
        if (m_isVertical)
            item->setX(cross);
        else
            item->setY(cross);
    }

    LayoutResult result;
    const double contentCross = available + start + end;
    result.contentWidth = m_isVertical ? contentCross : contentMain;
    result.contentHeight = m_isVertical ? contentMain : contentCross;
    return result;
}

void LinearLayout::set(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    changed();
}

void LinearLayout::setGap(double value) { set(m_gap, value); }
void LinearLayout::setPaddingTop(double value) { set(m_paddingTop, value); }
void LinearLayout::setPaddingRight(double value) { set(m_paddingRight, value); }
void LinearLayout::setPaddingBottom(double value) { set(m_paddingBottom, value); }
void LinearLayout::setPaddingLeft(double value) { set(m_paddingLeft, value); }

void LinearLayout::setPadding(double value)
{
    // Each side that differs sends its own change event, so one call can send up to four.
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

void LinearLayout::setHorizontalAlign(std::string_view value)
{
    if (m_horizontalAlign == value)
        return;
    m_horizontalAlign = value;
    changed();
}

void LinearLayout::setVerticalAlign(std::string_view value)
{
    if (m_verticalAlign == value)
        return;
    m_verticalAlign = value;
    changed();
}

} // namespace kv::kit
