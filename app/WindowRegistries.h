#pragma once

#include <vector>

#include "app/FeatureSetup.h"

namespace kv::app {

// The window registries: the windows the features name with a maker (FeatureSetup::windows), registered in the
// feature list's order as the first of the managers' steps after login, before the features register the
// windows they make themselves.
class WindowRegistries {
public:
    WindowRegistries() = delete;

    // Makes and registers each window that has a maker (a window already registered under its name stays),
    // then the right menu's conditions, which read the top bar.
    static void initAll(const std::vector<FeatureWindow>& windows);
};

} // namespace kv::app
