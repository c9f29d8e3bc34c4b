#pragma once

#include <string>
#include <string_view>

#include "ui/text/DiversityManager.h"

// What the hero detail screen's own files share; nothing outside them includes it.
namespace kv::heroes::new_info_ui {

inline std::string langText(std::string_view section, std::string_view key)
{
    return ui::DiversityManager::getString(section, key);
}

} // namespace kv::heroes::new_info_ui
