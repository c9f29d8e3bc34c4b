#include "server/features/FriendRequestFeature.h"

#include <charconv>

#include "base/JSONUtil.h"
#include "net/messages/records/friend.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNearBy.h"
#include "server/features/FriendFeature.h"
#include "server/features/MailFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The number of the player's game server, as the friend cards show it ("3服"); 0 for a name that is no number
// of a byte (the record's field is one).
std::uint32_t serverNumber(const WorldState::Player& who)
{
    std::uint32_t number = 0;
    const char* end = who.serverId.data() + who.serverId.size();
    const auto [at, fault] = std::from_chars(who.serverId.data(), end, number);
    return fault == std::errc() && at == end && number <= 255 ? number : 0;
}

// What a nearby card and a friend card both show of a player.
template <class Card>
std::shared_ptr<Card> playerCard(const WorldPlayer& player, const WorldState::Player& who)
{
    auto info = std::make_shared<Card>();
    info->playerId = who.info.playerId;
    info->friendName = who.info.playerName;
    info->sex = who.info.sex;
    info->level = who.info.level;
    info->severIndex = serverNumber(who);
    info->isOnline = player.isOnline(who.info.playerId);
    info->currHeadIndex = who.info.currHeadIndex;
    info->vipLevel = who.info.vipLevel;
    return info;
}

std::shared_ptr<NearByInfo> nearByInfo(const WorldPlayer& player, const WorldState::Player& who)
{
    return playerCard<NearByInfo>(player, who);
}

std::shared_ptr<FriendInfo> friendInfo(WorldPlayer& player, const WorldState::Player& who)
{
    auto info = playerCard<FriendInfo>(player, who);
    info->headRes = who.info.headRes;
    info->canPraiseFri = FriendFeature::canPraise(player, who.info.playerId);
    info->canRobFriSp = FriendFeature::canRob(player, who.info.playerId);
    return info;
}

// The settings' most friends; a world without content (tests) allows the demo's.
std::int64_t maxFriends(const WorldPlayer& player)
{
    constexpr std::int64_t kWithoutContent = 50;
    const rapidjson::Document* table = contentTable(player.content(), "numberSetting.inf");
    if (!table)
        return kWithoutContent;
    return base::JSONUtil::getInt(table, {"friendSetting", "maxFriendNumber"}, 0);
}

std::int64_t friendCount(WorldPlayer& player, const std::string& of)
{
    return player.store()
        .integer("SELECT COUNT(*) FROM friends WHERE player_id = ? AND state = ?", {of, FriendRequestFeature::FRIENDS})
        .value_or(0);
}

} // namespace

std::vector<net::CommandClass> FriendRequestFeature::requests() const
{
    return {net::CommandClass::of<PlayerAddFriendRequest>(),
            net::CommandClass::of<PlayerProcessAddFriendRequestReply>(),
            net::CommandClass::of<PlayerRemoveFriendRequest>(), net::CommandClass::of<PlayerGetNearByPlayerRequest>()};
}

void FriendRequestFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    switch (request.code()) {
    case CommandCodeFriend::PLAYER_ADD_FRIEND_REQUEST:
        ask(player, request);
        break;
    case CommandCodeFriend::PLAYER_REMOVE_FRIEND_REQUEST:
        removeFriend(player, request);
        break;
    case CommandCodeFriend::PLAYER_GET_NEARBY_PLAYER_REQUEST:
        nearby(player);
        break;
    default:
        reply(player, request);
        break;
    }
}

bool FriendRequestFeature::link(WorldPlayer& player, const std::string& other)
{
    const std::int64_t most = maxFriends(player);
    if (friendCount(player, player.playerId()) >= most || friendCount(player, other) >= most) {
        player.log("friend link refused: the most friends reached");
        return false;
    }
    const std::int64_t now = player.nowSeconds();
    player.store().run("INSERT OR REPLACE INTO friends VALUES(?, ?, ?, ?)", {player.playerId(), other, FRIENDS, now});
    player.store().run("INSERT OR REPLACE INTO friends VALUES(?, ?, ?, ?)", {other, player.playerId(), FRIENDS, now});
    // Invitations between the two have done their work.
    for (const auto& [from, to] : {std::pair{player.playerId(), other}, std::pair{other, player.playerId()}})
        while (const std::int64_t id = MailFeature::invitation(player, from, to))
            MailFeature::remove(player, to, id);
    if (const auto them = player.other(other)) {
        PlayerFriendCheckNotify mine;
        mine.friends.push_back(friendInfo(player, *them));
        player.send(mine);
        PlayerFriendCheckNotify theirs;
        theirs.friends.push_back(friendInfo(player, player.player()));
        player.deliver(other, theirs);
    }
    return true;
}

bool FriendRequestFeature::hasRow(WorldPlayer& player, const std::string& from, const std::string& to,
                                  std::int64_t state)
{
    return player.store()
        .integer("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ? AND state = ?", {from, to, state})
        .has_value();
}

void FriendRequestFeature::ask(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerAddFriendRequest&>(command);
    const std::string target =
        !request.targetPlayerId.empty() ? request.targetPlayerId : player.playerNamed(request.targetPlayerName);
    // The asker's client waits for an answer to every request: it hears at once whether the two are friends
    // now (an invitation sent, a refusal or a repeat: not yet), and the target's decision comes later.
    PlayerAddFriendAnswer answer;
    answer.targetPlayerId = target;
    answer.isAgreed = invite(player, target);
    player.send(answer);
}

