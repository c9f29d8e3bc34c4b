/*
 * Runs the dealings between friends: praise, raids on each other's friend stamina, sparring,
 * fetching friend stamina into ordinary stamina, and looking at another player's team or hero.
 * Balances, daily counts, marks and notices live in the world's store and are loaded anew for each
 * request. A request is checked first, then the store is changed, then the player and the other
 * side are told. Notices stay stored until they are acknowledged, so a player learns at world
 * entry what happened meanwhile. Daily limits need no clean-up, because each row carries its day
 * and stale ones are ignored when read.
 */
#include "tools/world/features/FriendFeature.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "base/DateUtil.h"
#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNew.h"
#include "tools/world/features/BattleResolver.h"
#include "tools/world/features/BattleSeats.h"
#include "tools/world/features/FormationFeature.h"
#include "tools/world/features/FriendRequestFeature.h"
#include "tools/world/features/HeroRosterFeature.h"
#include "tools/world/features/MailFeature.h"

namespace kv::world {

using namespace net::messages;

namespace {

// friend_marks holds one row per ordered pair, so today's mark replaces that of an earlier day,
// and A's mark on B says nothing about B's on A. friend_notices keeps acknowledged rows with acked
// = 1; its index serves the search for a player's open ones.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS friend_sp(player_id TEXT PRIMARY KEY, sp INTEGER NOT NULL, fetched INTEGER NOT NULL, "
    "last_fetch INTEGER NOT NULL, praises INTEGER NOT NULL, removes INTEGER NOT NULL, day INTEGER NOT NULL, "
    "battles INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS friend_marks(player_id TEXT NOT NULL, friend_id TEXT NOT NULL, day INTEGER NOT NULL, "
    "praised INTEGER NOT NULL, robbed INTEGER NOT NULL, PRIMARY KEY(player_id, friend_id));"
    "CREATE TABLE IF NOT EXISTS friend_notices(id INTEGER PRIMARY KEY AUTOINCREMENT, to_id TEXT NOT NULL, "
    "from_id TEXT NOT NULL, from_name TEXT NOT NULL, kind INTEGER NOT NULL, amount INTEGER NOT NULL, "
    "war_id TEXT NOT NULL, win INTEGER NOT NULL, at INTEGER NOT NULL, acked INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS friend_notices_to ON friend_notices(to_id, acked);";

// A running day number: second 172799 is still day 1 and 172800 starts day 2. No time zone is
// applied, so every player's day turns at the same moment.
std::int64_t today(const WorldPlayer& player) { return player.nowSeconds() / 86400; }

// The friend settings; a world without content (tests) plays by the demo's.
struct Settings {
    // Always an object after construction from a readable object table or none, which HasMember
    // requires.
    rapidjson::Document numbers;
    explicit Settings(const std::filesystem::path& content)
    {
        if (!readContentTable(content, "numberSetting.inf", numbers))
            numbers.SetObject();
    }
    // The demo value applies only when the whole "friendSetting" block is absent. If the block
    // exists but lacks the key, the result is 0. Negative settings become 0 too, which keeps the
    // upper bound valid for the std::clamp calls below.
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
    // The ordinary stamina from which on fetching is refused. It comes from another block than the
    // other settings, with its own fallback of 100.
    std::int32_t initSp() const
    {
        return numbers.HasMember("spSetting") ? base::JSONUtil::getInt(&numbers, {"spSetting", "initSp"}, 0) : 100;
    }
};

// One player's friend stamina and the day's counts (zero on another day than the one they were kept on).
struct Pool {
    // A player without a row starts with these zeros. The stamina, the last fetch and the battle
    // count run on across days; only the other three are daily.
    std::int32_t sp = 0;
    std::int32_t fetched = 0;
    std::int64_t lastFetch = 0;
    std::int32_t praises = 0;
    std::int32_t removes = 0;
    std::int32_t battles = 0;

