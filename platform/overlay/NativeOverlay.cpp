/*
 * Drives the native layer above the GPU frame: it turns elapsed time into whole frames for the
 * object tree, routes clicks into that tree and paints everything into a pixel buffer. Two kinds
 * of content share one offset and scale: a flat list of images and text fields, and the tree under
 * m_root. composite() paints images first, then text fields, then the tree, so the tree ends up on
 * top. Clicks and coversFrame() consult the tree alone.
 */
#include "platform/overlay/NativeOverlay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/image/BitmapData.h"
#include "platform/overlay/NativeSprite.h"
#include "platform/text/TextEngine.h"

namespace kv::platform {
namespace {

// Sets format, wrapping, size and text together, so an engine reused for several fields takes each
// of these from the current one. `scale` affects only the font size, which is kept at 1 or more;
// width and height must already be in the scaled units.
void configure(TextEngine& text, const NativeTextField& field, double scale, double width, double height)
{
    TextFormat format;
    format.font = field.font;
    format.size = std::max(1.0, field.size * scale);
    format.color = field.color;
    format.align = field.centred ? TextAlign::Center : TextAlign::Left;
    text.setDefaultTextFormat(format);
    text.setWordWrap(field.wordWrap);
    text.setSize(width, height);
    text.setText(field.text);
}

void blend(PixelBuffer& frame, std::int32_t x, std::int32_t y, std::uint32_t rgb, std::uint32_t alpha)
{
    NativeDisplayObject::blend(frame, x, y, rgb, alpha);
}

} // namespace

// Measures the text at scale 1 with no height limit, then resizes the field around its old
// vertical centre. A field at y 100 with height 40 has its centre at 120; if it needs 60, it moves
// to y 90.
void NativeTextField::fitHeight()
{
    const double centre = y + height / 2;
    TextEngine text;
    configure(text, *this, 1.0, width, LayoutBox::kUnbounded);
    height = std::ceil(text.textHeight()) + 2 * LayoutBox::kGutter;
    y = centre - height / 2;
}

NativeOverlay::NativeOverlay()
    : m_root(std::make_shared<NativeSprite>())
{
    m_root->m_rootOf = this;
}

NativeOverlay::~NativeOverlay()
{
    m_root->removeChildren();
    // The root is shared and may outlive the overlay, so its pointer back must not be left
    // dangling.
    m_root->m_rootOf = nullptr;
}

void NativeOverlay::setStageSize(std::int32_t width, std::int32_t height)
{
    if (width == m_stageWidth && height == m_stageHeight)
        return;
    // Both sizes are stored before the signal, so listeners that query the overlay see the new
    // stage.
    m_stageWidth = width;
    m_stageHeight = height;
    onResize.emit();
}

// The lower bound also keeps the period in advanceTime() finite.
void NativeOverlay::setFrameRate(double fps) { m_frameRate = std::isfinite(fps) ? std::clamp(fps, 1.0, 120.0) : 30.0; }

void NativeOverlay::advanceTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        return;
    const double period = 1.0 / m_frameRate;
    // Caps the backlog, so a long stall drops time instead of replaying every missed frame in a
    // burst.
    m_frameClock = std::min(m_frameClock + seconds, period * kMaxFramesPerAdvance);
    // A small tolerance, so that 1/30 s steps at 30 frames per second never lose a frame to rounding.
    while (m_frameClock >= period - 1e-9) {
        // Time is taken off before the frame runs, and the remainder carries over: at 30 frames
        // per second, 0.05 s plays one frame and leaves about 0.0167 s. The tolerance can push the
        // difference just below zero, hence the max.
        m_frameClock = std::max(0.0, m_frameClock - period);
        m_root->enterFrame();
    }
}

bool NativeOverlay::click(double stageX, double stageY)
{
    // Undoes the offset and scale that composite() applies, giving a point in the space the root
    // is placed in.
    const double lx = (stageX - m_x) / m_scaleX;
    const double ly = (stageY - m_y) / m_scaleY;
    NativeDisplayObject* hit = m_root->hitTest(lx, ly);
    if (!hit)
        return false;
    // A click handler may remove the object from the tree, so this reference keeps it alive until
    // click() returns.
    auto keep = hit->shared_from_this();
    hit->click();
    return true;
}

void NativeOverlay::addTextField(std::shared_ptr<NativeTextField> field) { m_textFields.push_back(std::move(field)); }

void NativeOverlay::addImage(std::shared_ptr<NativeImage> image) { m_images.push_back(std::move(image)); }

void NativeOverlay::removeAll()
{
    m_images.clear();
    m_textFields.clear();
}

void NativeOverlay::composite(PixelBuffer& frame) const
{
    compositeItems(frame);
    m_root->render(frame, NativeTransform{m_x, m_y, m_scaleX, m_scaleY});
}

bool NativeOverlay::coversFrame(double width, double height) const
{
    return m_root->coversFrame(NativeTransform{m_x, m_y, m_scaleX, m_scaleY}, width, height);
}

void NativeOverlay::compositeItems(PixelBuffer& frame) const
{
    for (const auto& image : m_images) {
        const PixelBuffer& src = image->pixels;
        for (std::int32_t sy = 0; sy < src.height; ++sy) {
            for (std::int32_t sx = 0; sx < src.width; ++sx) {
                const std::uint32_t px = src.pixel(sx, sy);
                // floor keeps positions just left of or above the frame outside it: -0.5 becomes
                // -1, where a plain cast would give 0.
                const auto dx = static_cast<std::int32_t>(std::floor(m_x + (image->x + sx) * m_scaleX));
                const auto dy = static_cast<std::int32_t>(std::floor(m_y + (image->y + sy) * m_scaleY));
                // The low byte of the pixel is its alpha and the upper three are the colour.
                blend(frame, dx, dy, px >> 8, px & 0xFF);
            }
        }
    }
    for (const auto& field : m_textFields) {
        const auto left = static_cast<std::int32_t>(std::floor(m_x + field->x * m_scaleX));
        const auto top = static_cast<std::int32_t>(std::floor(m_y + field->y * m_scaleY));
        const auto w = static_cast<std::int32_t>(std::ceil(field->width * m_scaleX));
        const auto h = static_cast<std::int32_t>(std::ceil(field->height * m_scaleY));
        if (field->background) {
            for (std::int32_t yy = top; yy < top + h; ++yy)
                for (std::int32_t xx = left; xx < left + w; ++xx)
                    blend(frame, xx, yy, field->backgroundColor, 255);
        }
        // This check comes after the background, so an empty field still shows its filled box.
        if (field->text.empty() || w <= 0 || h <= 0)
            continue;
        // Created on first use and kept for later fields and frames.
        if (!m_textEngine)
            m_textEngine = std::make_unique<TextEngine>();
        TextEngine& text = *m_textEngine;
        // The text is laid out directly at frame size, with the font scaled by m_scaleY, so the
        // bitmap is drawn below at scale 1 and is not resampled.
        configure(text, *field, m_scaleY, w, h);
        const auto bitmap = text.render(w, h, 0, 0);
        std::vector<std::uint8_t> rgba;
        bitmap->copyRgba(bitmap->width(), bitmap->height(), rgba);
        NativeDisplayObject::drawPixels(frame, rgba, bitmap->width(), bitmap->height(), 0, 0, bitmap->width(),
                                        bitmap->height(),
                                        NativeTransform{static_cast<double>(left), static_cast<double>(top), 1, 1});
    }
}

} // namespace kv::platform
