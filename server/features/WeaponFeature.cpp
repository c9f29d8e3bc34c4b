/*
 * Keeps a player's weapons, worn slots and weapon equips as one JSON text under the state key
 * "weapons", and answers the client's requests about them. Each request loads the whole text into
 * a Weapons value, checks it against the content tables and the player's level, and sends an
 * answer or logs a refusal. The slot and upgrade branches change that copy and must save it, or
 * the change is lost when the handler returns. Upgrades take gold before the level rises. Entering
 * the world sends the full picture, and battle code gets the slots resolved to equip codes.
 */
#include "server/features/WeaponFeature.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/login/player.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

// The weapons a new character starts with, the first one worn, and the fragments it holds.
constexpr std::array<const char*, 2> kStartWeapons = {"DaJian", "JuFu"};
constexpr std::string_view kStartFragment = "fgJuFu";
constexpr std::int32_t kStartFragmentCount = 10;

// Finds a weapon's row by a linear search and returns null when the table is not an array or has
// no such id. The pointer refers into the table, so the document must outlive it.
const rapidjson::Value* weaponRow(const rapidjson::Document& table, std::string_view id)
{
    if (!table.IsArray())
        return nullptr;
    for (const auto& row : table.GetArray())
        if (JSONUtil::getStr(&row, {"weaponId"}) == id)
            return &row;
    return nullptr;
}

// Gives the code of the first entry in the weapon's "weaponEquip" list, which stands in when no
// equip is worn. The result is empty when the list is missing or has no entries.
std::string defaultEquip(const rapidjson::Document& table, std::string_view id)
{
    const rapidjson::Value* equips = JSONUtil::getObject(weaponRow(table, id), {"weaponEquip"});
    if (!equips || !equips->IsArray() || equips->Empty())
        return {};
    return JSONUtil::getStr(&(*equips)[0], {"itemCode"});
}

// Reads a per-level list in which level 1 is the first entry; levels past the end keep using the
// last one. With three entries, level 2 reads index 1 and level 5 reads min(4, 2) = 2. A missing
// or empty list, or a level below 1, gives 0.
std::int32_t entryAt(const rapidjson::Value* list, std::int32_t level)
{
    if (!list || !list->IsArray() || list->Empty() || level < 1)
        return 0;
    // The empty check above must come first, since Size() is unsigned and Size() - 1 would wrap
    // around on an empty list.
    const auto index = std::min<std::int64_t>(level - 1, list->Size() - 1);
    return static_cast<std::int32_t>(JSONUtil::toNumber((*list)[static_cast<rapidjson::SizeType>(index)]));
}

// Holds the two content tables for the length of one request. Both are read in the constructor,
// and the price lookups point into them without copying rows.
struct Rules {
    rapidjson::Document weapons;
    rapidjson::Document numbers;
    explicit Rules(const WorldPlayer& player)
    {
        readContentTable(player.content(), "weaponConfig.inf", weapons);
        readContentTable(player.content(), "numberSetting.inf", numbers);
    }
    // The first slot is open from the start; the others open once enough weapons are collected. If
    // the table asks for 3, then 2 collected keeps the slot closed and 3 opens it. A missing or
    // non-numeric threshold keeps it closed. Every slot above 1 reads the third slot's threshold,
    // so callers must check the range themselves.
    bool slotOpen(std::size_t slot, std::size_t collected) const
    {
        if (slot == 0)
            return true;
        const rapidjson::Value* need =
            JSONUtil::getObject(&numbers, {"weaponSetting", slot == 1 ? "open2thWeapon" : "open3thWeapon"});
        return need && need->IsNumber() && static_cast<double>(collected) >= need->GetDouble();
    }
    std::int32_t slotGold(std::int32_t level) const
    {
        return entryAt(JSONUtil::getObject(&numbers, {"weaponSetting", "slotUpGolds"}), level);
    }
    // The level passed is the one held before the upgrade: going from level 1 to 2 costs the first
    // entry of "upgradeGold".
    std::int32_t weaponGold(std::string_view id, std::int32_t level) const
    {
        return entryAt(JSONUtil::getObject(weaponRow(weapons, id), {"upgradeGold"}), level);
    }
};

