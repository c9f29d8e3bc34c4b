/*
 * Gives a feature defaults that do nothing or return empty lists, so a subclass overrides just the
 * steps it has; selfMade() turns plain names into windows whose make is empty.
 */
#include "app/FeatureSetup.h"

namespace kv::app {

FeatureSetup::~FeatureSetup() = default;

void FeatureSetup::registerTables(ConfigDispatch&) { }

void FeatureSetup::install() { }

std::vector<std::string> FeatureSetup::preload() const { return {}; }

std::vector<FeatureWindow> FeatureSetup::windows() const { return {}; }

void FeatureSetup::leaveWorld() { }

std::vector<FeatureWindow> FeatureSetup::selfMade(std::initializer_list<std::string_view> names)
{
    std::vector<FeatureWindow> windows;
    for (const std::string_view name : names)
        windows.push_back({name, {}});
    return windows;
}

} // namespace kv::app
