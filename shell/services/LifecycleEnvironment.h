#pragma once

#include <functional>
#include <string>

namespace kv::shell {

// What the application's lifecycle needs of the layers above the shell; the client implements it for its run
// and hands it to AppLifecycle's constructor.
class LifecycleEnvironment {
public:
    enum class Connection { None, Connected, Disconnected };

    virtual ~LifecycleEnvironment() = default;
    virtual void showRestoreLoadingUI() = 0;
    // Both volumes, applied at once to the music that plays.
    virtual void setVolumes(double music, double effect) = 0;
    // True when the player is in the world.
    virtual bool isInWorld() = 0;
    // The game connection's state: None before there is one.
    virtual Connection gameConnection() = 0;
    // Starts the game client's reconnection cycle.
    virtual void beginTryConnect() = 0;
    // A novice guide's mask is up (the back key is not for leaving then).
    virtual bool isGuideMask() = 0;
    // Closes the topmost pop-up as its close button does; false when none is shown.
    virtual bool closeTopPopup() { return false; }
    // A modal confirmation box; the callback gets the player's answer.
    virtual void showConfirmMessage(const std::string& text, const std::string& title,
                                    std::function<void(bool confirm)> callback) = 0;
    // A language-pack text by section and key.
    virtual std::string getString(const std::string& section, const std::string& key) = 0;
    // Ends the application with the exit code.
    virtual void exitApplication(int code) = 0;
};

} // namespace kv::shell
