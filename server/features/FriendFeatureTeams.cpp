/*
 * Builds a player's battle team from saved state and uses it for friend battles, raids on friend
 * stamina, spars and profile views. Data runs from ownedOf (which heroes) through teamOf (which of
 * them stand on which site) to scoreOf for the sums or fightersOf for combat. battleBetween turns
 * two such teams into a resolved war; rob and spar reach it through battleWith once their refusals
 * are behind them. The stored Pool row is shared: battleBetween loads it, raises its battle number
 * and saves it, so a Pool read before a battle is stale afterwards.
 */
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
#include "server/features/FighterFigures.h"
#include "server/features/FormationFeature.h"
#include "server/features/FriendRequestFeature.h"
#include "server/features/HeroRosterFeature.h"
#include "server/features/MailFeature.h"
#include "server/features/RankingFeature.h"

namespace kv::world {

using namespace net::messages;

namespace friends {

// A saved team: the leader's record and the heroes of the default formation by site.
struct Team {
    LocalPlayerInfo info;
    // Holds filled sites only: a site whose hero type the player doesn't own has no entry. The map
    // iterates by ascending site, which fixes the order of the fighters in fightersOf.
    std::map<std::int32_t, HeroRosterFeature::Hero> sites;
};

// The heroes a player owns: the live roster for the asker, the saved one for anyone else, scored alike.
std::vector<HeroRosterFeature::Hero> ownedOf(WorldPlayer& player, const WorldState::Player& who)
{
    if (who.info.playerId == player.playerId())
        return HeroRosterFeature::heroesOf(player);
    const auto found = who.features.find(HeroRosterFeature::NAME);
    rapidjson::Document heroes;
    std::vector<HeroRosterFeature::Hero> owned;
    // No saved roster, text that doesn't parse and JSON that isn't an array all give an empty
    // list, so the team is then the leader alone with a score of 0.
    if (found == who.features.end() || !base::JSONUtil::parse(heroes, found->second).empty() || !heroes.IsArray())
        return owned;
    // Type and rank are taken from the content table, not from the saved entry, which is read for
    // id, level, equipRank and starNum only.
    const std::vector<HeroRosterFeature::Hero> table = HeroRosterFeature::heroTable(player.content());
    for (const auto& entry : heroes.GetArray()) {
        HeroRosterFeature::Hero hero;
        hero.id = base::JSONUtil::getStr(&entry, {"id"});
        hero.level = std::max(1, base::JSONUtil::getInt(&entry, {"level"}, 1));
        hero.equipRank = base::JSONUtil::getInt(&entry, {"equipRank"}, 1);
        hero.starNum = std::max(0, base::JSONUtil::getInt(&entry, {"starNum"}, 1));
        // -1 marks a hero not found in the table. An id without a row keeps it and is dropped by
        // the check below.
        hero.type = -1;
        for (const auto& row : table)
            if (row.id == hero.id) {
                hero.type = row.type;
                hero.rank = row.rank;
            }
        // A missing starNum reads as 1 and passes, while a saved 0 or a negative number, raised to
        // 0 above, leaves the hero out.
        if (hero.type >= 0 && hero.starNum > 0)
            owned.push_back(hero);
    }
    return owned;
}

// Joins a formation (site to hero type) with the owned heroes (type to hero). The asker's
// formation comes from FormationFeature::load, anyone else's from the saved feature text; both end
// in the same kind of Team, so callers need not tell them apart.
Team teamOf(WorldPlayer& player, const WorldState::Player& who)
{
    Team team;
    team.info = who.info;
    const std::vector<HeroRosterFeature::Hero> owned = ownedOf(player, who);
    if (who.info.playerId == player.playerId()) {
        const FormationFeature::Formations formations = FormationFeature::load(player);
        const auto kind = formations.kinds.find(formations.defaultKind);
        // A default kind without an entry leaves the sites empty; this branch doesn't fall back to
        // the default matrix.
        if (kind != formations.kinds.end())
            for (const auto& [site, type] : kind->second)
                for (const auto& hero : owned)
                    if (hero.type == type)
                        team.sites[site] = hero;
        return team;
    }
    // Another player's saved formation, read as the formation feature keeps it.
    const auto saved = who.features.find(FormationFeature::NAME);
    rapidjson::Document formation;
    std::map<std::int32_t, std::int32_t> sites;
    // The default matrix stands in only when the formation is absent or unreadable. A readable one
    // that lacks the chosen kind gives no sites at all.
    if (saved != who.features.end() && base::JSONUtil::parse(formation, saved->second).empty() &&
        formation.IsObject()) {
        // The kinds are keyed by number as text: a saved "default" of 2 looks up "2" under
        // "kinds", and a missing one looks up "1".
        const std::string kind = std::to_string(base::JSONUtil::getInt(&formation, {"default"}, 1));
        if (const auto* chosen = base::JSONUtil::getObject(&formation, {"kinds", kind.c_str()});
            chosen && chosen->IsObject())
            for (const auto& site : chosen->GetObject())
                if (site.value.IsInt())
                    sites[std::atoi(site.name.GetString())] = site.value.GetInt();
    } else {
        sites = HeroRosterFeature::defaultMatrix(player.content());
    }
    // Types without an owned hero are skipped here, so a formation that names a hero the roster
    // lacks simply fields one fewer.
    for (const auto& [site, type] : sites)
        for (const auto& hero : owned)
            if (hero.type == type)
                team.sites[site] = hero;
    return team;
}

// Sums the heroes alone; the leader adds nothing. Profile views and teamScoreOf both use this sum,
// so the two agree for the same player.
std::int32_t scoreOf(const Team& team)
{
    std::int32_t score = 0;
    for (const auto& [site, hero] : team.sites)
        score += HeroRosterFeature::scoreOf(hero);
    return score;
}

// The fighters of a saved team, each with the figures the world shows for it.
std::vector<BattleFighter> fightersOf(WorldPlayer& player, const WorldState::Player& who)
{
    const Team team = teamOf(player, who);
    std::vector<BattleFighter> side;
    BattleFighter leader;
    leader.id = team.info.playerId;
    leader.name = team.info.playerName;
    leader.level = std::max(1, static_cast<std::int32_t>(team.info.level));
    leader.sex = static_cast<std::int32_t>(team.info.sex);
    FighterFigures::ofKeptRole(player.content(), who).fight(leader);
    // The leader goes in first and unconditionally, so a side has at least one fighter even
    // without heroes.
    side.push_back(leader);
    for (const auto& [site, hero] : team.sites) {
        BattleFighter fighter;
        // The owner's id is part of the fighter's id because both sides may field the same hero,
        // and the hero id alone would then name two fighters.
        fighter.id = team.info.playerId + "_" + hero.id;
        fighter.roleType = 1;
        fighter.roleId = hero.id;
        fighter.name = hero.id;
        fighter.level = std::max(1, hero.level);
        // Figures kept for this hero win; those worked out from the hero's own row fill in when
        // none are kept. The site isn't copied to the fighter: battleBetween seats the sides
        // afterwards.
        FighterFigures::ofKept(player.content(), who, hero.id)
            .value_or(FighterFigures::ofHero(player.content(), hero, {}))
            .fight(fighter);
        side.push_back(std::move(fighter));
    }
    return side;
}

// The battle of one saved team against another, numbered per player and seeded by both; the player's own
// team is on the left unless `left` names another.
std::shared_ptr<PlayBattleNotify> battleBetween(WorldPlayer& player, const WorldState::Player& left,
                                                const WorldState::Player& right, std::int32_t type)
{
    // The number is raised and saved before the fight, so each battle gets its own. Pool::load
    // clears the day's counts on a new day but leaves battles running; resetting it would repeat
    // old battle ids.
    Pool pool = Pool::load(player, player.playerId());
    pool.battles += 1;
    pool.save(player, player.playerId());
    BattleSetup setup;
    // Unique across players: reports and replays find a war by this id.
    setup.battleID = "friend_" + player.playerId() + "_" + std::to_string(pool.battles);
    setup.battleType = type;
    setup.leftName = left.info.playerName;
    setup.leftLevel = std::max(1, static_cast<std::int32_t>(left.info.level));
    setup.left = fightersOf(player, left);
    setup.rightName = right.info.playerName;
    setup.rightLevel = static_cast<std::int32_t>(right.info.level);
    setup.leftHead = left.info.currHeadIndex;
    setup.rightHead = right.info.currHeadIndex;
    // The right side is a single wave. It has to be pushed before waves[0] is seated below.
    setup.waves.push_back(fightersOf(player, right));
    const BattleSeats seats = BattleSeats::of(player.content());
    BattleSeats::seat(setup.left, seats.left);
    BattleSeats::seat(setup.waves[0], seats.right);
    // A 32-bit FNV-1a hash over both ids, left one first; the unsigned product wraps by
    // definition. The cast to unsigned char keeps bytes above 127 from being sign-extended into
    // the upper bits, which would make the seed depend on the platform's char.
    std::uint32_t seed = 2166136261u;
    for (char c : left.info.playerId + right.info.playerId)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // Adding the battle number gives a rematch of the same two players another seed: battle 8 gets
    // the seed of battle 7 plus one.
    setup.seed = seed + static_cast<std::uint32_t>(pool.battles);
    auto war = resolveBattle(setup);
    // No stakes of a campaign: friend battles pay nothing.
    war->gold = 0;
    war->exp = 0;
    return war;
}

std::shared_ptr<PlayBattleNotify> battleWith(WorldPlayer& player, const WorldState::Player& them, std::int32_t type)
{
    return battleBetween(player, player.player(), them, type);
}

// Both sides may replay a friend battle by its id.
void keepWar(WorldPlayer& player, const PlayBattleNotify& war, const std::string& a, const std::string& b)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    battleConfigOf(war).Accept(writer);
    // Reading up to the terminating zero loses nothing, since the JSON writer escapes a zero
    // character inside a string.
    const std::string form(buffer.GetString());
    // The same text is kept once under each player, both times with the war's own id.
    WarArchive::keep(player, a, war.battleID, form);
    WarArchive::keep(player, b, war.battleID, form);
}

} // namespace friends

