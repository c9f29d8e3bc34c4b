#pragma once

#include <string>
#include <string_view>

#include "game/player/LocalPlayerManager.h"
#include "ui/text/DiversityManager.h"

// What the equipment screen's own files share; nothing outside them includes it.
namespace kv::items::equip_ui {

inline std::string bagText(std::string_view key) { return ui::DiversityManager::getString("EquipBagUI", key); }

inline const auto& player() { return game::LocalPlayerManager::localPlayerInfo(); }

} // namespace kv::items::equip_ui
