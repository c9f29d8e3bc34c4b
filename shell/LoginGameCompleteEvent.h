#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scene_events/Event.h"

namespace kv::shell {

// The player has entered the world; raised on the main module.
class LoginGameCompleteEvent : public scene::Event {
public:
    static constexpr std::string_view LOGIN_GAME_COMPLETE = "kvgame.LoginGameComplete";

    explicit LoginGameCompleteEvent(std::string_view type)
        : scene::Event(type)
    {
    }

    std::int32_t playerLevel = 0;
    std::string playerId;
    std::string playerName;
    std::string serverId;
    std::string serverName;

protected:
    std::string_view className() const override { return "LoginGameCompleteEvent"; }
};

} // namespace kv::shell
