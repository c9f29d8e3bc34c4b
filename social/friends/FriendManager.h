#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/KeyedMap.h"
#include "base/RunSlot.h"
#include "net/CommandSubscription.h"
#include "net/messages/records/friend.h"

namespace kv::net {
class GameClient;
} // namespace kv::net

namespace kv::net::messages {
class PlayerFriendCheckNotify;
class PlayerRemovedFriendNotify;
class PlayerGetNearByPlayerAnswer;
class PlayerReceiveAddFriendRequestNotify;
class PlayerInviteBattleNotify;
class PlayerInviteBattleWarInfoNotify;
class PlayerCompareMsgCheckNotify;
class PlayerPresentFriendsNotify;
class PlayerPresentSpNotify;
} // namespace kv::net::messages

namespace kv::social {

class SocialServices;

// The older friend system's model: friends keyed by name, nearby players, friend requests, battle invitations
// and their outcomes, duel reports and provocations, stamina presents given and waiting. One instance per
// run; its lists are the next account's to fill, so a return to the login scene empties them.
class FriendManager {
public:
    static constexpr std::size_t MAX_FRIEND_NUMBER = 100;
    static constexpr std::size_t MAX_INVITEBATTLE_NUMBER = 10;
    static constexpr std::size_t MAX_INVITEBATTLEREPORT_NUMBER = 10;
    // A friend list holds MAX_FRIEND_NUMBER; past ten times that a server is wrong, and new friends beyond it
    // are not kept (logged), so the lists and their updates stay bounded.
    static constexpr std::size_t MAX_HELD_FRIENDS = 10 * MAX_FRIEND_NUMBER;

    using Friend = std::shared_ptr<net::messages::FriendInfo>;
    using NearBy = std::shared_ptr<net::messages::NearByInfo>;
    using Invitation = std::shared_ptr<net::messages::InviteBattleInfo>;
    using Outcome = std::shared_ptr<net::messages::BattleBaseInfo>;
    using Report = std::shared_ptr<net::messages::PlayerCompareMsg>;

    // What changed, for the windows the run connects (the friend screen, the news list, the function bar).
    enum class Change { Friends, NearBy, Messages, Invitations, Presents, Presented };

    FriendManager();
    ~FriendManager();
    FriendManager(const FriendManager&) = delete;
    FriendManager& operator=(const FriendManager&) = delete;

    // The run's instance (in the social services), null outside one.
    static FriendManager* current();

    // Listens to the notifications of the older system ahead of every window of the same codes.
    void init(net::GameClient& client);
    void clear();

    bool haveFriend(const std::string& name) const { return m_friendObj.contains(name); }
    void sendAddFriendRequest(const std::string& friendName);
    void sortFriendList();
    std::int32_t receivePresentSpSize() const { return static_cast<std::int32_t>(receivePresentSp.size()); }
    bool presentedTo(const std::string& name) const;
    // An answered invitation or friend request goes with every other of the same player.
    void removeInvitationsFrom(const std::string& name);
    void removeAddFriendRequestsFrom(const std::string& name);
    void removePresent(const std::string& id);

    void onFriendCheck(const net::messages::PlayerFriendCheckNotify& notify);
    void onRemoveFriendAnswer(const net::messages::PlayerRemovedFriendNotify& notify);
    void onGetNearByAnswer(const net::messages::PlayerGetNearByPlayerAnswer& answer);
    void onReceiveAddFriend(const net::messages::PlayerReceiveAddFriendRequestNotify& notify);
    void onReceiveInviteBattle(const net::messages::PlayerInviteBattleNotify& notify);
    void onInviteBattleReportAnswer(const net::messages::PlayerInviteBattleWarInfoNotify& notify);
    void onCompareMsgNotify(const net::messages::PlayerCompareMsgCheckNotify& notify);
    void onPlayerPresentFriendsNotify(const net::messages::PlayerPresentFriendsNotify& notify);
    void onPlayerPresentSpNotify(const net::messages::PlayerPresentSpNotify& notify);

    std::vector<Friend> friendList;
    std::vector<Friend> onlineFriendList;
    std::vector<Friend> offlineFriendList;
    std::vector<NearBy> nearByList;
    std::vector<NearBy> receiveAddFriendList;
    std::vector<Invitation> InviteBattleArray;
    std::vector<Outcome> InviteBattleReportArray;
    std::vector<Report> CompareReportArray;
    std::vector<std::string> presentedSpFriends;
    base::KeyedMap<std::string> receivePresentSp;
    std::string selectBattleId;

    // Told of every change; `names` are the friends of a Presented change, the invitations of an
    // Invitations change come by `invitationArrived` first.
    std::function<void(Change, const std::vector<std::string>& names)> changed;
    std::function<void(const net::messages::InviteBattleInfo&)> invitationArrived;

private:
    void tell(Change change, const std::vector<std::string>& names = {});

    std::map<std::string, Friend> m_friendObj;
    net::GameClient* m_client = nullptr;
    std::vector<net::CommandSubscription> m_subscriptions;
    base::RunSlotFill<SocialServices, FriendManager> m_slot;
};

} // namespace kv::social
