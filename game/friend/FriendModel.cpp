/*
 * Keeps the friend data current from server notices and answers questions about it. Messages
 * arrive through the subscriptions made in init, and the handlers merge, replace or append
 * depending on the message. The static calls of FriendNewManager look up the run's model on each
 * call and read limits from the number settings, so they work with or without a model. The
 * constructor puts the model in the run's slot and the destructor takes it out.
 */
#include "game/friend/FriendModel.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "net/messages/social/friendNew.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using namespace net::messages;

FriendModel::FriendModel(std::function<std::string()> selfId)
    : m_selfId(std::move(selfId))
{
    // From here on current() can return this object, so the model must stay at one address;
    // copying is deleted in the class.
    RunContext::join(&RunContext::setFriends, this);
}

FriendModel::~FriendModel() { RunContext::leave(&RunContext::friends, &RunContext::setFriends, this); }

FriendModel* FriendModel::current() { return RunContext::slot(&RunContext::friends); }

void FriendModel::init(net::GameClient& client)
{
    // Priority 0 puts each at the front of its code's list: a window of the same code reads the model updated.
    m_subscriptions.clear();
    // The handlers are bound to this, and the subscriptions are kept in a member so that they end
    // with the model. Since the list was emptied first, a second init replaces the handlers
    // instead of doubling them.
    m_subscriptions.push_back(client.on<PlayerFriendCheckNotify>(this, &FriendModel::onFriendCheck, 0));
    m_subscriptions.push_back(client.on<PlayerGetNearByPlayerAnswer>(this, &FriendModel::onGetNearByAnswer, 0));
    m_subscriptions.push_back(client.on<PlayerRemovedFriendNotify>(this, &FriendModel::onRemoveFriendAnswer, 0));
    m_subscriptions.push_back(
        client.on<PlayerRobFriendSpNotEnoughNotify>(this, &FriendModel::onRobFriendSpNotEnough, 0));
    m_subscriptions.push_back(client.on<PlayerPraisedCheckNotify>(this, &FriendModel::onPlayerPraisedCheck, 0));
    m_subscriptions.push_back(client.on<PlayerRobedFriendSpCheckNotify>(this, &FriendModel::onRobedFriendSpCheck, 0));
    m_subscriptions.push_back(client.on<PlayerRobFriendSpAnswer>(this, &FriendModel::onPlayeRrobFriendSp, 0));
}

void FriendModel::clear()
{
    // Drops the player's data but keeps the subscriptions and the id callback, so the model goes
    // on listening for the next player without another init.
    m_friendObj.clear();
    m_nearByList.clear();
    m_bPraisedObj.clear();
    m_bRobdObj.clear();
    bPraisedObjInfo.reset();
    bRobdObjInfo.reset();
    m_robFriendSp = 0;
}

bool FriendModel::haveFriend(const std::string& playerId) const
{
    // Looks up with find, as operator[] would insert an empty entry and raise friendsConst. A null
    // record counts as no friend.
    const auto found = m_friendObj.find(playerId);
    return found != m_friendObj.end() && found->second;
}

bool FriendModel::haveFriendByName(const std::string& playerName) const
{
    // The map is keyed by id, so a name needs a walk over the entries.
    return std::any_of(m_friendObj.begin(), m_friendObj.end(),
                       [&](const auto& entry) { return entry.second && entry.second->friendName == playerName; });
}

void FriendModel::onRemovePlayerPraisedCheck(const std::string& praObjectId)
{
    // Removes every notice with this id and drops null ones on the way: A, null, B, A becomes B
    // when A is acknowledged.
    std::erase_if(m_bPraisedObj, [&](const Praise& p) { return !p || p->praObjectId == praObjectId; });
}

void FriendModel::onRemoveRobFriendSpCheck(const std::string& robRoleId)
{
    std::erase_if(m_bRobdObj, [&](const Rob& r) { return !r || r->robRoleId == robRoleId; });
}

void FriendModel::onFriendCheck(const PlayerFriendCheckNotify& notify)
{
    // The callback wins over the local player's record. With neither, the id stays empty and no
    // friend with a real id is skipped.
    std::string self;
    if (m_selfId)
        self = m_selfId();
    else if (const auto& local = LocalPlayerManager::localPlayerInfo())
        self = local->playerId;
    for (const auto& info : notify.friends) {
        if (!info || info->playerId == self)
            continue;
        // Merges: a known id gets the new record, a new id is added, and friends the notice
        // doesn't mention stay. Leaving out the player's own id keeps it from counting towards the
        // friend limit.
        m_friendObj[info->playerId] = info;
    }
}