    // Works for any player id, not just the connected one; the player argument supplies the store
    // and the clock.
    static Pool load(WorldPlayer& player, const std::string& id)
    {
        Pool pool;
        // No real day is -1, so a missing row takes the same path as an outdated one.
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
        // Clears the counts in memory only; the store follows with the next save. The battle count
        // is spared because battle ids are built from it.
        if (day != today(player))
            pool.fetched = pool.praises = pool.removes = 0;
        return pool;
    }
    // Writes the whole row, stamped with today. A Pool loaded before someone else saved the same
    // row would undo that save, so load, change and save should stay close together.
    void save(WorldPlayer& player, const std::string& id) const
    {
        player.store().run("INSERT OR REPLACE INTO friend_sp VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                           {id, std::int64_t{sp}, std::int64_t{fetched}, lastFetch, std::int64_t{praises},
                            std::int64_t{removes}, today(player), std::int64_t{battles}});
    }
};

// Checks the row seen from `a`, and only in the state FRIENDS, so a pending request does not
// count.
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
    // A column name cannot be bound as a parameter and is pasted into the statement, so pass only
    // the fixed names "praised" and "robbed". The ids are bound.
    const std::string sql =
        std::string("SELECT ") + column + " FROM friend_marks WHERE player_id = ? AND friend_id = ? AND day = ?";
    return player.store().integer(sql, {from, to, today(player)}).value_or(0) != 0;
}

void mark(WorldPlayer& player, const std::string& to, bool praised, bool robbed)
{
    // The REPLACE below rewrites the whole row, so today's flags are read first and merged.
    // Without this a raid after a praise would allow a second praise on the same day.
    const bool wasPraised = marked(player, player.playerId(), to, "praised");
    const bool wasRobbed = marked(player, player.playerId(), to, "robbed");
    player.store().run(
        "INSERT OR REPLACE INTO friend_marks VALUES(?, ?, ?, ?, ?)",
        {player.playerId(), to, today(player), std::int64_t{praised || wasPraised}, std::int64_t{robbed || wasRobbed}});
}

// `change` is only reported; the balance must have been saved by the caller. For the player's own
// stamina the live record is updated as well, while another player just gets the message.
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

// Sends the day's praises and removals. Both number fields carry the same daily count.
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
    // Holds only sites whose hero was found, so it can have gaps or be empty, which leaves the
    // leader alone. The ordered map gives the fighters their order.
    std::map<std::int32_t, HeroRosterFeature::Hero> sites;
};

