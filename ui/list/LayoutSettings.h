#pragma once

#include <string>

namespace kv::ui {

// How a KvCommonList lays out its rows: alignment (the kit's linear-layout values), the gap between rows, the
// paddings inside the view port and the direction.
struct LayoutSettings {
    std::string horizontalAlign = "left";
    std::string verticalAlign = "top";
    double gap = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    double paddingLeft = 0;
    // True: rows stacked top to bottom; false: rows placed left to right.
    bool layoutAlignVertical = true;
};

} // namespace kv::ui
