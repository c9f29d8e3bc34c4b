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

namespace {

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

std::int64_t today(const WorldPlayer& player) { return player.nowSeconds() / 86400; }

// The friend settings; a world without content (tests) plays by the demo's.
struct Settings {
    rapidjson::Document numbers;
    explicit Settings(const std::filesystem::path& content)
    {
        if (!readContentTable(content, "numberSetting.inf", numbers))
            numbers.SetObject();
    }
    std::int32_t get(const char* key, std::int32_t demo) const
    {
        if (!numbers.HasMember("friendSetting"))
            return demo;
        return std::max(0, base::JSONUtil::getInt(&numbers, {"friendSetting", key}, 0));
    }
    std::int32_t spMax() const { return get("friendSpMax", 100); }
    std::int32_t praiseAdd() const { return get("praiseAddFriendSp", 1); }
    std::int32_t praiseLimit() const { return get("praiseNumLimit", 10); }
    std::int32_t removeLimit() const { return get("removeNumLimit", 5); }
    std::int32_t oneFetch() const { return get("oneFetchFriendSp", 2); }
    std::int32_t fetchLimit() const { return get("fetchFriendSpLimit", 20); }
    std::int32_t fetchCd() const { return get("addFriendSpCdTime", 3600); }
    std::int32_t presentSp() const
    {
        return numbers.HasMember("spSetting")
                   ? std::max(0, base::JSONUtil::getInt(&numbers, {"spSetting", "friendPresentSp"}, 1))
                   : 1;
    }
    std::int32_t initSp() const
    {
        return numbers.HasMember("spSetting") ? base::JSONUtil::getInt(&numbers, {"spSetting", "initSp"}, 0) : 100;
    }
};

// One player's friend stamina and the day's counts (zero on another day than the one they were kept on).
struct Pool {
    std::int32_t sp = 0;
    std::int32_t fetched = 0;
    std::int64_t lastFetch = 0;
    std::int32_t praises = 0;
    std::int32_t removes = 0;
    std::int32_t battles = 0;

    static Pool load(WorldPlayer& player, const std::string& id)
    {
        Pool pool;
        std::int64_t day = -1;
        player.store().each(
            "SELECT sp, fetched, last_fetch, praises, removes, day, battles FROM friend_sp WHERE player_id = ?", {id},
            [&](const WorldStore::Row& row) {
                pool.sp = static_cast<std::int32_t>(row.integer(0));
                pool.fetched = static_cast<std::int32_t>(row.integer(1));
                pool.lastFetch = row.integer(2);
                pool.praises = static_cast<std::int32_t>(row.integer(3));
                pool.removes = static_cast<std::int32_t>(row.integer(4));
                day = row.integer(5);
                pool.battles = static_cast<std::int32_t>(row.integer(6));
            });
        if (day != today(player))
            pool.fetched = pool.praises = pool.removes = 0;
        return pool;
    }
    void save(WorldPlayer& player, const std::string& id) const
    {
        player.store().run("INSERT OR REPLACE INTO friend_sp VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                           {id, std::int64_t{sp}, std::int64_t{fetched}, lastFetch, std::int64_t{praises},
                            std::int64_t{removes}, today(player), std::int64_t{battles}});
    }
};

bool areFriends(WorldPlayer& player, const std::string& a, const std::string& b)
{
    return player.store()
        .integer("SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ? AND state = ?",
                 {a, b, FriendRequestFeature::FRIENDS})
        .has_value();
}

// Today's mark of `from` on `to`: 0 none, or the praised/robbed flag asked for.
bool marked(WorldPlayer& player, const std::string& from, const std::string& to, const char* column)
{
    const std::string sql =
        std::string("SELECT ") + column + " FROM friend_marks WHERE player_id = ? AND friend_id = ? AND day = ?";
    return player.store().integer(sql, {from, to, today(player)}).value_or(0) != 0;
}

