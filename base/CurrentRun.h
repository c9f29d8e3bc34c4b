#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::base {

// The layers whose run object the current run holds, one slot each; a few lower layers also hold an instance
// of theirs that is still made class-wide (the resource manager, the loader context, the engine).
enum class RunLayer : std::size_t {
    Base,
    Resources,
    LoaderContext,
    RenderHost,
    SceneGraph,
    Engine,
    Ui,
    Shell,
    Game,
    Battle,
    Hud,
    World,
    Social,
    Events,
    App,
    Count
};

// The one table of the current run: each layer's class-wide `current()` reads its own slot. A run object fills
// its slot as it is made and empties it as it goes, only if the slot still holds it, so an older one ending
// late never clears a newer one. The instances still made class-wide are owned by their slot (own(), drop()).
// Kept in one place so that the end of a run can tell what outlived it (left()).
class CurrentRun {
public:
    CurrentRun() = delete;

    static constexpr std::size_t kLayers = static_cast<std::size_t>(RunLayer::Count);
    // What each slot holds at one moment.
    using Held = std::array<const void*, kLayers>;

    template <class T>
    static T* get(RunLayer layer)
    {
        return static_cast<T*>(slot(layer).get());
    }
    // An owned instance, shared with the caller.
    template <class T>
    static std::shared_ptr<T> shared(RunLayer layer)
    {
        return std::static_pointer_cast<T>(slot(layer));
    }

    // Fills the slot with an object its maker owns (null empties it).
    static void set(RunLayer layer, void* object);
    // Empties the slot if it still holds `object`.
    static void leave(RunLayer layer, const void* object);
    // Fills the slot with an object the slot owns; the one held before is dropped after the slot is refilled.
    static void own(RunLayer layer, std::shared_ptr<void> object);
    // Empties the slot, then drops what it owned: while that ends, its layer already has none.
    static void drop(RunLayer layer) { own(layer, nullptr); }

    static Held held();
    // The layers whose slot holds something now that it did not hold at `before`: what a run left behind.
    static std::vector<RunLayer> left(const Held& before);
    // The names of `layers`, ", " between them.
    static std::string names(const std::vector<RunLayer>& layers);
    static std::string_view name(RunLayer layer);

private:
    static std::shared_ptr<void>& slot(RunLayer layer);
};

} // namespace kv::base
