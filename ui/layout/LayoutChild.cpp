/*
 * Typed readers for the parameters of a layout child. Each looks the key up through param() and
 * treats a value of another type like a missing key, with no conversion: number() on a parameter
 * holding the string "12" gives defValue.
 */
#include "ui/layout/LayoutChild.h"

namespace kv::ui {

std::optional<std::string> LayoutChild::str(std::string_view key) const
{
    const ParamValue* value = param(key);
    // A string that was set but is empty comes back as an empty string, not as nullopt.
    if (const auto* s = value ? std::get_if<std::string>(value) : nullptr)
        return *s;
    return std::nullopt;
}

double LayoutChild::number(std::string_view key, double defValue) const
{
    const ParamValue* value = param(key);
    if (const auto* d = value ? std::get_if<double>(value) : nullptr)
        return *d;
    return defValue;
}

bool LayoutChild::boolean(std::string_view key, bool defValue) const
{
    const ParamValue* value = param(key);
    if (const auto* b = value ? std::get_if<bool>(value) : nullptr)
        return *b;
    return defValue;
}

std::optional<std::vector<std::string>> LayoutChild::list(std::string_view key) const
{
    const ParamValue* value = param(key);
    if (const auto* l = value ? std::get_if<std::vector<std::string>>(value) : nullptr)
        return *l;
    return std::nullopt;
}

} // namespace kv::ui