void mark(WorldPlayer& player, const std::string& to, bool praised, bool robbed)
{
    const bool wasPraised = marked(player, player.playerId(), to, "praised");
    const bool wasRobbed = marked(player, player.playerId(), to, "robbed");
    player.store().run(
        "INSERT OR REPLACE INTO friend_marks VALUES(?, ?, ?, ?, ?)",
        {player.playerId(), to, today(player), std::int64_t{praised || wasPraised}, std::int64_t{robbed || wasRobbed}});
}

void sendFriendSp(WorldPlayer& player, const std::string& to, std::int32_t change, std::int32_t now)
{
    PlayerFriendSpChangeNotify notify;
    notify.friendSpChanged = change;
    notify.friendSpCurrent = static_cast<std::uint32_t>(std::max(0, now));
    if (to == player.playerId()) {
        player.updateRecord([now](LocalPlayerInfo& info) { info.friendSp = static_cast<std::uint32_t>(now); });
        player.send(notify);
    } else {
        player.deliver(to, notify);
    }
}

void sendCounters(WorldPlayer& player, const Pool& pool)
{
    PlayerCounterCheckNotify counters;
    for (const auto& [flag, count] :
         {std::pair{FriendFeature::PRAISE_FLAG, pool.praises}, std::pair{FriendFeature::REMOVE_FLAG, pool.removes}}) {
        auto item = std::make_shared<PeriodCounterItemInfo>();
        item->itemFlag = std::string(flag);
        item->numOfTiming = static_cast<std::uint32_t>(count);
        item->numOfDay = static_cast<std::uint32_t>(count);
        counters.counterItems.push_back(std::move(item));
    }
    player.send(counters);
}

// A saved team: the leader's record and the heroes of the default formation by site.
struct Team {
    LocalPlayerInfo info;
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
    if (found == who.features.end() || !base::JSONUtil::parse(heroes, found->second).empty() || !heroes.IsArray())
        return owned;
    const std::vector<HeroRosterFeature::Hero> table = HeroRosterFeature::heroTable(player.content());
    for (const auto& entry : heroes.GetArray()) {
        HeroRosterFeature::Hero hero;
        hero.id = base::JSONUtil::getStr(&entry, {"id"});
        hero.level = std::max(1, base::JSONUtil::getInt(&entry, {"level"}, 1));
        hero.equipRank = base::JSONUtil::getInt(&entry, {"equipRank"}, 1);
        hero.starNum = std::max(0, base::JSONUtil::getInt(&entry, {"starNum"}, 1));
        hero.type = -1;
        for (const auto& row : table)
            if (row.id == hero.id) {
                hero.type = row.type;
                hero.rank = row.rank;
            }
        if (hero.type >= 0 && hero.starNum > 0)
            owned.push_back(hero);
    }
    return owned;
}

