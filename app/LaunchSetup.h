#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "events/lottery/LotteryManager.h"
#include "events/lottery/LotteryUI.h"
#include "events/openserver/OpenServerManager.h"
#include "events/openserver/OpenServerUI.h"
#include "ui/WindowName.h"

namespace kv::platform {
class EventLoop;
}

namespace kv::app {

class ConfigDispatch;

// The server-launch events, the lottery and the left column in the client: the two models and their tables,
// the events window, the lottery window and the left column (made once the player is in, with what they need
// of the game), the head panel's event dot, and the player's part of it all cleared at the exit to the login
// scene. The run owns one.
class LaunchSetup final : public FeatureSetup, public events::OpenServerHost, public events::LotteryEnvironment {
public:
    explicit LaunchSetup(platform::EventLoop& loop);
    ~LaunchSetup();

    void registerTables(ConfigDispatch& dispatch) override;
    void install() override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::openServerUI, ui::WindowName::lotteryUI, ui::WindowName::topleftUI});
    }
    // The player left: the pushed content and the windows' view of it go.
    void leaveWorld() override;

    void setActivityDot(bool visible) override;
    bool activityDotVisible() const override;
    bool checkEmptyBagCount(std::int32_t count) override;
    void showNextGains() override;
    double random() override;
    void playSound(std::string_view res) override;

private:
    void installWindows();

    platform::EventLoop& m_loop;
    events::OpenServerManager m_openServer;
    events::LotteryManager m_lottery;
    std::mt19937 m_random;
};

} // namespace kv::app