// The player's own team comes from the live features. Another player's is rebuilt from the saved
// feature texts, so it shows what was last saved.
Team teamOf(WorldPlayer& player, const WorldState::Player& who)
{
    Team team;
    team.info = who.info;
    const std::vector<HeroRosterFeature::Hero> table = HeroRosterFeature::heroTable(player.content());
    if (who.info.playerId == player.playerId()) {
        const FormationFeature::Formations formations = FormationFeature::load(player);
        const std::vector<HeroRosterFeature::Hero> owned = HeroRosterFeature::heroesOf(player);
        const auto kind = formations.kinds.find(formations.defaultKind);
        // Formations store hero types, so each site is matched against the owned heroes. A site
        // whose type nobody owned has is left out.
        if (kind != formations.kinds.end())
            for (const auto& [site, type] : kind->second)
                for (const auto& hero : owned)
                    if (hero.type == type)
                        team.sites[site] = hero;
        return team;
    }
    // Another player's saved states, read as their features keep them.
    const auto saved = [&who](std::string_view feature) {
        const auto it = who.features.find(feature);
        return it == who.features.end() ? std::string() : it->second;
    };
    rapidjson::Document heroes;
    std::vector<HeroRosterFeature::Hero> owned;
    // parse returns an error text, so an empty result means success. If it fails, the player
    // simply has no heroes here.
    if (base::JSONUtil::parse(heroes, saved(HeroRosterFeature::NAME)).empty() && heroes.IsArray()) {
        for (const auto& entry : heroes.GetArray()) {
            HeroRosterFeature::Hero hero;
            hero.id = base::JSONUtil::getStr(&entry, {"id"});
            hero.level = std::max(1, base::JSONUtil::getInt(&entry, {"level"}, 1));
            hero.equipRank = base::JSONUtil::getInt(&entry, {"equipRank"}, 1);
            hero.starNum = std::max(0, base::JSONUtil::getInt(&entry, {"starNum"}, 1));
            // The saved entry names the hero by id only, so the type is looked up in the content's
            // table. A hero the table no longer lists keeps -1 and is dropped below.
            hero.type = -1;
            for (const auto& row : table)
                if (row.id == hero.id)
                    hero.type = row.type;
            // A hero with zero stars is not counted as owned. An entry without "starNum" defaults
            // to 1 and is kept.
            if (hero.type >= 0 && hero.starNum > 0)
                owned.push_back(hero);
        }
    }
    rapidjson::Document formation;
    std::map<std::int32_t, std::int32_t> sites;
    if (base::JSONUtil::parse(formation, saved(FormationFeature::NAME)).empty() && formation.IsObject()) {
        const std::string kind = std::to_string(base::JSONUtil::getInt(&formation, {"default"}, 1));
        // A readable formation that lacks its default kind gives no sites at all. The content's
        // default matrix is used only when no formation object can be read.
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

// Sums the heroes only; the leader's level adds nothing.
std::int32_t scoreOf(const Team& team)
{
    std::int32_t score = 0;
    for (const auto& [site, hero] : team.sites)
        score += HeroRosterFeature::scoreOf(hero);
    return score;
}

// Strength depends on level alone; stars and equipment rank are not used. The leader goes first,
// because resolveBattle treats the front of the left side as the leader.
std::vector<BattleFighter> fightersOf(const Team& team)
{
    std::vector<BattleFighter> side;
    BattleFighter leader;
    leader.id = team.info.playerId;
    leader.name = team.info.playerName;
    leader.level = std::max(1, static_cast<std::int32_t>(team.info.level));
    leader.sex = static_cast<std::int32_t>(team.info.sex);
    // Level 1 gives 400 hit points and 50 attack, level 10 gives 760 and 104.
    leader.maxHp = 360 + 40 * leader.level;
    leader.attack = 44 + 6 * leader.level;
    side.push_back(leader);
    for (const auto& [site, hero] : team.sites) {
        BattleFighter fighter;
        // The owner's id in front keeps the ids apart when both teams field the same hero, since
        // battle steps name their targets by id.
        fighter.id = team.info.playerId + "_" + hero.id;
        fighter.roleType = 1;
        fighter.roleId = hero.id;
        fighter.name = hero.id;
        fighter.level = std::max(1, hero.level);
        // A level 1 hero has 310 hit points and 35 attack, a level 10 hero 580 and 80.
        fighter.maxHp = 280 + 30 * fighter.level;
        fighter.attack = 30 + 5 * fighter.level;
        side.push_back(std::move(fighter));
    }
    return side;
}

// The battle of the player's team against the other's saved team, numbered per player and seeded by both.
std::shared_ptr<PlayBattleNotify> battleWith(WorldPlayer& player, const WorldState::Player& them, std::int32_t type)
{
    // The count is saved before the fight, so each battle gets its own number. This also makes any
    // Pool of this player that the caller loaded earlier outdated.
    Pool pool = Pool::load(player, player.playerId());
    pool.battles += 1;
    pool.save(player, player.playerId());
    BattleSetup setup;
    // Unique for one player only: two players can both have a "friend3".
    setup.battleID = "friend" + std::to_string(pool.battles);
    setup.battleType = type;
    setup.leftName = player.player().info.playerName;
    setup.leftLevel = std::max(1, static_cast<std::int32_t>(player.player().info.level));
    setup.left = fightersOf(teamOf(player, player.player()));
    setup.rightName = them.info.playerName;
    // The other team is a single wave, so beating it once wins the battle.
    setup.waves.push_back(fightersOf(teamOf(player, them)));
    const BattleSeats seats = BattleSeats::of(player.content());
    // Seats have to be given before resolveBattle, which copies the fighters and writes their
    // seats into the opening teams.
    BattleSeats::seat(setup.left, seats.left);
    BattleSeats::seat(setup.waves[0], seats.right);
    // Hashes both ids byte by byte, this player's first, so A against B differs from B against A.
    // Unsigned overflow wraps as intended.
    std::uint32_t seed = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, which would change the seed on
    // platforms where char is signed.
    for (char c : player.playerId() + them.info.playerId)
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    // Adding the battle number gives a rematch other dice, while the same battle number can still
    // be reproduced.
    setup.seed = seed + static_cast<std::uint32_t>(pool.battles);
    auto war = resolveBattle(setup);
    // No stakes of a campaign: friend battles pay nothing.
    war->gold = 0;
    war->exp = 0;
    return war;
}

} // namespace

std::vector<net::CommandClass> FriendFeature::requests() const
{
    return {net::CommandClass::of<PlayerPraiseFriendRequest>(),  net::CommandClass::of<PlayerAcceptFriendOptRequest>(),
            net::CommandClass::of<PlayerFetchFriendSpRequest>(), net::CommandClass::of<PlayerRobFriendSpRequest>(),
            net::CommandClass::of<PlayerCompareRequest>(),       net::CommandClass::of<PlayerViewRemoteRequest>(),
            net::CommandClass::of<MercenaryViewRequest>()};
}

std::string_view FriendFeature::schema() const { return kSchema; }

void FriendFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // The code decides which class each handler casts the command to, so a case and its handler's
    // cast have to change together.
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
    // Left for MercenaryViewRequest, the one class in requests without a case. A class added there
    // without its own case would land here and be cast to the wrong type.
    default:
        viewHero(player, request);
        break;
    }
}

