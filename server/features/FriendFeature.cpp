/*
 * Serves the friend requests: praise, fetching and raiding friend stamina, spars, views,
 * invitations, provocations and presents. Lasting state sits in the tables of the schema and in a
 * stamina pool per player, which a handler loads, changes and saves before it sends the new
 * values. What happens to a player is also written as a notice row, which enterWorld() shows again
 * until accept() acknowledges it. enterWorld() notes the current day for the player, and tick()
 * compares against it to announce a new one.
 */
#include "server/features/FriendFeature.h"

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
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNew.h"
#include "server/features/ArenaFeature.h"
#include "server/features/BattleResolver.h"
#include "server/features/BattleSeats.h"
#include "server/features/FormationFeature.h"
#include "server/features/FriendFeatureParts.h"
#include "server/features/FriendRequestFeature.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/MailFeature.h"
#include "server/features/RankingFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// IF NOT EXISTS lets this text run against a database that already has the tables, but for the
// same reason an edited column list does not change an existing table. mark() inserts into
// friend_marks by position, so the column order there matters. The index on friend_notices covers
// the lookups by receiver and acknowledgement in accept() and enterWorld().
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS friend_sp(player_id TEXT PRIMARY KEY, sp INTEGER NOT NULL, fetched INTEGER NOT NULL, "
    "last_fetch INTEGER NOT NULL, praises INTEGER NOT NULL, removes INTEGER NOT NULL, day INTEGER NOT NULL, "
    "battles INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS friend_marks(player_id TEXT NOT NULL, friend_id TEXT NOT NULL, day INTEGER NOT NULL, "
    "praised INTEGER NOT NULL, robbed INTEGER NOT NULL, PRIMARY KEY(player_id, friend_id));"
    "CREATE TABLE IF NOT EXISTS friend_notices(id INTEGER PRIMARY KEY AUTOINCREMENT, to_id TEXT NOT NULL, "
    "from_id TEXT NOT NULL, from_name TEXT NOT NULL, kind INTEGER NOT NULL, amount INTEGER NOT NULL, "
    "war_id TEXT NOT NULL, win INTEGER NOT NULL, at INTEGER NOT NULL, acked INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS friend_notices_to ON friend_notices(to_id, acked);"
    "CREATE TABLE IF NOT EXISTS friend_invites(from_id TEXT NOT NULL, to_id TEXT NOT NULL, until_ms INTEGER NOT NULL, "
    "PRIMARY KEY(from_id, to_id));"
    "CREATE TABLE IF NOT EXISTS friend_reports(id INTEGER PRIMARY KEY AUTOINCREMENT, to_id TEXT NOT NULL, "
    "type INTEGER NOT NULL, attacker_id TEXT NOT NULL, attacker_name TEXT NOT NULL, at INTEGER NOT NULL, "
    "war_id TEXT NOT NULL, win INTEGER NOT NULL, done INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS friend_presents(id INTEGER PRIMARY KEY AUTOINCREMENT, from_id TEXT NOT NULL, "
    "from_name TEXT NOT NULL, to_id TEXT NOT NULL, day INTEGER NOT NULL, fetched INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS friend_spars(player_id TEXT PRIMARY KEY, day INTEGER NOT NULL, "
    "count INTEGER NOT NULL) WITHOUT ROWID;";

} // namespace

