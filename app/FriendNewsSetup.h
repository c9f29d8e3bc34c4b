#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "net/GameClient.h"
#include "ui/WindowName.h"

namespace kv::hud {
class FuncationBarUI;
}
namespace kv::social {
class FriendManager;
}

namespace kv::app {

// The older friend system for one run: its model, started with the game connection ahead of the windows of
// the same codes, and the news list, whose invitation timers and rows follow the model; the function bar reads
// its counts. A return to the login scene leaves the next account none of this one's news.
class FriendNewsSetup : public FeatureSetup {
public:
    FriendNewsSetup();
    ~FriendNewsSetup();

    void install() override;
    void leaveWorld() override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::FriendUI, ui::WindowName::ReceiveAddFriendUI});
    }

    social::FriendManager& friends() { return *m_friends; }

private:
    class Environment;
    void changed();
    void wireBar();
    std::unique_ptr<social::FriendManager> m_friends;
    std::unique_ptr<Environment> m_environment;
    std::weak_ptr<hud::FuncationBarUI> m_wiredBar;
    net::CommandSubscription m_enterWorld;
};

} // namespace kv::app
