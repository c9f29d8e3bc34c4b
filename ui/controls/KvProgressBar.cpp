/*
 * Builds a bar from a background, a fill and, for one style, an end piece, fitting them to the
 * placeholder once in the constructor. Later calls change only the fill and the end piece:
 * setProgress() sets the fill's width and texture coordinates from a percentage, while
 * setGridProgress() swaps in a cut of the fill texture.
 */
#include "ui/controls/KvProgressBar.h"

#include <algorithm>
#include <string>

#include "base/Debugger.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "scene/display/Image.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/textures/Texture.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::ui {

namespace {

constexpr double kGridCell = 19;
constexpr std::int32_t kGridCells = 10;
// The fill reaches a little past the value so its rounded end is not cut flat.
constexpr double kFillOverhang = 5;

// A part the bar can do without: logged and left out when the atlas lacks it.
std::shared_ptr<scene::Image> optionalImage(std::string_view progressType, std::string_view frame)
{
    auto image = CommonAtlas::getCommonImage(frame);
    if (!image)
        base::Debugger::log("progress bar " + std::string(progressType) + ": no common frame " + std::string(frame));
    return image;
}

// The filter works from a cached result, so whoever changes the image afterwards must cache again,
// as setProgress() does.
void brighten(scene::Image& image, double bright)
{
    auto filter = std::make_shared<scene::ColorMatrixFilter>();
    filter->adjustBrightness(bright);
    image.setFilter(filter);
    filter->cache();
}

} // namespace

KvProgressBar::KvProgressBar(std::string_view progressType, const LayoutChild& csUI)
{
    // Set before the build methods, which fit the parts to these sizes.
    m_barWidth = csUI.width;
    m_barHeight = csUI.height;
    const KvUIProgressBarBase params = KvUIProgressBarBase::of(csUI);

    // An unknown style throws in this chain, so the plain else of the second chain can only mean
    // "colorBar".
    std::string_view fillFrame;
    if (progressType == "normalBar")
        fillFrame = "barFill";
    else if (progressType == "gridBar")
        fillFrame = "gridBarFill";
    else if (progressType == "colorBar")
        fillFrame = "attrBar";
    else
        throw base::ArgumentError("progress bar " + csUI.name + ": unknown style \"" + std::string(progressType) +
                                  "\"");
    m_fillTexture = CommonAtlas::getCommonTexture(fillFrame);
    if (!m_fillTexture)
        throw base::ArgumentError("progress bar " + csUI.name + ": no common frame " + std::string(fillFrame));
    m_fillSkin = std::make_shared<scene::Image>(m_fillTexture);

    if (progressType == "normalBar")
        buildNormal();
    else if (progressType == "gridBar")
        buildGrid();
    else
        buildColor(params.color, params.bright);

    // Read after the fitting and kept, since setProgress() changes the fill's width later.
    m_scaleX = m_fillSkin->scaleX();
    m_scaleY = m_fillSkin->scaleY();

    // Children draw in the order added: background, fill, end piece on top. A hidden background is
    // still built, because the fill is fitted by its measures.
    if (params.isShowBg && m_backgroundSkin)
        addChild(m_backgroundSkin);
    addChild(m_fillSkin);
    if (m_cornorSkin)
        addChild(m_cornorSkin);
}

void KvProgressBar::buildNormal()
{
    m_backgroundSkin = optionalImage("normalBar", "barBg");
    m_fillSkin->setX(5);
    m_fillSkin->setY(2.2);
    if (!m_backgroundSkin)
        return;
    // Taken before the background is stretched. A 200 wide bar over a 160 wide background grows by
    // 40, and a 150 wide fill becomes 190; a narrower bar gives a negative value and shrinks the
    // fill.
    const double grow = std::trunc(m_barWidth - m_backgroundSkin->width());
    m_backgroundSkin->setWidth(m_barWidth);
    m_fillSkin->setWidth(m_fillSkin->width() + grow);
}

