#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"

namespace kv::app {

// The four per-developer window registries: each makes one window of each of its classes and registers it
// under the class's name, in table order. A feature adds its window with one line in its registry's table;
// a name whose window is not built yet stays listed without a maker and is skipped, so looking it up finds
// nothing (the callers log that and go on).
class WindowRegistries {
public:
    struct Entry {
        std::string_view name;
        std::function<std::shared_ptr<ui::KvUIBase>()> make;
    };

    WindowRegistries() = delete;

    static const std::vector<Entry>& gorv();
    static const std::vector<Entry>& ubik();
    static const std::vector<Entry>& mox();
    static const std::vector<Entry>& jop();

    // Registers a registry's windows in table order (a window already registered under the name stays).
    static void initUI(const std::vector<Entry>& registry);
    // Mox, Ubik (then its listeners), Gorv, Jop.
    static void initAll();
    // The names listed without a window yet.
    static std::vector<std::string_view> missing();

    // The atlases each registry preloads, each as the image and its frame list.
    static std::vector<std::string> gorvResList();
    static std::vector<std::string> ubikResList();
    static std::vector<std::string> moxResList();
    static std::vector<std::string> jopResList();
};

} // namespace kv::app
