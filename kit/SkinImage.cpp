/*
 * Draws a skin as a set of textured regions gathered in one quad batch. The setters compare, store
 * and mark the skin invalid; validate() empties the batch and asks the subclass's layoutRegions()
 * for the regions, which come back through addRegion(). Both render() and batch() validate first,
 * so several changes in a row cost one rebuild.
 */
#include "kit/SkinImage.h"

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "kit/LocalBounds.h"
#include "scene/display/Image.h"
#include "scene/display/QuadBatch.h"
#include "scene/textures/Texture.h"

namespace kv::kit {

SkinImage::SkinImage(double width, double height, double textureScale)
    : m_width(width)
    , m_height(height)
    , m_textureScale(textureScale)
    , m_batch(std::make_shared<scene::QuadBatch>())
{
    m_batch->setBatchable(true);
}

SkinImage::~SkinImage() = default;

void SkinImage::dispose()
{
    m_batch->dispose();
    scene::DisplayObject::dispose();
}

// The magnitude of the scale counts, so a mirrored skin keeps a positive size: 100 at scaleX -2
// reads 200.
double SkinImage::width() const { return m_width * std::abs(scaleX()); }
double SkinImage::height() const { return m_height * std::abs(scaleY()); }

void SkinImage::setWidth(double value)
{
    if (std::isnan(value) || value < 0)
        value = 0;
    if (m_width == value)
        return;
    m_width = value;
    m_invalid = true;
}

void SkinImage::setHeight(double value)
{
    if (std::isnan(value) || value < 0)
        value = 0;
    if (m_height == value)
        return;
    m_height = value;
    m_invalid = true;
}

void SkinImage::setColor(std::uint32_t value)
{
    if (m_color == value)
        return;
    m_color = value;
    m_invalid = true;
}

void SkinImage::setTextureScale(double value)
{
    // Written as !(value > 0) so that NaN is refused along with zero and negative scales.
    if (m_textureScale == value || !(value > 0))
        return;
    m_textureScale = value;
    m_invalid = true;
}

void SkinImage::setSmoothing(std::string_view value)
{
    if (m_smoothing == value)
        return;
    m_smoothing = value;
    m_invalid = true;
}

void SkinImage::validate()
{
    if (!m_invalid)
        return;
    m_invalid = false;
    m_batch->reset();
    // An empty size leaves the batch reset, with no regions in it.
    if (m_width > 0 && m_height > 0)
        layoutRegions();
}

scene::QuadBatch& SkinImage::batch()
{
    validate();
    return *m_batch;
}

void SkinImage::addRegion(const std::shared_ptr<scene::Texture>& texture, double x, double y, double width,
                          double height)
{
    if (!texture || !(width > 0) || !(height > 0))
        return;
    // The image still carries the last region's settings, so texture, place, size, colour and
    // smoothing are all set anew for each region.
    if (!m_image)
        m_image = std::make_shared<scene::Image>(texture);
    else
        m_image->setTexture(texture);
    m_image->readjustSize();
    m_image->setX(x);
    m_image->setY(y);
    m_image->setWidth(width);
    m_image->setHeight(height);
    m_image->setColor(m_color);
    m_image->setSmoothing(m_smoothing);
    m_batch->addImage(*m_image);
}

void SkinImage::getBounds(const scene::DisplayObject* targetSpace, scene::Rectangle& resultRect) const
{
    localBoundsIn(*this, m_width, m_height, targetSpace, resultRect);
}

void SkinImage::render(scene::RenderSupport& support, double parentAlpha)
{
    validate();
    m_batch->render(support, parentAlpha * alpha());
}

void SkinImage::fitAxis(double first, double third, double length, double out[3])
{
    // When the ends fit, the middle takes the rest: 30 and 10 in 100 give 30, 60, 10. When they do
    // not, both shrink by one factor and the middle vanishes: in 20 they give 15, 0, 5.
    const double ends = first + third;
    if (ends > length) {
        const double factor = ends > 0 ? length / ends : 0;
        first *= factor;
        third *= factor;
    }
    out[0] = first;
    out[1] = std::max(0.0, length - first - third);
    out[2] = third;
}

void SkinImage::requireTextures(bool present, const char* message)
{
    if (!present)
        throw base::ArgumentError(message);
}

} // namespace kv::kit
