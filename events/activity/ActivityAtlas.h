#pragma once

#include <string_view>

namespace kv::events {

// The activity window's atlas, which its detail and stage pop-ups draw from too.
inline constexpr std::string_view ACTIVITY_UI_RES = "ui/activityUI/activityUI.atf";

} // namespace kv::events
