/*
 * Writes out the parameter assignments of a parsed layout as lines of text, with valueText turning
 * each value into its printed form.
 */
#include "ui/layout/LayoutDef.h"

#include "platform/ValueText.h"

namespace kv::ui {

namespace {

std::string valueText(const ParamValue& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? "true" : "false";
    if (const auto* d = std::get_if<double>(&value))
        return platform::toText(*d);
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    std::string out = "[";
    // Only the list alternative is left at this point, so std::get finds it.
    for (const std::string& item : std::get<std::vector<std::string>>(value)) {
        if (out.size() > 1)
            out += ", ";
        out += item;
    }
    return out + "]";
}

} // namespace

std::vector<std::string> parameterTrace(const LayoutDef& layout)
{
    std::vector<std::string> trace;
    // Both at() calls throw if an index in `assigned` or a key in `paramOrder` has no counterpart.
    for (std::size_t index : layout.assigned) {
        const LayoutChild& child = layout.children.at(index);
        trace.push_back(child.name + ".componentInspectorSetting = true");
        // Goes by paramOrder because `params` is a map sorted by key and has lost the order of
        // assignment.
        for (const std::string& key : child.paramOrder)
            trace.push_back(child.name + "." + key + " = " + valueText(child.params.at(key)));
        trace.push_back(child.name + ".componentInspectorSetting = false");
    }
    return trace;
}

} // namespace kv::ui
