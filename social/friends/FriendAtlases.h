#pragma once

#include <string_view>

namespace kv::social {

// The friends window's atlas, which its rows and its menu draw from too.
inline constexpr std::string_view FRIEND_UI_RES = "ui/friend/friend.atf";
// The friend news window's atlas, shared with its rows and the remote player pop-up.
inline constexpr std::string_view FRIEND_NEW_UI_RES = "ui/friendNewUI/FriendNewUI.atf";

} // namespace kv::social
