#pragma once

#include "ui/texture/CommonAtlas.h"

#include <array>
#include <string_view>

namespace kv::ui {

// The common atlas and the skins cut from it: the scale-9, scale-3 and button skin tables. The run's skins
// (CommonSkins) are made from them, and the common components (CommonComponentManager) name them.
struct CommonSkinTables {
    static constexpr std::string_view UI_RES = CommonAtlas::UI_RES;
    static constexpr std::string_view UI_RES_2X = CommonAtlas::UI_RES_2X;
    static constexpr double scale = 1;

    struct Scale9Row {
        std::string_view skin;
        double x, y, width, height;
    };
    struct Scale3Row {
        std::string_view skin;
        double horizontalFirst, horizontalSecond;
        double verticalFirst, verticalSecond;
        std::string_view verticalSlicing;
    };
    struct ButtonSkinRow {
        std::string_view frame;
        double firstRegion, secondRegion;
    };
    static const std::array<Scale9Row, 22> SCALE9_TABLE;
    static const std::array<Scale3Row, 17> SCALE3_TABLE;
    static const std::array<ButtonSkinRow, 8> BUTTON_SKIN_TABLE;
};

} // namespace kv::ui
