#pragma once

#include <string>
#include <string_view>

#include "kit/Layout.h"

namespace kv::kit {

// Children one after the other along one axis with a gap between them, inside paddings. Across the axis
// each child is aligned on its own ("justify" stretches it to the available size); along the axis the whole
// run is aligned when it is shorter than the view port. Controls are validated first, so their measured
// sizes count.
class LinearLayout : public Layout {
public:
    static constexpr std::string_view HORIZONTAL_ALIGN_LEFT = "left";
    static constexpr std::string_view HORIZONTAL_ALIGN_CENTER = "center";
    static constexpr std::string_view HORIZONTAL_ALIGN_RIGHT = "right";
    static constexpr std::string_view HORIZONTAL_ALIGN_JUSTIFY = "justify";
    static constexpr std::string_view VERTICAL_ALIGN_TOP = "top";
    static constexpr std::string_view VERTICAL_ALIGN_MIDDLE = "middle";
    static constexpr std::string_view VERTICAL_ALIGN_BOTTOM = "bottom";
    static constexpr std::string_view VERTICAL_ALIGN_JUSTIFY = "justify";

    LayoutResult layout(scene::DisplayObjectContainer& items, double viewWidth, double viewHeight) override;

    bool isVertical() const { return m_isVertical; }
    double gap() const { return m_gap; }
    void setGap(double value);
    double paddingTop() const { return m_paddingTop; }
    void setPaddingTop(double value);
    double paddingRight() const { return m_paddingRight; }
    void setPaddingRight(double value);
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingBottom(double value);
    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double value);
    // Sets the four paddings.
    void setPadding(double value);
    const std::string& horizontalAlign() const { return m_horizontalAlign; }
    void setHorizontalAlign(std::string_view value);
    const std::string& verticalAlign() const { return m_verticalAlign; }
    void setVerticalAlign(std::string_view value);

protected:
    explicit LinearLayout(bool isVertical);

private:
    void set(double& field, double value);

    bool m_isVertical;
    double m_gap = 0;
    double m_paddingTop = 0;
    double m_paddingRight = 0;
    double m_paddingBottom = 0;
    double m_paddingLeft = 0;
    std::string m_horizontalAlign{HORIZONTAL_ALIGN_LEFT};
    std::string m_verticalAlign{VERTICAL_ALIGN_TOP};
};

} // namespace kv::kit