Team teamOf(WorldPlayer& player, const WorldState::Player& who)
{
    Team team;
    team.info = who.info;
    const std::vector<HeroRosterFeature::Hero> owned = ownedOf(player, who);
    if (who.info.playerId == player.playerId()) {
        const FormationFeature::Formations formations = FormationFeature::load(player);
        const auto kind = formations.kinds.find(formations.defaultKind);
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
    if (saved != who.features.end() && base::JSONUtil::parse(formation, saved->second).empty() &&
        formation.IsObject()) {
        const std::string kind = std::to_string(base::JSONUtil::getInt(&formation, {"default"}, 1));
        if (const auto* chosen = base::JSONUtil::getObject(&formation, {"kinds", kind.c_str()});
            chosen && chosen->IsObject())
            for (const auto& site : chosen->GetObject())
                if (site.value.IsInt())
                    sites[std::atoi(site.name.GetString())] = site.value.GetInt();
    } else {
        sites = HeroRosterFeature::defaultMatrix(player.content());
    }
    for (const auto& [site, type] : sites)
        for (const auto& hero : owned)
            if (hero.type == type)
                team.sites[site] = hero;
    return team;
}

std::int32_t scoreOf(const Team& team)
{
    std::int32_t score = 0;
    for (const auto& [site, hero] : team.sites)
        score += HeroRosterFeature::scoreOf(hero);
    return score;
}

std::vector<BattleFighter> fightersOf(const Team& team)
{
    std::vector<BattleFighter> side;
    BattleFighter leader;
    leader.id = team.info.playerId;
    leader.name = team.info.playerName;
    leader.level = std::max(1, static_cast<std::int32_t>(team.info.level));
    leader.sex = static_cast<std::int32_t>(team.info.sex);
    leader.maxHp = 360 + 40 * leader.level;
    leader.attack = 44 + 6 * leader.level;
    side.push_back(leader);
    for (const auto& [site, hero] : team.sites) {
        BattleFighter fighter;
        fighter.id = team.info.playerId + "_" + hero.id;
        fighter.roleType = 1;
        fighter.roleId = hero.id;
        fighter.name = hero.id;
        fighter.level = std::max(1, hero.level);
        fighter.maxHp = 280 + 30 * fighter.level;
        fighter.attack = 30 + 5 * fighter.level;
        side.push_back(std::move(fighter));
    }
    return side;
}

// The battle of one saved team against another, numbered per player and seeded by both; the player's own
// team is on the left unless `left` names another.
std::shared_ptr<PlayBattleNotify> battleBetween(WorldPlayer& player, const WorldState::Player& left,
                                                const WorldState::Player& right, std::int32_t type)
{
    Pool pool = Pool::load(player, player.playerId());
    pool.battles += 1;
    pool.save(player, player.playerId());
    BattleSetup setup;
    // Unique across players: reports and replays find a war by this id.
    setup.battleID = "friend_" + player.playerId() + "_" + std::to_string(pool.battles);
    setup.battleType = type;
    setup.leftName = left.info.playerName;
    setup.leftLevel = std::max(1, static_cast<std::int32_t>(left.info.level));
    setup.left = fightersOf(teamOf(player, left));
    setup.rightName = right.info.playerName;
    setup.rightLevel = static_cast<std::int32_t>(right.info.level);
    setup.leftHead = left.info.currHeadIndex;
    setup.rightHead = right.info.currHeadIndex;
    setup.waves.push_back(fightersOf(teamOf(player, right)));
    const BattleSeats seats = BattleSeats::of(player.content());
    BattleSeats::seat(setup.left, seats.left);
    BattleSeats::seat(setup.waves[0], seats.right);
    std::uint32_t seed = 2166136261u;
    for (char c : left.info.playerId + right.info.playerId)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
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
    const std::string form(buffer.GetString());
    WarArchive::keep(player, a, war.battleID, form);
    WarArchive::keep(player, b, war.battleID, form);
}

} // namespace

std::vector<net::CommandClass> FriendFeature::requests() const
{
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
    return !marked(player, player.playerId(), friendId, "praised");
}

bool FriendFeature::canRob(WorldPlayer& player, const std::string& friendId)
{
    return !marked(player, player.playerId(), friendId, "robbed");
}

std::int32_t FriendFeature::teamScoreOf(WorldPlayer& player, const WorldState::Player& who)
{
    return scoreOf(teamOf(player, who));
}

FriendFeature::BestHero FriendFeature::bestHeroOf(WorldPlayer& player, const WorldState::Player& who)
{
    BestHero best;
    // Ties go to the hero listed first: the same row on every request.
    for (const auto& hero : ownedOf(player, who))
        if (const std::int32_t score = HeroRosterFeature::scoreOf(hero); best.code.empty() || score > best.score) {
            best.code = hero.id;
            best.score = score;
        }
    return best;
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
    return Pool::load(player, playerId).sp;
}

