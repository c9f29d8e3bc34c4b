#include "server/features/FriendFeature.h"
#include "server/features/FriendFeatureParts.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/DateUtil.h"
#include "base/JSONUtil.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNew.h"
#include "server/features/ArenaFeature.h"
#include "server/features/BattleResolver.h"
#include "server/features/BattleSeats.h"
#include "server/features/FormationFeature.h"
#include "server/features/FriendRequestFeature.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/MailFeature.h"
#include "server/features/RankingFeature.h"

namespace kv::world {

using namespace net::messages;

namespace friends {

std::int64_t nowMs(const WorldPlayer& player) { return player.nowSeconds() * 1000; }

std::shared_ptr<InviteBattleInfo> invitationOf(const WorldPlayer& player, const WorldState::Player& from,
                                               std::int64_t untilMs)
{
    auto info = std::make_shared<InviteBattleInfo>();
    info->sourcePlayerId = from.info.playerName;
    info->level = from.info.level;
    info->sex = from.info.sex;
    info->leftTime = static_cast<std::int32_t>(std::clamp<std::int64_t>(untilMs - nowMs(player), 0, INT32_MAX));
    return info;
}

std::shared_ptr<PlayerCompareMsg> reportOf(const WorldStore::Row& row)
{
    auto msg = std::make_shared<PlayerCompareMsg>();
    msg->msgId = std::to_string(row.integer(0));
    msg->type = static_cast<std::uint32_t>(row.integer(1));
    msg->attackerName = row.text(2);
    msg->atTime = static_cast<std::int32_t>(row.integer(3));
    msg->warId = row.text(4);
    msg->isWin = row.integer(5) != 0;
    return msg;
}

constexpr const char* kReportColumns = "id, type, attacker_name, at, war_id, win";

// Leaves a report for `to` (told at once when in the world); its oldest beyond the kept ones go with it.
void report(WorldPlayer& player, const std::string& to, std::int64_t type, const LocalPlayerInfo& attacker,
            const std::string& warId, bool win)
{
    player.store().run(
        "INSERT INTO friend_reports(to_id, type, attacker_id, attacker_name, at, war_id, win, done) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, 0)",
        {to, type, attacker.playerId, attacker.playerName, player.nowSeconds(), warId, std::int64_t{win}});
    PlayerCompareMsgCheckNotify notify;
    player.store().each(std::string("SELECT ") + kReportColumns +
                            " FROM friend_reports WHERE to_id = ? ORDER BY id "
                            "DESC LIMIT 1",
                        {to}, [&](const WorldStore::Row& row) { notify.msgs.push_back(reportOf(row)); });
    player.store().each("SELECT id FROM friend_reports WHERE to_id = ? ORDER BY id DESC LIMIT -1 OFFSET ?",
                        {to, std::int64_t{FriendFeature::KEPT_REPORTS}}, [&](const WorldStore::Row& row) {
                            notify.removeMsgIds.push_back(std::to_string(row.integer(0)));
                        });
    for (const std::string& id : notify.removeMsgIds)
        player.store().run("DELETE FROM friend_reports WHERE id = ?", {std::int64_t{std::stoll(id)}});
    if (to == player.playerId())
        player.send(notify);
    else
        player.deliver(to, notify);
}

void removeReports(WorldPlayer& player, const std::string& owner, const std::vector<std::int64_t>& ids)
{
    if (ids.empty())
        return;
    PlayerCompareMsgCheckNotify notify;
    for (const std::int64_t id : ids) {
        player.store().run("DELETE FROM friend_reports WHERE id = ?", {id});
        notify.removeMsgIds.push_back(std::to_string(id));
    }
    if (owner == player.playerId())
        player.send(notify);
    else
        player.deliver(owner, notify);
}

} // namespace friends

void FriendFeature::invite(WorldPlayer& player, const std::string& targetName)
{
    const std::string target = resolveFriend(player, targetName);
    const std::optional<WorldState::Player> them = player.other(target);
    if (!them || target == player.playerId() || !friends::areFriends(player, player.playerId(), target)) {
        player.log("battle invitation to " + targetName + " refused: not a friend");
        return;
    }
    player.store().run("DELETE FROM friend_invites WHERE to_id = ? AND until_ms <= ?",
                       {target, friends::nowMs(player)});
    const std::int64_t waiting = player.store()
                                     .integer("SELECT COUNT(*) FROM friend_invites WHERE to_id = ? AND from_id != ?",
                                              {target, player.playerId()})
                                     .value_or(0);
    if (waiting >= MAX_INVITATIONS || !player.mayReachOthers()) {
        player.log("battle invitation to " + targetName + " refused: too many waiting");
        return;
    }
    const std::int64_t until = friends::nowMs(player) + INVITATION_MS;
    player.store().run("INSERT OR REPLACE INTO friend_invites VALUES(?, ?, ?)", {player.playerId(), target, until});
    PlayerInviteBattleNotify notify;
    notify.sourcePlayerIds.push_back(friends::invitationOf(player, player.player(), until));
    player.deliver(target, notify);
    player.log("battle invitation to " + targetName);
}

void FriendFeature::answerInvitation(WorldPlayer& player, const std::string& sourceName, bool agreed)
{
    const std::string source = resolveFriend(player, sourceName);
    const std::optional<std::int64_t> until = player.store().integer(
        "SELECT until_ms FROM friend_invites WHERE from_id = ? AND to_id = ?", {source, player.playerId()});
    if (!until) {
        player.log("no battle invitation from " + sourceName);
        return;
    }
    player.store().run("DELETE FROM friend_invites WHERE from_id = ? AND to_id = ?", {source, player.playerId()});
    const std::optional<WorldState::Player> them = player.other(source);
    if (!them)
        return;
    if (*until <= friends::nowMs(player)) {
        player.log("battle invitation from " + sourceName + " expired");
        agreed = false;
    }
    PlayerInviteBattleAnswer answer;
    answer.targetPlayerId = player.player().info.playerName;
    answer.isAgreed = agreed;
    player.deliver(source, answer);
    if (!agreed)
        return;
    // The inviter's saved team attacks the invited one's; both see the battle and its outcome.
    const auto war = friends::battleBetween(player, *them, player.player(), SPAR_BATTLE_TYPE);
    friends::keepWar(player, *war, player.playerId(), source);
    PlayerInviteBattleWarInfoNotify outcome;
    auto info = std::make_shared<BattleBaseInfo>();
    info->warId = war->battleID;
    info->winnerId = war->battleWin ? them->info.playerName : player.player().info.playerName;
    info->loserId = war->battleWin ? player.player().info.playerName : them->info.playerName;
    outcome.infos.push_back(std::move(info));
    // Both players' teams fought and both are shown the battle: both keep its combos.
    RankingFeature::keepCombos(player, source, *war);
    RankingFeature::keepCombos(player, *war);
    player.deliver(source, *war);
    player.deliver(source, outcome);
    player.send(*war);
    player.send(outcome);
    player.log("invited battle " + war->battleID + " of " + sourceName);
}

void FriendFeature::expireInvitation(WorldPlayer& player, const std::string& sourceName)
{
    const std::string source = resolveFriend(player, sourceName);
    // Only the invited player's own invitation goes; an early word from it merely gives it up.
    player.store().run("DELETE FROM friend_invites WHERE from_id = ? AND to_id = ?", {source, player.playerId()});
}

void FriendFeature::sparReported(WorldPlayer& player, const WorldState::Player& defender, const PlayBattleNotify& war)
{
    const std::string& target = defender.info.playerId;
    // A provocation from the defender is answered by this duel.
    std::vector<std::int64_t> answered;
    player.store().each("SELECT id FROM friend_reports WHERE to_id = ? AND attacker_id = ? AND type = ?",
                        {player.playerId(), target, std::int64_t{PROVOCATION}},
                        [&](const WorldStore::Row& row) { answered.push_back(row.integer(0)); });
    friends::removeReports(player, player.playerId(), answered);
    friends::report(player, target, DUEL, player.player().info, war.battleID, war.battleWin);
}

void FriendFeature::provoke(WorldPlayer& player, const std::string& targetName)
{
    const std::string target = resolveFriend(player, targetName);
    // Only after a duel the other attacked and lost, once per such duel.
    std::optional<std::int64_t> duel;
    std::string warId;
    player.store().each("SELECT id, war_id FROM friend_reports WHERE to_id = ? AND attacker_id = ? AND type = ? AND "
                        "win = 0 AND done = 0 ORDER BY id DESC LIMIT 1",
                        {player.playerId(), target, std::int64_t{DUEL}}, [&](const WorldStore::Row& row) {
                            duel = row.integer(0);
                            warId = row.text(1);
                        });
    if (!duel || !player.mayReachOthers()) {
        player.log("provocation of " + targetName + " refused");
        return;
    }
    player.store().run("UPDATE friend_reports SET done = 1 WHERE id = ?", {*duel});
    friends::report(player, target, PROVOCATION, player.player().info, warId, false);
}

void FriendFeature::giveUpProvocation(WorldPlayer& player, const std::string& warId)
{
    std::vector<std::int64_t> ids;
    player.store().each("SELECT id FROM friend_reports WHERE to_id = ? AND type = ? AND war_id = ?",
                        {player.playerId(), std::int64_t{PROVOCATION}, warId},
                        [&](const WorldStore::Row& row) { ids.push_back(row.integer(0)); });
    if (ids.empty())
        player.log("no provocation of war " + warId);
    friends::removeReports(player, player.playerId(), ids);
}

void FriendFeature::presentSp(WorldPlayer& player, const std::string& targetName)
{
    const std::string target = resolveFriend(player, targetName);
    const std::optional<WorldState::Player> them = player.other(target);
    const bool given = player.store()
                           .integer("SELECT 1 FROM friend_presents WHERE from_id = ? AND to_id = ? AND day = ?",
                                    {player.playerId(), target, friends::today(player)})
                           .has_value();
    if (!them || !friends::areFriends(player, player.playerId(), target) || given || !player.mayReachOthers()) {
        player.log("stamina present to " + targetName + " refused");
        return;
    }
    const LocalPlayerInfo& me = player.player().info;
    player.store().run("INSERT INTO friend_presents(from_id, from_name, to_id, day, fetched) VALUES(?, ?, ?, ?, 0)",
                       {me.playerId, me.playerName, target, friends::today(player)});
    const std::int64_t id = player.store().integer("SELECT MAX(id) FROM friend_presents", {}).value_or(0);
    PlayerPresentFriendsNotify presented;
    presented.friends.push_back(them->info.playerName);
    player.send(presented);
    PlayerPresentSpNotify received;
    received.receivedPresentSp.set(std::to_string(id), me.playerName);
    player.deliver(target, received);
}

void FriendFeature::fetchPresent(WorldPlayer& player, const std::string& id)
{
    char* end = nullptr;
    const long long number = std::strtoll(id.c_str(), &end, 10);
    if (id.empty() || *end != '\0' ||
        !player.store().integer("SELECT 1 FROM friend_presents WHERE id = ? AND to_id = ? AND fetched = 0",
                                {std::int64_t{number}, player.playerId()})) {
        player.log("no stamina present " + id);
        return;
    }
    player.store().run("UPDATE friend_presents SET fetched = 1 WHERE id = ?", {std::int64_t{number}});
    const std::int32_t amount = friends::Settings(player.content()).presentSp();
    std::int32_t sp = 0;
    std::int32_t maxSp = 0;
    player.updateRecord([&](LocalPlayerInfo& record) {
        record.sp = std::min(record.sp + amount, std::int32_t{INT16_MAX});
        sp = record.sp;
        maxSp = record.maxSP;
    });
    PlayerSpCheckNotify check;
    check.sp = static_cast<std::uint32_t>(std::max(0, sp));
    check.maxSP = static_cast<std::uint32_t>(std::max(0, maxSp));
    check.spChange = amount;
    player.send(check);
}

void FriendFeature::enterNews(WorldPlayer& player)
{
    player.store().run("DELETE FROM friend_invites WHERE to_id = ? AND until_ms <= ?",
                       {player.playerId(), friends::nowMs(player)});
    PlayerInviteBattleNotify invitations;
    player.store().each("SELECT from_id, until_ms FROM friend_invites WHERE to_id = ? ORDER BY until_ms",
                        {player.playerId()}, [&](const WorldStore::Row& row) {
                            if (const auto from = player.other(row.text(0)))
                                invitations.sourcePlayerIds.push_back(
                                    friends::invitationOf(player, *from, row.integer(1)));
                        });
    if (!invitations.sourcePlayerIds.empty())
        player.send(invitations);
    PlayerCompareMsgCheckNotify reports;
    player.store().each(
        std::string("SELECT ") + friends::kReportColumns + " FROM friend_reports WHERE to_id = ? ORDER BY id",
        {player.playerId()}, [&](const WorldStore::Row& row) { reports.msgs.push_back(friends::reportOf(row)); });
    if (!reports.msgs.empty())
        player.send(reports);
    PlayerPresentFriendsNotify presented;
    presented.isCheckAll = true;
    player.store().each("SELECT to_id FROM friend_presents WHERE from_id = ? AND day = ? ORDER BY id",
                        {player.playerId(), friends::today(player)}, [&](const WorldStore::Row& row) {
                            if (const auto who = player.other(row.text(0)))
                                presented.friends.push_back(who->info.playerName);
                        });
    player.send(presented);
    PlayerPresentSpNotify received;
    received.isCheckAll = true;
    player.store().each("SELECT id, from_name FROM friend_presents WHERE to_id = ? AND fetched = 0 ORDER BY id",
                        {player.playerId()}, [&](const WorldStore::Row& row) {
                            received.receivedPresentSp.set(std::to_string(row.integer(0)), row.text(1));
                        });
    player.send(received);
}

} // namespace kv::world
