#include "social/friends/ReceiveAddFriendMCUI.h"

#include "net/messages/social/friend.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "social/friends/FriendManager.h"
#include "social/news/NewsEnvironment.h"
#include "social/news/NewsListUI.h"
#include "ui/box/MessageManager.h"

namespace kv::social {

using namespace net::messages;

ReceiveAddFriendMCUI::ReceiveAddFriendMCUI(NewsListUI& news, std::shared_ptr<NearByInfo> info)
    : m_news(news)
    , m_info(info ? std::move(info) : std::make_shared<NearByInfo>())
{
    m_members.add("okButton", m_okButton);
    m_members.add("noButton", m_noButton);
    m_members.add("txtNameText", m_txtNameText);
    m_members.add("txtLevelText", m_txtLevelText);
    m_members.add("sexPoint", m_sexPoint);
    m_members.add("levelPoint", m_levelPoint);
    build(LAYOUT, true);
    if (m_txtNameText)
        m_txtNameText->setText(m_info->friendName);
    if (m_txtLevelText)
        m_txtLevelText->setText(std::to_string(m_info->level));
    addSexAndLevel(m_sexPoint.get(), m_levelPoint.get(), m_info->sex);
    if (m_okButton)
        m_okButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { answer(true); });
    if (m_noButton)
        m_noButton->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { answer(false); });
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
    const std::string name = m_info->friendName;
    auto reply = std::make_shared<PlayerProcessAddFriendRequestReply>();
    reply->sourcePlayerId = name;
    reply->isAgreed = agreed;
    m_news.environment().send(reply);
    m_news.removeRow(std::static_pointer_cast<ui::KvListBarBase>(shared_from_this()));
    friends.removeAddFriendRequestsFrom(name);
}

} // namespace kv::social