// Sends the levels of just the listed slots, keyed by the slot index as decimal text. The indexes
// are not checked here, so each must be below SLOTS.
void sendSlotLevels(WorldPlayer& player, const WeaponFeature::Weapons& w, std::vector<std::size_t> slots, bool upgraded)
{
    UpgradeWeaponSlotAnswer answer;
    for (std::size_t slot : slots)
        answer.slotLevels.set(std::to_string(slot), static_cast<std::uint32_t>(w.slotLevels[slot]));
    answer.isUpgrade = upgraded;
    player.send(answer);
}

// Charges the gold and tells the client its new purse; false (nothing charged) on shortage.
bool charge(WorldPlayer& player, std::int32_t gold)
{
    // A negative price is refused because negating it below would add gold. The purse is widened
    // to 64 bits so that the comparison is made on signed values.
    if (gold < 0 || static_cast<std::int64_t>(player.player().info.gold) < gold)
        return false;
    addGold(player, -gold);
    return true;
}

} // namespace

// Each class listed here has its own branch in handle; a new request needs both.
std::vector<net::CommandClass> WeaponFeature::requests() const
{
    return {net::CommandClass::of<UseWeaponRequest>(),           net::CommandClass::of<UpgradeWeaponRequest>(),
            net::CommandClass::of<UpgradeWeaponSlotRequest>(),   net::CommandClass::of<UseWeaponEquipRequest>(),
            net::CommandClass::of<AssembleWeaponEquipRequest>(), net::CommandClass::of<RefreshRobFragmentListRequest>(),
            net::CommandClass::of<BuyRobFragmentCountRequest>(), net::CommandClass::of<RobFragmentRequest>()};
}

// Builds the whole Weapons value from the stored text without writing anything back. With no text
// yet it gives the starter weapons at level 1, the first one in slot 0.
WeaponFeature::Weapons WeaponFeature::load(const WorldPlayer& player)
{
    Weapons w;
    rapidjson::Document doc;
    const std::string& text = player.state("weapons");
    if (text.empty()) {
        // A character from before weapons were kept holds what a new one does.
        for (const char* id : kStartWeapons)
            w.collected.push_back({id, 1, {}});
        w.slots[0] = kStartWeapons[0];
        return w;
    }
    // Text that does not parse, or is not an object, gives a default Weapons value and not the
    // starter set.
    if (doc.Parse(text.c_str()).HasParseError() || !doc.IsObject())
        return w;
    // Levels are raised to at least 1, since the price lists start at level 1 and entryAt gives 0
    // below that.
    if (const auto* list = JSONUtil::getObject(&doc, {"collected"}); list && list->IsArray())
        for (const auto& e : list->GetArray())
            w.collected.push_back({JSONUtil::getStr(&e, {"id"}), std::max(1, JSONUtil::getInt(&e, {"level"}, 1)),
                                   JSONUtil::getStr(&e, {"equip"})});
    if (const auto* list = JSONUtil::getObject(&doc, {"equips"}); list && list->IsArray())
        for (const auto& e : list->GetArray())
            w.equips.push_back({JSONUtil::getStr(&e, {"id"}), JSONUtil::getStr(&e, {"code"})});
    w.made = JSONUtil::getInt(&doc, {"made"});
    // The day is written as a 64-bit integer, so it is read as a number and cast, not fetched with
    // getInt. It is -1 when the key is absent.
    w.robDay = static_cast<std::int64_t>(JSONUtil::getNumber(&doc, {"robDay"}, -1));
    w.robsUsed = JSONUtil::getInt(&doc, {"robsUsed"});
    w.robsBought = JSONUtil::getInt(&doc, {"robsBought"});
    w.robs = JSONUtil::getInt(&doc, {"robs"});
    // Each slot is read by itself, so a short array or an entry of the wrong type leaves just that
    // slot at its default.
    for (std::size_t i = 0; i < SLOTS; ++i) {
        const rapidjson::Value* slots = JSONUtil::getObject(&doc, {"slots"});
        const rapidjson::Value* levels = JSONUtil::getObject(&doc, {"slotLevels"});
        if (slots && slots->IsArray() && i < slots->Size() && (*slots)[i].IsString())
            w.slots[i] = (*slots)[i].GetString();
        if (levels && levels->IsArray() && i < levels->Size() && (*levels)[i].IsInt())
            w.slotLevels[i] = std::max(1, (*levels)[i].GetInt());
    }
    return w;
}

