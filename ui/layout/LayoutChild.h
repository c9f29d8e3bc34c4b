#pragma once

#include "platform/text/TextFilter.h"
#include "ui/layout/LayoutKind.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kv::ui {

// A parameter the designer set. Absence from the map means "not set" (the kind's default), which differs from
// an empty string.
using ParamValue = std::variant<bool, double, std::string, std::vector<std::string>>;

// One child of a designer layout, as read from its JSON document (ui/layout/README.md).
struct LayoutChild {
    std::string name;
    std::string kind; // the symbol: a placeholder kind, "TextField", "UILocationPoint" or a layout class
    ChildKind childKind = ChildKind::Nested;
    LayoutBase base = LayoutBase::None;
    double x = 0;
    double y = 0;
    double width = 0; // displayed size, the child's own scale included
    double height = 0;
    std::array<double, 4> transform{1, 0, 0, 1}; // a, b, c, d; the conversion does not copy it

    // Plain text fields.
    std::string text;
    double size = 12;
    std::uint32_t color = 0;
    std::string align = "left";
    bool bold = false;
    std::vector<platform::TextFilter> filters;

    // Placeholders.
    std::map<std::string, ParamValue, std::less<>> params;
    // The keys of `params` in the order the layout assigns them.
    std::vector<std::string> paramOrder;

    const ParamValue* param(std::string_view key) const
    {
        auto it = params.find(key);
        return it == params.end() ? nullptr : &it->second;
    }
    std::optional<std::string> str(std::string_view key) const;
    double number(std::string_view key, double defValue) const;
    bool boolean(std::string_view key, bool defValue = false) const;
    std::optional<std::vector<std::string>> list(std::string_view key) const;
};

} // namespace kv::ui
