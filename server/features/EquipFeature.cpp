/*
 * Keeps what the role and the heroes wear as one JSON object in the player's saved state, with one
 * member per owner; an empty owner string means the role. wornOf gives a copy of an owner's set
 * and creates it on first use. Changes edit that copy, save puts it back, and then the client is
 * told through sendRole or a hero notification. Pieces move to and from the bag through
 * BagFeature. Rank-up leaves the pieces alone: it checks the worn set, takes gold and raises the
 * rank in the owner's record.
 */
#include "server/features/EquipFeature.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/social/msg.h"
#include "server/features/BagFeature.h"
#include "server/features/CampaignProgress.h"
#include "server/features/FighterFigures.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

using namespace net::messages;
using base::JSONUtil;

namespace {

constexpr std::int32_t kAttrHp = 21;
constexpr std::int32_t kAttrEquipRank = 49;

std::shared_ptr<GameItemInfo> infoOf(const BagItem& item)
{
    auto info = std::make_shared<GameItemInfo>();
    info->itemId = item.itemId;
    info->itemCode = item.itemCode;
    info->itemCount = 1;
    info->level = item.level;
    return info;
}

// A null item leaves itemInfo unset, which is how takeOff reports a kind that has become empty.
std::shared_ptr<EquipmentItemInfo> entryOf(std::uint32_t kind, const BagItem* item)
{
    auto entry = std::make_shared<EquipmentItemInfo>();
    entry->equipKind = kind;
    if (item)
        entry->itemInfo = infoOf(*item);
    return entry;
}

// Text that does not parse, or is not an object, becomes an empty object, so callers can look up
// and add members without a check.
rapidjson::Document stateOf(const std::string& text)
{
    rapidjson::Document state;
    if (!JSONUtil::parse(state, text).empty() || !state.IsObject())
        state.SetObject();
    return state;
}

rapidjson::Document stateOf(WorldPlayer& player) { return stateOf(player.state(EquipFeature::NAME)); }

// The owner's key in the saved state: the role is "role", a hero its id.
std::string keyOf(const std::string& owner) { return owner.empty() ? "role" : "hero:" + owner; }

// The result points into table, so the caller must keep that document alive while using the row.
// Null when no row has the code.
const rapidjson::Value* itemRow(const rapidjson::Document& table, const std::string& code)
{
    if (!table.IsArray())
        return nullptr;
    for (const auto& row : table.GetArray())
        if (JSONUtil::getStr(&row, {"code"}) == code)
            return &row;
    return nullptr;
}

const rapidjson::Value* rankRow(const rapidjson::Document& settings, std::int32_t rank)
{
    const rapidjson::Value* rows = JSONUtil::getObject(&settings, {"equipmentRankSetting"});
    if (!rows || !rows->IsArray())
        return nullptr;
    for (const auto& row : rows->GetArray())
        if (JSONUtil::getInt(&row, {"rank"}) == rank)
            return &row;
    return nullptr;
}

bool shownKind(std::uint32_t kind)
{
    return std::any_of(EquipFeature::STARTING_SET.begin(), EquipFeature::STARTING_SET.end(),
                       [kind](const auto& entry) { return entry.first == kind; });
}

// What an owner wears the first time: a hero the items its row's "initEquipments" names (of the shown kinds),
// the role and a hero whose row names none the starting set.
std::vector<std::pair<std::uint32_t, std::string>> startingSetOf(WorldPlayer& player, const std::string& owner)
{
    if (owner.empty())
        return EquipFeature::STARTING_SET;
    rapidjson::Document heroes;
    readContentTable(player.content(), "mercenaryConfig.inf", heroes);
    const rapidjson::Value* init = nullptr;
    if (heroes.IsArray())
        for (const auto& row : heroes.GetArray())
            if (JSONUtil::getStr(&row, {"id"}) == owner)
                init = JSONUtil::getObject(&row, {"initEquipments"});
    if (!init || !init->IsArray())
        return EquipFeature::STARTING_SET;
    rapidjson::Document items;
    readContentTable(player.content(), "itemEquipment.inf", items);
    // The map holds one item per kind, in kind order. emplace keeps the first: if a hero's list
    // names two items of kind 11, the second is ignored.
    std::map<std::uint32_t, std::string> set;
    for (const auto& code : init->GetArray()) {
        if (!code.IsString())
            continue;
        const std::int32_t kind = JSONUtil::getInt(itemRow(items, code.GetString()), {"properties", "kind"}, -1);
        if (kind >= 0 && shownKind(static_cast<std::uint32_t>(kind)))
            set.emplace(static_cast<std::uint32_t>(kind), code.GetString());
    }
    // A list with no usable code gives an empty set, as the fallback above covers only a missing
    // list.
    return {set.begin(), set.end()};
}

} // namespace