std::int32_t FriendFeature::teamScoreOf(WorldPlayer& player, const WorldState::Player& who)
{
    return friends::scoreOf(friends::teamOf(player, who));
}

// Looks through all owned heroes, not just those in the formation. The empty code lets the first
// hero in whatever its score; a player without heroes gets a best with an empty code.
FriendFeature::BestHero FriendFeature::bestHeroOf(WorldPlayer& player, const WorldState::Player& who)
{
    BestHero best;
    // Ties go to the hero listed first: the same row on every request.
    for (const auto& hero : friends::ownedOf(player, who))
        if (const std::int32_t score = HeroRosterFeature::scoreOf(hero); best.code.empty() || score > best.score) {
            best.code = hero.id;
            best.score = score;
        }
    return best;
}

// Settles a raid in a fixed order: refusals, the friend's stock, the battle, the transfer, then
// the record for the friend. Nothing is written by this method before the battle, so a refused
// raid costs the player no battle number and no mark.
void FriendFeature::rob(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerRobFriendSpRequest&>(command);
    const std::string& target = request.robPlayerId;
    const friends::Settings settings(player.content());
    friends::Pool mine = friends::Pool::load(player, player.playerId());
    const std::optional<WorldState::Player> them = player.other(target);
    if (!them || !friends::areFriends(player, player.playerId(), target) || !canRob(player, target) ||
        mine.sp >= settings.spMax() || !player.mayReachOthers()) {
        player.log("raid on " + target + " refused");
        return;
    }
    friends::Pool theirs = friends::Pool::load(player, target);
    // A setting of 0 still raids for 1, so a won raid moves something.
    const std::int32_t amount = std::max(1, settings.oneFetch());
    // The friend must hold the full amount, even if the raider has room for less: with an amount
    // of 2, a friend holding 1 ends the raid here and the client is told 1.
    if (theirs.sp < amount) {
        PlayerRobFriendSpNotEnoughNotify notEnough;
        notEnough.robPlayerId = target;
        notEnough.friendSp = static_cast<std::uint32_t>(theirs.sp);
        player.send(notEnough);
        return;
    }
    const std::shared_ptr<PlayBattleNotify> war = friends::battleWith(player, *them, ROB_BATTLE_TYPE);
    // Read again because battleWith has just saved a new battle number in this row. Saving the
    // earlier copy would put the old number back and the next battle would reuse this one's id.
    // The friend's copy stays good, as the battle doesn't write that row.
    mine = friends::Pool::load(player, player.playerId());
    // A win moves no more than fits under the cap: at 99 of 100 with an amount of 2, 1 moves, and
    // the friend loses that same 1. A defeat moves 0.
    const std::int32_t moved = war->battleWin ? std::min(amount, settings.spMax() - mine.sp) : 0;
    // Set after a defeat as well as a win.
    friends::mark(player, target, false, true);
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    PlayerRobFriendSpAnswer answer;
    answer.robObjectId = target;
    answer.robFriendSp = static_cast<std::uint32_t>(moved);
    if (moved > 0) {
        mine.sp += moved;
        mine.save(player, player.playerId());
        // Can't fall below zero: moved is at most amount, and the friend was found to hold at
        // least that.
        theirs.sp -= moved;
        theirs.save(player, target);
        friends::sendFriendSp(player, player.playerId(), moved, mine.sp);
        friends::sendFriendSp(player, target, -moved, theirs.sp);
    }
    player.send(answer);
    const LocalPlayerInfo& me = player.player().info;
    // Stored for defeats too, with amount 0, and starting unacknowledged. The row is written apart
    // from the notice delivered below, so the raid is on record whether or not that reaches the
    // friend.
    player.store().run("INSERT INTO friend_notices(to_id, from_id, from_name, kind, amount, war_id, win, at, acked) "
                       "VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       {target, me.playerId, me.playerName, std::int64_t{PlayerAcceptFriendOptRequest::ROB_FRIEND_SP},
                        std::int64_t{moved}, war->battleID, std::int64_t{war->battleWin}, player.nowSeconds()});
    PlayerRobedFriendSpCheckNotify notice;
    auto info = std::make_shared<RobFriendSpInfo>();
    info->warId = war->battleID;
    info->isWin = war->battleWin;
    info->robTimeValue = static_cast<std::int32_t>(player.nowSeconds());
    info->robFriendSp = static_cast<std::uint32_t>(moved);
    info->robRoleId = me.playerId;
    info->robRoleName = me.playerName;
    notice.robInfo.push_back(std::move(info));
    player.deliver(target, notice);
    player.log("raid on " + target + (war->battleWin ? " won " : " lost ") + std::to_string(moved));
}

