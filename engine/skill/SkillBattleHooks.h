#pragma once

#include <functional>
#include <string_view>

namespace kv::scene {
class DisplayObjectContainer;
}

namespace kv::engine {

// What skills need of the screens above the engine, installed by them:
// - battle playback installs pointOtherEffect: the in-battle screen's container at its "pointOtherEffect"
//   location, or null while no battle screen exists (skill points' "otherEffect" entries then show nothing);
// - the client installs showUIEffect: plays an interface effect by code at (0, 0) in a container, once (the
//   window system's showUIEffect). Without it the effect manager's effect is placed there directly.
// Class-wide slots; clearAll forgets both.
class SkillBattleHooks {
public:
    using PointOtherEffect = std::function<scene::DisplayObjectContainer*()>;
    using ShowUIEffect = std::function<void(std::string_view effCode, scene::DisplayObjectContainer& showAt)>;

    SkillBattleHooks() = delete;

    static void setPointOtherEffect(PointOtherEffect hook) { s_pointOtherEffect = std::move(hook); }
    static void setShowUIEffect(ShowUIEffect hook) { s_showUIEffect = std::move(hook); }
    // Shows `effCode` in the battle screen's container; nothing without a battle screen.
    static void showOtherEffect(std::string_view effCode);
    static void clearAll();

private:
    static PointOtherEffect s_pointOtherEffect;
    static ShowUIEffect s_showUIEffect;
};

} // namespace kv::engine
