#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/RunSlot.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "net/messages/mail/mail.h"

namespace kv::net {
class GameClient;
} // namespace kv::net

namespace kv::social {

class SocialServices;

// The mail kinds of MailInfo.type.
struct MailEum {
    static constexpr std::uint32_t SYSTEM_NOTICE = 1;
    static constexpr std::uint32_t MAINTAIN_COMPENSATION = 2;
    static constexpr std::uint32_t FRIEND_PRAISE = 3;
    static constexpr std::uint32_t FRIEND_INVITE = 4;
    static constexpr std::uint32_t ARENA_AWARD = 5;
};

using MailPtr = std::shared_ptr<net::messages::MailInfo>;

// What the mailbox window is told of each change, once it has been shown.
class MailWindow {
public:
    virtual void makeMails() = 0;
    virtual void addOneMailBar(const MailPtr& mail) = 0;
    virtual void addOneInteractBar(const MailPtr& mail) = 0;
    virtual void removeOneBar(const std::string& mailId) = 0;
    virtual void setViewMail(const std::string& mailId) = 0;

protected:
    ~MailWindow() = default;
};

// The mailbox as the server reports it: ordinary mails and interaction mails (praise, invitations), each in
// arrival order. It changes only through the server's notifications and answers; the only requests it sends
// itself are removals of expired mails and of invitations a newer one replaces. One instance per run; the
// class-wide MailManager forwards to it.
class MailBox {
public:
    using Send = std::function<void(const net::NetCommandPtr&)>;
    using Clock = std::function<double()>;

    static constexpr std::int32_t MAX_MAIL_COUNT = 100;
    // A mailbox holds MAX_MAIL_COUNT; a server that lists far more is wrong, and what lies beyond this is not
    // kept (logged), so its lists cannot grow without end.
    static constexpr std::size_t MAX_HELD_MAILS = 10 * MAX_MAIL_COUNT;

    // `send` and `now` default to the game connection and the server's clock in ms.
    explicit MailBox(Send send = {}, Clock now = {});
    ~MailBox();
    MailBox(const MailBox&) = delete;
    MailBox& operator=(const MailBox&) = delete;

    // The run's mailbox (in the social services), null outside a run.
    static MailBox* current();
    static bool isInteract(const net::messages::MailInfo& mail);

    // Listens to the mail codes ahead of every window of the same codes.
    void init(net::GameClient& client);
    // The window told of every change from now on (the first show); it is held weakly.
    void setWindow(std::weak_ptr<MailWindow> window);
    bool isMailUIOpen() const { return m_isMailUIOpen; }

    const std::vector<MailPtr>& mailArr() const { return m_mailArr; }
    const std::vector<MailPtr>& interactArr() const { return m_interactArr; }
    MailPtr find(const std::string& mailId) const;
    bool hasNewMail() const;
    bool hasNewInteract() const;
    void setViewMail(const std::string& mailId);
    void deleteOneMailById(const std::string& mailId);
    // Asks once for the removal of every mail whose lifetime has passed.
    void deleteExpireTimeMail();
    // Both lists emptied; the window is not told.
    void clearMails();
    // The next player starts from nothing: the lists and the removals asked for.
    void clear();

    void onMailNotify(const net::messages::PlayerMailNotify& notify);
    void onRemoveMailRequest(const net::messages::PlayerMailRemoveAnswer& answer);
    // A removal the player asked for (refuse, accept, delete): asked once until the server answers.
    void sendRemove(const std::string& mailId, bool isAutoRemove);
    // The mail windows' other requests go the same way (the game connection, or the test's recorder).
    void send(const net::NetCommandPtr& command) const;

private:
    void resetMails(const std::vector<MailPtr>& arr);
    // False when the mail is not kept (held already, or the box is past its bound).
    bool addMail(const MailPtr& mail);
    void forget(const std::string& mailId);
    std::shared_ptr<MailWindow> window() const;

    Send m_send;
    Clock m_now;
    std::vector<MailPtr> m_mailArr;
    std::vector<MailPtr> m_interactArr;
    // Both lists by mail id, and each player's standing invitation by the sender: a mail is one mail whatever
    // the times the server lists it, and a notice of n mails costs n look-ups, not n scans.
    std::unordered_map<std::string, MailPtr> m_byId;
    std::unordered_map<std::string, std::string> m_inviteBySender;
    bool m_isMailUIOpen = false;
    // The bound was logged and the box has stayed full since.
    bool m_saidFull = false;
    std::weak_ptr<MailWindow> m_window;
    // Removals sent and not answered yet: a sweep on every show must not ask again.
    std::set<std::string> m_removing;
    std::vector<net::CommandSubscription> m_subscriptions;
    base::RunSlotFill<SocialServices, MailBox> m_slot;
};

// The class-wide calls of the mail model, forwarded to the run's MailBox; "nothing" without one.
class MailManager {
public:
    static constexpr std::int32_t MAX_MAIL_COUNT = MailBox::MAX_MAIL_COUNT;
    static bool hasNewMail();
    static bool hasNewInteract();
};

} // namespace kv::social
