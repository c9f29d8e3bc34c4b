#pragma once

#include <string>
#include <string_view>

namespace kv::app {

// The login scene and the notice window, as the start chain opens them.
class IStartScreens {
public:
    virtual ~IStartScreens() = default;
    virtual void showLoginScene() = 0;
    virtual void showNotice(const std::string& text) = 0;
};

// The sound manager, as the start chain uses it.
class IStartMusic {
public:
    virtual ~IStartMusic() = default;
    virtual void setVolumes(double music, double effect) = 0;
    virtual void playMusic(std::string_view id, bool playRandom, bool singleLoop) = 0;
};

} // namespace kv::app
