/*
 * Shows one battle invitation and sends the player's answer. answer() replies through the
 * environment, then has the host drop the row and its timer, and the friend manager drop that
 * friend's invitations.
 */
#include "social/news/BattleNewsMCUI.h"

#include "kit/Button.h"
#include "net/messages/social/friendInviteBattle.h"
#include "social/friends/FriendManager.h"
#include "social/news/NewsEnvironment.h"

namespace kv::social {

using namespace net::messages;

// Without a record an empty one stands in, so m_info is never null.
BattleNewsMCUI::BattleNewsMCUI(NewsRowHost& news, std::shared_ptr<InviteBattleInfo> info)
    : m_news(news)
    , m_info(info ? std::move(info) : std::make_shared<InviteBattleInfo>())
{
    buildAnswer(LAYOUT, m_info->sourcePlayerId, m_info->level, m_info->sex);
    if (auto* ok = okButton())
        ok->setLabel(text("ItemAddNewUI", "btnOK"));
    if (auto* no = noButton())
        no->setLabel(text("Common", "buttonNo"));
}

kit::Button* BattleNewsMCUI::okButton() const { return dynamic_cast<kit::Button*>(m_okButton.get()); }
kit::Button* BattleNewsMCUI::noButton() const { return dynamic_cast<kit::Button*>(m_noButton.get()); }

void BattleNewsMCUI::answer(bool agreed)
{
    clickSound();
    // The friend's name as the invitation carried it, never the text shown.
    const std::string name = m_info->sourcePlayerId;
    auto reply = std::make_shared<PlayerInviteBattleReply>();
    reply->sourcePlayerId = name;
    reply->isAgreed = agreed;
    m_news.environment().send(reply);
    m_canDelete = true;
    // Keeps the row alive after the list lets go of it, as the next lines still use its members.
    auto self = std::static_pointer_cast<ui::KvListBarBase>(shared_from_this());
    m_news.removeRow(self);
    // With the timer gone, checkExpiry() won't report an answered invitation as expired.
    m_news.forgetInvitation(name);
    m_news.friends().removeInvitationsFrom(name);
}

} // namespace kv::social