void FriendFeature::spar(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerCompareRequest&>(command);
    // The rest of the method uses the resolved id; the text from the request appears only in the
    // log.
    const std::string target = resolveFriend(player, request.targetPlayerId);
    const std::optional<WorldState::Player> them = player.other(target);
    if (!them || !friends::areFriends(player, player.playerId(), target)) {
        player.log("spar with " + request.targetPlayerId + " refused");
        return;
    }
    // A spar leaves the friend a friends::report and a notice: it reaches another player, and without a bound one
    // player could fill a friend's reports and the world's battles all day.
    const std::int64_t day = friends::today(player);
    std::int64_t spars = 0;
    // A count kept on another day reads as 0, so no reset is needed at midnight: the first spar of
    // a new day writes 1 over the old row.
    player.store().each("SELECT day, count FROM friend_spars WHERE player_id = ?", {player.playerId()},
                        [&](const WorldStore::Row& row) { spars = row.integer(0) == day ? row.integer(1) : 0; });
    if (spars >= SPARS_PER_DAY || !player.mayReachOthers()) {
        player.log("spar with " + request.targetPlayerId + " refused: the day's spars are used up");
        return;
    }
    // Counted once every refusal is passed and before the battle, so a refused spar uses up none
    // of the day's share.
    player.store().run("INSERT OR REPLACE INTO friend_spars VALUES(?, ?, ?)", {player.playerId(), day, spars + 1});
    const auto war = friends::battleWith(player, *them, SPAR_BATTLE_TYPE);
    // Kept before the war is sent, so both players' copies are stored by the time the client
    // learns the battle id.
    friends::keepWar(player, *war, player.playerId(), target);
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    sparReported(player, *them, *war);
}

