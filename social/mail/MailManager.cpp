#include "social/mail/MailManager.h"

#include <algorithm>

#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"

namespace kv::social {

using namespace net::messages;

namespace {

MailBox* s_current = nullptr;

} // namespace

MailBox::MailBox(Send send, Clock now)
    : m_send(std::move(send))
    , m_now(std::move(now))
{
    s_current = this;
}

MailBox::~MailBox()
{
    if (s_current == this)
        s_current = nullptr;
}

MailBox* MailBox::current() { return s_current; }

bool MailBox::isInteract(const MailInfo& mail)
{
    return mail.type == MailEum::FRIEND_PRAISE || mail.type == MailEum::FRIEND_INVITE;
}

void MailBox::init(net::GameClient& client)
{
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
    for (const auto* list : {&m_mailArr, &m_interactArr})
        for (const MailPtr& mail : *list)
            if (mail->mailId == mailId)
                return mail;
    return nullptr;
}

bool MailBox::hasNewMail() const
{
    return std::any_of(m_mailArr.begin(), m_mailArr.end(), [](const MailPtr& m) {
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
    for (const auto& mail : notify.mails)
        if (mail)
            mails.push_back(mail);
    if (notify.isCheckAll) {
        resetMails(mails);
        return;
    }
    for (const MailPtr& mail : mails)
        addMail(mail);
}

void MailBox::resetMails(const std::vector<MailPtr>& arr)
{
    m_mailArr.clear();
    m_interactArr.clear();
    for (const MailPtr& mail : arr)
        (isInteract(*mail) ? m_interactArr : m_mailArr).push_back(mail);
    // What the server still lists was not removed yet; what it dropped needs no answer any more.
    std::erase_if(m_removing, [this](const std::string& id) { return !find(id); });
    if (auto w = window())
        w->makeMails();
}

void MailBox::addMail(const MailPtr& mail)
{
    if (mail->type == MailEum::FRIEND_INVITE) {
        // The same player asking again: the newer invitation stands, the older one goes.
        const auto older = std::find_if(m_interactArr.begin(), m_interactArr.end(), [&](const MailPtr& held) {
            return held->type == MailEum::FRIEND_INVITE && held->sendRole == mail->sendRole &&
                   held->mailId != mail->mailId;
        });
        if (older != m_interactArr.end())
            sendRemove((*older)->mailId, true);
    }
    if (find(mail->mailId))
        return;
    if (isInteract(*mail)) {
        m_interactArr.push_back(mail);
        if (auto w = window())
            w->addOneInteractBar(mail);
    } else {
        m_mailArr.push_back(mail);
        if (auto w = window())
            w->addOneMailBar(mail);
    }
}

void MailBox::sendRemove(const std::string& mailId, bool isAutoRemove)
{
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
    m_removing.erase(mailId);
    bool found = false;
    for (auto* list : {&m_mailArr, &m_interactArr}) {
        const auto it = std::find_if(list->begin(), list->end(), [&](const MailPtr& m) { return m->mailId == mailId; });
        if (it != list->end()) {
            list->erase(it);
            found = true;
        }
    }
    if (!found)
        return;
    if (auto w = window())
        w->removeOneBar(mailId);
}

void MailBox::deleteExpireTimeMail()
{
    const double now = m_now ? m_now() : game::LocalPlayerManager::serverTimeMS();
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
    const auto it =
        std::find_if(m_mailArr.begin(), m_mailArr.end(), [&](const MailPtr& m) { return m->mailId == mailId; });
    if (it == m_mailArr.end())
        return;
    (*it)->isRead = true;
    if (auto w = window())
        w->setViewMail(mailId);
}

void MailBox::clearMails()
{
    m_mailArr.clear();
    m_interactArr.clear();
}

void MailBox::clear()
{
    clearMails();
    m_removing.clear();
}

bool MailManager::hasNewMail() { return s_current && s_current->hasNewMail(); }
bool MailManager::hasNewInteract() { return s_current && s_current->hasNewInteract(); }

} // namespace kv::social
