/*
 * Feeds one friend and one mail through an installed mail setup, then checks that leaving the
 * world empties both models and the friend lookup the battle result screen uses. The setup is
 * installed after the context, session, battle services and modes exist, and is released before
 * them.
 */
#include "app/MailSetup.h"

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/RunWinLoseModes.h"
#include "battle/BattleServices.h"
#include "battle/results/CommonWinLoseUI.h"
#include "game/RunContext.h"
#include "game/friend/FriendModel.h"
#include "net/messages/mail/mail.h"
#include "net/messages/social/friend.h"
#include "social/mail/MailManager.h"

namespace kv::app {
namespace {

using namespace net::messages;

TEST(MailSetup, TheNextAccountFindsNoneOfThisOnesFriendsOrMails)
{
    game::RunContext context;
    GameSession session;
    battle::BattleServices battle;
    RunWinLoseModes modes;
    auto setup = std::make_unique<MailSetup>();
    setup->install();
    PlayerFriendCheckNotify check;
    auto mira = std::make_shared<FriendInfo>();
    mira->playerId = "p1";
    mira->friendName = "Mira";
    check.friends.push_back(mira);
    setup->friends().onFriendCheck(check);
    PlayerMailNotify notify;
    notify.isCheckAll = true;
    auto mail = std::make_shared<MailInfo>();
    mail->mailId = "1";
    notify.mails.push_back(mail);
    setup->mail().onMailNotify(notify);
    // The result screen asks the same model.
    ASSERT_EQ(battle::CommonWinLoseUI::modes(), &modes);
    EXPECT_TRUE(modes.haveFriendByName("Mira"));
    // Names match by exact case: "Mira" is found, "mira" is not.
    EXPECT_FALSE(modes.haveFriendByName("mira"));

    // The setup itself stays alive here, so the empty lists below come from leaving the world and
    // not from its destruction.
    setup->leaveWorld();
    EXPECT_EQ(setup->friends().friendsConst(), 0);
    EXPECT_TRUE(setup->mail().mailArr().empty());
    EXPECT_FALSE(social::MailManager::hasNewMail());
    EXPECT_FALSE(modes.haveFriendByName("Mira"));
    setup.reset();
}

} // namespace
} // namespace kv::app