// The table has three uses: the first outfit, the kinds that shownKind accepts for wearing, and
// the kinds rankUp requires to be filled. Adding a kind here changes all three.
const std::vector<std::pair<std::uint32_t, std::string>> EquipFeature::STARTING_SET = {
    {11, "ring1"}, {12, "earring1"}, {13, "torque1"}, {14, "hat1"}, {15, "shoes1"}, {16, "cloth1"}};

std::vector<net::CommandClass> EquipFeature::requests() const
{
    return {net::CommandClass::of<TakeOffEquipRequest>(), net::CommandClass::of<EquipmentUpRankRequest>(),
            net::CommandClass::of<MercenaryEquipmentViewRequest>()};
}

void EquipFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* off = dynamic_cast<const TakeOffEquipRequest*>(&request))
        takeOff(player, off->equipKind);
    else if (const auto* up = dynamic_cast<const EquipmentUpRankRequest*>(&request))
        rankUp(player, up->ownerId, up->ownerType);
    else if (const auto* look = dynamic_cast<const MercenaryEquipmentViewRequest*>(&request))
        view(player, look->mercenaryId);
}

void EquipFeature::enterWorld(WorldPlayer& player)
{
    const Worn worn = wornOf(player, "");
    std::map<std::uint32_t, const BagItem*> kinds;
    // item is a reference to the value inside worn, so the stored address stays valid as long as
    // worn does, which here is past the sendRole call.
    for (const auto& [kind, item] : worn)
        kinds[kind] = &item;
    sendRole(player, kinds);
}

// Reads the saved text without creating anything. No value means the owner has no saved set yet,
// while an empty set means nothing is worn; wornOf relies on the difference so that an owner who
// took everything off is not dressed again.
std::optional<EquipFeature::Worn> EquipFeature::keptWorn(const std::string& saved, const std::string& owner)
{
    const rapidjson::Document state = stateOf(saved);
    const rapidjson::Value* set = JSONUtil::getObject(&state, {keyOf(owner)});
    if (!set || !set->IsObject())
        return std::nullopt;
    Worn worn;
    for (const auto& m : set->GetObject()) {
        // Member names are the kinds as decimal text. A name that gives no number reads as -1 and
        // is skipped, like one above 255.
        const std::int32_t kind = JSONUtil::parseIntValue(m.name.GetString(), -1);
        if (kind < 0 || kind > 255 || !m.value.IsObject())
            continue;
        worn[static_cast<std::uint32_t>(kind)] =
            BagItem{JSONUtil::getStr(&m.value, {"id"}), JSONUtil::getStr(&m.value, {"code"}), 1,
                    static_cast<std::uint32_t>(std::clamp(JSONUtil::getInt(&m.value, {"level"}), 0, 255))};
    }
    return worn;
}

// Not a plain read: the first call for an owner saves a starting set. Its ids are the same
// whenever they are built: player p7 and kind 11 give p7-worn-11 for the role and p7-h2-worn-11
// for hero h2.
EquipFeature::Worn EquipFeature::wornOf(WorldPlayer& player, const std::string& owner)
{
    if (std::optional<Worn> kept = keptWorn(player.state(NAME), owner))
        return std::move(*kept);
    Worn worn;
    // The first time: the starting set, ids made from the player, the owner and the kind.
    const std::string prefix = player.playerId() + (owner.empty() ? "-worn-" : "-" + owner + "-worn-");
    for (const auto& [kind, code] : startingSetOf(player, owner))
        worn[kind] = BagItem{prefix + std::to_string(kind), code, 1, 0};
    save(player, owner, worn);
    return worn;
}