// Replaces the stored text as a whole, so the value passed must come from load with the changes
// applied; a partly filled one would erase the rest. A field added here needs its counterpart in
// load under the same key.
void WeaponFeature::save(WorldPlayer& player, const Weapons& w)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("collected");
    out.StartArray();
    for (const Weapon& weapon : w.collected) {
        out.StartObject();
        out.Key("id");
        out.String(weapon.id.c_str());
        out.Key("level");
        out.Int(weapon.level);
        out.Key("equip");
        out.String(weapon.equipId.c_str());
        out.EndObject();
    }
    out.EndArray();
    out.Key("equips");
    out.StartArray();
    for (const Equip& equip : w.equips) {
        out.StartObject();
        out.Key("id");
        out.String(equip.id.c_str());
        out.Key("code");
        out.String(equip.code.c_str());
        out.EndObject();
    }
    out.EndArray();
    out.Key("made");
    out.Int(w.made);
    out.Key("robDay");
    out.Int64(w.robDay);
    out.Key("robsUsed");
    out.Int(w.robsUsed);
    out.Key("robsBought");
    out.Int(w.robsBought);
    out.Key("robs");
    out.Int(w.robs);
    out.Key("slots");
    out.StartArray();
    // Empty slots are written as empty strings, because load finds a slot by its position in the
    // array.
    for (const std::string& s : w.slots)
        out.String(s.c_str());
    out.EndArray();
    out.Key("slotLevels");
    out.StartArray();
    for (std::int32_t l : w.slotLevels)
        out.Int(l);
    out.EndArray();
    out.EndObject();
    player.setState("weapons", buffer.GetString());
}

void WeaponFeature::sendWeapons(WorldPlayer& player, const Weapons& w)
{
    WeaponCheckNotify notify;
    for (const Weapon& weapon : w.collected) {
        auto info = std::make_shared<WeaponInfo>();
        info->weaponId = weapon.id;
        info->weaponLevel = weapon.level;
        info->weaponEquipItemId = weapon.equipId;
        notify.hasWeaponList.push_back(std::move(info));
    }
    // All slots are sent, empty ones included, so that the position in the list stays the slot
    // index.
    notify.useWeapon.assign(w.slots.begin(), w.slots.end());
    player.send(notify);
}

// At this point load yields the starter set if no text is stored, and saving it makes that set
// permanent. Fragments are not part of that text and are set separately.
void WeaponFeature::roleCreated(WorldPlayer& player)
{
    save(player, load(player));
    // Enough fragments for one equip, so a new player can assemble one at once.
    setFragment(player, player.playerId(), kStartFragment, kStartFragmentCount);
}

// One loaded value serves all the messages that take it, so they agree with each other. The slot
// levels go out with the upgrade flag off, as this is a report and not the result of a purchase.
void WeaponFeature::enterWorld(WorldPlayer& player)
{
    Weapons w = load(player);
    sendWeapons(player, w);
    sendSlotLevels(player, w, {0, 1, 2}, false);
    sendFragments(player);
    sendEquips(player, w);
    sendRobCounts(player, w);
    sendRecords(player);
}

// Turns the worn slots into equip codes. Empty slots and weapons without a code are skipped, so
// positions in the result are not slot indexes: with only the second slot filled, its code comes
// first and also becomes weaponEquipCode.
WeaponFeature::BattleWeapons WeaponFeature::battleWeapons(const WorldPlayer& player)
{
    BattleWeapons out;
    const Weapons w = load(player);
    rapidjson::Document table;
    readContentTable(player.content(), "weaponConfig.inf", table);
    for (const std::string& id : w.slots) {
        if (id.empty())
            continue;
        // Starts from the table's code and replaces it only if the weapon's equip id is found
        // among the owned equips; an id that matches none leaves the default standing.
        std::string code = defaultEquip(table, id);
        for (const Weapon& weapon : w.collected)
            for (const Equip& equip : w.equips)
                if (weapon.id == id && !weapon.equipId.empty() && equip.id == weapon.equipId)
                    code = equip.code;
        if (!code.empty())
            out.useWeapon.push_back(code);
    }
    if (!out.useWeapon.empty())
        out.weaponEquipCode = out.useWeapon.front();
    return out;
}

