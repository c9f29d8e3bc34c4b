#pragma once

#include <string>

namespace kv::shell {

// What the store SDK's front end needs of the layers above the shell; the client hands it to
// PlatformService's constructor.
class PlatformEnvironment {
public:
    virtual ~PlatformEnvironment() = default;
    // Opens the game connection with the user and the password digest.
    virtual void connectGame(const std::string& user, const std::string& passMD5) = 0;
    // Closes the reconnect window.
    virtual void closeReconnectUI() = 0;
    // True when the player is in the world.
    virtual bool isInWorld() = 0;
    // The login scene's pop-up background, when a login scene exists.
    virtual void loginScenePopUpBG() = 0;
    virtual void exitToLoginScene() = 0;
};

} // namespace kv::shell