// Asks only about today's mark. Friendship and the day's limit are checked separately in praise.
bool FriendFeature::canPraise(WorldPlayer& player, const std::string& friendId)
{
    return !marked(player, player.playerId(), friendId, "praised");
}

bool FriendFeature::canRob(WorldPlayer& player, const std::string& friendId)
{
    return !marked(player, player.playerId(), friendId, "robbed");
}

std::int32_t FriendFeature::friendSpOf(WorldPlayer& player, const std::string& playerId)
{
    return Pool::load(player, playerId).sp;
}

// Counts the removal before returning true, so call it only when the removal is really about to
// happen. With a limit of 5 the sixth call of the day is refused; the counters are sent in both
// cases.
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

// The one who praises earns at once; the praised friend earns only on acknowledging the notice in
// accept. A refusal sends the counters but no answer.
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
    // Earns what still fits: with a maximum of 100 and a gain of 1, a balance of 99 gives 1 and a
    // balance of 100 gives 0. A praise that earns nothing still counts and still marks the friend.
    const std::int32_t earned = std::clamp(settings.spMax() - pool.sp, 0, settings.praiseAdd());
    pool.sp += earned;
    pool.praises += 1;
    // Count and mark are both stored before anything is sent, so a repeated request meets them and
    // is refused.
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
    // The notice is the lasting part: accept looks for it, and enterWorld lists it until then. The
    // mail and the direct message below only announce the praise.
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

// Takes one notice per request, the oldest open one from that player and of that kind. Praises
// from two days therefore need two acknowledgements.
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
    // Closed before the reward is worked out, so a notice pays once at most. It is also used up
    // when the stamina is already full and nothing is earned.
    player.store().run("UPDATE friend_notices SET acked = 1 WHERE id = ?", {*id});
    // An acknowledged raid only stops being listed; it pays nothing.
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