void KvProgressBar::buildGrid()
{
    m_backgroundSkin = optionalImage("gridBar", "gridBarBg");
    if (m_backgroundSkin) {
        m_backgroundSkin->setHeight(m_barHeight);
        m_backgroundSkin->setWidth(m_barWidth);
    }
    m_fillSkin->setHeight(m_barHeight);
    m_fillSkin->setWidth(m_barWidth);
    // An atlas entry without trim data has a frame at the origin, so the fill then sits at the origin.
    if (const scene::Rectangle* frame = m_fillTexture->frame()) {
        // Makes up for trimmed margins: a frame at -4, -6 puts the fill at 4, 3, the vertical
        // shift being halved.
        m_fillSkin->setX(-frame->x);
        m_fillSkin->setY(-frame->y * 0.5);
    }
}

void KvProgressBar::buildColor(std::int32_t color, double bright)
{
    m_backgroundSkin = optionalImage("colorBar", "attrBarBg");
    m_cornorSkin = optionalImage("colorBar", "attrBarCorner");
    // These stay 1 without a background, which leaves the fill at its natural size.
    double scaleX = 1;
    double scaleY = 1;
    if (m_backgroundSkin) {
        m_backgroundSkin->setHeight(m_barHeight);
        m_backgroundSkin->setWidth(m_barWidth);
        // Read after the stretch: a 100 wide background in a 200 wide bar gives 2, so a 90 wide
        // fill becomes 180.
        scaleX = m_backgroundSkin->scaleX();
        scaleY = m_backgroundSkin->scaleY();
    }
    m_fillSkin->setHeight(m_fillSkin->height() * scaleY);
    m_fillSkin->setWidth(m_fillSkin->width() * scaleX);
    m_fillSkin->setY(m_fillSkin->y() + 2 * scaleY);
    const auto tint = static_cast<std::uint32_t>(color);
    m_fillSkin->setColor(tint);
    if (m_cornorSkin) {
        // Uses the fill's height, which is already scaled, so scaleY must not be applied again.
        m_cornorSkin->setHeight(m_fillSkin->height());
        m_cornorSkin->setWidth(m_cornorSkin->width() * scaleX);
        m_cornorSkin->setY(m_fillSkin->y());
        m_cornorSkin->setColor(tint);
    }
    // Zero means no filter at all, which also spares setProgress() the caching.
    if (bright != 0) {
        brighten(*m_fillSkin, bright);
        if (m_cornorSkin)
            brighten(*m_cornorSkin, bright);
    }
}

void KvProgressBar::setProgress(std::int32_t percent)
{
    const std::int32_t p = std::clamp(percent, 0, 100);
    m_progress = p;
    const double r = p / 100.0;
    const double w = m_barWidth * r;
    if (m_cornorSkin) {
        // Hidden while the value is no wider than the end piece, which would otherwise start left
        // of the bar, and at 100, where the fill is complete.
        if (w - m_cornorSkin->width() > 0 && p < 100) {
            m_cornorSkin->setX(w - m_cornorSkin->width());
            m_cornorSkin->setVisible(true);
        } else {
            m_cornorSkin->setVisible(false);
        }
    }
    // For a 200 wide bar, 50 gives w 100 and a fill of 105; at 99 the sum of 203 is held to 200.
    m_fillSkin->setWidth(std::min(m_barWidth, w + kFillOverhang));
    // Vertices 1 and 3 are the right-hand corners. Moving them to r shows only that share of the
    // texture, so at 50 its left half is drawn.
    m_fillSkin->setTexCoordsTo(1, r, 0);
    m_fillSkin->setTexCoordsTo(3, r, 1);
    if (const auto& filter = m_fillSkin->filter())
        filter->cache();
    if (m_cornorSkin && m_cornorSkin->filter())
        m_cornorSkin->filter()->cache();
}

void KvProgressBar::setGridProgress(std::int32_t percent)
{
    const std::int32_t n = std::max(percent, 0);
    // Three cells give 57 pixels, and ten or more give 190 before the limit of the texture's own
    // width.
    double w = n <= kGridCells ? kGridCell * n : kGridCell * kGridCells;
    if (w > m_fillTexture->width())
        w = base::toInt32(m_fillTexture->width());
    const scene::Rectangle region{0, 0, w, m_fillTexture->height()};
    // Cut from the full fill texture each time, not from the image's current one, so the count can
    // rise again.
    m_fillSkin->setTexture(scene::Texture::fromTexture(m_fillTexture, &region));
    // The image would otherwise keep its old size and stretch the new region over it.
    m_fillSkin->readjustSize();
}

} // namespace kv::ui