namespace friends {

bool areFriends(WorldPlayer& player, const std::string& a, const std::string& b)
{
    return FriendRequestFeature::hasRow(player, a, b, FriendRequestFeature::FRIENDS);
}

bool marked(WorldPlayer& player, const std::string& from, const std::string& to, const char* column)
{
    // A column name cannot be bound as a parameter, so it is joined into the text. `column` must
    // therefore be a fixed name from the code, such as "praised" or "robbed", and never text from
    // a request. The day in the condition makes a mark from an earlier day count as none, without
    // any clearing.
    const std::string sql =
        std::string("SELECT ") + column + " FROM friend_marks WHERE player_id = ? AND friend_id = ? AND day = ?";
    return player.store().integer(sql, {from, to, today(player)}).value_or(0) != 0;
}

void mark(WorldPlayer& player, const std::string& to, bool praised, bool robbed)
{
    // INSERT OR REPLACE rewrites the whole row, so the flags already set today are read first and
    // merged. A friend robbed in the morning and praised later ends with both flags set; without
    // this the praise would open the raid again. Flags of an earlier day are not read and so drop
    // out.
    const bool wasPraised = marked(player, player.playerId(), to, "praised");
    const bool wasRobbed = marked(player, player.playerId(), to, "robbed");
    player.store().run(
        "INSERT OR REPLACE INTO friend_marks VALUES(?, ?, ?, ?, ?)",
        {player.playerId(), to, today(player), std::int64_t{praised || wasPraised}, std::int64_t{robbed || wasRobbed}});
}

// `change` is the signed difference and `now` the resulting total; a change of 0 merely states the
// total.
void sendFriendSp(WorldPlayer& player, const std::string& to, std::int32_t change, std::int32_t now)
{
    PlayerFriendSpChangeNotify notify;
    notify.friendSpChanged = change;
    // The field is unsigned, so a negative total is raised to 0 before the cast instead of
    // wrapping to a huge number.
    notify.friendSpCurrent = static_cast<std::uint32_t>(std::max(0, now));
    // Only the player's own record is written here. For anyone else the notice is delivered and
    // nothing more, so the caller has to save that player's pool itself.
    if (to == player.playerId()) {
        player.updateRecord([now](LocalPlayerInfo& info) { info.friendSp = static_cast<std::uint32_t>(now); });
        player.send(notify);
    } else {
        player.deliver(to, notify);
    }
}

void sendCounters(WorldPlayer& player, const Pool& pool)
{
    // Sent after refusals as well as after successes, which brings the client's counts back in
    // line with the pool.
    sendPeriodCounts(player, {{std::string(FriendFeature::PRAISE_FLAG), pool.praises},
                              {std::string(FriendFeature::REMOVE_FLAG), pool.removes}});
}

} // namespace friends

std::vector<net::CommandClass> FriendFeature::requests() const
{
    // A request added here also needs its own case in handle(); otherwise it falls to the default
    // there and is taken for a hero view, as MercenaryViewRequest is on purpose of that branch.
    return {
        net::CommandClass::of<PlayerPraiseFriendRequest>(),  net::CommandClass::of<PlayerAcceptFriendOptRequest>(),
        net::CommandClass::of<PlayerFetchFriendSpRequest>(), net::CommandClass::of<PlayerRobFriendSpRequest>(),
        net::CommandClass::of<PlayerCompareRequest>(),       net::CommandClass::of<PlayerViewRemoteRequest>(),
        net::CommandClass::of<MercenaryViewRequest>(),       net::CommandClass::of<PlayerInviteBattleRequest>(),
        net::CommandClass::of<PlayerInviteBattleReply>(),    net::CommandClass::of<PlayerInviteBattleExpireRequest>(),
        net::CommandClass::of<PlayerProvokeRequest>(),       net::CommandClass::of<PlayerGiveupProvokeRequest>(),
        net::CommandClass::of<PlayerPresentSpRequest>(),     net::CommandClass::of<PlayerFetchPresentSpRequest>()};
}

std::string_view FriendFeature::schema() const { return kSchema; }

void FriendFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // The code decides the concrete type, and the static casts in the cases and handlers rely on
    // that match without checking it.
    switch (request.code()) {
    case CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_REQUEST:
        praise(player, request);
        break;
    case CommandCodeNewFriend::PLAYER_ACCEPT_FRIEND_OPT_REQUEST:
        accept(player, request);
        break;
    case CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_REQUEST:
        fetch(player);
        break;
    case CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REQUEST:
        rob(player, request);
        break;
    case CommandCodeFriend::PLAYER_COMPARE_REQUEST:
        spar(player, request);
        break;
    case CommandCodePlayer::PLAYER_VIEW_REMOTE_REQUEST:
        view(player, request);
        break;
    case CommandCodeFriend::PLAYER_INVITE_BATTLE_REQUEST:
        invite(player, static_cast<const PlayerInviteBattleRequest&>(request).targetPlayerId);
        break;
    case CommandCodeFriend::PLAYER_INVITE_BATTLE_REPLY: {
        const auto& reply = static_cast<const PlayerInviteBattleReply&>(request);
        answerInvitation(player, reply.sourcePlayerId, reply.isAgreed);
        break;
    }
    case CommandCodeFriend::PLAYER_INVITE_BATTLE_EXPIRE_REQUEST:
        expireInvitation(player, static_cast<const PlayerInviteBattleExpireRequest&>(request).targetPlayerId);
        break;
    case CommandCodeFriend::PLAYER_PROVOKE_REQUEST:
        provoke(player, static_cast<const PlayerProvokeRequest&>(request).targetPlayerId);
        break;
    case CommandCodeFriend::PLAYER_GIVEUP_PROVOKE_REQUEST:
        giveUpProvocation(player, static_cast<const PlayerGiveupProvokeRequest&>(request).warId);
        break;
    case CommandCodeFriend::PLAYER_PRESENT_SP_REQUEST:
        presentSp(player, static_cast<const PlayerPresentSpRequest&>(request).targetPlayerId);
        break;
    case CommandCodeFriend::PLAYER_FETCH_PRESENT_SP_REQUEST:
        fetchPresent(player, static_cast<const PlayerFetchPresentSpRequest&>(request).id);
        break;
    default:
        viewHero(player, request);
        break;
    }
}