bool FriendFeature::takeRemoval(WorldPlayer& player)
{
    Pool pool = Pool::load(player, player.playerId());
    if (pool.removes >= Settings(player.content()).removeLimit()) {
        player.log("friend removal refused: the day's removals are used up");
        sendCounters(player, pool);
        return false;
    }
    pool.removes += 1;
    pool.save(player, player.playerId());
    sendCounters(player, pool);
    return true;
}

void FriendFeature::praise(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerPraiseFriendRequest&>(command);
    const std::string& target = request.praisePlayerId;
    const Settings settings(player.content());
    Pool pool = Pool::load(player, player.playerId());
    if (!areFriends(player, player.playerId(), target) || !canPraise(player, target) ||
        pool.praises >= settings.praiseLimit() || !player.mayReachOthers()) {
        player.log("praise of " + target + " refused");
        sendCounters(player, pool);
        return;
    }
    const std::int32_t earned = std::clamp(settings.spMax() - pool.sp, 0, settings.praiseAdd());
    pool.sp += earned;
    pool.praises += 1;
    pool.save(player, player.playerId());
    mark(player, target, true, false);
    PlayerPraiseFriendSpAnswer answer;
    answer.praiseObjectId = target;
    answer.praiseFriendSp = static_cast<std::uint32_t>(earned);
    if (earned > 0)
        sendFriendSp(player, player.playerId(), earned, pool.sp);
    sendCounters(player, pool);
    player.send(answer);

    const LocalPlayerInfo& me = player.player().info;
    player.store().run("INSERT INTO friend_notices(to_id, from_id, from_name, kind, amount, war_id, win, at, acked) "
                       "VALUES(?, ?, ?, ?, 0, '', 0, ?, 0)",
                       {target, me.playerId, me.playerName, std::int64_t{PlayerAcceptFriendOptRequest::PRAISE_FRIEND},
                        player.nowSeconds()});
    MailFeature::Mail mail;
    mail.type = MailFeature::FRIEND_PRAISE;
    mail.fromId = me.playerId;
    mail.fromName = me.playerName;
    MailFeature::post(player, target, mail);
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
    const std::optional<std::int64_t> id =
        player.store().integer("SELECT id FROM friend_notices WHERE to_id = ? AND from_id = ? AND kind = ? AND acked "
                               "= 0 ORDER BY id LIMIT 1",
                               {player.playerId(), request.acceptPlayerId, std::int64_t{request.optType}});
    if (!id) {
        player.log("nothing to acknowledge from " + request.acceptPlayerId);
        return;
    }
    player.store().run("UPDATE friend_notices SET acked = 1 WHERE id = ?", {*id});
    if (request.optType != PlayerAcceptFriendOptRequest::PRAISE_FRIEND)
        return;
    // An acknowledged praise earns its share, up to the most friend stamina.
    const Settings settings(player.content());
    Pool pool = Pool::load(player, player.playerId());
    const std::int32_t earned = std::clamp(settings.spMax() - pool.sp, 0, settings.praiseAdd());
    if (earned == 0)
        return;
    pool.sp += earned;
    pool.save(player, player.playerId());
    sendFriendSp(player, player.playerId(), earned, pool.sp);
}

