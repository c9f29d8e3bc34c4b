/*
 * Keeps friend requests as directed rows, asker first and asked player second, and drives both
 * clients from them. Asking writes a row in state ASKED and notifies the target. Replying looks
 * for that same row, then either turns it into a friendship with a mirrored second row or deletes
 * it, and tells the asker. Entering the world gathers the rows still waiting for the player into
 * one notification, so the table is the only state shared between these steps.
 */
#include "tools/world/features/FriendRequestFeature.h"

#include "net/messages/records/friend.h"
#include "net/messages/social/friend.h"

namespace kv::world {

using namespace net::messages;

namespace {

std::shared_ptr<NearByInfo> nearByInfo(const WorldPlayer& player, const WorldState::Player& who)
{
    auto info = std::make_shared<NearByInfo>();
    info->playerId = who.info.playerId;
    info->friendName = who.info.playerName;
    info->sex = who.info.sex;
    info->level = who.info.level;
    info->isOnline = player.isOnline(who.info.playerId);
    info->currHeadIndex = who.info.currHeadIndex;
    info->vipLevel = who.info.vipLevel;
    return info;
}

} // namespace

std::vector<net::CommandClass> FriendRequestFeature::requests() const
{
    return {net::CommandClass::of<PlayerAddFriendRequest>(),
            net::CommandClass::of<PlayerProcessAddFriendRequestReply>()};
}

// Only the two classes listed in requests() are expected here, so any code other than the add
// request is treated as a reply. The static_casts in ask and reply rely on this choice.
void FriendRequestFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (request.code() == CommandCodeFriend::PLAYER_ADD_FRIEND_REQUEST)
        ask(player, request);
    else
        reply(player, request);
}

void FriendRequestFeature::ask(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerAddFriendRequest&>(command);
    // The id wins when both are given; the name is looked up only when the id is empty.
    const std::string target =
        !request.targetPlayerId.empty() ? request.targetPlayerId : player.playerNamed(request.targetPlayerName);
    if (target.empty() || target == player.playerId() || !player.other(target))
        return;
    // One link either way: asking twice, or asking back, changes nothing.
    if (player.store().integer("SELECT 1 FROM friends WHERE (player_id = ? AND friend_id = ?) OR (player_id = ? AND "
                               "friend_id = ?)",
                               {player.playerId(), target, target, player.playerId()}))
        return;
    // A request dropped by the checks above never gets this far, and a refusal here leaves no row
    // behind.
    if (!player.mayReachOthers())
        return;
    // The values go in by position, so their order must match the table's columns.
    player.store().run("INSERT INTO friends VALUES(?, ?, ?, ?)",
                       {player.playerId(), target, ASKED, player.nowSeconds()});
    PlayerReceiveAddFriendRequestNotify notify;
    notify.sourcePlayerIds.push_back(nearByInfo(player, player.player()));
    player.deliver(target, notify);
}

void FriendRequestFeature::reply(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerProcessAddFriendRequestReply&>(command);
    // If A asked B, the row is (A, B, ASKED) and only B's reply matches it. A second reply finds
    // no ASKED row and stops here, as does a reply to a request never made.
    if (!player.store().integer("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ? AND state = ?",
                                {request.sourcePlayerId, player.playerId(), ASKED}))
        return;
    if (request.isAgreed) {
        player.store().run("UPDATE friends SET state = ?, since = ? WHERE player_id = ? AND friend_id = ?",
                           {FRIENDS, player.nowSeconds(), request.sourcePlayerId, player.playerId()});
        // The mirrored row makes the friendship readable from either player's side with a plain
        // player_id lookup.
        player.store().run("INSERT OR REPLACE INTO friends VALUES(?, ?, ?, ?)",
                           {player.playerId(), request.sourcePlayerId, FRIENDS, player.nowSeconds()});
    } else {
        // With the row gone, ask finds no link, so either player may ask again later.
        player.store().run("DELETE FROM friends WHERE player_id = ? AND friend_id = ?",
                           {request.sourcePlayerId, player.playerId()});
    }
    PlayerAddFriendAnswer answer;
    answer.targetPlayerId = player.playerId();
    answer.isAgreed = request.isAgreed;
    player.deliver(request.sourcePlayerId, answer);
}

void FriendRequestFeature::enterWorld(WorldPlayer& player)
{
    PlayerReceiveAddFriendRequestNotify notify;
    // Reading changes no state, so an unanswered request is shown again at each entry, oldest
    // first. A source that no longer resolves is skipped but its row stays.
    player.store().each("SELECT player_id FROM friends WHERE friend_id = ? AND state = ? ORDER BY since",
                        {player.playerId(), ASKED}, [&](const WorldStore::Row& row) {
                            if (const auto source = player.other(row.text(0)))
                                notify.sourcePlayerIds.push_back(nearByInfo(player, *source));
                        });
    if (!notify.sourcePlayerIds.empty())
        player.send(notify);
}

} // namespace kv::world
