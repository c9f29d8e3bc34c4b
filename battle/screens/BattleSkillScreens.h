#pragma once

#include <string_view>

#include "engine/skill/SkillBattleHooks.h"

namespace kv::battle {

// What skills show on the battle screens: their "otherEffect" entries play in the battle HUD's container at its
// "pointOtherEffect" location while the run's HUD exists, as interface effects of the window system.
class BattleSkillScreens final : public engine::ISkillScreens {
public:
    scene::DisplayObjectContainer* pointOtherEffect() override;
    void showUIEffect(std::string_view effCode, scene::DisplayObjectContainer& showAt) override;
};

} // namespace kv::battle