void FriendFeature::fetch(WorldPlayer& player)
{
    const Settings settings(player.content());
    Pool pool = Pool::load(player, player.playerId());
    PlayerFetchFriendSpAnswer answer;
    answer.lastFetchTime =
        pool.lastFetch ? base::DateUtil::getFormatTime(static_cast<double>(pool.lastFetch) * 1000) : std::string();
    const std::int32_t amount = std::min(settings.oneFetch(), settings.fetchLimit() - pool.fetched);
    const LocalPlayerInfo& info = player.player().info;
    const bool coolingDown = pool.lastFetch && player.nowSeconds() - pool.lastFetch < settings.fetchCd();
    if (amount <= 0) {
        answer.isLimit = true;
    } else if (coolingDown || pool.sp < amount || info.sp >= settings.initSp()) {
        player.log("friend stamina fetch refused");
    } else {
        pool.sp -= amount;
        pool.fetched += amount;
        pool.lastFetch = player.nowSeconds();
        pool.save(player, player.playerId());
        answer.fetchedSp = static_cast<std::uint32_t>(amount);
        answer.lastFetchTime = base::DateUtil::getFormatTime(static_cast<double>(pool.lastFetch) * 1000);
        std::int32_t sp = 0;
        std::int32_t maxSp = 0;
        const std::int32_t total = pool.fetched;
        player.updateRecord([&](LocalPlayerInfo& record) {
            record.sp = std::min(record.sp + amount, std::int32_t{INT16_MAX});
            record.fetchFriendSpTotal = total;
            sp = record.sp;
            maxSp = record.maxSP;
        });
        sendFriendSp(player, player.playerId(), -amount, pool.sp);
        PlayerSpCheckNotify check;
        check.sp = static_cast<std::uint32_t>(std::max(0, sp));
        check.maxSP = static_cast<std::uint32_t>(std::max(0, maxSp));
        check.spChange = amount;
        player.send(check);
    }
    answer.fetchFriendSpTotal = pool.fetched;
    player.send(answer);
}

void FriendFeature::rob(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerRobFriendSpRequest&>(command);
    const std::string& target = request.robPlayerId;
    const Settings settings(player.content());
    Pool mine = Pool::load(player, player.playerId());
    const std::optional<WorldState::Player> them = player.other(target);
    if (!them || !areFriends(player, player.playerId(), target) || !canRob(player, target) ||
        mine.sp >= settings.spMax() || !player.mayReachOthers()) {
        player.log("raid on " + target + " refused");
        return;
    }
    Pool theirs = Pool::load(player, target);
    const std::int32_t amount = std::max(1, settings.oneFetch());
    if (theirs.sp < amount) {
        PlayerRobFriendSpNotEnoughNotify notEnough;
        notEnough.robPlayerId = target;
        notEnough.friendSp = static_cast<std::uint32_t>(theirs.sp);
        player.send(notEnough);
        return;
    }
    const std::shared_ptr<PlayBattleNotify> war = battleWith(player, *them, ROB_BATTLE_TYPE);
    mine = Pool::load(player, player.playerId());
    const std::int32_t moved = war->battleWin ? std::min(amount, settings.spMax() - mine.sp) : 0;
    mark(player, target, false, true);
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    PlayerRobFriendSpAnswer answer;
    answer.robObjectId = target;
    answer.robFriendSp = static_cast<std::uint32_t>(moved);
    if (moved > 0) {
        mine.sp += moved;
        mine.save(player, player.playerId());
        theirs.sp -= moved;
        theirs.save(player, target);
        sendFriendSp(player, player.playerId(), moved, mine.sp);
        sendFriendSp(player, target, -moved, theirs.sp);
    }
    player.send(answer);
    const LocalPlayerInfo& me = player.player().info;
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
    const std::string target = resolveFriend(player, request.targetPlayerId);
    const std::optional<WorldState::Player> them = player.other(target);
    if (!them || !areFriends(player, player.playerId(), target)) {
        player.log("spar with " + request.targetPlayerId + " refused");
        return;
    }
    // A spar leaves the friend a report and a notice: it reaches another player, and without a bound one
    // player could fill a friend's reports and the world's battles all day.
    const std::int64_t day = today(player);
    std::int64_t spars = 0;
    player.store().each("SELECT day, count FROM friend_spars WHERE player_id = ?", {player.playerId()},
                        [&](const WorldStore::Row& row) { spars = row.integer(0) == day ? row.integer(1) : 0; });
    if (spars >= SPARS_PER_DAY || !player.mayReachOthers()) {
        player.log("spar with " + request.targetPlayerId + " refused: the day's spars are used up");
        return;
    }
    player.store().run("INSERT OR REPLACE INTO friend_spars VALUES(?, ?, ?)", {player.playerId(), day, spars + 1});
    const auto war = battleWith(player, *them, SPAR_BATTLE_TYPE);
    keepWar(player, *war, player.playerId(), target);
    RankingFeature::keepCombos(player, *war);
    player.send(*war);
    sparReported(player, *them, *war);
}