bool FriendRequestFeature::invite(WorldPlayer& player, const std::string& target)
{
    if (target.empty() || target == player.playerId() || !player.other(target))
        return false;
    if (hasRow(player, player.playerId(), target, FRIENDS))
        return true;
    // A repeat changes nothing: the first invitation still waits, and posting it again would let one player
    // fill another's mailbox and screen with notices without end.
    if (player.store().integer("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ?",
                               {player.playerId(), target}))
        return false;
    if (!player.mayReachOthers())
        return false;
    // Asking back is agreeing.
    if (hasRow(player, target, player.playerId(), ASKED))
        return link(player, target);
    player.store().run("INSERT INTO friends VALUES(?, ?, ?, ?)",
                       {player.playerId(), target, ASKED, player.nowSeconds()});
    // One invitation stands in the other's mailbox (one left from an earlier request that was ended goes).
    while (const std::int64_t older = MailFeature::invitation(player, player.playerId(), target))
        MailFeature::remove(player, target, older);
    MailFeature::Mail invitation;
    invitation.type = MailFeature::FRIEND_INVITE;
    invitation.fromId = player.playerId();
    invitation.fromName = player.player().info.playerName;
    MailFeature::post(player, target, invitation);
    PlayerReceiveAddFriendRequestNotify notify;
    notify.sourcePlayerIds.push_back(nearByInfo(player, player.player()));
    player.deliver(target, notify);
    return false;
}

void FriendRequestFeature::removeFriend(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerRemoveFriendRequest&>(command);
    if (!hasRow(player, player.playerId(), request.targetPlayerId, FRIENDS)) {
        // No friend of the player's: the client's list is told so, and its wait ends.
        PlayerRemovedFriendNotify none;
        none.removedPlayerId = request.targetPlayerId;
        player.send(none);
        return;
    }
    if (!FriendFeature::takeRemoval(player))
        return;
    player.store().run(
        "DELETE FROM friends WHERE (player_id = ? AND friend_id = ?) OR (player_id = ? AND friend_id = ?)",
        {player.playerId(), request.targetPlayerId, request.targetPlayerId, player.playerId()});
    PlayerRemovedFriendNotify mine;
    mine.removedPlayerId = request.targetPlayerId;
    player.send(mine);
    PlayerRemovedFriendNotify theirs;
    theirs.removedPlayerId = player.playerId();
    player.deliver(request.targetPlayerId, theirs);
}

void FriendRequestFeature::nearby(WorldPlayer& player)
{
    PlayerGetNearByPlayerAnswer answer;
    // On the players' level index: the search costs the same however many players the world holds.
    const std::string self = player.playerId();
    const WorldStore::Value args[] = {std::string_view(self), std::string_view(self), FRIENDS};
    for (const std::string& id : player.nearestInLevel(
             "players", player.player().info.level, NEARBY_COUNT,
             "player_id != ? AND player_id NOT IN (SELECT friend_id FROM friends WHERE player_id = ? AND state = ?)",
             args))
        if (const auto who = player.other(id))
            answer.roleList.push_back(nearByInfo(player, *who));
    player.send(answer);
}

void FriendRequestFeature::reply(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerProcessAddFriendRequestReply&>(command);
    // The older news list names the asker by name.
    const std::string source = FriendFeature::resolveFriend(player, request.sourcePlayerId);
    // The one who decided hears the decision as the world took it (its client waits for an answer); the
    // asker hears it too, when online.
    PlayerAddFriendAnswer mine;
    mine.targetPlayerId = source.empty() ? request.sourcePlayerId : source;
    if (!hasRow(player, source, player.playerId(), ASKED)) {
        mine.isAgreed = !source.empty() && hasRow(player, player.playerId(), source, FRIENDS);
        player.send(mine);
        return;
    }
    bool agreed = request.isAgreed && link(player, source);
    if (!agreed) {
        player.store().run("DELETE FROM friends WHERE player_id = ? AND friend_id = ?", {source, player.playerId()});
        while (const std::int64_t id = MailFeature::invitation(player, source, player.playerId()))
            MailFeature::remove(player, player.playerId(), id);
    }
    mine.isAgreed = agreed;
    player.send(mine);
    PlayerAddFriendAnswer answer;
    answer.targetPlayerId = player.playerId();
    answer.isAgreed = agreed;
    player.deliver(source, answer);
}

void FriendRequestFeature::enterWorld(WorldPlayer& player)
{
    PlayerFriendCheckNotify friends;
    player.store().each("SELECT friend_id FROM friends WHERE player_id = ? AND state = ? ORDER BY since",
                        {player.playerId(), FRIENDS}, [&](const WorldStore::Row& row) {
                            if (const auto who = player.other(row.text(0)))
                                friends.friends.push_back(friendInfo(player, *who));
                        });
    player.send(friends);
    PlayerReceiveAddFriendRequestNotify notify;
    player.store().each("SELECT player_id FROM friends WHERE friend_id = ? AND state = ? ORDER BY since",
                        {player.playerId(), ASKED}, [&](const WorldStore::Row& row) {
                            if (const auto source = player.other(row.text(0)))
                                notify.sourcePlayerIds.push_back(nearByInfo(player, *source));
                        });
    if (!notify.sourcePlayerIds.empty())
        player.send(notify);
}

} // namespace kv::world
