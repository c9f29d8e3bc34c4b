/*
 * Fills a request row from the asking player's record and handles the answer. Accepting first
 * checks the friend limit; an answer that passes goes out through the environment, then the row
 * and that player's requests are removed.
 */
#include "social/friends/ReceiveAddFriendMCUI.h"

#include "net/messages/social/friend.h"
#include "social/friends/FriendManager.h"
#include "social/news/NewsEnvironment.h"
#include "ui/box/MessageManager.h"

namespace kv::social {

using namespace net::messages;

// A null record is replaced by an empty one, so m_info can be read without checks.
ReceiveAddFriendMCUI::ReceiveAddFriendMCUI(NewsRowHost& news, std::shared_ptr<NearByInfo> info)
    : m_news(news)
    , m_info(info ? std::move(info) : std::make_shared<NearByInfo>())
{
    buildAnswer(LAYOUT, m_info->friendName, m_info->level, m_info->sex);
}

void ReceiveAddFriendMCUI::answer(bool agreed)
{
    clickSound();
    FriendManager& friends = m_news.friends();
    // At the most friends (or beyond) accepting does nothing but say why.
    if (agreed && friends.friendList.size() >= FriendManager::MAX_FRIEND_NUMBER) {
        ui::MessageManager::showLiteMessage(
            text("FriendUI", "friendFull", {std::to_string(FriendManager::MAX_FRIEND_NUMBER)}));
        return;
    }
    // The name is copied because it is still needed after the row is removed.
    const std::string name = m_info->friendName;
    auto reply = std::make_shared<PlayerProcessAddFriendRequestReply>();
    reply->sourcePlayerId = name;
    reply->isAgreed = agreed;
    m_news.environment().send(reply);
    m_news.removeRow(std::static_pointer_cast<ui::KvListBarBase>(shared_from_this()));
    friends.removeAddFriendRequestsFrom(name);
}

} // namespace kv::social