bool FriendFeature::canPraise(WorldPlayer& player, const std::string& friendId)
{
    // Looks at today's mark only; praise() checks the friendship and the day's limit itself.
    return !friends::marked(player, player.playerId(), friendId, "praised");
}

bool FriendFeature::canRob(WorldPlayer& player, const std::string& friendId)
{
    // Praise and raid have separate flags, so using one leaves the other open for the same friend.
    return !friends::marked(player, player.playerId(), friendId, "robbed");
}

std::int32_t FriendFeature::friendCountOf(WorldPlayer& player, const std::string& playerId)
{
    return static_cast<std::int32_t>(player.store()
                                         .integer("SELECT COUNT(*) FROM friends WHERE player_id = ? AND state = ?",
                                                  {playerId, FriendRequestFeature::FRIENDS})
                                         .value_or(0));
}

std::int32_t FriendFeature::friendSpOf(WorldPlayer& player, const std::string& playerId)
{
    return friends::Pool::load(player, playerId).sp;
}

bool FriendFeature::takeRemoval(WorldPlayer& player)
{
    friends::Pool pool = friends::Pool::load(player, player.playerId());
    // With a limit of 3, the removal that finds a count of 2 passes and the next one is refused.
    if (pool.removes >= friends::Settings(player.content()).removeLimit()) {
        player.log("friend removal refused: the day's removals are used up");
        friends::sendCounters(player, pool);
        return false;
    }
    // The removal is counted and saved before true is returned, so a caller must not count it
    // again, and each call that returns true uses one up.
    pool.removes += 1;
    pool.save(player, player.playerId());
    friends::sendCounters(player, pool);
    return true;
}

void FriendFeature::praise(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerPraiseFriendRequest&>(command);
    const std::string& target = request.praisePlayerId;
    const friends::Settings settings(player.content());
    friends::Pool pool = friends::Pool::load(player, player.playerId());
    // Nothing has been changed yet, so a refusal for any of these reasons just logs and repeats
    // the counters; no answer is sent.
    if (!friends::areFriends(player, player.playerId(), target) || !canPraise(player, target) ||
        pool.praises >= settings.praiseLimit() || !player.mayReachOthers()) {
        player.log("praise of " + target + " refused");
        friends::sendCounters(player, pool);
        return;
    }
    // The gain is cut to the room left: with a maximum of 100, a pool of 97 and a share of 5 it is
    // 3. A full pool earns 0, but the praise still counts and is still marked. std::clamp needs
    // its upper bound at or above the lower, so praiseAdd() must not be negative.
    const std::int32_t earned = std::clamp(settings.spMax() - pool.sp, 0, settings.praiseAdd());
    pool.sp += earned;
    pool.praises += 1;
    pool.save(player, player.playerId());
    // Sets the flag canPraise() reads, which limits praise to once a day for each friend.
    friends::mark(player, target, true, false);
    PlayerPraiseFriendSpAnswer answer;
    answer.praiseObjectId = target;
    answer.praiseFriendSp = static_cast<std::uint32_t>(earned);
    if (earned > 0)
        friends::sendFriendSp(player, player.playerId(), earned, pool.sp);
    friends::sendCounters(player, pool);
    player.send(answer);

    const LocalPlayerInfo& me = player.player().info;
    // The row starts unacknowledged, so the target sees the praise at each world entry until
    // accept() clears it. Amount, war id and win have no use for a praise and get neutral values.
    player.store().run("INSERT INTO friend_notices(to_id, from_id, from_name, kind, amount, war_id, win, at, acked) "
                       "VALUES(?, ?, ?, ?, 0, '', 0, ?, 0)",
                       {target, me.playerId, me.playerName, std::int64_t{PlayerAcceptFriendOptRequest::PRAISE_FRIEND},
                        player.nowSeconds()});
    MailFeature::Mail mail;
    mail.type = MailFeature::FRIEND_PRAISE;
    mail.fromId = me.playerId;
    mail.fromName = me.playerName;
    MailFeature::post(player, target, mail);
    // The same entry enterWorld() builds from the row, delivered now with just this one praise in
    // it.
    PlayerPraisedCheckNotify notice;
    auto info = std::make_shared<PraisedFriendInfo>();
    info->praObjectId = me.playerId;
    info->praTimeValue = static_cast<std::int32_t>(player.nowSeconds());
    info->praRoleName = me.playerName;
    notice.praFriendInfos.push_back(std::move(info));
    player.deliver(target, notice);
}

