#pragma once

#include "ui/layout/LayoutChild.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kv::ui {

// One parsed layout document: the class name and the children in display order, bottom first. Immutable once
// read, so one instance serves every window built from it.
struct LayoutDef {
    std::string className;
    std::vector<LayoutChild> children;
    // Indices into `children` in the order the layout declares them, which is not the display order.
    std::vector<std::size_t> declared;
    // Indices of the children whose parameters the layout assigns when it is created, in that order.
    std::vector<std::size_t> assigned;
};

// What creating the layout does, one line per step: for each assigned child "name.componentInspectorSetting =
// true", then "name.param = value" per parameter in the child's order, then "name.componentInspectorSetting =
// false". Strings stand as they are, numbers in shortest form, lists as [a, b].
std::vector<std::string> parameterTrace(const LayoutDef& layout);

using LayoutDefPtr = std::shared_ptr<const LayoutDef>;

} // namespace kv::ui
