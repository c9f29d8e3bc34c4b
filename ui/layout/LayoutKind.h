#pragma once

#include <cstdint>
#include <string_view>

namespace kv::ui {

// The placeholder bases: a conversion tests a child against these (an is-a test), so every symbol is handled by
// the branch of its base.
enum class LayoutBase : std::uint8_t {
    None, // TextField, UILocationPoint and nested layouts: no parameters
    Image,
    ImageButton,
    CommonButton,
    Button,
    HTMLText,
    ScrollText,
    Input,
    ScreenNavigator,
    ProgressBar,
    FlaProgressBar,
    Scale9Image,
    Scale3Image,
    ScrollBar,
    TabBar,
    IconAnchorage,
};

enum class ParamType : std::uint8_t { String, Number, Int, Uint, Bool, StringList, List };

struct ParamSpec {
    std::string_view name;
    ParamType type;
};

// The layout child kinds that are not nested layouts.
enum class ChildKind : std::uint8_t { Placeholder, TextField, LocationPoint, Nested };

// The base of a placeholder symbol; None when `symbol` is not one of the eighteen placeholder kinds.
LayoutBase layoutBaseOf(std::string_view symbol);
// The parameters a base declares, in declaration order.
std::pair<const ParamSpec*, std::size_t> paramsOf(LayoutBase base);
std::string_view paramTypeName(ParamType type);

} // namespace kv::ui
