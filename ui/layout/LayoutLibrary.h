#pragma once

#include "ui/layout/LayoutDef.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kv::ui {

// The parsed layouts by class name. A layout is read from the resource "ui/layout/<class>.json" the first time
// it is asked for and kept: every later window of that class shares the one parsed definition. A document that
// is missing or wrong is logged once and gives null from then on.
class LayoutLibrary {
public:
    LayoutLibrary() = delete;

    static std::string resourceId(std::string_view className);
    static LayoutDefPtr get(std::string_view className);
    // Puts a document in directly (tests, tools); replaces what was there. False (logged) when it is invalid.
    static bool add(std::string_view className, std::string_view text);
    // How many documents have been parsed since the last clearAll.
    static std::uint32_t parseCount() { return s_parseCount; }
    static void clearAll();

private:
    static LayoutDefPtr parse(std::string_view className, std::string_view text);

    static std::map<std::string, LayoutDefPtr, std::less<>> s_layouts;
    static std::uint32_t s_parseCount;
};

} // namespace kv::ui
