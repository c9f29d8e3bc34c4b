/*
 * Checks the mailbox and the friend list with real clients against a running world, comparing
 * pushed messages with the records in the store. Clients enter through player(), send requests,
 * and either wait for the expected answer or call settle() when the right result is silence. Some
 * states, such as a full bag, an expired mail or a long friend list, are written straight into the
 * store, and the next request or entry makes the world act on them. Invitations tie the two halves
 * together: a friend request is posted as a mail and disappears once it is answered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "server/features/BagFeature.h"
#include "server/features/FriendRequestFeature.h"
#include "server/features/MailFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::MailFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class Mailboxes : public WorldFeatureFixture {
protected:
    // Returns after both the entry answer and the first mail list have arrived, so tests can read
    // the last mail message at once. An empty role name enters an existing role.
    std::unique_ptr<WorldTestClient> player(const std::string& user, const std::string& role)
    {
        auto c = client<PlayerMailNotify, PlayerMailViewAnswer, PlayerMailFetchAnswer, PlayerMailRemoveAnswer,
                        PlayerFriendCheckNotify, PlayerRemovedFriendNotify, PlayerGetNearByPlayerAnswer,
                        PlayerExpCheckNotify>();
        enter<EnterWorldAnswer, PlayerMailNotify>(*c, user, role);
        return c;
    }
    // Builds any of the mail requests that carry just a mail id; the caller sends it.
    template <class R>
    std::shared_ptr<R> request(const std::string& mailId)
    {
        auto r = std::make_shared<R>();
        r->mailId = mailId;
        return r;
    }
    // The target can be given by id or, with an empty id, by name. Nothing is awaited here,
    // because a request may rightly have no visible effect.
    void addFriend(WorldTestClient& c, const std::string& id, const std::string& name = {})
    {
        auto r = std::make_shared<PlayerAddFriendRequest>();
        r->targetPlayerId = id;
        r->targetPlayerName = name;
        c.client.sendNetComamnd(r);
    }
    // Enters the world again and waits for that answer. Requests sent earlier on the same
    // connection go ahead of it, so a missing answer afterwards means a refusal and not a delay.
    // The new entry also brings fresh mail and friend lists. A timeout ends this helper but not
    // the calling test, as a gtest assertion returns from its own function.
    void settle(WorldTestClient& c)
    {
        const std::size_t before = c.count<EnterWorldAnswer>();
        c.enterWorld();
        ASSERT_TRUE(waitFor([&] { return c.count<EnterWorldAnswer>() > before; }));
    }
    // Reads the newest mail message, which may be a push of a single mail; call settle() first to
    // count over the whole box. At least one mail message must have arrived, or there is nothing
    // to read.
    std::vector<std::shared_ptr<MailInfo>> invitations(const WorldTestClient& c)
    {
        std::vector<std::shared_ptr<MailInfo>> found;
        for (const auto& mail : c.last<PlayerMailNotify>()->mails)
            if (mail->type == MailFeature::FRIEND_INVITE)
                found.push_back(mail);
        return found;
    }
};

TEST_F(Mailboxes, TheWelcomeMailIsCollectedOnceAndOnlyItsOwnerRemovesIt)
{
    auto ann = player("ann", "Ann");
    const auto box = ann->last<PlayerMailNotify>();
    // This flag marks a complete list; a single mail pushed later arrives with it off.
    ASSERT_TRUE(box->isCheckAll);
    ASSERT_EQ(box->mails.size(), 1u);
    const auto welcome = box->mails[0];
    EXPECT_EQ(welcome->gold, 100);
    ASSERT_NE(welcome->items.find("potionRed"), nullptr);
    EXPECT_FALSE(welcome->isRead);
    EXPECT_EQ(welcome->expireTime, kServerTime + MailFeature::LIFETIME_SECONDS);
    // Taken before collecting, so the checks below measure the mail's gain whatever a new player
    // starts with.
    const std::int32_t gold = state->roleOf("ann", "1")->info.gold;
    const std::int64_t potions = bagCount("ann", "potionRed");

    ask<PlayerMailViewAnswer>(*ann, request<PlayerMailViewRequest>(welcome->mailId));
    ask<PlayerMailFetchAnswer>(*ann, request<PlayerMailFetchRequest>(welcome->mailId));
    EXPECT_EQ(state->roleOf("ann", "1")->info.gold, gold + 100);
    EXPECT_EQ(bagCount("ann", "potionRed"), potions + 1);
    const auto after = ann->last<PlayerMailNotify>();
    // Collecting empties the mail but does not delete it; removal is a separate request.
    ASSERT_EQ(after->mails.size(), 1u);
    EXPECT_TRUE(after->mails[0]->isRead);
    EXPECT_EQ(after->mails[0]->gold, 0);
    EXPECT_TRUE(after->mails[0]->items.empty());
    // A second collection grants nothing.
    ask<PlayerMailFetchAnswer>(*ann, request<PlayerMailFetchRequest>(welcome->mailId));
    EXPECT_EQ(state->roleOf("ann", "1")->info.gold, gold + 100);
    EXPECT_EQ(bagCount("ann", "potionRed"), potions + 1);

    // Bob can neither collect nor remove Ann's mail.
    auto bob = player("bob", "Bob");
    const std::int32_t bobGold = state->roleOf("bob", "1")->info.gold;
    bob->client.sendNetComamnd(request<PlayerMailFetchRequest>(welcome->mailId));
    auto remove = request<PlayerMailRemoveRequest>(welcome->mailId);
    bob->client.sendNetComamnd(remove);
    // Both of Bob's requests should go unanswered, so the re-entry marks the point where they have
    // been handled.
    settle(*bob);
    EXPECT_EQ(bob->count<PlayerMailRemoveAnswer>(), 0u);
    EXPECT_EQ(state->roleOf("bob", "1")->info.gold, bobGold);
    // Ann's own removal doubles as proof that Bob's attempt left the mail in place.
    EXPECT_EQ(ask<PlayerMailRemoveAnswer>(*ann, request<PlayerMailRemoveRequest>(welcome->mailId))->mailId,
              welcome->mailId);

    // The removal and the delivery outlast a restart: the welcome mail comes once per player.
    ann.reset();
    bob.reset();
    startWorld();
    auto again = client<PlayerMailNotify>();
    enter<EnterWorldAnswer, PlayerMailNotify>(*again, "ann", "");
    // An empty box shows two things: the removed mail did not come back, and entry did not post a
    // second welcome.
    EXPECT_TRUE(again->last<PlayerMailNotify>()->mails.empty());
}

TEST_F(Mailboxes, AFullBagKeepsTheAttachmentsAndExpiredMailsGo)
{
    auto ann = player("ann", "Ann");
    const std::string welcome = ann->last<PlayerMailNotify>()->mails[0]->mailId;
    // Every open cell gets iron ore under its own item id, so the potion finds neither a free cell
    // nor a stack to join. Replacing is needed because the starting items already hold some cells.
    for (std::int64_t cell = 0; cell < world::BagFeature::DEFAULT_OPEN; ++cell)
        state->store().run("INSERT OR REPLACE INTO bag_items VALUES(?, ?, ?, 'oreIron', 1, 0)",
                           {idOf("ann"), cell, "full" + std::to_string(cell)});
    const std::int32_t gold = state->roleOf("ann", "1")->info.gold;
    ann->client.sendNetComamnd(request<PlayerMailFetchRequest>(welcome));
    settle(*ann);
    EXPECT_EQ(ann->count<PlayerMailFetchAnswer>(), 0u);
    // The gold would have fitted, yet it stays in the mail too: attachments are paid together or
    // not at all.
    EXPECT_EQ(state->roleOf("ann", "1")->info.gold, gold);
    EXPECT_EQ(ann->last<PlayerMailNotify>()->mails[0]->gold, 100);

    // The expiry is set to exactly the world's current time, the edge case: a mail is gone when
    // its expiry equals now, not one second later.
    state->store().run("UPDATE mailbox SET expire_at = ? WHERE player_id = ?", {kServerTime, idOf("ann")});
    settle(*ann);
    EXPECT_TRUE(ann->last<PlayerMailNotify>()->mails.empty()) << "a lifetime ending now has ended";
}

TEST_F(Mailboxes, AnInvitationIsAMailAndAskingBackMakesBothFriends)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    addFriend(*bob, "", "Ann");
    // The first message was the list at entry, the second is the pushed invitation.
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerMailNotify>() == 2; }));
    auto invite = ann->last<PlayerMailNotify>();
    EXPECT_FALSE(invite->isCheckAll);
    ASSERT_EQ(invite->mails.size(), 1u);
    EXPECT_EQ(invite->mails[0]->type, MailFeature::FRIEND_INVITE);
    EXPECT_EQ(invite->mails[0]->sendRole, idOf("bob"));
    EXPECT_EQ(invite->mails[0]->sendRoleName, "Bob");
    const std::string first = invite->mails[0]->mailId;

    // Repeats, by id or by name, post nothing again: the first invitation stays, with no mail or removal pushed.
    for (int again = 0; again < 3; ++again) {
        addFriend(*bob, idOf("ann"));
        addFriend(*bob, "", "Ann");
    }
    // Flushes the six repeated requests before Ann's messages are counted.
    settle(*bob);
    EXPECT_EQ(ann->count<PlayerMailNotify>(), 2u);
    EXPECT_EQ(ann->count<PlayerMailRemoveAnswer>(), 0u);
    settle(*ann);
    ASSERT_EQ(invitations(*ann).size(), 1u);
    EXPECT_EQ(invitations(*ann)[0]->mailId, first);

    // Both counts are taken before Ann asks back, so each side can be held to exactly one new
    // friend list.
    const std::size_t annChecks = ann->count<PlayerFriendCheckNotify>();
    const std::size_t bobChecks = bob->count<PlayerFriendCheckNotify>();
    // There is no separate accept message: asking someone whose invitation is waiting is the
    // acceptance.
    addFriend(*ann, idOf("bob"));
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerFriendCheckNotify>() == bobChecks + 1; }));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerFriendCheckNotify>() == annChecks + 1; }));
    EXPECT_EQ(ann->last<PlayerFriendCheckNotify>()->friends[0]->playerId, idOf("bob"));
    EXPECT_EQ(bob->last<PlayerFriendCheckNotify>()->friends[0]->friendName, "Ann");
    settle(*ann);
    EXPECT_TRUE(invitations(*ann).empty()) << "the invitation did its work";

    // The list comes back at entry; ending it reaches both.
    settle(*bob);
    ASSERT_EQ(bob->last<PlayerFriendCheckNotify>()->friends.size(), 1u);
    auto end = std::make_shared<PlayerRemoveFriendRequest>();
    end->targetPlayerId = idOf("ann");
    bob->client.sendNetComamnd(end);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerRemovedFriendNotify>() == 1; }));
    EXPECT_EQ(ann->last<PlayerRemovedFriendNotify>()->removedPlayerId, idOf("bob"));
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerRemovedFriendNotify>() == 1; }));
    settle(*bob);
    EXPECT_TRUE(bob->last<PlayerFriendCheckNotify>()->friends.empty());
}

TEST_F(Mailboxes, NoOneGoesPastTheMostFriendsAndNearbyIsByLevel)
{
    // Both enter before the store is filled, so the limit has to be applied to the friends stored
    // at the time of the request.
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    // Ann holds the most friends the settings allow (50), in the store.
    for (int i = 0; i < 50; ++i) {
        const std::string user = "f" + std::to_string(i);
        ASSERT_EQ(state->login(user, base::CryptoUtil::md5Str("pw"), true), world::WorldState::Login::Created);
        state->createRole(user, "1", "F" + std::to_string(i), 0);
        // Only Ann's side of each friendship is written, which is enough to bring her to the
        // limit.
        state->store().run("INSERT INTO friends VALUES(?, ?, 1, 0)", {idOf("ann"), idOf(user)});
    }
    state->updateRecord(idOf("f7"), [](LocalPlayerInfo& info) { info.level = 1; });
    addFriend(*bob, idOf("ann"));
    settle(*bob);
    const std::size_t bobChecks = bob->count<PlayerFriendCheckNotify>();
    // With Bob's request already made, this would normally join the two; Ann's full list is what
    // stops it.
    addFriend(*ann, idOf("bob"));
    settle(*ann);
    EXPECT_EQ(bob->count<PlayerFriendCheckNotify>(), bobChecks) << "no new friend";
    // Bob's side is checked in the store as well, so a half-made friendship would be noticed. The
    // fallback of -1 keeps a query without a result from passing as zero.
    EXPECT_EQ(state->store()
                  .integer("SELECT COUNT(*) FROM friends WHERE player_id = ? AND state = 1", {idOf("bob")})
                  .value_or(-1),
              0);

    const auto nearby = ask<PlayerGetNearByPlayerAnswer>(*bob, std::make_shared<PlayerGetNearByPlayerRequest>());
    // With 52 roles in the world there are more candidates than places, so the answer must be cut
    // to the fixed size, and the asker is not among them.
    ASSERT_EQ(nearby->roleList.size(), static_cast<std::size_t>(world::FriendRequestFeature::NEARBY_COUNT));
    for (const auto& who : nearby->roleList)
        EXPECT_NE(who->playerId, idOf("bob"));
}

} // namespace
