#pragma once

#include <string_view>

namespace kv::events {

// The charge window's atlas and the language pack's section of the VIP screens, which its rows and
// privileges page use too.
inline constexpr std::string_view VIP_CHARGE_UI_RES = "ui/vipCharge/vipCharge.atf";
inline constexpr std::string_view VIP_CHARGE_TEXTS = "VipCharge";

} // namespace kv::events
