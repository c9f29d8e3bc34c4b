/*
 * Holds the fixed tables that describe layout placeholders: which base a symbol belongs to and
 * which parameters, of which type, a base declares. A symbol is first resolved with layoutBaseOf,
 * and its base then leads to a parameter table through paramsOf. The tables are constants with
 * static lifetime, so the pointers and string views handed out stay valid for the whole run.
 */
#include "ui/layout/LayoutKind.h"

#include <array>
#include <utility>

namespace kv::ui {

namespace {

struct SymbolEntry {
    std::string_view symbol;
    LayoutBase base;
};

// Several symbols may share a base. A further symbol for an existing base needs only a row here,
// while a new base also needs its parameter table, if it has parameters, and a case in paramsOf.
constexpr std::array kSymbols{
    SymbolEntry{"UIImage", LayoutBase::Image},
    SymbolEntry{"UICommonImageTP", LayoutBase::Image},
    SymbolEntry{"UIScale9Image", LayoutBase::Scale9Image},
    SymbolEntry{"UIScale3Image", LayoutBase::Scale3Image},
    SymbolEntry{"UIImageButtonPT", LayoutBase::ImageButton},
    SymbolEntry{"UICommonButtonPT", LayoutBase::CommonButton},
    SymbolEntry{"KvButtonTP", LayoutBase::Button},
    SymbolEntry{"KvUIInputTP", LayoutBase::Input},
    SymbolEntry{"UIHTMLText", LayoutBase::HTMLText},
    SymbolEntry{"KvScrollText", LayoutBase::ScrollText},
    SymbolEntry{"KvScrollTextBase", LayoutBase::ScrollText},
    SymbolEntry{"KvScreenNavigatorTP", LayoutBase::ScreenNavigator},
    SymbolEntry{"UITabBar", LayoutBase::TabBar},
    SymbolEntry{"UIScrollBar", LayoutBase::ScrollBar},
    SymbolEntry{"UIProgressBar", LayoutBase::ProgressBar},
    SymbolEntry{"FlaProgressBar", LayoutBase::FlaProgressBar},
    SymbolEntry{"UIIconAnchorageTP", LayoutBase::IconAnchorage},
};

// In this table and those below, the order of the entries is the declaration order that paramsOf
// promises its callers.
constexpr std::array kImage{ParamSpec{"imageName", ParamType::String}};
constexpr std::array kImageButton{ParamSpec{"imageType", ParamType::String}};
constexpr std::array kCommonButton{ParamSpec{"typeName", ParamType::String}};
// The font size is a Number here and in kTabBar but an Int in kHTMLText, so the entries are not
// interchangeable.
constexpr std::array kButton{ParamSpec{"buttonType", ParamType::String}, ParamSpec{"label", ParamType::String},
                             ParamSpec{"fontSize", ParamType::Number}};
// The colour is a Uint here, whereas the colours of kInput and kProgressBar are Int and so may be
// negative.
constexpr std::array kHTMLText{ParamSpec{"hAlign", ParamType::String}, ParamSpec{"vAlign", ParamType::String},
                               ParamSpec{"fontSize", ParamType::Int}, ParamSpec{"fontColor", ParamType::Uint},
                               ParamSpec{"text", ParamType::String}};
constexpr std::array kInput{
    ParamSpec{"displayAsPassword", ParamType::Bool}, ParamSpec{"text", ParamType::String},
    ParamSpec{"maxChars", ParamType::Int},           ParamSpec{"prompt", ParamType::String},
    ParamSpec{"bgAlpha", ParamType::Number},         ParamSpec{"inputTextColor", ParamType::Int}};
constexpr std::array kNavigator{ParamSpec{"screenList", ParamType::StringList}};
constexpr std::array kProgressBar{ParamSpec{"progressType", ParamType::String}, ParamSpec{"isShowBg", ParamType::Bool},
                                  ParamSpec{"color", ParamType::Int}, ParamSpec{"bright", ParamType::Number}};
constexpr std::array kFlaProgressBar{ParamSpec{"direction", ParamType::String},
                                     ParamSpec{"imageSkin", ParamType::String}};
constexpr std::array kScale9{ParamSpec{"imageSkin", ParamType::String}};
// Has the same entries as kFlaProgressBar, but each base keeps its own table so that one can
// change without the other.
constexpr std::array kScale3{ParamSpec{"direction", ParamType::String}, ParamSpec{"imageSkin", ParamType::String}};
constexpr std::array kScrollBar{ParamSpec{"direction", ParamType::String}};
// dataProvider is a plain List, not the StringList of the navigator's screenList, so its items are
// not declared to be strings.
constexpr std::array kTabBar{ParamSpec{"direction", ParamType::String}, ParamSpec{"imageSkin", ParamType::String},
                             ParamSpec{"dataProvider", ParamType::List}, ParamSpec{"spacex", ParamType::Number},
                             ParamSpec{"fontSize", ParamType::Number}};
constexpr std::array kIcon{
    ParamSpec{"iconAnchorType", ParamType::String},    ParamSpec{"autoShowIconLabel", ParamType::Bool},
    ParamSpec{"autoShowIconBg", ParamType::Bool},      ParamSpec{"autoShowAnchorageBg", ParamType::Bool},
    ParamSpec{"iconLabelPosition", ParamType::String}, ParamSpec{"lockDrag", ParamType::Bool},
    ParamSpec{"hideRankBg", ParamType::Bool}};

// Takes the length from the array's type, so the count cannot drift from the table when entries
// are added or removed.
template <std::size_t N>
std::pair<const ParamSpec*, std::size_t> span(const std::array<ParamSpec, N>& a)
{
    return {a.data(), N};
}

} // namespace

LayoutBase layoutBaseOf(std::string_view symbol)
{
    // Whole symbols are compared, case included, so "UIImageButtonPT" is not caught by the
    // "UIImage" row and resolves to ImageButton. "TextField" matches no row and gives None.
    for (const auto& entry : kSymbols)
        if (entry.symbol == symbol)
            return entry.base;
    return LayoutBase::None;
}

std::pair<const ParamSpec*, std::size_t> paramsOf(LayoutBase base)
{
    // There is no default case, which lets a compiler that checks enum switches warn when a new
    // base is not handled. LayoutBase::Button, for example, gives a pointer to kButton and the
    // count 3.
    switch (base) {
    case LayoutBase::Image:
        return span(kImage);
    case LayoutBase::ImageButton:
        return span(kImageButton);
    case LayoutBase::CommonButton:
        return span(kCommonButton);
    case LayoutBase::Button:
        return span(kButton);
    case LayoutBase::HTMLText:
        return span(kHTMLText);
    case LayoutBase::Input:
        return span(kInput);
    case LayoutBase::ScreenNavigator:
        return span(kNavigator);
    case LayoutBase::ProgressBar:
        return span(kProgressBar);
    case LayoutBase::FlaProgressBar:
        return span(kFlaProgressBar);
    case LayoutBase::Scale9Image:
        return span(kScale9);
    case LayoutBase::Scale3Image:
        return span(kScale3);
    case LayoutBase::ScrollBar:
        return span(kScrollBar);
    case LayoutBase::TabBar:
        return span(kTabBar);
    case LayoutBase::IconAnchorage:
        return span(kIcon);
    // ScrollText is a known base that declares no parameters. It gives the same null pointer and
    // zero count as None, so callers must not use this result to tell whether a symbol is known.
    case LayoutBase::None:
    case LayoutBase::ScrollText:
        break;
    }
    return {nullptr, 0};
}

// The names carry their article so that they can be put straight into a sentence.
std::string_view paramTypeName(ParamType type)
{
    switch (type) {
    case ParamType::String:
        return "a string";
    case ParamType::Number:
        return "a number";
    case ParamType::Int:
        return "an integer";
    case ParamType::Uint:
        return "an unsigned integer";
    case ParamType::Bool:
        return "a boolean";
    case ParamType::StringList:
        return "a list of strings";
    case ParamType::List:
        return "a list";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

} // namespace kv::ui
