#pragma once

#include <string_view>

namespace kv::scene {
class DisplayObjectContainer;
}

namespace kv::engine {

// What skills need of the screens above the engine; the client hands one to the run's engine
// (KvEng::setSkillScreens).
class ISkillScreens {
public:
    virtual ~ISkillScreens() = default;
    // The in-battle screen's container at its "pointOtherEffect" location, or null while no battle screen
    // offers one (skill points' "otherEffect" entries then show nothing).
    virtual scene::DisplayObjectContainer* pointOtherEffect() = 0;
    // Plays an interface effect by code at (0, 0) in a container, once.
    virtual void showUIEffect(std::string_view effCode, scene::DisplayObjectContainer& showAt) = 0;
};

// The class-wide call skills make; holds nothing. Without screens nothing shows.
class SkillBattleHooks {
public:
    SkillBattleHooks() = delete;

    // Shows `effCode` in the battle screen's container; nothing without a battle screen.
    static void showOtherEffect(std::string_view effCode);
};

} // namespace kv::engine
