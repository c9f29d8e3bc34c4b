/*
 * Keeps the older friend system's lists in step with the server's notifications and reports each
 * update through one callback. After init subscribes the handlers, each one changes the lists
 * first and calls tell afterwards, so a listener reads finished data. Friend records are shared
 * pointers held by the name map, friendList and either the online or the offline list, so a field
 * changed through one is seen through all. The handlers must therefore add, move and remove a
 * friend in all of these together.
 */
#include "social/friends/FriendManager.h"

#include <algorithm>

#include "net/GameClient.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNearBy.h"
#include "platform/Log.h"
#include "social/SocialServices.h"

namespace kv::social {

using namespace net::messages;

namespace {

// The record must not be a reference to an element of `from`, since erasing shifts the elements it
// would refer to. The caller passes the name map's own pointer, which stays put.
void moveTo(std::vector<FriendManager::Friend>& from, std::vector<FriendManager::Friend>& to,
            const FriendManager::Friend& record)
{
    std::erase(from, record);
    to.push_back(record);
}

} // namespace

// The slot is the last member declared, so the lists and the map are already built when it
// receives this pointer, and it is destroyed before them.
FriendManager::FriendManager()
    : m_slot(&SocialServices::friends, this)
{
}

FriendManager::~FriendManager() = default;

FriendManager* FriendManager::current() { return base::inRunSlot(&SocialServices::friends); }

void FriendManager::init(net::GameClient& client)
{
    // The client is kept as a plain pointer and not owned, so it has to outlive the requests sent
    // through it.
    m_client = &client;
    // PlayerAddFriendAnswer and PlayerInviteBattleAnswer are registered here but get no handler in
    // this class.
    client.regNetCommand<PlayerAddFriendAnswer, PlayerReceiveAddFriendRequestNotify, PlayerInviteBattleAnswer,
                         PlayerInviteBattleNotify, PlayerInviteBattleWarInfoNotify, PlayerCompareMsgCheckNotify,
                         PlayerPresentFriendsNotify, PlayerPresentSpNotify>();
    // Priority 0: a window of the same code reads the model already updated.
    m_subscriptions.clear();
    m_subscriptions.push_back(client.on<PlayerFriendCheckNotify>(this, &FriendManager::onFriendCheck, 0));
    m_subscriptions.push_back(client.on<PlayerRemovedFriendNotify>(this, &FriendManager::onRemoveFriendAnswer, 0));
    m_subscriptions.push_back(client.on<PlayerGetNearByPlayerAnswer>(this, &FriendManager::onGetNearByAnswer, 0));
    m_subscriptions.push_back(
        client.on<PlayerReceiveAddFriendRequestNotify>(this, &FriendManager::onReceiveAddFriend, 0));
    m_subscriptions.push_back(client.on<PlayerInviteBattleNotify>(this, &FriendManager::onReceiveInviteBattle, 0));
    m_subscriptions.push_back(
        client.on<PlayerInviteBattleWarInfoNotify>(this, &FriendManager::onInviteBattleReportAnswer, 0));
    m_subscriptions.push_back(client.on<PlayerCompareMsgCheckNotify>(this, &FriendManager::onCompareMsgNotify, 0));
    m_subscriptions.push_back(
        client.on<PlayerPresentFriendsNotify>(this, &FriendManager::onPlayerPresentFriendsNotify, 0));
    m_subscriptions.push_back(client.on<PlayerPresentSpNotify>(this, &FriendManager::onPlayerPresentSpNotify, 0));
}

// Empties the data only: the client, the subscriptions and the callbacks stay, so the next
// account's notifications still arrive. No change is told, so a window that is still open has to
// refresh by itself.
void FriendManager::clear()
{
    m_friendObj.clear();
    friendList.clear();
    onlineFriendList.clear();
    offlineFriendList.clear();
    nearByList.clear();
    receiveAddFriendList.clear();
    InviteBattleArray.clear();
    InviteBattleReportArray.clear();
    CompareReportArray.clear();
    presentedSpFriends.clear();
    receivePresentSp.clear();
    selectBattleId.clear();
}

void FriendManager::tell(Change change, const std::vector<std::string>& names)
{
    if (changed)
        changed(change, names);
}

void FriendManager::sendAddFriendRequest(const std::string& friendName)
{
    // Does nothing, without a report to the caller, for an empty name or before init has supplied
    // the client.
    if (friendName.empty() || !m_client)
        return;
    auto request = std::make_shared<PlayerAddFriendRequest>();
    request->targetPlayerName = friendName;
    m_client->sendNetComamnd(request);
}

// Orders by relation value, then level, then name, all descending: relation 5 at level 3 comes
// before relation 4 at level 9, and on a full tie "b" comes before "a". Only the online and
// offline lists are sorted; friendList keeps its order of arrival. The handlers append without
// sorting, so call this before showing a sorted list.
void FriendManager::sortFriendList()
{
    const auto order = [](const Friend& a, const Friend& b) {
        if (a->relationValue != b->relationValue)
            return a->relationValue > b->relationValue;
        if (a->level != b->level)
            return a->level > b->level;
        return a->friendName > b->friendName;
    };
    std::stable_sort(onlineFriendList.begin(), onlineFriendList.end(), order);
    std::stable_sort(offlineFriendList.begin(), offlineFriendList.end(), order);
}

bool FriendManager::presentedTo(const std::string& name) const
{
    return std::find(presentedSpFriends.begin(), presentedSpFriends.end(), name) != presentedSpFriends.end();
}

void FriendManager::removeInvitationsFrom(const std::string& name)
{
    // Null entries are dropped along with the matches. The change is told even when nothing
    // matched.
    std::erase_if(InviteBattleArray, [&](const Invitation& i) { return !i || i->sourcePlayerId == name; });
    tell(Change::Invitations);
}

void FriendManager::removeAddFriendRequestsFrom(const std::string& name)
{
    std::erase_if(receiveAddFriendList, [&](const NearBy& n) { return !n || n->friendName == name; });
    tell(Change::Messages);
}

void FriendManager::removePresent(const std::string& id)
{
    receivePresentSp.erase(id);
    tell(Change::Presents);
}

void FriendManager::onFriendCheck(const PlayerFriendCheckNotify& notify)
{
    bool requestsAnswered = false;
    std::size_t refused = 0;
    for (const Friend& f : notify.friends) {
        if (!f)
            continue;
        if (const auto found = m_friendObj.find(f->friendName); found != m_friendObj.end()) {
            // The held record is updated in place instead of being replaced by the new one, so
            // pointers to it in the lists and elsewhere stay valid. Only the online state, level
            // and relation value are taken over.
            const Friend& r = found->second;
            const bool wasOnline = r->isOnline;
            r->isOnline = f->isOnline;
            r->level = f->level;
            r->relationValue = f->relationValue;
            // The record changes list only when its state flips; moving it each time would put it
            // at the end of its list on every update.
            if (wasOnline != r->isOnline) {
                if (r->isOnline)
                    moveTo(offlineFriendList, onlineFriendList, r);
                else
                    moveTo(onlineFriendList, offlineFriendList, r);
            }
            continue;
        }
        // The limit stops new names only, as known friends were handled above. With 1000 held, a
        // notification of two known and three new friends updates the two and counts three
        // refused, which are logged once after the loop.
        if (m_friendObj.size() >= MAX_HELD_FRIENDS) {
            ++refused;
            continue;
        }
        m_friendObj.emplace(f->friendName, f);
        friendList.push_back(f);
        (f->isOnline ? onlineFriendList : offlineFriendList).push_back(f);
        // A request answered elsewhere (its mail) leaves the list with the new friend.
        const auto before = receiveAddFriendList.size();
        std::erase_if(receiveAddFriendList, [&](const NearBy& n) { return !n || n->friendName == f->friendName; });
        requestsAnswered = requestsAnswered || receiveAddFriendList.size() != before;
    }
    if (refused > 0)
        platform::logWarning("friends: the server lists " + std::to_string(refused) + " friends beyond " +
                             std::to_string(MAX_HELD_FRIENDS) + "; they are not kept");
    tell(Change::Friends);
    if (requestsAnswered)
        tell(Change::Messages);
}

void FriendManager::onRemoveFriendAnswer(const PlayerRemovedFriendNotify& notify)
{
    // The world names the removed player by id; the older screens keyed by name find it either way.
    auto found = m_friendObj.find(notify.removedPlayerId);
    if (found == m_friendObj.end())
        found = std::find_if(m_friendObj.begin(), m_friendObj.end(),
                             [&](const auto& e) { return e.second->playerId == notify.removedPlayerId; });
    if (found == m_friendObj.end())
        return;
    // This copy of the pointer keeps the record alive while it is taken out of the lists and the
    // map. An unknown player returns above without telling anyone.
    const Friend record = found->second;
    std::erase(friendList, record);
    std::erase(onlineFriendList, record);
    std::erase(offlineFriendList, record);
    m_friendObj.erase(found);
    tell(Change::Friends);
}

void FriendManager::onGetNearByAnswer(const PlayerGetNearByPlayerAnswer& answer)
{
    // Each answer replaces the whole nearby list, so an empty answer clears it.
    nearByList.clear();
    for (const NearBy& n : answer.roleList)
        if (n)
            nearByList.push_back(n);
    tell(Change::NearBy);
}

void FriendManager::onReceiveAddFriend(const PlayerReceiveAddFriendRequestNotify& notify)
{
    for (const NearBy& n : notify.sourcePlayerIds)
        if (n)
            receiveAddFriendList.push_back(n);
    tell(Change::Messages);
}

void FriendManager::onReceiveInviteBattle(const PlayerInviteBattleNotify& notify)
{
    // The limit is tested once per notification, before its entries are added. When the list is
    // already full, the notification is dropped whole and nothing is told.
    if (InviteBattleArray.size() >= MAX_INVITEBATTLE_NUMBER)
        return;
    for (const Invitation& i : notify.sourcePlayerIds) {
        if (!i)
            continue;
        InviteBattleArray.push_back(i);
        // The invitation is already in the list when this runs, but later ones of the same
        // notification are not. The loop walks the notification, so a listener may change
        // InviteBattleArray here.
        if (invitationArrived)
            invitationArrived(*i);
    }
    tell(Change::Invitations);
}

void FriendManager::onInviteBattleReportAnswer(const PlayerInviteBattleWarInfoNotify& notify)
{
    for (const Outcome& b : notify.infos) {
        if (!b)
            continue;
        // A battle already listed keeps its first outcome, and this also catches a repeat within
        // one notification. Null entries never enter the list, so the stored pointers can be read
        // without a test.
        const bool known = std::any_of(InviteBattleReportArray.begin(), InviteBattleReportArray.end(),
                                       [&](const Outcome& o) { return o->warId == b->warId; });
        if (!known)
            InviteBattleReportArray.push_back(b);
        // The oldest outcome leaves as soon as the tenth is added, so nine remain.
        if (InviteBattleReportArray.size() >= MAX_INVITEBATTLEREPORT_NUMBER)
            InviteBattleReportArray.erase(InviteBattleReportArray.begin());
    }
    tell(Change::Messages);
}

void FriendManager::onCompareMsgNotify(const PlayerCompareMsgCheckNotify& notify)
{
    for (const Report& m : notify.msgs) {
        if (!m)
            continue;
        CompareReportArray.push_back(m);
        if (CompareReportArray.size() >= MAX_INVITEBATTLEREPORT_NUMBER)
            CompareReportArray.erase(CompareReportArray.begin());
    }
    // Removal runs after the additions, so a message that is both delivered and listed for removal
    // in one notification does not stay.
    std::erase_if(CompareReportArray, [&](const Report& m) {
        return std::find(notify.removeMsgIds.begin(), notify.removeMsgIds.end(), m->msgId) != notify.removeMsgIds.end();
    });
    tell(Change::Messages);
}

void FriendManager::onPlayerPresentFriendsNotify(const PlayerPresentFriendsNotify& notify)
{
    // A full check replaces the list; otherwise the names are appended, repeats included, which
    // presentedTo does not mind because it only looks for one match.
    if (notify.isCheckAll)
        presentedSpFriends = notify.friends;
    else
        presentedSpFriends.insert(presentedSpFriends.end(), notify.friends.begin(), notify.friends.end());
    // After a full check the names are left empty, so a listener has to read the whole list;
    // otherwise they are just the newly added friends.
    tell(Change::Presented, notify.isCheckAll ? std::vector<std::string>{} : notify.friends);
}

void FriendManager::onPlayerPresentSpNotify(const PlayerPresentSpNotify& notify)
{
    // A full check replaces the waiting presents; a partial one sets its entries by id and leaves
    // the others, which removePresent later takes out by the same id.
    if (notify.isCheckAll)
        receivePresentSp = notify.receivedPresentSp;
    else
        for (const auto& [id, name] : notify.receivedPresentSp)
            receivePresentSp.set(id, name);
    tell(Change::Presents);
}

} // namespace kv::social
