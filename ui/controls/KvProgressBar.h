#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::ui {

struct LayoutChild;

// An image progress bar of the common skin atlas in one of three looks, fitted to the layout placeholder it
// replaces:
//   "normalBar"  "barBg" stretched to the placeholder's width, "barFill" inset 5 and 2.2 pixels;
//   "gridBar"    "gridBarBg" and "gridBarFill" fitted to the placeholder, the fill counted in 19-pixel cells;
//   "colorBar"   "attrBarBg" fitted, "attrBar" and the end piece "attrBarCorner" scaled alike, tinted by the
//                placeholder's "color" and brightened by its "bright".
// The fill is cut, not squeezed: its texture coordinates follow the value.
class KvProgressBar : public scene::Sprite {
public:
    // ArgumentError for a style other than the three, or when the common atlas lacks the fill; a missing
    // background or end piece is logged and left out.
    KvProgressBar(std::string_view progressType, const LayoutChild& csUI);

    virtual std::int32_t progress() const { return m_progress; }
    // Clamped to 0 … 100.
    virtual void setProgress(std::int32_t percent);
    // Shows `percent` cells of the fill texture (0 … 10); the value read by progress() stays.
    virtual void setGridProgress(std::int32_t percent);
    // The fill's scale right after construction.
    virtual double currScaleX() const { return m_scaleX; }
    virtual double currScaleY() const { return m_scaleY; }

    const std::shared_ptr<scene::Image>& backgroundSkin() const { return m_backgroundSkin; }
    const std::shared_ptr<scene::Texture>& fillTexture() const { return m_fillTexture; }
    const std::shared_ptr<scene::Image>& fillSkin() const { return m_fillSkin; }
    const std::shared_ptr<scene::Image>& cornorSkin() const { return m_cornorSkin; }
    double barWidth() const { return m_barWidth; }
    double barHeight() const { return m_barHeight; }

private:
    void buildNormal();
    void buildGrid();
    void buildColor(std::int32_t color, double bright);

    std::shared_ptr<scene::Image> m_backgroundSkin;
    std::shared_ptr<scene::Texture> m_fillTexture;
    std::shared_ptr<scene::Image> m_fillSkin;
    std::shared_ptr<scene::Image> m_cornorSkin;
    std::int32_t m_progress = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_barWidth = 0;
    double m_barHeight = 0;
};

} // namespace kv::ui
