/*
 * Plays a sprite-sheet animation on a timeline that can be longer than the sheet or exist without
 * one. Each enterFrame() moves the playhead and runs the script of the frame it lands on, while
 * draw() turns the current frame number into a cell of the sheet and stretches it into the clip's
 * box. The sheet may come from a loader that waits until drawing first asks for it, so timeline
 * calls and size queries never trigger the load.
 */
#include "platform/overlay/NativeClip.h"

#include <algorithm>
#include <cmath>

#include "platform/overlay/NativeRect.h"

namespace kv::platform {

// m_sheet is declared before m_frames and so is initialised first, which lets the fallback read
// the sheet's count after the parameter has been moved from.
NativeClip::NativeClip(std::shared_ptr<const Sheet> sheet, Box frameBox, std::int32_t frames)
    : m_sheet(std::move(sheet))
    , m_box(frameBox)
    , m_frames(frames > 0 ? frames : (m_sheet ? m_sheet->frames : 0))
{
}

NativeClip::NativeClip(Box frameBox, std::int32_t frames, SheetLoader loadSheet)
    : m_loadSheet(std::move(loadSheet))
    , m_box(frameBox)
    , m_frames(frames)
{
}

const NativeClip::Sheet* NativeClip::sheet() const
{
    if (m_loadSheet) {
        // The loader is taken out and cleared before it runs, so it is called at most once, even
        // when it returns null.
        auto load = std::move(m_loadSheet);
        m_loadSheet = nullptr;
        m_sheet = load();
    }
    return m_sheet.get();
}

void NativeClip::setBackground(double width, double height, std::uint32_t rgb)
{
    m_backgroundWidth = width;
    m_backgroundHeight = height;
    m_background = rgb;
    m_hasBackground = true;
}

void NativeClip::gotoAndStop(std::int32_t frame)
{
    // The upper bound is at least 1, so an empty timeline still rests on frame 1. The script of
    // the target frame does not run here.
    m_current = std::clamp(frame, 1, std::max(1, totalFrames()));
    m_playing = false;
}

void NativeClip::addFrameScript(std::int32_t frame, std::function<void()> script)
{
    if (script)
        m_scripts[frame] = std::move(script);
    else
        m_scripts.erase(frame);
}

double NativeClip::naturalWidth() const
{
    return std::max(m_hasBackground ? m_backgroundWidth : 0.0, m_box.x + m_box.width);
}

double NativeClip::naturalHeight() const
{
    return std::max(m_hasBackground ? m_backgroundHeight : 0.0, m_box.y + m_box.height);
}

void NativeClip::enterFrame()
{
    NativeDisplayObject::enterFrame();
    if (!m_playing || totalFrames() <= 0)
        return;
    // With 3 frames the playhead goes 1, 2, 3, 1, so a script on frame 1 first runs when playback
    // loops back, not at the start.
    m_current = m_current >= totalFrames() ? 1 : m_current + 1;
    auto it = m_scripts.find(m_current);
    if (it != m_scripts.end()) {
        // The script may replace itself or drop the clip's last owner elsewhere.
        auto keep = shared_from_this();
        // Calling a copy keeps the function alive if the script replaces or erases its own map
        // entry.
        auto script = it->second;
        script();
    }
}

bool NativeClip::sheetFits() const
{
    const Sheet* sheet = this->sheet();
    if (!sheet)
        return false;
    const Sheet& s = *sheet;
    if (s.frameWidth <= 0 || s.frameHeight <= 0 || s.width < s.frameWidth || s.height <= 0 || s.frames <= 0)
        return false;
    // The width check above makes this at least 1, so the division below is valid. Rows round up:
    // 10 frames in 4 columns need (10 + 3) / 4 = 3 rows.
    const std::int64_t columns = s.width / s.frameWidth;
    const std::int64_t rows = (s.frames + columns - 1) / columns;
    return rows * s.frameHeight <= s.height &&
           s.rgba.size() >= static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
}

bool NativeClip::coversWhenDrawn(const NativeTransform& at, double width, double height) const
{
    return m_hasBackground && std::round(at.x) <= 0 && std::round(at.y) <= 0 &&
           std::round(at.x + m_backgroundWidth * at.scaleX) >= width &&
           std::round(at.y + m_backgroundHeight * at.scaleY) >= height;
}

void NativeClip::draw(PixelBuffer& frame, const NativeTransform& at) const
{
    if (m_hasBackground) {
        NativeRect background(m_backgroundWidth, m_backgroundHeight, m_background);
        background.render(frame, at);
    }
    if (!sheetFits() || m_box.width <= 0 || m_box.height <= 0)
        return;
    const Sheet& s = *sheet();
    const std::int32_t columns = s.width / s.frameWidth;
    // Past the sheet's last frame only the background shows.
    if (m_current > s.frames)
        return;
    // In 4 columns, frame 6 has index 5 and is cut from column 1, row 1, both counted from 0.
    const std::int32_t index = m_current - 1;
    const NativeTransform box = at.child(m_box.x, m_box.y, m_box.width / s.frameWidth, m_box.height / s.frameHeight);
    drawPixels(frame, s.rgba, s.width, s.height, (index % columns) * s.frameWidth, (index / columns) * s.frameHeight,
               s.frameWidth, s.frameHeight, box);
}

} // namespace kv::platform
