/*
 * Shows one interaction mail as a row and turns its two buttons into requests sent through the
 * mail box. setBarMsg stores the mail and fills in the text, and the button handlers later read
 * that stored mail to choose between the invitation and the praise path.
 */
#include "social/mail/InteractBarUI.h"

#include "game/GameContext.h"
#include "game/friend/FriendModel.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNew.h"
#include "scene_events/Event.h"
#include "social/mail/MailText.h"
#include "ui/KvUIBase.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using namespace net::messages;

InteractBarUI::InteractBarUI(MailBox& box)
    : m_box(box)
{
    // The member table has to be filled before parseUISprite, which receives it to connect the
    // layout's children to these fields.
    m_members.add("bg_txt", m_bgTxt);
    m_members.add("btn_agree", m_btnAgree);
    m_members.add("btn_refuse", m_btnRefuse);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members, {}, {});
    if (m_btnRefuse) {
        m_btnRefuse->setLabel(MailText::get("refuse"));
        m_btnRefuse->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onRefuse(); });
    }
    if (m_btnAgree) {
        m_btnAgree->setLabel(MailText::get("accept"));
        m_btnAgree->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onAccept(); });
    }
    if (m_bgTxt)
        m_bgTxt->setTouchable(false);
}

// A null mail empties the id, and both buttons then do nothing.
void InteractBarUI::setBarMsg(const MailPtr& mail)
{
    m_mailInfo = mail;
    m_mailID = mail ? mail->mailId : std::string();
    setInfo();
}

void InteractBarUI::setInfo()
{
    if (!m_mailInfo)
        return;
    const bool invite = m_mailInfo->type == MailEum::FRIEND_INVITE;
    // Only an invitation can be refused, so the button is hidden for a praise and shown again if
    // the row is given an invitation.
    if (m_btnRefuse)
        m_btnRefuse->setVisible(invite);
    // The sender's name is player text: escaped before it enters the markup.
    const std::string name = MailText::escape(m_mailInfo->sendRoleName);
    if (m_bgTxt) {
        if (invite) {
            const std::string args[] = {name};
            m_bgTxt->setText(MailText::get("addfriend", args));
        } else {
            const std::string args[] = {name, std::to_string(game::FriendNewManager::getPraiseAddFriendSp())};
            m_bgTxt->setText(MailText::get("sp", args));
        }
    }
}

void InteractBarUI::onRefuse()
{
    if (m_mailInfo)
        m_box.sendRemove(m_mailID, false);
}

// Handles an invitation first and returns, so the code below the branch deals only with praise.
void InteractBarUI::onAccept()
{
    if (!m_mailInfo)
        return;
    const MailInfo& mail = *m_mailInfo;
    if (mail.type == MailEum::FRIEND_INVITE) {
        // Both checks come before the request, so nothing is sent when adding is not allowed or
        // the sender is already a friend.
        if (!game::FriendNewManager::checkAddFriend())
            return;
        if (game::FriendNewManager::haveFriend(mail.sendRole))
            return;
        auto add = std::make_shared<PlayerAddFriendRequest>();
        add->targetPlayerId = mail.sendRole;
        m_box.send(add);
        m_box.sendRemove(m_mailID, false);
        return;
    }
    const std::int32_t limit = game::FriendNewManager::friendSpMax();
    const auto& local = game::LocalPlayerManager::localPlayerInfo();
    // Without local player data the stamina counts as 0.
    const std::int32_t friendSp = local ? static_cast<std::int32_t>(local->friendSp) : 0;
    const std::string name = mail.sendRoleName;
    // The comparison is strict: with a limit of 100, a player at 99 can accept and one at 100
    // cannot.
    if (friendSp < limit) {
        const std::string args[] = {name, std::to_string(game::FriendNewManager::getPraiseAddFriendSp())};
        ui::MessageManager::showMessageBox(ui::DiversityManager::getString("FriendNewUI", "Bpraise", args));
        auto accept = std::make_shared<PlayerAcceptFriendOptRequest>();
        accept->optType = PRAISE_FRIEND;
        accept->acceptPlayerId = mail.sendRole;
        m_box.send(accept);
        // The mail is removed only on this path. At the cap it stays, so the player can accept it
        // later.
        m_box.sendRemove(m_mailID, false);
        return;
    }
    const std::string args[] = {name};
    ui::MessageManager::showMessageBox(ui::DiversityManager::getString("FriendNewUI", "maxSplingqu", args));
}

} // namespace kv::social
