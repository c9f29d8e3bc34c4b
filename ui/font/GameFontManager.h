#pragma once

#include "scene/text/BitmapFont.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kv::ui {

// The game's font names: two system fonts and ten bitmap number fonts built from UI atlases (one frame per
// glyph, named by the character it draws) and registered with the text fields under fixed names.
class GameFontManager {
public:
    GameFontManager() = delete;

    static constexpr std::string_view UI_FONT_NAME = "GameUIFont";
    static constexpr std::string_view NORMAL_FONT_NAME = "GameNormalFont";
    static constexpr std::string_view SMALL_NUMBER_FONT = "SmallNumber";
    static constexpr std::string_view NUMBER_FONT1 = "NumberFont1";
    static constexpr std::string_view NUMBER_FONT2 = "NumberFont2";
    static constexpr std::string_view NUMBER_FONT3 = "NumberFont3";
    static constexpr std::string_view NUMBER_FONT4 = "NumberFont4";
    static constexpr std::string_view NORMAL_DAMAGE_NUMBER_FONT = "NormalDamageFont";
    static constexpr std::string_view CS_DAMAGE_NUMBER_FONT = "CSDamageFont";
    static constexpr std::string_view HEALTH_NUMBER_FONT = "HealthNumberFont";
    static constexpr std::string_view COMBO_NUMBER_FONT = "ComboNumberFont";
    static constexpr std::string_view HIT_NUMBER_FONT = "HitNumberFont";

    static const std::array<std::string_view, 20> fontResList;

    // Builds and registers the ten bitmap fonts. Each font holds one use of its atlas for the run, so closing
    // a window that shares the atlas never frees it under the font.
    static void init();
    // The registered bitmap font's name for `fontName` in any case, or `fontName` itself.
    static std::string resolveFontName(std::string_view fontName);
    static std::string lowerCase(std::string_view name);
    // A new font from one loaded UI atlas; the empty font (logged) when the atlas is missing, null (logged)
    // when not even an empty font can be made (no GPU context).
    static std::shared_ptr<scene::BitmapFont> getBitmapFontByRes(std::string_view fontRes,
                                                                 std::int32_t fontWidthAdj = 0);
};

} // namespace kv::ui
