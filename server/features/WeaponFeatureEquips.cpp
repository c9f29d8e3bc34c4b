// The weapon equips, the fragments and the robbing of WeaponFeature (the table of rules is in its header).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/playerBag.h"
#include "server/WorldStore.h"
#include "server/features/BattleFeature.h"
#include "server/features/WeaponFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// fragment_holders is derived data: each change to weapon_fragments deletes the player's row and
// inserts it again only if some count is still above 0, so an account whose counts all reach 0
// drops out. The last two statements belong in this order: the fill runs only while meta has no
// 'fragmentHolders' key, and the key is written after it, so an existing store is filled once and
// later starts skip the scan.
constexpr std::string_view kSchema = R"(
CREATE TABLE IF NOT EXISTS weapon_fragments (player_id TEXT NOT NULL, item_code TEXT NOT NULL,
    count INTEGER NOT NULL, PRIMARY KEY (player_id, item_code));
CREATE TABLE IF NOT EXISTS weapon_rob_records (player_id TEXT NOT NULL, war_id TEXT NOT NULL, robber TEXT NOT NULL,
    robbed TEXT NOT NULL, at INTEGER NOT NULL, item_code TEXT NOT NULL, success INTEGER NOT NULL,
    PRIMARY KEY (player_id, war_id));