// Moves friend stamina into ordinary stamina. An answer goes out in every case: on success with
// the amount, at the day's limit with isLimit, and otherwise with just the last fetch time and the
// day's total.
void FriendFeature::fetch(WorldPlayer& player)
{
    const Settings settings(player.content());
    Pool pool = Pool::load(player, player.playerId());
    PlayerFetchFriendSpAnswer answer;
    // DateUtil takes milliseconds while the store keeps seconds. A last fetch of 0 means never and
    // is sent as an empty text.
    answer.lastFetchTime =
        pool.lastFetch ? base::DateUtil::getFormatTime(static_cast<double>(pool.lastFetch) * 1000) : std::string();
    // With 2 per fetch and 20 a day, 19 already fetched leaves 1, and 20 leaves 0, which is the
    // limit case.
    const std::int32_t amount = std::min(settings.oneFetch(), settings.fetchLimit() - pool.fetched);
    const LocalPlayerInfo& info = player.player().info;
    // Never having fetched must not count as a cooldown, hence the check for 0 first.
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
        // The new values are copied out of the record here, so that the stamina message below
        // reports what was really stored after the cap.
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

// A raid is won or lost by a real battle between the two teams. Refusals and a friend with too
// little stamina leave before the mark is set, so they do not use up the day's raid on that
// friend.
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
    // At least 1, so a setting of 0 cannot let a raid go ahead against an empty balance.
    const std::int32_t amount = std::max(1, settings.oneFetch());
    if (theirs.sp < amount) {
        PlayerRobFriendSpNotEnoughNotify notEnough;
        notEnough.robPlayerId = target;
        notEnough.friendSp = static_cast<std::uint32_t>(theirs.sp);
        player.send(notEnough);
        return;
    }
    const std::shared_ptr<PlayBattleNotify> war = battleWith(player, *them, ROB_BATTLE_TYPE);
    // battleWith has saved a higher battle count. Saving the copy from before the fight would set
    // it back, and the next battle would reuse this one's id.
    mine = Pool::load(player, player.playerId());
    // Only a win moves stamina, and only what fits: with 99 of 100 and an amount of 2, 1 moves and
    // the friend keeps the other.
    const std::int32_t moved = war->battleWin ? std::min(amount, settings.spMax() - mine.sp) : 0;
    // Set after a loss as well: one raid per friend and day, whatever the outcome.
    mark(player, target, false, true);
    player.send(*war);
    PlayerRobFriendSpAnswer answer;
    answer.robObjectId = target;
    answer.robFriendSp = static_cast<std::uint32_t>(moved);
    if (moved > 0) {
        mine.sp += moved;
        mine.save(player, player.playerId());
        // The same number leaves one balance and enters the other, so a raid creates no stamina.
        // The balance was checked against `amount` above, so it cannot fall below 0.
        theirs.sp -= moved;
        theirs.save(player, target);
        sendFriendSp(player, player.playerId(), moved, mine.sp);
        sendFriendSp(player, target, -moved, theirs.sp);
    }
    player.send(answer);
    const LocalPlayerInfo& me = player.player().info;
    // Stored after lost raids too, with amount 0, so the friend also hears of a successful
    // defence.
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

// Costs nothing, sets no mark and has no daily limit; the one thing it changes is the player's
// battle count. The other player is not told.
void FriendFeature::spar(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerCompareRequest&>(command);
    const std::optional<WorldState::Player> them = player.other(request.targetPlayerId);
    if (!them || !areFriends(player, player.playerId(), request.targetPlayerId)) {
        player.log("spar with " + request.targetPlayerId + " refused");
        return;
    }
    player.send(*battleWith(player, *them, SPAR_BATTLE_TYPE));
}

void FriendFeature::view(WorldPlayer& player, const net::NetCommand& command)
{
    const auto& request = static_cast<const PlayerViewRemoteRequest&>(command);
    // The player's own id is answered from the live state; other players are looked up. Both end
    // as a copy, so the view does not change under way.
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
        // Sites become decimal text keys, and the type and equipment rank of a hero share the same
        // key.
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
        // Searches the default formation only, so a hero the player owns but has not placed is
        // reported as unknown.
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

// Copies the stored balance into the live record before sending, so the record and the message
// agree. The change of 0 marks it as a plain statement of the balance.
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
    // Reading does not acknowledge: a notice comes back at every entry until accept closes it. The
    // numbers passed to row follow the order of the selected columns.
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
                            // Any kind other than a praise is listed as a raid, so a new kind of
                            // notice would need its own branch here.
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
    // Remembers the day so that tick sends its reset at the next change of day and not straight
    // after entry.
    m_days[player.playerId()] = today(player);
}

void FriendFeature::tick(WorldPlayer& player)
{
    // A reference into the map, so the assignment below updates the remembered day. For a player
    // not yet in the map it starts at 0, which counts as another day and triggers the reset.
    std::int64_t& day = m_days[player.playerId()];
    if (day == today(player))
        return;
    day = today(player);
    // The day's marks and counts start again: the screen shows its praise and raid buttons.
    PlayerFriendStatusResetNotify reset;
    reset.resetFlg = true;
    player.send(reset);
    // Nothing is cleared in the store. Pool::load returns zero counts because the row's day is no
    // longer today, and marks of the previous day stop matching in the same way.
    sendCounters(player, Pool::load(player, player.playerId()));
}

} // namespace kv::world
