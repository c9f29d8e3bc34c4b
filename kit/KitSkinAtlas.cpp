/*
 * Paints the font sheet and all skin panels into a single bitmap. The table in frames() is the one
 * source of positions: draw() paints by it and the theme cuts its textures by it, so moving a
 * frame there moves both. Frames must not overlap and must fit inside the bitmap.
 */
#include "kit/KitSkinAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/image/BitmapData.h"
#include "scene/text/MiniBitmapFont.h"

namespace kv::kit {
namespace {

// The lowest frame starts at 88 and is 24 high, which ends exactly at 112; a further row needs a
// greater height.
constexpr int kWidth = 128;
constexpr int kHeight = 112;

scene::Rectangle rect(double x, double y, double w, double h)
{
    scene::Rectangle r;
    r.setTo(x, y, w, h);
    return r;
}

// Blends each colour channel separately: 0x3A3A3A and 0x4A4A4A at 0.5 give 0x424242. The share t
// must lie within 0 to 1, or a channel could spill into its neighbour. The result has no alpha;
// drawPanel() adds it.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t)
{
    auto channel = [&](int shift) {
        const double va = (a >> shift) & 0xFF;
        const double vb = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(va + (vb - va) * t)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// A rounded rectangle: a 1-pixel border, a vertical gradient inside, corners cut on a radius.
void drawPanel(platform::BitmapData& bitmap, const scene::Rectangle& frame, double radius, std::uint32_t border,
               std::uint32_t top, std::uint32_t bottom)
{
    const int x0 = static_cast<int>(frame.x);
    const int y0 = static_cast<int>(frame.y);
    const int w = static_cast<int>(frame.width);
    const int h = static_cast<int>(frame.height);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance outside the rounded corner's circle, for the corner pixels only.
            const double cx = std::clamp(x + 0.5, radius, w - radius);
            // The radius may be at most half of either side, because std::clamp needs its lower
            // bound not to exceed the upper.
            const double cy = std::clamp(y + 0.5, radius, h - radius);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // With radius 6, pixel (0, 0) lies about 7.8 from the corner's centre at (6, 6) and is
            // left untouched, while (0, 4) at about 5.7 is drawn as border.
            if (d > radius)
                continue;
            const bool edge = d > radius - 1.0 || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Dividing by h - 1 makes the last row reach the bottom colour exactly; the test for h
            // avoids dividing by zero.
            const std::uint32_t rgb = edge ? border : mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0);
            bitmap.setPixel32(x0 + x, y0 + y, 0xFF000000u | rgb);
        }
    }
}

} // namespace

const std::map<std::string, scene::Rectangle, std::less<>>& KitSkinAtlas::frames()
{
    // Built on the first call and kept for the rest of the run, so callers may hold references
    // into it. The std::less<> comparator allows lookup by string_view without building a string.
    static const std::map<std::string, scene::Rectangle, std::less<>> table = {
        {std::string(FONT_SHEET), rect(0, 0, 128, 64)},          {std::string(BUTTON_UP), rect(0, 64, 24, 24)},
        {std::string(BUTTON_DOWN), rect(24, 64, 24, 24)},        {std::string(BUTTON_HOVER), rect(48, 64, 24, 24)},
        {std::string(BUTTON_DISABLED), rect(72, 64, 24, 24)},    {std::string(BUTTON_SELECTED), rect(96, 64, 24, 24)},
        {std::string(PROGRESS_BACKGROUND), rect(0, 88, 24, 12)}, {std::string(PROGRESS_FILL), rect(24, 88, 24, 12)},
        {std::string(POP_UP_BACKGROUND), rect(48, 88, 24, 24)},
    };
    return table;
}

std::shared_ptr<platform::BitmapData> KitSkinAtlas::draw()
{
    // Starts fully transparent, which is what shows in the corners that drawPanel() skips.
    auto bitmap = std::make_shared<platform::BitmapData>(kWidth, kHeight, true, 0x00000000);
    const std::vector<std::uint8_t> sheet = scene::MiniBitmapFont::inflatedSheet();
    // A sheet of any other size is not copied: its area stays transparent and the panels are still
    // drawn.
    if (sheet.size() == std::size_t(scene::MiniBitmapFont::BITMAP_WIDTH) * scene::MiniBitmapFont::BITMAP_HEIGHT * 4) {
        for (int y = 0; y < scene::MiniBitmapFont::BITMAP_HEIGHT; ++y) {
            for (int x = 0; x < scene::MiniBitmapFont::BITMAP_WIDTH; ++x) {
                const std::uint8_t* p = &sheet[(std::size_t(y) * scene::MiniBitmapFont::BITMAP_WIDTH + x) * 4];
                // Bytes arrive as alpha, red, green, blue: FF 10 20 30 becomes 0xFF102030.
                bitmap->setPixel32(
                    x, y, std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
            }
        }
    }
    const auto& f = frames();
    drawPanel(*bitmap, f.find(BUTTON_UP)->second, 6, 0x1E3A5F, 0x5B8FD0, 0x3A6DB0);
    drawPanel(*bitmap, f.find(BUTTON_DOWN)->second, 6, 0x14283F, 0x2E5A94, 0x23497A);
    drawPanel(*bitmap, f.find(BUTTON_HOVER)->second, 6, 0x1E3A5F, 0x74A6E2, 0x4E82C4);
    drawPanel(*bitmap, f.find(BUTTON_DISABLED)->second, 6, 0x4A4A4A, 0x8A8A8A, 0x767676);
    drawPanel(*bitmap, f.find(BUTTON_SELECTED)->second, 6, 0x5F3A1E, 0xD0A05B, 0xB0803A);
    // The progress frames are only 12 high, so radius 4 still leaves four straight rows between
    // the corners.
    drawPanel(*bitmap, f.find(PROGRESS_BACKGROUND)->second, 4, 0x202020, 0x3A3A3A, 0x4A4A4A);
    drawPanel(*bitmap, f.find(PROGRESS_FILL)->second, 4, 0x1F5F1E, 0x6FD05B, 0x4AB03A);
    drawPanel(*bitmap, f.find(POP_UP_BACKGROUND)->second, 6, 0x101010, 0xF0F0F0, 0xD8D8D8);
    return bitmap;
}

} // namespace kv::kit
