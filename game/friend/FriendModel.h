#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/messages/records/friend.h"
#include "net/messages/records/friendNew.h"

namespace kv::net {
class GameClient;
} // namespace kv::net

namespace kv::net::messages {
class PlayerFriendCheckNotify;
class PlayerGetNearByPlayerAnswer;
class PlayerRemovedFriendNotify;
class PlayerRobFriendSpNotEnoughNotify;
class PlayerPraisedCheckNotify;
class PlayerRobedFriendSpCheckNotify;
class PlayerRobFriendSpAnswer;
} // namespace kv::net::messages

namespace kv::game {

// The player's friends as the server reports them, the nearby players of the last search, the praise and
// rob notices waiting to be acknowledged and the stamina of the last rob. One instance per run; the
// class-wide FriendNewManager forwards to it. It never sends a request: screens send and read it.
class FriendModel {
public:
    using Friend = std::shared_ptr<net::messages::FriendInfo>;
    using NearBy = std::shared_ptr<net::messages::NearByInfo>;
    using Praise = std::shared_ptr<net::messages::PraisedFriendInfo>;
    using Rob = std::shared_ptr<net::messages::RobFriendSpInfo>;
    using FriendMap = std::map<std::string, Friend>;
    using NearByMap = std::map<std::string, NearBy>;

    // `selfId` names the local player; without it the local player's record does.
    explicit FriendModel(std::function<std::string()> selfId = {});
    ~FriendModel();
    FriendModel(const FriendModel&) = delete;
    FriendModel& operator=(const FriendModel&) = delete;

    // The run's instance, null outside one.
    static FriendModel* current();

    // Listens to the friend notifications ahead of every window of the same codes.
    void init(net::GameClient& client);
    // The next player starts without any of this one's friends, notices or searches.
    void clear();

    FriendMap& friendObj() { return m_friendObj; }
    void setFriendObj(FriendMap value) { m_friendObj = std::move(value); }
    NearByMap& nearByObj() { return m_nearByList; }
    void setNearByObj(NearByMap value) { m_nearByList = std::move(value); }
    std::vector<Praise>& bPraisedObj() { return m_bPraisedObj; }
    std::vector<Rob>& bRobdObj() { return m_bRobdObj; }
    void setBRobdObj(std::vector<Rob> value) { m_bRobdObj = std::move(value); }
    Praise bPraisedObjInfo;
    Rob bRobdObjInfo;
    std::int32_t RobFriendSp() const { return m_robFriendSp; }

    std::int32_t friendsConst() const { return static_cast<std::int32_t>(m_friendObj.size()); }
    bool haveFriend(const std::string& playerId) const;
    // Exact, case-sensitive comparison of the shown names.
    bool haveFriendByName(const std::string& playerName) const;
    void onRemovePlayerPraisedCheck(const std::string& praObjectId);
    void onRemoveRobFriendSpCheck(const std::string& robRoleId);

    void onFriendCheck(const net::messages::PlayerFriendCheckNotify& notify);
    void onGetNearByAnswer(const net::messages::PlayerGetNearByPlayerAnswer& answer);
    void onRemoveFriendAnswer(const net::messages::PlayerRemovedFriendNotify& notify);
    void onRobFriendSpNotEnough(const net::messages::PlayerRobFriendSpNotEnoughNotify& notify);
    void onPlayerPraisedCheck(const net::messages::PlayerPraisedCheckNotify& notify);
    void onRobedFriendSpCheck(const net::messages::PlayerRobedFriendSpCheckNotify& notify);
    void onPlayeRrobFriendSp(const net::messages::PlayerRobFriendSpAnswer& answer);

private:
    FriendMap m_friendObj;
    NearByMap m_nearByList;
    std::vector<Praise> m_bPraisedObj;
    std::vector<Rob> m_bRobdObj;
    std::int32_t m_robFriendSp = 0;
    std::function<std::string()> m_selfId;
    std::vector<net::CommandSubscription> m_subscriptions;
};

// The class-wide calls of the friend model, forwarded to the run's FriendModel; without one they answer
// "nothing" (no friends, settings still read).
class FriendNewManager {
public:
    static std::int32_t friendsConst();
    static std::int32_t maxFriendsNum();
    static std::int32_t getPraiseAddFriendSp();
    static std::int32_t getfetchFriendSpLimit();
    static std::int32_t friendSpMax();
    static std::int32_t RobFriendSp();
    static bool haveFriend(const std::string& playerId);
    static bool haveFriendByName(const std::string& playerName);
    static void onRemovePlayerPraisedCheck(const std::string& praObjectId);
    static void onRemoveRobFriendSpCheck(const std::string& robRoleId);

    // The add-friend gate every add-friend action shares: true while the count is below the maximum;
    // otherwise the "full" toast, ending in "\n<count>/<max>", is shown and false returned.
    static bool checkAddFriend();
    // The gate's toast text for a count and maximum.
    static std::string maxFriendsText(std::int32_t count, std::int32_t maximum);

    // One integer of the friend settings, 0 when missing.
    static std::int32_t setting(const char* key);
};

} // namespace kv::game