void FriendFeature::view(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerViewRemoteRequest&>(command);
    // The asker's own profile is served from the live player; other ids are looked up in the
    // world.
    const std::optional<WorldState::Player> them = request.remotePlayerId == player.playerId()
                                                       ? std::optional(player.player())
                                                       : player.other(request.remotePlayerId);
    if (!them) {
        player.log("view of unknown player " + request.remotePlayerId);
        return;
    }
    const friends::Team team = friends::teamOf(player, *them);
    auto info = std::make_shared<RemotePlayerViewInfo>();
    info->playerId = them->info.playerId;
    info->playerName = them->info.playerName;
    info->sex = them->info.sex;
    info->level = them->info.level;
    info->totalScore = friends::scoreOf(team);
    for (const auto& [site, hero] : team.sites) {
        info->matrix.set(std::to_string(site), static_cast<std::uint32_t>(hero.type));
        // Clamped before the cast, since -1 would become 4294967295 as an unsigned number. The
        // view type below is treated the same way.
        info->equipRank.set(std::to_string(site), static_cast<std::uint32_t>(std::max(0, hero.equipRank)));
    }
    PlayerViewRemoteAnswer answer;
    answer.viewType = static_cast<std::uint32_t>(std::max(0, request.viewType));
    answer.remotePlayerInfo = std::move(info);
    player.send(answer);
}