CREATE TABLE IF NOT EXISTS weapon_rob_wars (war_id TEXT PRIMARY KEY, war TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS weapon_rob_protection (player_id TEXT PRIMARY KEY, until INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS fragment_holders (player_id TEXT PRIMARY KEY, level INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS fragment_holders_by_level ON fragment_holders(level);
CREATE TRIGGER IF NOT EXISTS fragment_holder_added AFTER INSERT ON weapon_fragments BEGIN
    DELETE FROM fragment_holders WHERE player_id = NEW.player_id; INSERT INTO fragment_holders SELECT player_id, level FROM players WHERE player_id = NEW.player_id AND EXISTS(SELECT 1 FROM weapon_fragments f WHERE f.player_id = NEW.player_id AND f.count > 0); END;
CREATE TRIGGER IF NOT EXISTS fragment_holder_changed AFTER UPDATE ON weapon_fragments BEGIN
    DELETE FROM fragment_holders WHERE player_id = NEW.player_id; INSERT INTO fragment_holders SELECT player_id, level FROM players WHERE player_id = NEW.player_id AND EXISTS(SELECT 1 FROM weapon_fragments f WHERE f.player_id = NEW.player_id AND f.count > 0); END;
CREATE TRIGGER IF NOT EXISTS fragment_holder_removed AFTER DELETE ON weapon_fragments BEGIN
    DELETE FROM fragment_holders WHERE player_id = OLD.player_id; INSERT INTO fragment_holders SELECT player_id, level FROM players WHERE player_id = OLD.player_id AND EXISTS(SELECT 1 FROM weapon_fragments f WHERE f.player_id = OLD.player_id AND f.count > 0); END;
CREATE TRIGGER IF NOT EXISTS fragment_holder_level AFTER UPDATE OF level ON players BEGIN
    UPDATE fragment_holders SET level = NEW.level WHERE player_id = NEW.player_id; END;
CREATE TRIGGER IF NOT EXISTS fragment_holder_gone AFTER DELETE ON players BEGIN
    DELETE FROM fragment_holders WHERE player_id = OLD.player_id; END;
INSERT OR IGNORE INTO fragment_holders SELECT player_id, level FROM players p
    WHERE NOT EXISTS(SELECT 1 FROM meta WHERE key = 'fragmentHolders')
    AND EXISTS(SELECT 1 FROM weapon_fragments f WHERE f.player_id = p.player_id AND f.count > 0);
INSERT OR IGNORE INTO meta VALUES('fragmentHolders', '1');
)";

// The key under which sendRobCounts reports the purchases of the day.
constexpr std::string_view kBuyFlag = "$robBuyTimes";
// The length of a full list. At most kCandidates - 2 = 3 places are asked for from the store, so
// robots fill at least two.
constexpr std::size_t kCandidates = 5;
constexpr std::int32_t kDefaultFreeTimes = 8;

// A robot has no stored account: levelOffset is added to the level of the player who asks, with 1
// as the floor, both when it is listed and when it is robbed.
struct Robot {
    const char* name;
    std::int32_t levelOffset;
    std::uint32_t sex;
};
// The position is the robot's identity: "robber1" is the first entry, in candidates as in rob.
// Reordering the entries changes whom an id already sent to a client names. Five entries are
// enough to fill a list without any player in it.
constexpr std::array<Robot, 5> kRobots = {
    {{"山贼", -2, 0}, {"游侠", 0, 1}, {"盗贼", 1, 0}, {"猎手", -4, 1}, {"浪人", 3, 0}}};

// Returns the first row whose key has the value, or nullptr when there is none or the table is no
// array. The pointer leads into the table, so the document must outlive it.
const rapidjson::Value* rowOf(const rapidjson::Document& table, std::string_view key, std::string_view value)
{
    if (!table.IsArray())
        return nullptr;
    for (const auto& row : table.GetArray())
        if (JSONUtil::getStr(&row, {std::string(key)}) == value)
            return &row;
    return nullptr;
}

// The equip's row of the weapon table, with the weapon's id.
const rapidjson::Value* equipRow(const rapidjson::Document& weapons, std::string_view code, std::string* weaponId)
{
    if (!weapons.IsArray())
        return nullptr;
    for (const auto& weapon : weapons.GetArray()) {
        const rapidjson::Value* equips = JSONUtil::getObject(&weapon, {"weaponEquip"});
        if (!equips || !equips->IsArray())
            continue;
        for (const auto& equip : equips->GetArray())
            if (JSONUtil::getStr(&equip, {"itemCode"}) == code) {
                // Written on a match only, so a failed search leaves the caller's string as it
                // was. A caller that needs just the row passes nullptr, as assemble does.
                if (weaponId)
                    *weaponId = JSONUtil::getStr(&weapon, {"weaponId"});
                // The row still belongs to the weapons document; the caller keeps that document
                // alive while it reads the row.
                return &equip;
            }
    }
    return nullptr;
}

// The attempts of a day before purchases: the table's freeTimes, or 8 without one, plus the bonus
// of the player's VIP row.
std::int32_t freeAttempts(WorldPlayer& player)
{
    rapidjson::Document numbers;
    readContentTable(player.content(), "numberSetting.inf", numbers);
    std::int32_t free = JSONUtil::getInt(&numbers, {"robSetting", "freeTimes"}, kDefaultFreeTimes);
    const std::uint32_t vip = player.player().info.vipLevel;
    const rapidjson::Value* rows = JSONUtil::getObject(&numbers, {"vipSetting", "vipLevelArray"});
    // VIP levels count from 1 and the rows from 0, so level 3 reads rows[2]. Level 0 and a level
    // beyond the table add nothing.
    if (vip >= 1 && rows && rows->IsArray() && vip <= rows->Size())
        free += JSONUtil::getInt(&(*rows)[vip - 1], {"addRobRefreshTime"});
    return free;
}

// The prices of the day's purchases in order: entry 0 is the first purchase, entry 1 the second.
// The length is also the daily limit, so a missing list means that nothing can be bought.
std::vector<std::int32_t> buyCosts(WorldPlayer& player)
{
    rapidjson::Document numbers;
    readContentTable(player.content(), "numberSetting.inf", numbers);
    std::vector<std::int32_t> costs;
    if (const rapidjson::Value* list = JSONUtil::getObject(&numbers, {"robSetting", "buyCosts"});
        list && list->IsArray())
        for (const auto& cost : list->GetArray())
            costs.push_back(static_cast<std::int32_t>(JSONUtil::toNumber(cost)));
    return costs;
}

// A new day starts with nothing spent and nothing bought.
void rollDay(WorldPlayer& player, WeaponFeature::Weapons& w)
{
    // Only the weapons in memory change here; a caller's later save stores the new counts. Code
    // that reads robsUsed or robsBought has to roll the day first, or it sees the counts of an
    // earlier day.
    if (!turnToToday(player, w.robDay))
        return;
    w.robsUsed = 0;
    w.robsBought = 0;
}

// With 8 free, 1 bought and 9 spent, 0 are left. The floor matters when the free attempts shrink
// during a day, say through a changed table: 8 free and 10 spent give 0, not -2. Callers roll the
// day beforehand.
std::int32_t attemptsLeft(WorldPlayer& player, const WeaponFeature::Weapons& w)
{
    return std::max(0, freeAttempts(player) + w.robsBought - w.robsUsed);
}

// The writer escapes control characters, so the text holds no raw zero byte and copying it from a
// C string takes all of it.
std::string toJSON(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The second at which the account's protection ends. An account without a row gets 0, which lies
// in the past and so counts as unprotected.
std::int64_t protectedUntil(WorldPlayer& player, std::string_view playerId)
{
    return player.store()
        .integer("SELECT until FROM weapon_rob_protection WHERE player_id = ?", {playerId})
        .value_or(0);
}

} // namespace

std::string_view WeaponFeature::schema() const { return kSchema; }

double WeaponFeature::robChance(double snatchChance, std::int32_t robberLevel, std::int32_t robbedLevel, bool robot)
{
    // A chance of 0.5 with robber level 20 and robbed level 16 gives 0.5 * (1 - 0.6) = 0.2, and
    // about 0.133 for a robot. A robbed level of 22 raises it to 0.5 * 1.3 = 0.65. From seven
    // levels below the robber the result turns negative, and a high one may pass 1: rob clamps it
    // to 0..1 before use.
    double chance = snatchChance * (1 + (robberLevel - robbedLevel) * -0.15);
    if (robot)
        chance /= 1.5;
    // An infinite or undefined chance, as a broken number would give, becomes 0 and so a failed
    // rob.
    return std::isfinite(chance) ? chance : 0;
}

// Works for any account's id, not just the asking player's. Rows with count 0 are left out, so a
// code missing from the map means none held, and callers can read it with [] and get 0.
std::map<std::string, std::int32_t> WeaponFeature::fragmentsOf(WorldPlayer& player, std::string_view playerId)
{
    std::map<std::string, std::int32_t> out;
    player.store().each(
        "SELECT item_code, count FROM weapon_fragments WHERE player_id = ? AND count > 0", {playerId},
        [&](const WorldStore::Row& row) { out[row.text(0)] = static_cast<std::int32_t>(row.integer(1)); });
    return out;
}

// Sets the absolute count, not a difference: callers read the held count first and pass the new
// one. The count is kept within 0..255. Taking the last fragment leaves a row with 0, and that
// update is what makes the trigger remove the account from fragment_holders.
void WeaponFeature::setFragment(WorldPlayer& player, std::string_view playerId, std::string_view code,
                                std::int32_t count)
{
    player.store().run("INSERT INTO weapon_fragments (player_id, item_code, count) VALUES (?, ?, ?) "
                       "ON CONFLICT (player_id, item_code) DO UPDATE SET count = excluded.count",
                       {playerId, code, std::int64_t{std::clamp(count, 0, 255)}});
}

// Every cell of the fragment bag: one cell per fragment of the item table, in its order, empty when none held.
void WeaponFeature::sendFragments(WorldPlayer& player)
{
    rapidjson::Document table;
    readContentTable(player.content(), "itemFragment.inf", table);
    const std::map<std::string, std::int32_t> held = fragmentsOf(player, player.playerId());
    PlayerBagItemCheckNotify notify;
    notify.bagIndex = FRAGMENT_BAG;
    std::uint32_t cell = 0;
    if (table.IsArray())
        for (const auto& row : table.GetArray()) {
            auto entry = std::make_shared<BagItemInfo>();
            // The cell is the row's place in the item table, not a running number of the fragments
            // held, so a fragment keeps its cell when others are used up.
            entry->bagIndex = cell;
            const std::string code = JSONUtil::getStr(&row, {"code"});
            if (const auto it = held.find(code); it != held.end()) {
                // Only a held fragment gets an itemInfo; an empty cell is sent with its index
                // alone.
                entry->itemInfo = std::make_shared<GameItemInfo>();
                entry->itemInfo->itemId = "fg-" + player.playerId() + "-" + std::to_string(cell);
                entry->itemInfo->itemCode = code;
                entry->itemInfo->itemCount = static_cast<std::uint32_t>(it->second);
            }
            notify.items.push_back(std::move(entry));
            // Cells run from 0 to 255, so rows of the table after the 256th are not sent.
            if (++cell > 255)
                break;
        }
    player.send(notify);
}

void WeaponFeature::sendEquips(WorldPlayer& player, const Weapons& w)
{
    PlayerBagItemCheckNotify notify;
    notify.bagIndex = EQUIP_BAG;
    // The cell is the equip's position in the list, and at most 256 of them are sent, the cells 0
    // to 255.
    for (std::size_t i = 0; i < w.equips.size() && i <= 255; ++i) {
        auto entry = std::make_shared<BagItemInfo>();
        entry->bagIndex = static_cast<std::uint32_t>(i);
        entry->itemInfo = std::make_shared<GameItemInfo>();
        entry->itemInfo->itemId = w.equips[i].id;
        entry->itemInfo->itemCode = w.equips[i].code;
        entry->itemInfo->itemCount = 1;
        entry->itemInfo->level = 1;
        notify.items.push_back(std::move(entry));
    }
    player.send(notify);
}

// The day is rolled before counting, which is why the weapons are not const: a player who comes
// back the next day is sent the full free attempts and no purchases.
void WeaponFeature::sendRobCounts(WorldPlayer& player, Weapons& w)
{
    rollDay(player, w);
    RobTimesCheckNotify times;
    times.robTimes = attemptsLeft(player, w);
    player.send(times);
    sendPeriodCounts(player, {{std::string(kBuyFlag), w.robsBought}});
}

// The player's last records, newest first.
void WeaponFeature::sendRecords(WorldPlayer& player)
{
    RobFragmentInfoCheckNotify notify;
    // Records of the same second are ordered by rowid, so the one written later comes first.
    player.store().each(
        "SELECT war_id, robber, robbed, at, item_code, success FROM weapon_rob_records WHERE player_id = ? "
        "ORDER BY at DESC, rowid DESC LIMIT ?",
        {player.playerId(), static_cast<std::int64_t>(RECORDS_KEPT)}, [&](const WorldStore::Row& row) {
            auto record = std::make_shared<RobWeaponFragmentInfo>();
            record->warId = row.text(0);
            record->robPlayerName = row.text(1);
            record->robedPlayerName = row.text(2);
            record->robTimeValue = static_cast<std::int32_t>(row.integer(3));
            record->robItemCode = row.text(4);
            record->isSuccessed = row.integer(5) != 0;
            notify.robInfo.push_back(std::move(record));
        });
    // The client gets the seconds that remain, not the end time. With an end at 5000 and now at
    // 4000 it is 1000; once the end has passed the difference is negative, and the floor of 0
    // keeps the unsigned cast from turning it into a huge number.
    notify.protecteTime = static_cast<std::uint32_t>(
        std::max<std::int64_t>(0, protectedUntil(player, player.playerId()) - player.nowSeconds()));
    player.send(notify);
}

std::optional<std::string> WeaponFeature::robWar(WorldPlayer& player, std::string_view warId)
{
    if (warId.empty())
        return std::nullopt;
    // Only a side of the war may watch it.
    if (!player.store().integer("SELECT 1 FROM weapon_rob_records WHERE player_id = ? AND war_id = ?",
                                {player.playerId(), warId}))
        return std::nullopt;
    // A record may exist without a war, since rob stores the war only when a battle came back. The
    // result is then empty too.
    return player.store().text("SELECT war FROM weapon_rob_wars WHERE war_id = ?", {warId});
}

// The path runs from the held equip to its item code, from there to the weapon whose table row
// lists that code, and on to the collected weapon. Each check returns before anything changes, so
// a refused request leaves the weapons and the store as they were.
void WeaponFeature::wear(WorldPlayer& player, Weapons& w, const std::string& equipId)
{
    const auto equip = std::find_if(w.equips.begin(), w.equips.end(), [&](const Equip& e) { return e.id == equipId; });
    if (equip == w.equips.end())
        return player.log("weapons: no equip " + equipId);
    rapidjson::Document weapons;
    readContentTable(player.content(), "weaponConfig.inf", weapons);
    std::string weaponId;
    if (!equipRow(weapons, equip->code, &weaponId))
        return player.log("weapons: " + equip->code + " dresses no weapon");
    const auto weapon =
        std::find_if(w.collected.begin(), w.collected.end(), [&](const Weapon& x) { return x.id == weaponId; });
    if (weapon == w.collected.end())
        return player.log("weapons: " + weaponId + " is not collected");
    // The weapon keeps the item id, not the code, so two equips of one code stay apart. An equip
    // worn before is merely replaced here and remains in the bag.
    weapon->equipId = equip->id;
    save(player, w);
    UseWeaponEquipAnswer answer;
    answer.weaponInfo = std::make_shared<WeaponInfo>();
    answer.weaponInfo->weaponId = weapon->id;
    answer.weaponInfo->weaponLevel = weapon->level;
    answer.weaponInfo->weaponEquipItemId = weapon->equipId;
    player.send(answer);
}

void WeaponFeature::assemble(WorldPlayer& player, Weapons& w, const std::string& code)
{
    rapidjson::Document weapons;
    readContentTable(player.content(), "weaponConfig.inf", weapons);
    const rapidjson::Value* row = equipRow(weapons, code, nullptr);
    if (!row)
        return player.log("weapons: no equip row " + code);
    std::map<std::string, std::int32_t> held = fragmentsOf(player, player.playerId());
    const rapidjson::Value* need = JSONUtil::getObject(row, {"fragmentItemCode"});
    if (need && need->IsObject()) {
        // All fragments are checked before the second loop takes any. In a single loop, a shortage
        // at the second fragment would come after the first was already taken from the store.
        for (const auto& [key, value] : need->GetObject()) {
            const auto count = static_cast<std::int32_t>(JSONUtil::toNumber(value));
            if (held[key.GetString()] < count)
                return player.log("weapons: too few " + std::string(key.GetString()) + " for " + code);
        }
        for (const auto& [key, value] : need->GetObject()) {
            const std::string fragment = key.GetString();
            // With 5 held and 3 needed, 2 is stored. This writes to the store directly; the new
            // equip follows through save.
            setFragment(player, player.playerId(), fragment,
                        held[fragment] - static_cast<std::int32_t>(JSONUtil::toNumber(value)));
        }
    }
    if (w.equips.size() > 255)
        return player.log("weapons: the equip bag is full");
    // The number in the id comes from a counter that only grows, not from the size of the list, so
    // ids do not repeat for a player.
    w.equips.push_back({"we-" + player.playerId() + "-" + std::to_string(++w.made), code});
    save(player, w);
    AssembleWeaponEquipAnswer answer;
    answer.assembleItemCode = code;
    player.send(answer);
    sendFragments(player);
    sendEquips(player, w);
}

void WeaponFeature::candidates(WorldPlayer& player)
{
    RobFragmentListCheckNotify notify;
    const auto level = static_cast<std::int32_t>(player.player().info.level);
    if (player.mayReachOthers()) {
        // The holders nearest in level, on the holders' own level index (kept by the triggers above from the
        // fragments and the players' levels): the list costs the same in a world of ten thousand as in one of ten.
        const std::string self = player.playerId();
        // The argument is a view into self, so self has to be a named string that lives until the
        // query has run; a view of a temporary would dangle.
        const WorldStore::Value args[] = {std::string_view(self)};
        const std::vector<std::string> holders =
            player.nearestInLevel("fragment_holders", level, kCandidates - 2, "player_id <> ?", args);
        for (const std::string& holder : holders) {
            // A holder that cannot be read is skipped, and a robot takes the place below.
            const auto other = player.other(holder);
            if (!other)
                continue;
            auto info = std::make_shared<RemotePlayerInfo>();
            info->playerId = holder;
            info->name = other->info.playerName;
            info->level = other->info.level;
            info->sex = other->info.sex;
            info->leaderMerId = other->info.leaderMerId;
            info->vServerId = "1";
            notify.robList.push_back(std::move(info));
        }
    }
    // Robots fill what the players left, starting from the first one: after three players come
    // "robber1" and "robber2". Without any players all five appear.
    for (std::size_t i = 0; notify.robList.size() < kCandidates && i < kRobots.size(); ++i) {
        auto info = std::make_shared<RemotePlayerInfo>();
        info->isRobot = true;
        info->playerId = "robber" + std::to_string(i + 1);
        info->name = kRobots[i].name;
        // A level 2 player would meet the robot of offset -4 at level -2; the floor makes it 1.
        // rob repeats this formula, so the level shown is the level the chance is graded by, as
        // long as the player's own level stays the same.
        info->level = static_cast<std::uint32_t>(std::max(1, level + kRobots[i].levelOffset));
        info->sex = kRobots[i].sex;
        info->vServerId = "1";
        notify.robList.push_back(std::move(info));
    }
    player.send(notify);
}

void WeaponFeature::buyAttempt(WorldPlayer& player, Weapons& w)
{
    rollDay(player, w);
    const std::vector<std::int32_t> costs = buyCosts(player);
    // robsBought is both the number of purchases made and the index of the next price: with two
    // prices, the third request finds 2 >= 2 and is refused. This check has to stand before the
    // price is read below.
    if (static_cast<std::size_t>(w.robsBought) >= costs.size())
        return player.log("weapons: no purchase left today");
    // A purchase only refills a spent attempt. With 8 free and none spent, 8 >= 8 refuses it;
    // after one rob, 7 are left and one may be bought, so purchases cannot be piled up above the
    // free number.
    if (attemptsLeft(player, w) >= freeAttempts(player))
        return player.log("weapons: the attempts are full");
    // A negative price in the table counts as 0, otherwise the purchase would add money.
    const std::int32_t price = std::max(0, costs[static_cast<std::size_t>(w.robsBought)]);
    if (player.player().info.money < price)
        return player.log("weapons: too little money for an attempt");
    addMoney(player, -price);
    ++w.robsBought;
    save(player, w);
    sendRobCounts(player, w);
}

void WeaponFeature::rob(WorldPlayer& player, Weapons& w, const std::string& robbedId, const std::string& code)
{
    rollDay(player, w);
    // Robbing opens at robSetting's level (15 without one), as the client's booths do.
    if (!levelOpens(player, {"robSetting", "openLevel"}, ROB_OPEN_LEVEL))
        return player.log("weapons: below the robbing level");
    // This and the other checks down to the robbed side return before the attempt is counted, so a
    // refused request costs nothing.
    if (attemptsLeft(player, w) < 1)
        return player.log("weapons: no rob attempt left");
    rapidjson::Document fragments;
    readContentTable(player.content(), "itemFragment.inf", fragments);
    const rapidjson::Value* fragment = rowOf(fragments, "code", code);
    if (!fragment)
        return player.log("weapons: no fragment " + code);
    // A robot is one of this list's; a player must hold the fragment.
    const bool robot = robbedId.rfind("robber", 0) == 0;
    // Starts as the robber's own level because a robot's level is an offset from it; for a player
    // it is replaced by that account's level.
    std::int32_t robbedLevel = static_cast<std::int32_t>(player.player().info.level);
    std::string robbedName;
    if (robot) {
        // Reads the number after the six letters of "robber": "robber2" gives 2 and so kRobots[1].
        // Text that is no number gives 0, which the range check below refuses.
        const std::size_t index = std::strtoul(robbedId.c_str() + 6, nullptr, 10);
        if (index < 1 || index > kRobots.size())
            return player.log("weapons: no robot " + robbedId);
        robbedName = kRobots[index - 1].name;
        robbedLevel = std::max(1, robbedLevel + kRobots[index - 1].levelOffset);
    } else {
        if (robbedId == player.playerId() || !player.mayReachOthers())
            return player.log("weapons: cannot rob " + robbedId);
        const auto other = player.other(robbedId);
        // The list the client holds may be old, so the fragment is looked up again at the time of
        // the rob.
        if (!other || fragmentsOf(player, robbedId)[code] < 1)
            return player.log("weapons: " + robbedId + " holds no " + code);
        robbedName = other->info.playerName;
        robbedLevel = static_cast<std::int32_t>(other->info.level);
    }
    // The attempt is counted and saved before the fight, so it stays spent whatever the fight or
    // the draw brings.
    ++w.robsUsed;
    // Unlike robsUsed, the robs counter is not reset with the day. War ids must stay distinct
    // because wars and records are written with INSERT OR REPLACE: a repeated id would overwrite
    // an older war.
    const std::string warId = "rob-" + player.playerId() + "-" + std::to_string(++w.robs);
    save(player, w);

    const std::shared_ptr<PlayBattleNotify> war = BattleFeature::fightFor(player, FRAGMENT_ROB_BATTLE);
    const double chance = robChance(JSONUtil::getNumber(fragment, {"properties", "snatchChance"}),
                                    static_cast<std::int32_t>(player.player().info.level), robbedLevel, robot);
    // The draw is made whether or not the battle was won, so each rob that gets this far advances
    // the "rob" stream by one. A chance of 0.2 becomes 200, and draws below 200 succeed. The clamp
    // comes before the cast because a negative value has no valid unsigned form; a chance of 0
    // can't succeed.
    const bool drawn = player.draw("rob", 1000) < static_cast<std::uint64_t>(std::clamp(chance, 0.0, 1.0) * 1000);
    // Without a battle result the rob counts as failed.
    bool success = war && war->battleWin && drawn;
    if (success && !robot) {
        // A protected account keeps its fragment; a loss starts its protection.
        if (protectedUntil(player, robbedId) > player.nowSeconds()) {
            // The whole rob fails then, so the robber gains nothing and both records show a
            // failure.
            success = false;
        } else {
            // The count is read afresh and lowered by one here; the robber's gain follows below. A
            // robot has no stored fragments, so a win against one adds a fragment that no account
            // loses.
            setFragment(player, robbedId, code, fragmentsOf(player, robbedId)[code] - 1);
            player.store().run("INSERT OR REPLACE INTO weapon_rob_protection (player_id, until) VALUES (?, ?)",
                               {robbedId, player.nowSeconds() + PROTECT_SECONDS});
        }
    }
    if (success)
        setFragment(player, player.playerId(), code, fragmentsOf(player, player.playerId())[code] + 1);
    // The war is kept once under its id in the form robWar returns, and the records of both sides
    // point to it.
    if (war)
        player.store().run("INSERT OR REPLACE INTO weapon_rob_wars (war_id, war) VALUES (?, ?)",
                           {warId, toJSON(battleConfigOf(*war))});
    const std::string robberName = player.player().info.playerName;
    // A robot has no account, so only the robber gets a record in that case.
    std::vector<std::string> sides = {player.playerId()};
    if (!robot)
        sides.push_back(robbedId);
    // Both sides share one war id, which the table's key of player and war allows. The robbed
    // account's row also lets it watch the war, as robWar looks for exactly this row.
    for (const std::string& side : sides) {
        player.store().run(
            "INSERT OR REPLACE INTO weapon_rob_records (player_id, war_id, robber, robbed, at, "
            "item_code, success) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {side, warId, robberName, robbedName, player.nowSeconds(), code, std::int64_t{success ? 1 : 0}});
    }
    // Sent after the records and counts are written, so the lists include this rob. They go to the
    // robber alone; the robbed side's record waits in the store.
    sendRecords(player);
    sendRobCounts(player, w);
    if (success)
        sendFragments(player);
    player.log("weapons: rob of " + code + " from " + robbedId + (success ? " succeeded" : " failed"));
}

} // namespace kv::world