void FriendFeature::view(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerViewRemoteRequest&>(command);
    const std::optional<WorldState::Player> them = request.remotePlayerId == player.playerId()
                                                       ? std::optional(player.player())
                                                       : player.other(request.remotePlayerId);
    if (!them) {
        player.log("view of unknown player " + request.remotePlayerId);
        return;
    }
    const Team team = teamOf(player, *them);
    auto info = std::make_shared<RemotePlayerViewInfo>();
    info->playerId = them->info.playerId;
    info->playerName = them->info.playerName;
    info->sex = them->info.sex;
    info->level = them->info.level;
    info->totalScore = scoreOf(team);
    for (const auto& [site, hero] : team.sites) {
        info->matrix.set(std::to_string(site), static_cast<std::uint32_t>(hero.type));
        info->equipRank.set(std::to_string(site), static_cast<std::uint32_t>(std::max(0, hero.equipRank)));
    }
    PlayerViewRemoteAnswer answer;
    answer.viewType = static_cast<std::uint32_t>(std::max(0, request.viewType));
    answer.remotePlayerInfo = std::move(info);
    player.send(answer);
}

void FriendFeature::viewHero(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const MercenaryViewRequest&>(command);
    const std::optional<WorldState::Player> them =
        request.playerId == player.playerId() ? std::optional(player.player()) : player.other(request.playerId);
    MercenaryViewAnswer answer;
    answer.playerId = request.playerId;
    if (them) {
        for (const auto& [site, hero] : teamOf(player, *them).sites) {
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
    if (!answer.info)
        player.log("view of an unknown hero of " + request.playerId);
    // Answered either way, so the asker's tip is never left waiting.
    if (!answer.info)
        answer.info = std::make_shared<MercenaryInfo>();
    player.send(answer);
}

void FriendFeature::enterWorld(WorldPlayer& player)
{
    const Pool pool = Pool::load(player, player.playerId());
    player.updateRecord([&pool](LocalPlayerInfo& info) {
        info.friendSp = static_cast<std::uint32_t>(std::max(0, pool.sp));
        info.fetchFriendSpTotal = pool.fetched;
    });
    sendFriendSp(player, player.playerId(), 0, pool.sp);
    sendCounters(player, pool);
    PlayerPraisedCheckNotify praises;
    PlayerRobedFriendSpCheckNotify robs;
    player.store().each("SELECT from_id, from_name, kind, amount, war_id, win, at FROM friend_notices WHERE to_id = ? "
                        "AND acked = 0 ORDER BY id",
                        {player.playerId()}, [&](const WorldStore::Row& row) {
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
    if (!praises.praFriendInfos.empty())
        player.send(praises);
    if (!robs.robInfo.empty())
        player.send(robs);
    enterNews(player);
    m_days[player.playerId()] = today(player);
}

void FriendFeature::tick(WorldPlayer& player)
{
    std::int64_t& day = m_days[player.playerId()];
    if (day == today(player))
        return;
    day = today(player);
    // The day's marks and counts start again: the screen shows its praise and raid buttons.
    PlayerFriendStatusResetNotify reset;
    reset.resetFlg = true;
    player.send(reset);
    sendCounters(player, Pool::load(player, player.playerId()));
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
    if (player.other(idOrName))
        return idOrName;
    return player.playerNamed(idOrName);
}

namespace {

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

} // namespace

void FriendFeature::invite(WorldPlayer& player, const std::string& targetName)
{
    const std::string target = resolveFriend(player, targetName);
    const std::optional<WorldState::Player> them = player.other(target);
    if (!them || target == player.playerId() || !areFriends(player, player.playerId(), target)) {
        player.log("battle invitation to " + targetName + " refused: not a friend");
        return;
    }
    player.store().run("DELETE FROM friend_invites WHERE to_id = ? AND until_ms <= ?", {target, nowMs(player)});
    const std::int64_t waiting = player.store()
                                     .integer("SELECT COUNT(*) FROM friend_invites WHERE to_id = ? AND from_id != ?",
                                              {target, player.playerId()})
                                     .value_or(0);
    if (waiting >= MAX_INVITATIONS || !player.mayReachOthers()) {
        player.log("battle invitation to " + targetName + " refused: too many waiting");
        return;
    }
    const std::int64_t until = nowMs(player) + INVITATION_MS;
    player.store().run("INSERT OR REPLACE INTO friend_invites VALUES(?, ?, ?)", {player.playerId(), target, until});
    PlayerInviteBattleNotify notify;
    notify.sourcePlayerIds.push_back(invitationOf(player, player.player(), until));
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
    if (*until <= nowMs(player)) {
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
    const auto war = battleBetween(player, *them, player.player(), SPAR_BATTLE_TYPE);
    keepWar(player, *war, player.playerId(), source);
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
    removeReports(player, player.playerId(), answered);
    report(player, target, DUEL, player.player().info, war.battleID, war.battleWin);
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
    report(player, target, PROVOCATION, player.player().info, warId, false);
}

void FriendFeature::giveUpProvocation(WorldPlayer& player, const std::string& warId)
{
    std::vector<std::int64_t> ids;
    player.store().each("SELECT id FROM friend_reports WHERE to_id = ? AND type = ? AND war_id = ?",
                        {player.playerId(), std::int64_t{PROVOCATION}, warId},
                        [&](const WorldStore::Row& row) { ids.push_back(row.integer(0)); });
    if (ids.empty())
        player.log("no provocation of war " + warId);
    removeReports(player, player.playerId(), ids);
}

void FriendFeature::presentSp(WorldPlayer& player, const std::string& targetName)
{
    const std::string target = resolveFriend(player, targetName);
    const std::optional<WorldState::Player> them = player.other(target);
    const bool given = player.store()
                           .integer("SELECT 1 FROM friend_presents WHERE from_id = ? AND to_id = ? AND day = ?",
                                    {player.playerId(), target, today(player)})
                           .has_value();
    if (!them || !areFriends(player, player.playerId(), target) || given || !player.mayReachOthers()) {
        player.log("stamina present to " + targetName + " refused");
        return;
    }
    const LocalPlayerInfo& me = player.player().info;
    player.store().run("INSERT INTO friend_presents(from_id, from_name, to_id, day, fetched) VALUES(?, ?, ?, ?, 0)",
                       {me.playerId, me.playerName, target, today(player)});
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
    const std::int32_t amount = Settings(player.content()).presentSp();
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
                       {player.playerId(), nowMs(player)});
    PlayerInviteBattleNotify invitations;
    player.store().each("SELECT from_id, until_ms FROM friend_invites WHERE to_id = ? ORDER BY until_ms",
                        {player.playerId()}, [&](const WorldStore::Row& row) {
                            if (const auto from = player.other(row.text(0)))
                                invitations.sourcePlayerIds.push_back(invitationOf(player, *from, row.integer(1)));
                        });
    if (!invitations.sourcePlayerIds.empty())
        player.send(invitations);
    PlayerCompareMsgCheckNotify reports;
    player.store().each(std::string("SELECT ") + kReportColumns + " FROM friend_reports WHERE to_id = ? ORDER BY id",
                        {player.playerId()},
                        [&](const WorldStore::Row& row) { reports.msgs.push_back(reportOf(row)); });
    if (!reports.msgs.empty())
        player.send(reports);
    PlayerPresentFriendsNotify presented;
    presented.isCheckAll = true;
    player.store().each("SELECT to_id FROM friend_presents WHERE from_id = ? AND day = ? ORDER BY id",
                        {player.playerId(), today(player)}, [&](const WorldStore::Row& row) {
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