// Searches the formation team, not the whole roster: an owned hero standing on no site is answered
// like an unknown one, with an empty record.
void FriendFeature::viewHero(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const MercenaryViewRequest&>(command);
    const std::optional<WorldState::Player> them =
        request.playerId == player.playerId() ? std::optional(player.player()) : player.other(request.playerId);
    MercenaryViewAnswer answer;
    answer.playerId = request.playerId;
    if (them) {
        // The loop binds to a member of the returned Team, which keeps that temporary alive until
        // the loop ends.
        for (const auto& [site, hero] : friends::teamOf(player, *them).sites) {
            if (hero.type != static_cast<std::int32_t>(request.mercenaryType))
                continue;
            auto info = std::make_shared<MercenaryInfo>();
            info->mercenaryId = hero.id;
            info->level = static_cast<std::uint32_t>(std::max(1, hero.level));
            info->starNum = static_cast<std::uint32_t>(std::max(0, hero.starNum));
            info->score = HeroRosterFeature::scoreOf(hero);
            info->equipRank = hero.equipRank;
            answer.info = std::move(info);
        }
    }
    // An empty info is the sign that the player or the hero wasn't found, so this has to be logged
    // before the blank record is filled in.
    if (!answer.info)
        player.log("view of an unknown hero of " + request.playerId);
    // Answered either way, so the asker's tip is never left waiting.
    if (!answer.info)
        answer.info = std::make_shared<MercenaryInfo>();
    player.send(answer);
}

} // namespace kv::world
