/*
 * Draws a text field by laying it out with a text engine and keeping the rendered pixels for later
 * frames. Setters that affect the look only mark the layout dirty; the next measurement or draw
 * runs layout(), which feeds the engine and drops the old bitmap. draw() renders at the natural
 * size and leaves the transform to drawPixels(), so moving or scaling the field does not render
 * the text again.
 */
#include "platform/overlay/NativeText.h"

#include <algorithm>
#include <cmath>

#include "platform/image/BitmapData.h"
#include "platform/text/TextEngine.h"

namespace kv::platform {

// Defined here because the header only forward-declares TextEngine, and destroying the unique_ptr
// needs the complete type.
NativeText::NativeText() = default;
NativeText::~NativeText() = default;

void NativeText::setText(std::string value)
{
    m_text = std::move(value);
    m_dirty = true;
}

void NativeText::setDefaultTextFormat(const TextFormat& format)
{
    m_format = format;
    m_dirty = true;
}

void NativeText::setTextColor(std::uint32_t rgb)
{
    m_format.color = rgb;
    m_dirty = true;
}

void NativeText::setWidth(double value)
{
    m_width = std::max(0.0, value);
    m_dirty = true;
}

void NativeText::setHeight(double value)
{
    m_height = std::max(0.0, value);
    m_dirty = true;
}

void NativeText::setMultiline(bool value)
{
    m_multiline = value;
    m_dirty = true;
}

void NativeText::setAutoSize(bool value)
{
    m_autoSize = value;
    m_dirty = true;
}

void NativeText::layout() const
{
    if (!m_dirty)
        return;
    if (!m_engine)
        m_engine = std::make_unique<TextEngine>();
    m_engine->setDefaultTextFormat(m_format);
    m_engine->setWordWrap(m_multiline && !m_autoSize);
    if (m_autoSize)
        m_engine->setSize(LayoutBox::kUnbounded, LayoutBox::kUnbounded);
    else
        m_engine->setSize(m_width, m_height);
    m_engine->setText(m_text);
    m_bitmap.reset();
    m_dirty = false;
}

double NativeText::textWidth() const
{
    layout();
    return m_engine->textWidth();
}

double NativeText::textHeight() const
{
    layout();
    return m_engine->textHeight();
}

double NativeText::naturalWidth() const
{
    // Rounded up before the gutters are added: a text width of 40.3 gives 41 + 2 * 2 = 45.
    return m_autoSize ? std::ceil(textWidth()) + 2 * LayoutBox::kGutter : m_width;
}

double NativeText::naturalHeight() const
{
    return m_autoSize ? std::ceil(textHeight()) + 2 * LayoutBox::kGutter : m_height;
}

void NativeText::draw(PixelBuffer& frame, const NativeTransform& at) const
{
    layout();
    if (m_text.empty())
        return;
    const double w = naturalWidth();
    const double h = naturalHeight();
    if (!m_bitmap) {
        // layout() left the auto-sized engine unbounded, so it gets the measured box before
        // rendering.
        if (m_autoSize)
            m_engine->setSize(w, h);
        m_bitmap = m_engine->render(w, h, 0, 0);
        m_bitmap->copyRgba(m_bitmap->width(), m_bitmap->height(), m_rgba);
    }
    drawPixels(frame, m_rgba, m_bitmap->width(), m_bitmap->height(), 0, 0, m_bitmap->width(), m_bitmap->height(), at);
}

} // namespace kv::platform
