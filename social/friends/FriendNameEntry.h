#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::net {
class GameClient;
}
namespace kv::game {
class FriendModel;
}

namespace kv::social {

// The gift-code dialog's friend-name mode: the typed name's checks, first failing rule first (the word
// filter, the placeholder, the characters and width, oneself, the friend limit, an existing friend), then the
// add-friend request by name.
class FriendNameEntry {
public:
    static constexpr std::int32_t MIN_WIDTH = 2;
    static constexpr std::int32_t MAX_WIDTH = 10;

    // True when every character is an ideograph (width 2), a capital (2), a small letter or a digit (1); the
    // width is added up over the whole name whatever the result.
    static bool checkName(std::string_view name, std::int32_t& width);

    // The toast refusing the name, or "" when it may be asked for.
    static std::string refusal(std::string_view typed, std::string_view placeholder, std::string_view selfName,
                               const game::FriendModel* friends);

    // Checks the name and, when it passes, sends the request; every outcome is a toast.
    static void submit(const std::string& typed, std::string_view placeholder, std::string_view selfName,
                       const game::FriendModel* friends, net::GameClient* client);
};

} // namespace kv::social
