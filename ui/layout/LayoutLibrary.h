#pragma once

#include "ui/layout/LayoutDef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// The parsed layouts by class name. A layout is read from the resource "ui/layout/<class>.json" the first time
// it is asked for and kept: every later window of that class shares the one parsed definition. A layout that
// was not preloaded is fetched by load(); a document that is missing or wrong is logged and asked for again
// the next time, so a layout that arrives later still reaches its windows.
class LayoutLibrary {
public:
    using Arrived = std::function<void(bool loaded)>;

    LayoutLibrary() = delete;

    static std::string resourceId(std::string_view className);
    // The parsed layout when its document is here (logged when not).
    static LayoutDefPtr get(std::string_view className);
    // The same without logging: null while the layout has not arrived.
    static LayoutDefPtr find(std::string_view className);
    // Fetches the layout's document through the resource registry unless it is here; `arrived` runs once
    // with whether the layout can now be had from get(). At once when it is here or nothing can fetch it;
    // otherwise from the loader, when the document arrived or failed. Several asks share one download.
    static void load(std::string_view className, Arrived arrived);
    // Puts a document in directly (tests, tools); replaces what was there. False (logged) when it is invalid.
    static bool add(std::string_view className, std::string_view text);
    // How many documents have been parsed since the last clearAll.
    static std::uint32_t parseCount() { return s_parseCount; }
    static void clearAll();

private:
    static LayoutDefPtr parse(std::string_view className, std::string_view text);
    static void onDocument(const std::string& className);
    // Kept for the rest of the run.
    static void keep(std::string_view className, LayoutDefPtr def);

    static std::map<std::string, LayoutDefPtr, std::less<>> s_layouts;
    static std::map<std::string, std::vector<Arrived>, std::less<>> s_waiting;
    static std::uint32_t s_parseCount;
};

} // namespace kv::ui
