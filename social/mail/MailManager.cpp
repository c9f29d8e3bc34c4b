/*
 * Keeps the run's mails in two lists with an index by id, and passes changes on to the mailbox
 * window. Server notices enter through onMailNotify, which either replaces everything through
 * resetMails or adds mail by mail through addMail. Removal takes two steps: sendRemove only asks,
 * and the mail leaves the lists when the answer reaches deleteOneMailById. The lists, the id index
 * and the invitation index describe the same mails and must change together. The model is updated
 * before the window is told, so the window can read the lists while handling the call.
 */
#include "social/mail/MailManager.h"

#include <algorithm>

#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "social/SocialServices.h"

namespace kv::social {

using namespace net::messages;

MailBox::MailBox(Send send, Clock now)
    : m_send(std::move(send))
    , m_now(std::move(now))
    , m_slot(&SocialServices::mail, this)
{
}

MailBox::~MailBox() = default;

MailBox* MailBox::current() { return base::inRunSlot(&SocialServices::mail); }

bool MailBox::isInteract(const MailInfo& mail)
{
    return mail.type == MailEum::FRIEND_PRAISE || mail.type == MailEum::FRIEND_INVITE;
}

void MailBox::init(net::GameClient& client)
{
    // Dropping the old subscriptions first keeps a second init from handling each notice twice.
    m_subscriptions.clear();
    client.regNetCommand<PlayerMailFetchAnswer, PlayerMailRemoveAnswer, PlayerMailViewAnswer, PlayerMailNotify>();
    // Priority 0: the model is updated before any window's listener of the same code runs.
    m_subscriptions.push_back(client.on<PlayerMailNotify>(this, &MailBox::onMailNotify, 0));
    m_subscriptions.push_back(client.on<PlayerMailRemoveAnswer>(this, &MailBox::onRemoveMailRequest, 0));
}

void MailBox::setWindow(std::weak_ptr<MailWindow> window)
{
    m_window = std::move(window);
    m_isMailUIOpen = true;
}

// Null before the first setWindow and again once the window has been destroyed, so callers test
// the result each time.
std::shared_ptr<MailWindow> MailBox::window() const { return m_isMailUIOpen ? m_window.lock() : nullptr; }

void MailBox::send(const net::NetCommandPtr& command) const
{
    if (m_send) {
        m_send(command);
        return;
    }
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(command);
}

MailPtr MailBox::find(const std::string& mailId) const
{
    const auto it = m_byId.find(mailId);
    return it == m_byId.end() ? nullptr : it->second;
}

bool MailBox::hasNewMail() const
{
    return std::any_of(m_mailArr.begin(), m_mailArr.end(), [](const MailPtr& m) {
        // A mail that was read still counts while it carries anything to collect, so reading alone
        // does not clear the marker.
        return !m->isRead || !m->items.empty() || m->exp > 0 || m->gold > 0 || m->integral > 0 || m->money > 0;
    });
}

bool MailBox::hasNewInteract() const
{
    return std::any_of(m_interactArr.begin(), m_interactArr.end(), [](const MailPtr& m) { return !m->isRead; });
}

void MailBox::onMailNotify(const PlayerMailNotify& notify)
{
    std::vector<MailPtr> mails;
    // The cap limits only the memory reserved up front, not the number of entries read; null
    // entries are skipped below.
    mails.reserve(std::min(notify.mails.size(), MAX_HELD_MAILS));
    for (const auto& mail : notify.mails)
        if (mail)
            mails.push_back(mail);
    // A full listing replaces what is held, whereas any other notice adds to it.
    if (notify.isCheckAll) {
        resetMails(mails);
        return;
    }
    std::vector<MailPtr> added;
    for (const MailPtr& mail : mails)
        if (addMail(mail))
            added.push_back(mail);
    // Said once while the box is full: a server sending mail after mail past the bound must not flood the log.
    if (added.size() < mails.size() && m_byId.size() >= MAX_HELD_MAILS && !m_saidFull) {
        m_saidFull = true;
        platform::logWarning("mail: the server lists more than " + std::to_string(MAX_HELD_MAILS) +
                             " mails; the rest are not kept");
    }
    if (m_byId.size() < MAX_HELD_MAILS)
        m_saidFull = false;
    auto w = window();
    if (!w || added.empty())
        return;
    // One notice, one listing: several new mails are listed once, not re-listed for each.
    if (added.size() > 1) {
        w->makeMails();
        return;
    }
    if (isInteract(*added.front()))
        w->addOneInteractBar(added.front());
    else
        w->addOneMailBar(added.front());
}

void MailBox::resetMails(const std::vector<MailPtr>& arr)
{
    m_mailArr.clear();
    m_interactArr.clear();
    m_byId.clear();
    m_inviteBySender.clear();
    std::size_t refused = 0;
    for (const MailPtr& mail : arr) {
        // With 1003 different mails listed, the first 1000 are kept and 3 are counted as refused.
        if (m_byId.size() >= MAX_HELD_MAILS) {
            ++refused;
            continue;
        }
        // A mail the server lists twice is still one mail.
        if (!m_byId.emplace(mail->mailId, mail).second)
            continue;
        if (mail->type == MailEum::FRIEND_INVITE)
            m_inviteBySender[mail->sendRole] = mail->mailId;
        (isInteract(*mail) ? m_interactArr : m_mailArr).push_back(mail);
    }
    if (refused > 0)
        platform::logWarning("mail: the server lists " + std::to_string(refused) + " mails beyond " +
                             std::to_string(MAX_HELD_MAILS) + "; they are not kept");
    // What the server still lists was not removed yet; what it dropped needs no answer any more.
    std::erase_if(m_removing, [this](const std::string& id) { return !find(id); });
    if (auto w = window())
        w->makeMails();
}

bool MailBox::addMail(const MailPtr& mail)
{
    if (mail->type == MailEum::FRIEND_INVITE) {
        // The same player asking again: the newer invitation stands, the older one goes.
        const auto older = m_inviteBySender.find(mail->sendRole);
        // The id comparison keeps an invitation that is listed twice from removing itself. The
        // older one stays in the lists until the server answers.
        if (older != m_inviteBySender.end() && older->second != mail->mailId && find(older->second))
            sendRemove(older->second, true);
    }
    if (find(mail->mailId) || m_byId.size() >= MAX_HELD_MAILS)
        return false;
    m_byId.emplace(mail->mailId, mail);
    if (mail->type == MailEum::FRIEND_INVITE)
        m_inviteBySender[mail->sendRole] = mail->mailId;
    (isInteract(*mail) ? m_interactArr : m_mailArr).push_back(mail);
    return true;
}

void MailBox::forget(const std::string& mailId)
{
    const auto it = m_byId.find(mailId);
    if (it == m_byId.end())
        return;
    // This copy keeps the mail alive after the index entry is erased, since its type and sender
    // are still read below.
    const MailPtr mail = it->second;
    m_byId.erase(it);
    if (mail->type == MailEum::FRIEND_INVITE) {
        const auto invite = m_inviteBySender.find(mail->sendRole);
        // The sender's entry goes only if it still names this mail. When invitation B has replaced
        // A, the answer for A arrives later and must leave the entry for B in place.
        if (invite != m_inviteBySender.end() && invite->second == mailId)
            m_inviteBySender.erase(invite);
    }
    std::vector<MailPtr>& list = isInteract(*mail) ? m_interactArr : m_mailArr;
    const auto at = std::find(list.begin(), list.end(), mail);
    if (at != list.end())
        list.erase(at);
}

void MailBox::sendRemove(const std::string& mailId, bool isAutoRemove)
{
    // Inserting the id doubles as the test: a second call for the same mail finds it there and
    // sends nothing until the answer clears it.
    if (!m_removing.insert(mailId).second)
        return;
    auto request = std::make_shared<PlayerMailRemoveRequest>();
    request->mailId = mailId;
    request->isAutoRemove = isAutoRemove;
    send(request);
}

void MailBox::onRemoveMailRequest(const PlayerMailRemoveAnswer& answer) { deleteOneMailById(answer.mailId); }

void MailBox::deleteOneMailById(const std::string& mailId)
{
    // The pending mark is cleared even when the mail is no longer held, for instance after
    // clearMails.
    m_removing.erase(mailId);
    if (!find(mailId))
        return;
    forget(mailId);
    if (auto w = window())
        w->removeOneBar(mailId);
}

void MailBox::deleteExpireTimeMail()
{
    const double now = m_now ? m_now() : game::LocalPlayerManager::serverTimeMS();
    // The ids are gathered first, because an answer handled during sendRemove would erase from the
    // lists being walked.
    std::vector<std::string> expired;
    for (const auto* list : {&m_mailArr, &m_interactArr})
        for (const MailPtr& mail : *list)
            if (static_cast<double>(mail->expireTime) * 1000.0 <= now)
                expired.push_back(mail->mailId);
    for (const std::string& id : expired)
        sendRemove(id, true);
}

void MailBox::setViewMail(const std::string& mailId)
{
    const MailPtr mail = find(mailId);
    if (!mail || isInteract(*mail))
        return;
    // The MailInfo is shared, so other holders of the pointer see the mark too. No request goes
    // out from here, and interaction mails are left as they are.
    mail->isRead = true;
    if (auto w = window())
        w->setViewMail(mailId);
}

void MailBox::clearMails()
{
    // m_removing is left alone, so removals still waiting for an answer are not sent again if the
    // mails are listed anew.
    m_mailArr.clear();
    m_interactArr.clear();
    m_byId.clear();
    m_inviteBySender.clear();
}

void MailBox::clear()
{
    clearMails();
    // Ids left here would block a later sendRemove for the same mail.
    m_removing.clear();
}

bool MailManager::hasNewMail()
{
    const MailBox* box = MailBox::current();
    return box && box->hasNewMail();
}

bool MailManager::hasNewInteract()
{
    const MailBox* box = MailBox::current();
    return box && box->hasNewInteract();
}

} // namespace kv::social
