/*
 * Links skills to the HUD: the container is looked up at each request, may be null, and effects
 * are played through the window system.
 */
#include "battle/screens/BattleSkillScreens.h"

#include "battle/screens/BattleUI.h"
#include "ui/KvUIManager.h"

namespace kv::battle {

scene::DisplayObjectContainer* BattleSkillScreens::pointOtherEffect()
{
    BattleUI* hud = BattleUI::instance();
    return hud ? hud->pointOtherEffect() : nullptr;
}

void BattleSkillScreens::showUIEffect(std::string_view effCode, scene::DisplayObjectContainer& showAt)
{
    ui::KvUIManager::showUIEffect(effCode, 0, 0, nullptr, 1, {}, &showAt);
}

} // namespace kv::battle
