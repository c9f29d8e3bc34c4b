/*
 * Copies the parameters of a LayoutChild into one plain struct per placeholder base, through that
 * struct's static of(). Each of() fills its struct by position, so the fields and the values
 * listed in of() must stay in the same order; swapping two of the same type still compiles and
 * mixes them up. Defaults written on the fields apply to a record made without of(), which passes
 * its own, so the two have to be changed together.
 */
#pragma once

#include "ui/layout/LayoutChild.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The parameter records of the layout placeholders, read from a layout child with each base's defaults:
// strings and lists not set are nullopt, booleans false, integers 0, numbers NaN unless given otherwise.
namespace kv::ui {

namespace placeholder_detail {
// Marks a number that was not set. It compares unequal even to itself, so test for it with
// std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Drops the fraction toward zero, so 12.9 becomes 12. NaN and the infinities become 0, as casting
// them to an integer is undefined.
inline std::int32_t toInt(double value) { return std::isfinite(value) ? static_cast<std::int32_t>(value) : 0; }
} // namespace placeholder_detail

struct KvUIImageBase {
    std::optional<std::string> imageName;
    static KvUIImageBase of(const LayoutChild& c) { return {c.str("imageName")}; }
};

struct KvUIImageButtonBase {
    std::optional<std::string> imageType;
    static KvUIImageButtonBase of(const LayoutChild& c) { return {c.str("imageType")}; }
};

struct KvUICommonButtonBase {
    std::optional<std::string> typeName;
    static KvUICommonButtonBase of(const LayoutChild& c) { return {c.str("typeName")}; }
};

struct KvUIButtonBase {
    std::optional<std::string> buttonType;
    std::optional<std::string> label;
    // NaN keeps an unset size apart from a size of 0.
    double fontSize = placeholder_detail::kNaN;
    static KvUIButtonBase of(const LayoutChild& c)
    {
        return {c.str("buttonType"), c.str("label"), c.number("fontSize", placeholder_detail::kNaN)};
    }
};

struct KvUIHTMLTextBase {
    std::optional<std::string> hAlign;
    std::optional<std::string> vAlign;
    // Unset is 0 here, not NaN as in KvUIButtonBase, so an explicit 0 cannot be told from no size
    // at all.
    std::int32_t fontSize = 0;
    std::uint32_t fontColor = 0;
    std::optional<std::string> text;
    static KvUIHTMLTextBase of(const LayoutChild& c)
    {
        return {c.str("hAlign"), c.str("vAlign"), placeholder_detail::toInt(c.number("fontSize", 0)),
                static_cast<std::uint32_t>(c.number("fontColor", 0)), c.str("text")};
    }
};

struct KvUIInputBase {
    bool displayAsPassword = false;
    std::optional<std::string> text;
    std::int32_t maxChars = 0;
    std::optional<std::string> prompt;
    double bgAlpha = 0;
    // White when not set. The value, 16777215, fits easily into the signed type.
    std::int32_t inputTextColor = 0xFFFFFF;
    static KvUIInputBase of(const LayoutChild& c)
    {
        return {c.boolean("displayAsPassword"),
                c.str("text"),
                placeholder_detail::toInt(c.number("maxChars", 0)),
                c.str("prompt"),
                c.number("bgAlpha", 0),
                placeholder_detail::toInt(c.number("inputTextColor", 0xFFFFFF))};
    }
};

struct KvScreenNavigatorBase {
    std::optional<std::vector<std::string>> screenList;
    static KvScreenNavigatorBase of(const LayoutChild& c) { return {c.list("screenList")}; }
};

// Besides its style, the placeholder carries the styled bar's options: whether the background shows, and the
// tint and brightness of the "colorBar" fill.
struct KvUIProgressBarBase {
    std::optional<std::string> progressType;
    // The one flag in these records that is on by default, which is why of() hands true to
    // boolean().
    bool isShowBg = true;
    std::int32_t color = 0;
    double bright = 0;
    static KvUIProgressBarBase of(const LayoutChild& c)
    {
        const double color = c.number("color", 0);
        // Accepts only a whole number that fits into 32 signed bits, which also keeps the cast
        // below defined. 255 is kept, while 255.5, 3000000000 and NaN all give 0; NaN fails
        // because it is unequal to itself.
        const bool isInt = std::trunc(color) == color && color >= std::numeric_limits<std::int32_t>::min() &&
                           color <= std::numeric_limits<std::int32_t>::max();
        return {c.str("progressType"), c.boolean("isShowBg", true), isInt ? static_cast<std::int32_t>(color) : 0,
                c.number("bright", 0)};
    }
};

struct KvFlaProgressBarBase {
    // Not optional, unlike direction in the scale-3, scroll bar and tab bar records: an unset
    // direction is settled here. value_or replaces only an unset value, so an empty string would
    // stay empty.
    std::string direction = "horizontal";
    std::optional<std::string> imageSkin;
    static KvFlaProgressBarBase of(const LayoutChild& c)
    {
        return {c.str("direction").value_or("horizontal"), c.str("imageSkin")};
    }
};

struct KvUIScale9ImageBase {
    std::optional<std::string> imageSkin;
    static KvUIScale9ImageBase of(const LayoutChild& c) { return {c.str("imageSkin")}; }
};

struct KvUIScale3ImageBase {
    std::optional<std::string> direction;
    std::optional<std::string> imageSkin;
    static KvUIScale3ImageBase of(const LayoutChild& c) { return {c.str("direction"), c.str("imageSkin")}; }
};

struct KvUIScrollBarBase {
    std::optional<std::string> direction;
    static KvUIScrollBarBase of(const LayoutChild& c) { return {c.str("direction")}; }
};

struct KvUITabBarBase {
    std::optional<std::string> direction;
    std::optional<std::string> imageSkin;
    std::optional<std::vector<std::string>> dataProvider;
    double spacex = 0;
    double fontSize = 0;
    static KvUITabBarBase of(const LayoutChild& c)
    {
        return {c.str("direction"), c.str("imageSkin"), c.list("dataProvider"), c.number("spacex", 0),
                c.number("fontSize", 0)};
    }
};

struct KvUIIconAnchorageBase {
    std::optional<std::string> iconAnchorType;
    bool autoShowIconLabel = false;
    bool autoShowIconBg = false;
    bool autoShowAnchorageBg = false;
    std::optional<std::string> iconLabelPosition;
    bool lockDrag = false;
    bool hideRankBg = false;
    static KvUIIconAnchorageBase of(const LayoutChild& c)
    {
        // Five of these seven values are flags of one type, so compare the order with the fields
        // when adding one.
        return {c.str("iconAnchorType"),          c.boolean("autoShowIconLabel"), c.boolean("autoShowIconBg"),
                c.boolean("autoShowAnchorageBg"), c.str("iconLabelPosition"),     c.boolean("lockDrag"),
                c.boolean("hideRankBg")};
    }
};

} // namespace kv::ui