// Replaces the owner's whole set and keeps the other owners' members, so worn must be complete and
// not just the changed kind.
void EquipFeature::save(WorldPlayer& player, const std::string& owner, const Worn& worn)
{
    rapidjson::Document state = stateOf(player);
    auto& a = state.GetAllocator();
    rapidjson::Value set(rapidjson::kObjectType);
    for (const auto& [kind, item] : worn) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("id", rapidjson::Value(item.itemId.c_str(), a), a);
        entry.AddMember("code", rapidjson::Value(item.itemCode.c_str(), a), a);
        entry.AddMember("level", rapidjson::Value(item.level), a);
        set.AddMember(rapidjson::Value(std::to_string(kind).c_str(), a), entry, a);
    }
    const std::string key = keyOf(owner);
    // RapidJSON's AddMember does not look for an existing name. Without the removal the object
    // would hold the key twice and a lookup could still find the old set.
    state.RemoveMember(key.c_str());
    state.AddMember(rapidjson::Value(key.c_str(), a), set, a);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    state.Accept(writer);
    player.setState(NAME, buffer.GetString());
}

// Moves a hero's set to a new id, overwriting what was stored there; the pieces keep their own
// ids. An empty fromId is turned away because it would mean the role.
void EquipFeature::followVersion(WorldPlayer& player, const std::string& fromId, const std::string& toId)
{
    if (fromId.empty() || fromId == toId)
        return;
    // Read before the new id is first asked for, which would give it a fresh starting set.
    const Worn worn = wornOf(player, fromId);
    save(player, toId, worn);
    // Parsed again after save, which has just written the new id's set. A document read before
    // that would lose the set when written back.
    rapidjson::Document state = stateOf(player);
    state.RemoveMember(keyOf(fromId).c_str());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    state.Accept(writer);
    player.setState(NAME, buffer.GetString());
    MercenaryEquipmentCheckNotify notify;
    notify.mercEquipments.push_back(heroEntry(player, toId));
    player.send(notify);
}

// Sends the given kinds only, a null pointer standing for an emptied one. Callers that changed the
// set save it first, because refreshRole gets the player and not the new set.
void EquipFeature::sendRole(WorldPlayer& player, const std::map<std::uint32_t, const BagItem*>& kinds)
{
    PlayerEquipCheckNotify notify;
    for (const auto& [kind, item] : kinds)
        notify.equips.push_back(entryOf(kind, item));
    player.send(notify);
    // What the role wears is part of its figures.
    FighterFigures::refreshRole(player, true);
}

// Lists the hero's full set. It goes through wornOf, so asking for a hero without a saved set
// creates one.
std::shared_ptr<MercEquipmentInfo> EquipFeature::heroEntry(WorldPlayer& player, const std::string& heroId)
{
    auto entry = std::make_shared<MercEquipmentInfo>();
    entry->mercenaryId = heroId;
    for (const auto& [kind, item] : wornOf(player, heroId))
        entry->equipments.push_back(entryOf(kind, &item));
    return entry;
}