void FriendFeature::accept(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerAcceptFriendOptRequest&>(command);
    // Picks the oldest open notice of this sender and kind, so two praises from one friend take
    // two acknowledgements. Matching to_id with the player's own id keeps a request from reaching
    // notices meant for others.
    const std::optional<std::int64_t> id =
        player.store().integer("SELECT id FROM friend_notices WHERE to_id = ? AND from_id = ? AND kind = ? AND acked "
                               "= 0 ORDER BY id LIMIT 1",
                               {player.playerId(), request.acceptPlayerId, std::int64_t{request.optType}});
    if (!id) {
        player.log("nothing to acknowledge from " + request.acceptPlayerId);
        return;
    }
    // Acknowledged before anything is paid, so a repeated request finds no open row and cannot
    // earn the share twice. The notice is also used up when the pool is full and the share comes
    // to 0.
    player.store().run("UPDATE friend_notices SET acked = 1 WHERE id = ?", {*id});
    // Notices of other kinds are only cleared; they earn nothing.
    if (request.optType != PlayerAcceptFriendOptRequest::PRAISE_FRIEND)
        return;
    // An acknowledged praise earns its share, up to the most friend stamina.
    const friends::Settings settings(player.content());
    friends::Pool pool = friends::Pool::load(player, player.playerId());
    const std::int32_t earned = std::clamp(settings.spMax() - pool.sp, 0, settings.praiseAdd());
    if (earned == 0)
        return;
    pool.sp += earned;
    pool.save(player, player.playerId());
    friends::sendFriendSp(player, player.playerId(), earned, pool.sp);
}

void FriendFeature::fetch(WorldPlayer& player)
{
    const friends::Settings settings(player.content());
    friends::Pool pool = friends::Pool::load(player, player.playerId());
    PlayerFetchFriendSpAnswer answer;
    // A lastFetch of 0 means no fetch so far and gives an empty text. The value is in seconds,
    // hence the factor of 1000 for getFormatTime().
    answer.lastFetchTime =
        pool.lastFetch ? base::DateUtil::getFormatTime(static_cast<double>(pool.lastFetch) * 1000) : std::string();
    // The last fetch may be smaller than the usual one: with 20 a fetch, a limit of 50 and 40
    // already fetched, 10 are left.
    const std::int32_t amount = std::min(settings.oneFetch(), settings.fetchLimit() - pool.fetched);
    const LocalPlayerInfo& info = player.player().info;
    // The wait ends exactly at fetchCd(): with 600 seconds, a fetch at 1000 allows the next at
    // 1600. A player who has never fetched does not wait.
    const bool coolingDown = pool.lastFetch && player.nowSeconds() - pool.lastFetch < settings.fetchCd();
    // Tested first, so that a used-up limit is told to the client as such. The other refusals only
    // reach the log, and their answer carries no fetched amount.
    if (amount <= 0) {
        answer.isLimit = true;
    } else if (coolingDown || pool.sp < amount || info.sp >= settings.initSp()) {
        player.log("friend stamina fetch refused");
    } else {
        // The pool must cover the whole amount, as the check above made sure, so it cannot fall
        // below 0 here.
        pool.sp -= amount;
        pool.fetched += amount;
        pool.lastFetch = player.nowSeconds();
        pool.save(player, player.playerId());
        answer.fetchedSp = static_cast<std::uint32_t>(amount);
        answer.lastFetchTime = base::DateUtil::getFormatTime(static_cast<double>(pool.lastFetch) * 1000);
        // Filled inside the update, because the notice below has to show the stamina as it stands
        // after the addition.
        std::int32_t sp = 0;
        std::int32_t maxSp = 0;
        const std::int32_t total = pool.fetched;
        player.updateRecord([&](LocalPlayerInfo& record) {
            // The sum is held at 32767: 32760 plus 20 stays there.
            record.sp = std::min(record.sp + amount, std::int32_t{INT16_MAX});
            record.fetchFriendSpTotal = total;
            sp = record.sp;
            maxSp = record.maxSP;
        });
        // Negative, since this stamina leaves the friend pool.
        friends::sendFriendSp(player, player.playerId(), -amount, pool.sp);
        PlayerSpCheckNotify check;
        check.sp = static_cast<std::uint32_t>(std::max(0, sp));
        check.maxSP = static_cast<std::uint32_t>(std::max(0, maxSp));
        check.spChange = amount;
        player.send(check);
    }
    // Reached in every case, so each fetch request gets an answer with the running total.
    answer.fetchFriendSpTotal = pool.fetched;
    player.send(answer);
}

