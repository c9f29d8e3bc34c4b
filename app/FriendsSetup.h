#pragma once

#include <memory>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"

namespace kv::app {

// The friends screen, the player info pop-up and the hero tip for one run: made after the friend model starts
// listening (so their handlers of the same codes come after its), with the formation screen and board and the
// top bar as their collaborators; the gift-code dialog's friend-name mode sends through them.
class FriendsSetup : public FeatureSetup {
public:
    FriendsSetup();
    ~FriendsSetup();

    // Adds the windows to the manager initialisation after login and installs the dialog's name mode.
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade(
            {ui::WindowName::FriendNewUI, ui::WindowName::FriendNewInfoUI, ui::WindowName::FriendNewTipsUI});
    }

private:
    class Environment;
    class NameSubmit;
    std::unique_ptr<Environment> m_environment;
    // Lent to the run's code dialog from install() to the end.
    std::unique_ptr<NameSubmit> m_nameSubmit;
};

} // namespace kv::app
