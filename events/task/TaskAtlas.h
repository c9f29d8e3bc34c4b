#pragma once

#include <string_view>

namespace kv::events {

// The task window's atlas, which its task rows draw from too.
inline constexpr std::string_view TASK_UI_RES = "ui/task/taskUI.atf";

} // namespace kv::events