// Puts a bag item on the role and returns false, with the bag and the worn set unchanged, when the
// kind is not shown or a stack cannot be split.
bool EquipFeature::wear(WorldPlayer& player, std::uint32_t cell, const BagItem& item, const rapidjson::Value& row)
{
    const std::int32_t kind = JSONUtil::getInt(&row, {"properties", "kind"}, -1);
    if (kind < 0 || !shownKind(static_cast<std::uint32_t>(kind)))
        return false;
    const auto k = static_cast<std::uint32_t>(kind);
    Worn worn = wornOf(player, "");
    std::optional<BagItem> back;
    if (const auto it = worn.find(k); it != worn.end())
        back = it->second;
    // One piece of a stack is worn; the rest keeps its cell only when the worn one does not come back there.
    BagItem wearing = item;
    wearing.count = 1;
    std::map<std::uint32_t, std::optional<BagItem>> cells;
    // With 3 pieces in the cell and the kind empty, the cell keeps 2 and one is worn under the id
    // with "-w", so the two do not share an id. If the kind is filled, the old piece would need
    // the cell the rest still occupies, so the change is refused.
    if (item.count > 1) {
        if (back)
            return false;
        BagItem left = item;
        left.count -= 1;
        cells[cell] = left;
        wearing.itemId = item.itemId + "-w";
    } else {
        // A single piece changes places with the one worn before; if there was none, the cell
        // becomes empty.
        cells[cell] = back;
    }
    worn[k] = wearing;
    save(player, "", worn);
    BagFeature::setCells(player, cells);
    sendRole(player, {{k, &worn[k]}});
    return true;
}

// Overwrites the kind without putting the earlier piece into the bag, unlike wear. It also takes
// heroes, whose roster record is sent again after the equipment.
void EquipFeature::replaceWorn(WorldPlayer& player, const std::string& owner, std::uint32_t kind, const BagItem& item)
{
    Worn worn = wornOf(player, owner);
    worn[kind] = item;
    save(player, owner, worn);
    if (owner.empty()) {
        sendRole(player, {{kind, &worn[kind]}});
        return;
    }
    MercenaryEquipmentCheckNotify notify;
    notify.mercEquipments.push_back(heroEntry(player, owner));
    player.send(notify);
    // The hero's record carries the figures of what it wears.
    for (const auto& hero : HeroRosterFeature::heroesOf(player))
        if (hero.id == owner)
            HeroRosterFeature::sendRoster(player, {hero});
}

void EquipFeature::takeOff(WorldPlayer& player, std::uint32_t kind)
{
    Worn worn = wornOf(player, "");
    const auto it = worn.find(kind);
    if (it == worn.end()) {
        player.log("equip: take-off of empty kind " + std::to_string(kind) + " refused");
        return;
    }
    // The cell is found before anything is removed, so a full bag leaves the piece on.
    const std::optional<std::uint32_t> cell = BagFeature::freeCell(player);
    if (!cell) {
        player.log("equip: take-off of kind " + std::to_string(kind) + " refused: the bag is full");
        return;
    }
    // Copied before the erase, which ends the life of the element it points to.
    const BagItem item = it->second;
    worn.erase(it);
    save(player, "", worn);
    BagFeature::setCells(player, {{*cell, item}});
    sendRole(player, {{kind, nullptr}});
}

// Ownership is checked before heroEntry is called, because that would save a starting set for
// whatever id the client names.
void EquipFeature::view(WorldPlayer& player, const std::string& heroId)
{
    const std::vector<HeroRosterFeature::Hero> owned = HeroRosterFeature::heroesOf(player);
    if (std::none_of(owned.begin(), owned.end(), [&](const auto& hero) { return hero.id == heroId; })) {
        player.log("equip: view of hero " + heroId + " refused: not the player's");
        return;
    }
    MercenaryEquipmentCheckNotify notify;
    notify.mercEquipments.push_back(heroEntry(player, heroId));
    player.send(notify);
}

// Adds up the "hp" of the ranks from 2 to rank. With 50 at rank 2 and 80 at rank 3, rank 3 gives
// 130 and rank 1 gives 0. Negative values count as 0.
std::int32_t EquipFeature::rankHp(const ContentFolder& content, std::int32_t rank)
{
    const rapidjson::Document* settings = contentTable(content, "numberSetting.inf");
    if (!settings)
        return 0;
    std::int32_t hp = 0;
    for (std::int32_t r = 2; r <= rank; ++r)
        hp += std::max(0, JSONUtil::getInt(rankRow(*settings, r), {"hp"}));
    return hp;
}

