#pragma once

#include "ui/layout/LayoutDef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

// The parsed layouts of one run by class name, a member of its window resources. A layout is read from the
// resource "ui/layout/<class>.json" the first time it is asked for and kept: every later window of that class
// shares the one parsed definition. A layout that was not preloaded is fetched by load(); a document that is
// missing or wrong is logged and asked for again the next time, so a layout that arrives later still reaches
// its windows.
class LayoutStore {
public:
    // The current window system's layouts (defined with it, so this layer does not include it): ofRun() makes a
    // window system when there is none, ofRunIfAny() answers null then.
    static LayoutStore& ofRun();
    static LayoutStore* ofRunIfAny();
    using Arrived = std::function<void(bool loaded)>;

    LayoutStore() = default;
    LayoutStore(const LayoutStore&) = delete;
    LayoutStore& operator=(const LayoutStore&) = delete;

    // The parsed layout when its document is here (logged when not).
    LayoutDefPtr get(std::string_view className);
    // The same without logging: null while the layout has not arrived.
    LayoutDefPtr find(std::string_view className);
    // Fetches the layout's document through the resource registry unless it is here; `arrived` runs once
    // with whether the layout can now be had from get(). At once when it is here or nothing can fetch it;
    // otherwise from the loader, when the document arrived or failed. Several asks share one download. A
    // document arriving after this store went reaches nobody.
    void load(std::string_view className, Arrived arrived);
    // Puts a document in directly (tests, tools); replaces what was there. False (logged) when it is invalid.
    bool add(std::string_view className, std::string_view text);
    // How many documents have been parsed since this was made or last cleared.
    std::uint32_t parseCount() const { return m_parseCount; }
    void clear();

private:
    LayoutDefPtr parse(std::string_view className, std::string_view text);
    void onDocument(const std::string& className);

    std::map<std::string, LayoutDefPtr, std::less<>> m_layouts;
    std::map<std::string, std::vector<Arrived>, std::less<>> m_waiting;
    std::uint32_t m_parseCount = 0;
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

// The class-wide front of the current window system's layouts; holds nothing. Without a window system, asking
// for a layout makes the one the run's end drops (KvUIManager); parseCount and clearAll answer nothing.
class LayoutLibrary {
public:
    using Arrived = LayoutStore::Arrived;

    LayoutLibrary() = delete;

    static std::string resourceId(std::string_view className);
    static LayoutDefPtr get(std::string_view className);
    static LayoutDefPtr find(std::string_view className);
    static void load(std::string_view className, Arrived arrived);
    static bool add(std::string_view className, std::string_view text);
    static std::uint32_t parseCount();
    static void clearAll();
};

} // namespace kv::ui
