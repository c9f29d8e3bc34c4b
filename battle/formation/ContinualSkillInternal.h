// What the formation window's files share: its texts from the language pack.
#pragma once

#include <string>
#include <string_view>

#include "ui/text/DiversityManager.h"

namespace kv::battle::continual_detail {

inline std::string text(std::string_view key) { return ui::DiversityManager::getString("continual", key); }

} // namespace kv::battle::continual_detail

namespace kv::battle {
using continual_detail::text;
} // namespace kv::battle
