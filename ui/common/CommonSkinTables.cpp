/*
 * Gives the cutting geometry of the common atlas as constant rows keyed by frame name.
 * CommonSkins::rebuild walks the three tables and hands the numbers of each row to the matching
 * texture class, so a region that does not fit its frame shows up there, as a logged and missing
 * skin.
 */
#include "ui/common/CommonSkinTables.h"

#include "kit/Scale3Textures.h"

namespace kv::ui {

using H = kit::Scale3Textures;

// Each row places the middle cell in frame pixels: "9s_0" has it from x 50 to 54 and y 100 to 230.
// The row count is part of the type, so it changes here and in the header together.
const std::array<CommonSkinTables::Scale9Row, 22> CommonSkinTables::SCALE9_TABLE{{
    {"9s_0", 50, 100, 4, 130},
    {"9s_1", 40, 100, 4, 160},
    {"9s_2", 30, 30, 4, 33},
    {"9s_3", 30, 30, 4, 33},
    {"9s_4", 40, 40, 4, 4},
    {"9s_5", 48, 48, 4, 4},
    {"9s_6", 48, 48, 4, 4},
    {"9s_7", 4, 1, 12, 18},
    {"9s_8", 30, 45, 4, 4},
    {"9s_9", 15, 15, 4, 4},
    {"9s_input", 15, 15, 4, 4},
    {"9s_numBg", 12, 12, 4, 4},
    {"9s_numBg1", 12, 12, 4, 4},
    {"9s_txtbg", 20, 20, 10, 10},
    {"9s_txtbg1", 55, 55, 45, 45},
    {"mainBg", 61, 12, 4, 4},
    {"scrollBarSlot", 30, 30, 4, 4},
    {"scrollBarQuad", 20, 20, 37, 37},
    {"scrollBarQuad_down", 20, 20, 37, 37},
    {"scrollBarQuadYL", 20, 20, 37, 37},
    {"scrollBarQuadYL_down", 20, 20, 37, 37},
    {"touchTipsBox", 12, 13, 20, 13},
}};

// The first pair is always cut horizontally, the second along the row's own direction. Only
// "3s_actName" has differing pairs: 28, 14 and then 14, 28.
const std::array<CommonSkinTables::Scale3Row, 17> CommonSkinTables::SCALE3_TABLE{{
    {"3s_0", 150, 126, 150, 126, H::DIRECTION_VERTICAL},
    {"3s_1", 15, 225, 15, 225, H::DIRECTION_VERTICAL},
    {"3s_goldBG", 47, 4, 47, 4, H::DIRECTION_VERTICAL},
    {"3s_actName", 28, 14, 14, 28, H::DIRECTION_VERTICAL},
    {"line", 100, 8, 100, 8, H::DIRECTION_HORIZONTAL},
    {"line2", 36, 6, 36, 6, H::DIRECTION_HORIZONTAL},
    {"tabButton", 30, 10, 30, 10, H::DIRECTION_HORIZONTAL},
    {"tabButton_down", 30, 10, 30, 10, H::DIRECTION_HORIZONTAL},
    {"tabButton1", 36, 3, 36, 3, H::DIRECTION_VERTICAL},
    {"tabButton1_down", 36, 3, 36, 3, H::DIRECTION_VERTICAL},
    {"3s_numberBg", 16, 4, 16, 4, H::DIRECTION_VERTICAL},
    {"3s_number2Bg", 44, 9, 44, 9, H::DIRECTION_VERTICAL},
    {"progressBG", 12, 4, 12, 4, H::DIRECTION_HORIZONTAL},
    {"blue", 12, 4, 12, 4, H::DIRECTION_HORIZONTAL},
    {"green", 12, 4, 12, 4, H::DIRECTION_HORIZONTAL},
    {"bigBlue", 17, 6, 17, 6, H::DIRECTION_HORIZONTAL},
    {"3s_bar", 0, 70, 0, 70, H::DIRECTION_HORIZONTAL},
}};

// A pressed frame repeats the regions of its normal one, so both states stretch at the same place.
const std::array<CommonSkinTables::ButtonSkinRow, 8> CommonSkinTables::BUTTON_SKIN_TABLE{{
    {"redButton", 35, 3},
    {"redButton_down", 35, 3},
    {"redButtonRim", 60, 3},
    {"redButtonRim_down", 60, 3},
    {"greenButton", 35, 3},
    {"greenButton_down", 35, 3},
    {"greenButtonRim", 60, 3},
    {"greenButtonRim_down", 60, 3},
}};

} // namespace kv::ui
