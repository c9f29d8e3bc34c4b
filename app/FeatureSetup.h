#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class KvUIBase;
}

namespace kv::app {

class ConfigDispatch;

// A window a feature names. With `make`, the window registries build and register it (in the feature list's
// order) before the managers start after the first login; without, the feature makes and registers it itself,
// with its collaborators, when it starts.
struct FeatureWindow {
    std::string_view name;
    std::function<std::shared_ptr<ui::KvUIBase>()> make;
};

// One feature of the run, as the feature list (app/FeatureList.cpp) sees it: made in the list's order, then
// its tables registered and its start installed; the start chain loads what every feature preloads; a return
// to the login scene resets each, in the list's order; the list ends them in reverse order. A feature overrides
// what it has.
class FeatureSetup {
public:
    FeatureSetup() = default;
    virtual ~FeatureSetup();
    FeatureSetup(const FeatureSetup&) = delete;
    FeatureSetup& operator=(const FeatureSetup&) = delete;

    // The configuration tables it reads, which reach it when the start chain dispatches them.
    virtual void registerTables(ConfigDispatch& dispatch);
    // What it starts with the run: the steps of the managers' initialisation after the first login
    // (game::GameContext::addInitStep) and the hooks it lends other parts.
    virtual void install();
    // The layouts and atlases its windows are built from, which the start chain loads.
    virtual std::vector<std::string> preload() const;
    // Every window it registers, by its name in ui/WindowName.h.
    virtual std::vector<FeatureWindow> windows() const;
    // The player left the world: the next account starts with none of this one's state.
    virtual void leaveWorld();

protected:
    // Windows the feature makes and registers itself.
    static std::vector<FeatureWindow> selfMade(std::initializer_list<std::string_view> names);
    // A window the registries make, by its class.
    template <class T>
    static FeatureWindow registryMade()
    {
        return {T::REG_UI_NAME, [] { return std::shared_ptr<ui::KvUIBase>(T::template create<T>()); }};
    }
};

} // namespace kv::app