void FriendModel::onGetNearByAnswer(const PlayerGetNearByPlayerAnswer& answer)
{
    // Unlike the friend list, each search replaces the last one whole; an empty answer leaves an
    // empty map. If an id occurs twice, the later record wins.
    m_nearByList.clear();
    for (const auto& info : answer.roleList)
        if (info)
            m_nearByList[info->playerId] = info;
}

void FriendModel::onRemoveFriendAnswer(const PlayerRemovedFriendNotify& notify)
{
    // An id that isn't in the map changes nothing.
    m_friendObj.erase(notify.removedPlayerId);
}

void FriendModel::onRobFriendSpNotEnough(const PlayerRobFriendSpNotEnoughNotify& notify)
{
    // The order matters to the text: first the stamina from the notice, then the configured amount
    // for one fetch. The model itself isn't changed.
    const std::string args[] = {std::to_string(notify.friendSp),
                                std::to_string(FriendNewManager::setting("oneFetchFriendSp"))};
    ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("FriendNewUI", "RobFriendSpNotEnough", args));
}

void FriendModel::onPlayerPraisedCheck(const PlayerPraisedCheckNotify& notify)
{
    // Appends without looking for duplicates; entries wait until onRemovePlayerPraisedCheck takes
    // them out.
    for (const auto& info : notify.praFriendInfos)
        if (info)
            m_bPraisedObj.push_back(info);
}

void FriendModel::onRobedFriendSpCheck(const PlayerRobedFriendSpCheckNotify& notify)
{
    for (const auto& info : notify.robInfo)
        if (info)
            m_bRobdObj.push_back(info);
}

void FriendModel::onPlayeRrobFriendSp(const PlayerRobFriendSpAnswer& answer)
{
    // Overwrites rather than adds up: answers of 3 and then 5 leave 5.
    m_robFriendSp = static_cast<std::int32_t>(answer.robFriendSp);
}

std::int32_t FriendNewManager::setting(const char* key)
{
    // Read from the configuration on each call, not cached. A missing key gives 0, which for the
    // friend maximum means checkAddFriend refuses.
    return base::JSONUtil::getInt(NumberSetting::configObj(), {"friendSetting", key}, 0);
}

std::int32_t FriendNewManager::friendsConst()
{
    const FriendModel* model = FriendModel::current();
    return model ? model->friendsConst() : 0;
}
std::int32_t FriendNewManager::maxFriendsNum() { return setting("maxFriendNumber"); }
std::int32_t FriendNewManager::getPraiseAddFriendSp() { return setting("praiseAddFriendSp"); }
std::int32_t FriendNewManager::getfetchFriendSpLimit() { return setting("fetchFriendSpLimit"); }
std::int32_t FriendNewManager::friendSpMax() { return setting("friendSpMax"); }
std::int32_t FriendNewManager::RobFriendSp()
{
    const FriendModel* model = FriendModel::current();
    return model ? model->RobFriendSp() : 0;
}

bool FriendNewManager::haveFriend(const std::string& playerId)
{
    // Without a model the test stops at the null pointer and answers false.
    const FriendModel* model = FriendModel::current();
    return model && model->haveFriend(playerId);
}

bool FriendNewManager::haveFriendByName(const std::string& playerName)
{
    const FriendModel* model = FriendModel::current();
    return model && model->haveFriendByName(playerName);
}

void FriendNewManager::onRemovePlayerPraisedCheck(const std::string& praObjectId)
{
    if (FriendModel* model = FriendModel::current())
        model->onRemovePlayerPraisedCheck(praObjectId);
}

void FriendNewManager::onRemoveRobFriendSpCheck(const std::string& robRoleId)
{
    if (FriendModel* model = FriendModel::current())
        model->onRemoveRobFriendSpCheck(robRoleId);
}

std::string FriendNewManager::maxFriendsText(std::int32_t count, std::int32_t maximum)
{
    // For 50 of 50 friends the second line reads "50/50".
    return ui::DiversityManager::getString("FriendNewUI", "maxFriends") + "\n" + std::to_string(count) + "/" +
           std::to_string(maximum);
}

bool FriendNewManager::checkAddFriend()
{
    const std::int32_t count = friendsConst();
    const std::int32_t maximum = maxFriendsNum();
    // Strictly below: with a maximum of 50, a count of 49 passes and 50 shows the toast. Nothing
    // is reserved or sent, and the count changes only once the model does.
    if (count < maximum)
        return true;
    ui::MessageManager::showLiteMessage(maxFriendsText(count, maximum));
    return false;
}

} // namespace kv::game
