#pragma once

#include "ui/layout/LayoutChild.h"

#include <memory>
#include <string>
#include <vector>

namespace kv::ui {

// One parsed layout document: the class name and the children in display order, bottom first. Immutable once
// read, so one instance serves every window built from it.
struct LayoutDef {
    std::string className;
    std::vector<LayoutChild> children;
};

using LayoutDefPtr = std::shared_ptr<const LayoutDef>;

} // namespace kv::ui
