/*
 * Feeds hand-built notifications straight into a FriendManager and checks its public lists, its
 * lookups and the callbacks it fires. The helpers at the top build the records and notifications,
 * and flatten a friend list to its names so that order can be compared. Each test creates its own
 * model, so nothing carries over from one test to another. Within a test the notifications build
 * on one another, so most expected values hold only for the order of calls shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "social/friends/FriendManager.h"

using namespace kv;
using namespace kv::net::messages;
using kv::social::FriendManager;

namespace {

// The player id is derived from the name, so a test can remove a friend by id ("id_Bob") and then
// look it up by name. The sex is fixed at 1, which lets an update carrying another value show
// whether that field is overwritten.
std::shared_ptr<FriendInfo> friendOf(const std::string& name, bool online, std::uint32_t level = 1,
                                     std::int32_t relation = 0)
{
    auto f = std::make_shared<FriendInfo>();
    f->friendName = name;
    f->playerId = "id_" + name;
    f->isOnline = online;
    f->level = level;
    f->relationValue = relation;
    f->sex = 1;
    return f;
}

// Keeps the order of the list, so comparing the result checks the order as well as the members.
std::vector<std::string> names(const std::vector<FriendManager::Friend>& list)
{
    std::vector<std::string> out;
    for (const auto& f : list)
        out.push_back(f->friendName);
    return out;
}

// Ids count from zero after the prefix: two with prefix "a" are "a0" and "a1". Calling it again
// with the same prefix therefore repeats senders, which the removal check relies on.
PlayerInviteBattleNotify invitations(int count, const std::string& prefix)
{
    PlayerInviteBattleNotify notify;
    for (int i = 0; i < count; ++i) {
        auto info = std::make_shared<InviteBattleInfo>();
        info->sourcePlayerId = prefix + std::to_string(i);
        info->leftTime = 30'000;
        notify.sourcePlayerIds.push_back(info);
    }
    return notify;
}

std::shared_ptr<PlayerCompareMsg> report(const std::string& id)
{
    auto m = std::make_shared<PlayerCompareMsg>();
    m->msgId = id;
    m->warId = "w" + id;
    return m;
}

TEST(FriendManager, AKnownFriendChangesInPlaceAndMovesOnlyWhenItsFlagDoes)
{
    FriendManager model;
    PlayerFriendCheckNotify first;
    first.friends = {friendOf("Ann", true), friendOf("Bob", true), friendOf("Cid", false)};
    model.onFriendCheck(first);
    // Holds the shared pointer itself, so the later comparison proves that the record was updated
    // and not swapped for a new object.
    const FriendManager::Friend ann = model.friendList[0];

    PlayerFriendCheckNotify update;
    // The name and online flag match the held record, so only its values change and Ann keeps her
    // place ahead of Bob.
    auto again = friendOf("Ann", true, 7, 3);
    again->sex = 0;
    update.friends = {again};
    model.onFriendCheck(update);
    EXPECT_EQ(model.friendList[0], ann);
    EXPECT_EQ(ann->level, 7u);
    EXPECT_EQ(ann->relationValue, 3);
    EXPECT_EQ(ann->sex, 1u); // kept from the first record
    EXPECT_EQ(names(model.onlineFriendList), (std::vector<std::string>{"Ann", "Bob"}));

    PlayerFriendCheckNotify offline;
    // Both flags flip in one notification: Ann leaves the online list and Cid joins it behind Bob,
    // while the full list still holds three.
    offline.friends = {friendOf("Ann", false), friendOf("Cid", true)};
    model.onFriendCheck(offline);
    EXPECT_EQ(names(model.onlineFriendList), (std::vector<std::string>{"Bob", "Cid"}));
    EXPECT_EQ(names(model.offlineFriendList), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(model.friendList.size(), 3u);

    PlayerRemovedFriendNotify removed;
    removed.removedPlayerId = "id_Bob";
    model.onRemoveFriendAnswer(removed);
    EXPECT_FALSE(model.haveFriend("Bob"));
    EXPECT_EQ(names(model.onlineFriendList), (std::vector<std::string>{"Cid"}));
}

// A server listing 100,000 friends: the model keeps its bound of records and the known ones still update.
TEST(FriendManager, AFloodOfFriendsIsKeptToItsBound)
{
    FriendManager model;
    PlayerFriendCheckNotify flood;
    // Even numbers are online and odd ones offline, so the bound is checked across both lists
    // together.
    for (int i = 0; i < 100000; ++i)
        flood.friends.push_back(friendOf("f" + std::to_string(i), i % 2 == 0));
    model.onFriendCheck(flood);
    EXPECT_EQ(model.friendList.size(), FriendManager::MAX_HELD_FRIENDS);
    EXPECT_EQ(model.onlineFriendList.size() + model.offlineFriendList.size(), FriendManager::MAX_HELD_FRIENDS);
    EXPECT_TRUE(model.haveFriend("f0"));
    // Names count from zero and the earliest are kept, so the name numbered with the bound itself
    // is the first one left out.
    EXPECT_FALSE(model.haveFriend("f" + std::to_string(FriendManager::MAX_HELD_FRIENDS)));
    PlayerFriendCheckNotify update;
    // "f1" came in offline and is now online. Its record still takes the new level with the model
    // full, and keeps position 1 in the full list.
    update.friends = {friendOf("f1", true, 9)};
    model.onFriendCheck(update);
    EXPECT_EQ(model.friendList[1]->level, 9u);
    EXPECT_EQ(model.friendList.size(), FriendManager::MAX_HELD_FRIENDS);
}

TEST(FriendManager, SortsByRelationThenLevelThenNameDescending)
{
    FriendManager model;
    PlayerFriendCheckNotify notify;
    // "cat" leads by relation 4 despite its level of 1, then "bea" by level 9. "amy" and "Zed" tie
    // on both, and the descending name order is case-sensitive: lowercase letters have higher
    // codes than capitals, so "amy" precedes "Zed" and "old" precedes "Old".
    notify.friends = {friendOf("amy", true, 5, 1), friendOf("Zed", true, 5, 1), friendOf("bea", true, 9, 1),
                      friendOf("cat", true, 1, 4), friendOf("Old", false, 2),   friendOf("old", false, 2)};
    model.onFriendCheck(notify);
    model.sortFriendList();
    EXPECT_EQ(names(model.onlineFriendList), (std::vector<std::string>{"cat", "bea", "amy", "Zed"}));
    EXPECT_EQ(names(model.offlineFriendList), (std::vector<std::string>{"old", "Old"}));
}

TEST(FriendManager, DropsTheNotificationThatFindsTenInvitationsWaiting)
{
    FriendManager model;
    std::vector<std::string> timed;
    int barRefreshes = 0;
    model.invitationArrived = [&](const InviteBattleInfo& i) { timed.push_back(i.sourcePlayerId); };
    model.changed = [&](FriendManager::Change c, const std::vector<std::string>&) {
        // The comparison adds 1 or 0, so changes of other kinds leave the count alone.
        barRefreshes += c == FriendManager::Change::Invitations;
    };
    model.onReceiveInviteBattle(invitations(9, "a"));
    // Nine are waiting, so this notification is taken whole and the list reaches twelve. The limit
    // is tested before adding, not applied to the result.
    model.onReceiveInviteBattle(invitations(3, "b"));
    EXPECT_EQ(model.InviteBattleArray.size(), 12u);
    // With twelve waiting the notification is dropped entirely: no entry, no arrival callback and
    // no refresh, hence twelve arrivals and two refreshes.
    model.onReceiveInviteBattle(invitations(1, "c"));
    EXPECT_EQ(model.InviteBattleArray.size(), 12u);
    EXPECT_EQ(timed.size(), 12u);
    EXPECT_EQ(barRefreshes, 2);

    model.onReceiveInviteBattle(invitations(1, "a"));
    // Cuts the list to "a0" and "a1". The next notification repeats both senders, and removing
    // "a0" takes out both of its entries, leaving "a1" twice.
    model.InviteBattleArray.resize(2);
    model.onReceiveInviteBattle(invitations(2, "a"));
    model.removeInvitationsFrom("a0");
    ASSERT_EQ(model.InviteBattleArray.size(), 2u);
    EXPECT_EQ(model.InviteBattleArray[0]->sourcePlayerId, "a1");
    EXPECT_EQ(model.InviteBattleArray[1]->sourcePlayerId, "a1");
}

TEST(FriendManager, OutcomesAreOnePerWarAndTheNewestNine)
{
    FriendManager model;
    PlayerInviteBattleWarInfoNotify notify;
    for (int i = 0; i < 9; ++i) {
        auto b = std::make_shared<BattleBaseInfo>();
        b->warId = "w" + std::to_string(i);
        notify.infos.push_back(b);
    }
    model.onInviteBattleReportAnswer(notify);
    EXPECT_EQ(model.InviteBattleReportArray.size(), 9u);

    PlayerInviteBattleWarInfoNotify more;
    // "w5" is already held and "w9" comes twice, so only two new wars count. Nine and two make
    // eleven, and the oldest two, "w0" and "w1", fall out.
    for (const char* id : {"w5", "w9", "w9", "w10"}) {
        auto b = std::make_shared<BattleBaseInfo>();
        b->warId = id;
        more.infos.push_back(b);
    }
    model.onInviteBattleReportAnswer(more);
    ASSERT_EQ(model.InviteBattleReportArray.size(), 9u);
    EXPECT_EQ(model.InviteBattleReportArray.front()->warId, "w2");
    EXPECT_EQ(model.InviteBattleReportArray.back()->warId, "w10");
}

TEST(FriendManager, ReportsAreBoundedAndRemovedById)
{
    FriendManager model;
    int counts = 0;
    model.changed = [&](FriendManager::Change c, const std::vector<std::string>&) {
        counts += c == FriendManager::Change::Messages;
    };
    PlayerCompareMsgCheckNotify notify;
    // Eleven reports against a bound of nine push out "1" and "2".
    for (int i = 1; i <= 11; ++i)
        notify.msgs.push_back(report(std::to_string(i)));
    model.onCompareMsgNotify(notify);
    ASSERT_EQ(model.CompareReportArray.size(), 9u);
    EXPECT_EQ(model.CompareReportArray.front()->msgId, "3");

    PlayerCompareMsgCheckNotify removal;
    // An id that is not held is passed over. Of "3" to "11", seven remain, ending at "9".
    removal.removeMsgIds = {"10", "11", "unknown"};
    model.onCompareMsgNotify(removal);
    ASSERT_EQ(model.CompareReportArray.size(), 7u);
    EXPECT_EQ(model.CompareReportArray.back()->msgId, "9");
    EXPECT_EQ(counts, 2);
}

TEST(FriendManager, PresentsMergeOrReplace)
{
    FriendManager model;
    EXPECT_EQ(model.receivePresentSpSize(), 0);
    PlayerPresentSpNotify all;
    // With this flag set the notification replaces the held presents; without it the entries merge
    // by key, so "2" changes from Bob to Bea and "3" is added.
    all.isCheckAll = true;
    all.receivedPresentSp.set("1", "Ann");
    all.receivedPresentSp.set("2", "Bob");
    model.onPlayerPresentSpNotify(all);
    PlayerPresentSpNotify more;
    more.receivedPresentSp.set("2", "Bea");
    more.receivedPresentSp.set("3", "Cid");
    model.onPlayerPresentSpNotify(more);
    EXPECT_EQ(model.receivePresentSpSize(), 3);
    EXPECT_EQ(*model.receivePresentSp.find("2"), "Bea");
    PlayerPresentSpNotify replace;
    replace.isCheckAll = true;
    replace.receivedPresentSp.set("9", "Dan");
    model.onPlayerPresentSpNotify(replace);
    EXPECT_EQ(model.receivePresentSpSize(), 1);

    std::vector<std::string> told;
    model.changed = [&](FriendManager::Change c, const std::vector<std::string>& n) {
        if (c == FriendManager::Change::Presented)
            told = n;
    };
    PlayerPresentFriendsNotify given;
    given.friends = {"Ann"};
    model.onPlayerPresentFriendsNotify(given);
    // The repeat is appended, not merged, while the callback names just the friends of the latest
    // notification.
    model.onPlayerPresentFriendsNotify(given);
    EXPECT_EQ(model.presentedSpFriends, (std::vector<std::string>{"Ann", "Ann"}));
    EXPECT_EQ(told, std::vector<std::string>{"Ann"});
    given.isCheckAll = true;
    given.friends = {"Bob"};
    model.onPlayerPresentFriendsNotify(given);
    EXPECT_TRUE(model.presentedTo("Bob"));
    EXPECT_FALSE(model.presentedTo("Ann"));
}

TEST(FriendManager, RequestsLeaveWhenAnsweredOrBefriendedAndAllClearAtExit)
{
    FriendManager model;
    PlayerReceiveAddFriendRequestNotify notify;
    // Ann asks twice, and a single removal by name must leave none of her requests.
    for (const char* name : {"Ann", "Ann", "Bob", "Cid"}) {
        auto n = std::make_shared<NearByInfo>();
        n->friendName = name;
        notify.sourcePlayerIds.push_back(n);
    }
    model.onReceiveAddFriend(notify);
    model.removeAddFriendRequestsFrom("Ann");
    ASSERT_EQ(model.receiveAddFriendList.size(), 2u);
    PlayerFriendCheckNotify befriended;
    // Becoming a friend settles Bob's pending request, so Cid's alone is left.
    befriended.friends = {friendOf("Bob", true)};
    model.onFriendCheck(befriended);
    ASSERT_EQ(model.receiveAddFriendList.size(), 1u);
    EXPECT_EQ(model.receiveAddFriendList[0]->friendName, "Cid");

    model.onReceiveInviteBattle(invitations(1, "x"));
    model.onCompareMsgNotify([] {
        PlayerCompareMsgCheckNotify n;
        n.msgs.push_back(report("1"));
        return n;
    }());
    // Given a value first, so that the check after clearing can tell a reset from a field that was
    // never set.
    model.selectBattleId = "w1";
    model.clear();
    EXPECT_TRUE(model.friendList.empty());
    EXPECT_TRUE(model.receiveAddFriendList.empty());
    EXPECT_TRUE(model.InviteBattleArray.empty());
    EXPECT_TRUE(model.CompareReportArray.empty());
    EXPECT_TRUE(model.selectBattleId.empty());
    EXPECT_FALSE(model.haveFriend("Bob"));
}

} // namespace