// One answer object serves both outcomes: refuse sends it as it is, and isSuccess is set only at
// the very end. The checks are done before gold is taken, so a refusal costs nothing.
void EquipFeature::rankUp(WorldPlayer& player, const std::string& ownerId, std::uint32_t ownerType)
{
    EquipmentUpRankAnswer answer;
    answer.ownerId = ownerId;
    answer.ownerType = ownerType;
    const auto refuse = [&](const std::string& why) {
        player.log("equip: rank-up of " + ownerId + " refused: " + why);
        player.send(answer);
    };
    const bool role = ownerType == OWNER_PLAYER;
    if (role && ownerId != player.playerId())
        return refuse("not the player's role");
    std::vector<HeroRosterFeature::Hero> heroes;
    // Points into heroes, which is declared out here so that it outlives the block below; the
    // vector must not grow while the pointer is in use.
    HeroRosterFeature::Hero* hero = nullptr;
    if (!role) {
        heroes = HeroRosterFeature::heroesOf(player);
        for (auto& h : heroes)
            if (h.id == ownerId)
                hero = &h;
        if (!hero)
            return refuse("not the player's hero");
    }
    const std::int32_t rank = role ? player.player().info.equipRank : hero->equipRank;
    if (rank >= MAX_RANK)
        return refuse("highest rank");
    rapidjson::Document items, settings;
    readContentTable(player.content(), "itemEquipment.inf", items);
    readContentTable(player.content(), "numberSetting.inf", settings);
    const Worn worn = wornOf(player, role ? "" : ownerId);
    // The whole set is tested, not one piece: a single empty kind, or an item whose row lacks
    // "canUpRank", stops the rank-up.
    for (const auto& [kind, code] : STARTING_SET) {
        const auto it = worn.find(kind);
        if (it == worn.end())
            return refuse("kind " + std::to_string(kind) + " empty");
        const rapidjson::Value* row = itemRow(items, it->second.itemCode);
        const rapidjson::Value* allow = row ? JSONUtil::getObject(row, {"properties", "canUpRank"}) : nullptr;
        if (!allow || !JSONUtil::toBoolean(*allow))
            return refuse("kind " + std::to_string(kind) + " does not allow it");
    }
    const rapidjson::Value* next = rankRow(settings, rank + 1);
    if (!next)
        return refuse("no row for rank " + std::to_string(rank + 1));
    const std::int32_t gold = std::max(0, JSONUtil::getInt(next, {"gold"}));
    if (player.player().info.gold < gold) {
        // The one refusal the screen cannot foresee: the player is told, not left with a button that did nothing.
        PlayerReceiveSysPromptNotify prompt;
        prompt.promptIndex = PROMPT_NO_GOLD;
        player.send(prompt);
        return refuse("gold");
    }
    // Taken before the rank changes, since sendChange at the end needs the old power to report the
    // difference.
    const std::int32_t powerBefore = CombatPower::of(player);
    if (gold > 0)
        addGold(player, -gold);
    if (role) {
        player.updateRecord([](LocalPlayerInfo& info) { info.equipRank += 1; });
        // The new rank's hit points, sent with the rank: the comparison window reads both from one notification.
        FighterFigures::refreshRole(player, false);
        PlayerAttributeCheckNotify attributes;
        attributes.attrMap.set(std::to_string(kAttrEquipRank), player.player().info.equipRank);
        attributes.attrMap.set(std::to_string(kAttrHp), player.player().info.hp);
        player.send(attributes);
        std::map<std::uint32_t, const BagItem*> kinds;
        for (const auto& [kind, item] : worn)
            kinds[kind] = &item;
        sendRole(player, kinds);
    } else {
        hero->equipRank += 1;
        HeroRosterFeature::save(player, {*hero});
        HeroRosterFeature::sendRoster(player, {*hero});
        MercenaryEquipmentCheckNotify notify;
        notify.mercEquipments.push_back(heroEntry(player, ownerId));
        player.send(notify);
    }
    CombatPower::sendChange(player, powerBefore);
    answer.isSuccess = true;
    player.send(answer);
}

} // namespace kv::world