void FriendFeature::enterWorld(WorldPlayer& player)
{
    const friends::Pool pool = friends::Pool::load(player, player.playerId());
    // Copies the pool's values into the record, so that the record agrees with the table before
    // the notices go out.
    player.updateRecord([&pool](LocalPlayerInfo& info) {
        info.friendSp = static_cast<std::uint32_t>(std::max(0, pool.sp));
        info.fetchFriendSpTotal = pool.fetched;
    });
    friends::sendFriendSp(player, player.playerId(), 0, pool.sp);
    friends::sendCounters(player, pool);
    PlayerPraisedCheckNotify praises;
    PlayerRobedFriendSpCheckNotify robs;
    // Open notices come oldest first, and reading them does not acknowledge them, so they are sent
    // again at the next entry. The column numbers below follow the order of this SELECT: 0 is
    // from_id, 6 is at.
    player.store().each("SELECT from_id, from_name, kind, amount, war_id, win, at FROM friend_notices WHERE to_id = ? "
                        "AND acked = 0 ORDER BY id",
                        {player.playerId()}, [&](const WorldStore::Row& row) {
                            // The return ends this row only. A row of any other kind is listed as
                            // a raid.
                            if (row.integer(2) == PlayerAcceptFriendOptRequest::PRAISE_FRIEND) {
                                auto info = std::make_shared<PraisedFriendInfo>();
                                info->praObjectId = row.text(0);
                                info->praRoleName = row.text(1);
                                info->praTimeValue = static_cast<std::int32_t>(row.integer(6));
                                praises.praFriendInfos.push_back(std::move(info));
                                return;
                            }
                            auto info = std::make_shared<RobFriendSpInfo>();
                            info->robRoleId = row.text(0);
                            info->robRoleName = row.text(1);
                            info->robFriendSp = static_cast<std::uint32_t>(row.integer(3));
                            info->warId = row.text(4);
                            info->isWin = row.integer(5) != 0;
                            info->robTimeValue = static_cast<std::int32_t>(row.integer(6));
                            robs.robInfo.push_back(std::move(info));
                        });
    // Each list is sent only when it has entries, so a player without open notices gets neither
    // message.
    if (!praises.praFriendInfos.empty())
        player.send(praises);
    if (!robs.robInfo.empty())
        player.send(robs);
    enterNews(player);
    // Without this, the first tick() after entry would find a different day and send the reset at
    // once.
    m_days[player.playerId()] = friends::today(player);
}

void FriendFeature::tick(WorldPlayer& player)
{
    // A reference into the map, so the assignment below updates the stored day. A player with no
    // entry yet starts at 0.
    std::int64_t& day = m_days[player.playerId()];
    if (day == friends::today(player))
        return;
    // Stored before the messages go out, so later ticks of the same day return early and the reset
    // is sent once.
    day = friends::today(player);
    // The day's marks and counts start again: the screen shows its praise and raid buttons.
    PlayerFriendStatusResetNotify reset;
    reset.resetFlg = true;
    player.send(reset);
    // The pool is loaded at this point rather than remembered from entry, so the counters sent are
    // those of the new day.
    friends::sendCounters(player, friends::Pool::load(player, player.playerId()));
    // Presents are once a friend a day: the new day opens them all again.
    PlayerPresentFriendsNotify presented;
    presented.isCheckAll = true;
    player.send(presented);
}

// The first friend screens name a player by name, the second by id: either finds the player.
std::string FriendFeature::resolveFriend(WorldPlayer& player, const std::string& idOrName)
{
    if (idOrName.empty())
        return {};
    // The id is tried before the name, so if one player's name equals another's id, the player
    // with that id is found.
    if (player.other(idOrName))
        return idOrName;
    return player.playerNamed(idOrName);
}

} // namespace kv::world
