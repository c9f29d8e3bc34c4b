#pragma once

#include "ui/layout/LayoutDef.h"

#include <string>
#include <string_view>

namespace kv::ui {

// Reads and validates one layout document (format: ui/layout/README.md). A mistake gives null and an error
// naming the layout, the child and the field.
class LayoutReader {
public:
    LayoutReader() = delete;
    // Designer layouts hold tens of children; a document with far more is refused while it is read, and so is
    // any other list of a layout that long.
    static constexpr unsigned kMaxChildren = 2000;
    static LayoutDefPtr read(std::string_view text, std::string_view source, std::string* error = nullptr);
};

} // namespace kv::ui