// Loads the state once and passes it to whichever branch fits the request. The player's level is
// read here because it caps both weapon and slot levels.
void WeaponFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    Weapons w = load(player);
    const Rules rules(player);
    const auto level = static_cast<std::int32_t>(player.player().info.level);
    auto collected = [&w](std::string_view id) {
        return std::find_if(w.collected.begin(), w.collected.end(), [id](const Weapon& x) { return x.id == id; });
    };
    if (const auto* use = dynamic_cast<const UseWeaponRequest*>(&request)) {
        const std::size_t slot = use->weaponSlotIndex;
        // The range check must stand before slotOpen, which would treat any larger index as the
        // third slot, and before w.slots is indexed.
        if (slot >= SLOTS || !rules.slotOpen(slot, w.collected.size()))
            return player.log("weapons: slot " + std::to_string(slot) + " is not open");
        const std::string& id = use->useWeaponId;
        // An empty id takes the weapon off and skips these checks. Otherwise the weapon must be
        // collected, worn in no slot, and the target slot must be empty, so swapping takes two
        // requests: one to clear the slot and one to fill it.
        if (!id.empty()) {
            if (collected(id) == w.collected.end())
                return player.log("weapons: " + id + " is not collected");
            if (std::find(w.slots.begin(), w.slots.end(), id) != w.slots.end())
                return player.log("weapons: " + id + " is worn already");
            if (!w.slots[slot].empty())
                return player.log("weapons: slot " + std::to_string(slot) + " is taken");
        }
        w.slots[slot] = id;
        save(player, w);
        UseWeaponNotify notify;
        notify.equipedWeaponIds.assign(w.slots.begin(), w.slots.end());
        notify.isEquip = !id.empty();
        notify.weaponSlotIndex = static_cast<std::uint32_t>(slot);
        player.send(notify);
        return;
    }
    if (const auto* up = dynamic_cast<const UpgradeWeaponRequest*>(&request)) {
        UpgradeWeaponAnswer answer;
        answer.weaponId = up->weaponId;
        // The iterator points into w.collected, so raising the level through it changes the value
        // that is saved. For a weapon not collected, the answer goes out with just its id filled
        // in.
        const auto it = collected(up->weaponId);
        if (it != w.collected.end()) {
            answer.weaponLevel = it->level;
            // The charge stands last because it takes the gold as it succeeds; the level check
            // must already have passed. At player level 5 a weapon of level 4 can rise to 5, but
            // one of level 5 is refused without cost.
            if (it->level < level && charge(player, rules.weaponGold(it->id, it->level))) {
                ++it->level;
                answer.weaponLevel = it->level;
                answer.isDone = true;
                save(player, w);
            }
        }
        player.send(answer);
        // The full list follows only a successful upgrade, after the answer to the request itself.
        if (answer.isDone)
            sendWeapons(player, w);
        return;
    }
    if (const auto* wearing = dynamic_cast<const UseWeaponEquipRequest*>(&request))
        return wear(player, w, wearing->weaponEquipId);
    if (const auto* made = dynamic_cast<const AssembleWeaponEquipRequest*>(&request))
        return assemble(player, w, made->assembleItemCode);
    if (dynamic_cast<const RefreshRobFragmentListRequest*>(&request))
        return candidates(player);
    if (dynamic_cast<const BuyRobFragmentCountRequest*>(&request))
        return buyAttempt(player, w);
    if (const auto* robbing = dynamic_cast<const RobFragmentRequest*>(&request))
        return rob(player, w, robbing->robPlayerId, robbing->robItemCode);
    if (const auto* slotUp = dynamic_cast<const UpgradeWeaponSlotRequest*>(&request)) {
        const std::size_t slot = slotUp->slotIndex;
        if (slot >= SLOTS)
            return player.log("weapons: no slot " + std::to_string(slot));
        // A refusal still answers with the slot's level, so the client's button takes taps again.
        const bool done = rules.slotOpen(slot, w.collected.size()) && w.slotLevels[slot] < level &&
                          charge(player, rules.slotGold(w.slotLevels[slot]));
        // The price was taken for the level before this step, so the increment has to come after
        // the charge. Saving follows at once, to keep the paid level.
        if (done) {
            ++w.slotLevels[slot];
            save(player, w);
        }
        sendSlotLevels(player, w, {slot}, done);
    }
}

} // namespace kv::world
