/*
 * Shows one stamina present and carries out its collection. The constructor picks which of two
 * buttons is visible from whether the player has already presented to this friend, and both lead
 * to collect(). That sends the request, takes the row out of its host and then the present out of
 * the friend model, and ends with a message.
 */
#include "social/news/PresentSpBar.h"

#include "kit/Button.h"
#include "net/messages/social/friend.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/friends/FriendManager.h"
#include "social/news/NewsEnvironment.h"
#include "ui/box/MessageManager.h"

namespace kv::social {

using namespace net::messages;

PresentSpBar::PresentSpBar(NewsRowHost& news, std::string id, std::string friendName, std::int32_t amount)
    : m_news(news)
    , m_id(std::move(id))
    , m_friendName(std::move(friendName))
    , m_amount(amount)
{
    m_members.add("txtRemark", m_txtRemark);
    m_members.add("buttonPresent", m_buttonPresent);
    m_members.add("buttonFetch", m_buttonFetch);
    build(LAYOUT, true);
    // Read once, at construction: a row already built does not swap its buttons if the answer
    // changes later.
    const bool given = m_news.friends().presentedTo(m_friendName);
    if (m_buttonPresent)
        m_buttonPresent->setVisible(!given);
    if (m_buttonFetch)
        m_buttonFetch->setVisible(given);
    if (auto* button = dynamic_cast<kit::Button*>(m_buttonPresent.get()))
        button->setLabel(text("FriendUI", "fetchAndPresent"));
    if (auto* button = dynamic_cast<kit::Button*>(m_buttonFetch.get()))
        button->setLabel(text("FriendUI", "fetch"));
    if (m_txtRemark)
        m_txtRemark->setText(text("FriendUI", "receiveSp", {m_friendName, std::to_string(m_amount)}));
    // Both buttons run the same code, and the request carries just the present's id, not which
    // button was tapped.
    for (auto* button : {m_buttonPresent.get(), m_buttonFetch.get()})
        if (button)
            button->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { collect(); });
}

void PresentSpBar::collect()
{
    // Without an id there is nothing to ask for: no sound, no request, and the row stays in the
    // list.
    if (m_id.empty())
        return;
    clickSound();
    auto request = std::make_shared<PlayerFetchPresentSpRequest>();
    request->id = m_id;
    m_news.environment().send(request);
    // Kept before the row may go with the list.
    const std::string id = m_id;
    const std::string message = text("FriendUI", "fetchedSp", {m_friendName, std::to_string(m_amount)});
    FriendManager& friends = m_news.friends();
    // The temporary shared pointer keeps the row alive for the length of this call. Afterwards the
    // row may be destroyed, so the lines below use only the locals taken above and touch no
    // member.
    m_news.removeRow(std::static_pointer_cast<ui::KvListBarBase>(shared_from_this()));
    friends.removePresent(id);
    ui::MessageManager::showConfirmMessage(message);
}

} // namespace kv::social
