/*
 * Draws two circle markers that share one generated texture and keeps them point-symmetric about a
 * movable centre. The constructor adds two images, and their child order alone decides which is
 * the real and which the mock marker. Both move methods end in moveMarker, which places the real
 * marker and derives the mock one from it and the centre.
 */
#include "scene/touch/TouchMarker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/core/CurrentScene.h"
#include "scene/display/Image.h"
#include "scene/textures/ConcreteTexture.h"

namespace kv::scene {
namespace {
// Coverage of a ring between two radii at a pixel, by 4x4 supersampling.
double coverage(double px, double py, double cx, double cy, double inner, double outer)
{
    // The 16 sample points lie at offsets 0.125, 0.375, 0.625 and 0.875 on each axis, so an edge
    // pixel with 8 of them inside the ring gets 0.5.
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double dx = px + (sx + 0.5) / 4 - cx;
            const double dy = py + (sy + 0.5) / 4 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= inner && d <= outer)
                ++hits;
        }
    }
    return hits / 16.0;
}

// Straight-alpha "over" of a colour with the given alpha onto a pixel.
void over(std::uint8_t* p, double rgb, double alpha)
{
    // Returning here also keeps oa above zero, so the division below is defined even on a pixel
    // that is still fully transparent.
    if (alpha <= 0)
        return;
    const double da = p[3] / 255.0;
    const double oa = alpha + da * (1 - alpha);
    for (int c = 0; c < 3; ++c) {
        const double v = (rgb * alpha + (p[c] / 255.0) * da * (1 - alpha)) / oa;
        p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}
} // namespace

TouchMarker::TouchMarker()
{
    m_texture = createTexture();
    for (int i = 0; i < 2; ++i) {
        auto marker = std::make_shared<Image>(m_texture);
        marker->setPivotX(m_texture->width() / 2);
        marker->setPivotY(m_texture->height() / 2);
        // The markers sit where the touches are, so a touchable one could become the target of the
        // touches it shows.
        marker->setTouchable(false);
        addChild(marker);
    }
}

TouchMarker::~TouchMarker() = default;

void TouchMarker::dispose()
{
    if (m_texture)
        m_texture->dispose();
    Sprite::dispose();
}

void TouchMarker::moveMarker(double x, double y, bool withCenter)
{
    // The shift is measured from the real marker's old position, so it must come before setX and
    // setY; both markers then move by the same amount.
    if (withCenter) {
        m_center.x += x - realMarker()->x();
        m_center.y += y - realMarker()->y();
    }
    realMarker()->setX(x);
    realMarker()->setY(y);
    // With the centre at x 200 and the real marker at 150, the mock one lands at 250.
    mockMarker()->setX(2 * m_center.x - x);
    mockMarker()->setY(2 * m_center.y - y);
}

void TouchMarker::moveCenter(double x, double y)
{
    m_center = Point{x, y};
    moveMarker(realX(), realY());
}

Image* TouchMarker::realMarker() const { return static_cast<Image*>(getChildAt(0)); }
Image* TouchMarker::mockMarker() const { return static_cast<Image*>(getChildAt(1)); }
double TouchMarker::realX() const { return realMarker()->x(); }
double TouchMarker::realY() const { return realMarker()->y(); }
double TouchMarker::mockX() const { return mockMarker()->x(); }
double TouchMarker::mockY() const { return mockMarker()->y(); }

std::shared_ptr<Texture> TouchMarker::createTexture()
{
    const double scale = CurrentScene::contentScaleFactor();
    const auto size = static_cast<std::int32_t>(32 * scale);
    const double radius = 12 * scale;
    const double thickness = 1.5 * scale;
    const double centre = size / 2.0;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            std::uint8_t* p =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
            // Outline of radius r + t in black at 0.3, then the white disc at 0.4 with its white line.
            const double r2 = radius + thickness;
            over(p, 0.0, 0.3 * coverage(x, y, centre, centre, r2 - thickness / 2, r2 + thickness / 2));
            over(p, 1.0, 0.4 * coverage(x, y, centre, centre, 0, radius));
            over(p, 1.0, coverage(x, y, centre, centre, radius - thickness / 2, radius + thickness / 2));
        }
    }
    return ConcreteTexture::fromPixels(size, size, rgba, scale);
}

} // namespace kv::scene
