#pragma once

#include <memory>
#include <vector>

#include "app/FeatureSetup.h"
#include "base/RunSlot.h"
#include "net/CommandSubscription.h"
#include "ui/WindowName.h"

namespace kv::game {
class FriendModel;
}
namespace kv::platform {
class Timer;
}
namespace kv::social {
class MailBox;
}

namespace kv::app {

class GameSession;

// The friend model, the mailbox and their windows for one run: the models listen once the game connection
// exists, the windows are made with the models and the bag's free cells, and a return to the login scene
// leaves the next account none of this one's friends, mails or cells.
class MailSetup : public FeatureSetup {
public:
    MailSetup();
    ~MailSetup();

    // Adds the start of the models and the windows to the manager initialisation after login.
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::MailUI, ui::WindowName::MailDetailUI});
    }
    // The player left the world.
    void leaveWorld() override;

    game::FriendModel& friends() { return *m_friends; }
    social::MailBox& mail() { return *m_mail; }

private:
    class BagCells;
    void lightMailBuilding();

    std::unique_ptr<game::FriendModel> m_friends;
    std::unique_ptr<social::MailBox> m_mail;
    std::unique_ptr<BagCells> m_bag;
    std::vector<net::CommandSubscription> m_marks;
    std::unique_ptr<platform::Timer> m_markTimer;
    // Its place in the session, taken last and given back first.
    base::RunSlotFill<GameSession, MailSetup> m_slot;
};

} // namespace kv::app
