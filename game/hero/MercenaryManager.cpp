/*
 * Holds the hero table and the server's hero records in the current run's state and answers the
 * questions asked of them. The table has to be loaded before notifications arrive, because a hero
 * record whose id has no row is dropped. Handlers subscribed in init write through edit(), and
 * queries read through view(), which stands in an empty state when there is no run. Summoned
 * heroes are indexed by id and by type, and the handlers keep these indexes in step. The card
 * finders share one routine that joins bag slots with the item and hero tables.
 */
#include "game/hero/MercenaryManager.h"

#include <algorithm>
#include <cmath>

#include "base/Debugger.h"
#include "base/RecordDocument.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryState.h"
#include "game/item/GameItemManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/items.h"

namespace kv::game {

using base::JSONUtil;
using namespace net::messages;

namespace {

// The current run's heroes; null without a run, when what is told goes nowhere.
MercenaryState* edit()
{
    RunContext* run = RunContext::current();
    return run ? &run->heroes() : nullptr;
}

// What the reads see: the run's heroes, or no table and no records without a run.
const MercenaryState& view()
{
    // Static storage lets the getters that return references hand out empty containers that
    // outlive the call.
    static const MercenaryState none;
    const MercenaryState* state = edit();
    return state ? *state : none;
}

// The key is the type as text, and getMercenaryRowBytype looks it up with std::to_string, so both
// have to produce the same text for a type.
std::string typeKey(const base::JsonValue& row)
{
    const auto* type = JSONUtil::getValue(&row, {"type"});
    return type ? JSONUtil::toText(*type) : std::string();
}

} // namespace

void MercenaryManager::initConfig(const base::JsonValue* config)
{
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    // The indexes hold raw pointers into the document, so they are emptied before it is released.
    // A bad table therefore leaves an empty configuration, not the previous one.
    s.configMap.clear();
    s.types.clear();
    s.typeMap.clear();
    s.rows.clear();
    s.config.reset();
    if (!config || !config->IsArray()) {
        base::Debugger::log("MercenaryManager: the hero table is not an array");
        return;
    }
    s.config = std::make_shared<base::TableDocument>();
    // The deep copy uses the document's own allocator, so the row pointers collected below do not
    // depend on how long the caller's JSON lives.
    s.config->CopyFrom(*config, s.config->GetAllocator());
    for (const Row& row : s.config->GetArray()) {
        if (!row.IsObject())
            continue;
        // When two rows share an id the later one answers id lookups, though both stay in the list
        // of their type.
        s.configMap.insert_or_assign(JSONUtil::getStr(&row, {"id"}), &row);
        // The first non-zero "row" of a type names the type's formation row.
        std::int32_t& formationRow = s.rows[typeKey(row)];
        if (formationRow == 0)
            formationRow = JSONUtil::getInt(&row, {"row"});
        const std::int32_t type = JSONUtil::getInt(&row, {"type"});
        // This test must come before the subscript below, which creates the entry; in the other
        // order no type would ever reach the type list.
        if (!s.typeMap.contains(type))
            s.types.push_back(type);
        s.typeMap[type].push_back(&row);
    }
    for (auto& [type, rows] : s.typeMap) {
        // The stable sort keeps versions of equal rank in table order.
        std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) {
            return JSONUtil::getNumber(a, {"rank"}) < JSONUtil::getNumber(b, {"rank"});
        });
    }
}

void MercenaryManager::init()
{
    if (net::GameClient* client = GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("MercenaryManager: no game client");
}

void MercenaryManager::init(net::GameClient& client)
{
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    // The answers the hero screens and the trial model listen to are decoded from here on.
    client
        .regNetCommand<MercenaryFitAnswer, MercenaryUpgradeStarAnswer, MercCopyCheckNotify, MercenaryFitScoreAnswer>();
    // Handles from an earlier init go first, so calling it again does not leave each handler
    // subscribed twice.
    s.listeners.clear();
    s.listeners.push_back(client.on<MercenaryCheckNotify>(&MercenaryManager::applyCheck, 0));
    s.listeners.push_back(client.on<FightMercenaryNotify>(&MercenaryManager::onFightMercenaryCheck, 0));
    s.listeners.push_back(client.on<MercenaryAttrIntChangeNotify>(&MercenaryManager::onMercenaryAttrIntCheck, 0));
    s.listeners.push_back(client.on<MercenaryEquipmentCheckNotify>(&MercenaryManager::onEquipmentCheck, 0));
    regCondition();
}

void MercenaryManager::setHeroCardBag(const HeroCardBag* bag)
{
    if (MercenaryState* s = edit())
        s->bag = bag;
}

void MercenaryManager::applyCheck(const MercenaryCheckNotify& notify)
{
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    for (const auto& record : notify.mercenaryList) {
        if (!record)
            continue;
        // Without a row the type is unknown, and the type is the key of the indexes below, so the
        // record is skipped.
        const Row* row = getMercenaryConfig(record->mercenaryId);
        if (!row)
            continue;
        const std::int32_t type = JSONUtil::getInt(row, {"type"});
        // The reference is to the map slot itself, so filling it stores the record. After that the
        // same object is updated in place, and anyone holding the pointer sees the new values.
        InfoPtr& kept = s.allInfoByType[type];
        if (!kept)
            kept = std::make_shared<MercenaryInfo>();
        kept->copyFrom(*record);
        // Both by-type maps share one object; being present in this one is what marks the type as
        // summoned.
        s.infoTypeMap[type] = kept;
        // Zero stars takes the hero out of the summoned indexes, while the record in allInfoByType
        // stays with its growth so isMercenaryCanCall can judge it.
        if (record->starNum == 0) {
            s.infoById.erase(record->mercenaryId);
            s.infoTypeMap.erase(type);
            // The type index is cleared only if it names this very version. If version B is
            // summoned and a zero-star record for version A arrives, losing B's entry would leave
            // nothing to find B by when a later version replaces it.
            if (const auto it = s.summonedIdByType.find(type);
                it != s.summonedIdByType.end() && it->second == record->mercenaryId)
                s.summonedIdByType.erase(it);
            continue;
        }
        // One summoned version per type: the version of the type summoned before gives way, found by the type
        // index rather than a walk over every summoned hero.
        if (const auto it = s.summonedIdByType.find(type); it != s.summonedIdByType.end()) {
            // If "A" of a type was summoned and "B" now arrives, "A" is erased here and the index
            // moves to "B", so the hero is not counted twice.
            if (const auto old = s.infoById.find(it->second); old != s.infoById.end())
                s.infoById.erase(old);
        }
        s.summonedIdByType[type] = record->mercenaryId;
        // The by-id record is a separate new object, so a pointer obtained earlier from
        // getMercenaryInfo keeps its old values. The client-only values start again at 0 in it.
        auto fresh = std::make_shared<MercenaryInfo>();
        fresh->copyFrom(*record);
        s.infoById.insert_or_assign(record->mercenaryId, std::move(fresh));
    }
}

void MercenaryManager::onFightMercenaryCheck(const FightMercenaryNotify& notify)
{
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    s.fightIds = notify.fightMercenary;
    // Empty ids stay in the list as open places but are not counted: "a", "", "b" keeps three
    // entries and counts 2.
    s.fightNum = static_cast<std::int32_t>(
        std::count_if(s.fightIds.begin(), s.fightIds.end(), [](const std::string& id) { return !id.empty(); }));
}

void MercenaryManager::onMercenaryAttrIntCheck(const MercenaryAttrIntChangeNotify& notify)
{
    if (notify.attr != MercenaryAttrInt::EXP)
        return;
    // Only a summoned hero has a by-id record, so experience for any other hero is ignored.
    const InfoPtr byId = getMercenaryInfo(notify.mId);
    if (!byId)
        return;
    // The field is unsigned; without the floor a value of -1 would become 4294967295.
    const auto exp = static_cast<std::uint32_t>(std::max(0, notify.valueCurrent));
    byId->exp = exp;
    // The by-type record is the same hero: both tell one experience.
    if (const InfoPtr byType = allMercenaryInfoMapByType(getMercenaryType(notify.mId)))
        byType->exp = exp;
}

void MercenaryManager::onEquipmentCheck(const MercenaryEquipmentCheckNotify& notify)
{
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    for (const auto& entry : notify.mercEquipments) {
        if (!entry)
            continue;
        // One map per hero is kept and merged into: slots the notification does not mention keep
        // their item, and a slot sent without an item keeps its key with a null value. Readers of
        // the map must therefore test each item.
        auto& map = s.equipById[entry->mercenaryId];
        if (!map)
            map = std::make_shared<EquipMap>();
        for (const auto& slot : entry->equipments) {
            if (!slot)
                continue;
            (*map)[static_cast<std::int32_t>(slot->equipKind)] = slot->itemInfo;
            // The registry's record takes the new values, so the icons that show it hear the change.
            if (slot->itemInfo)
                GameItemManager::addItemInfo(slot->itemInfo);
        }
        // The type entry shares the map just filled, so lookups by id and by type see the same
        // equipment. With several versions of one type, the version notified last is the one the
        // type shows.
        if (const Row* row = getMercenaryConfig(entry->mercenaryId))
            s.equipByType[JSONUtil::getInt(row, {"type"})] = map;
    }
}

const MercenaryManager::Row* MercenaryManager::getMercenaryConfig(std::string_view mId)
{
    const auto& map = view().configMap;
    const auto it = map.find(mId);
    return it == map.end() ? nullptr : it->second;
}

std::int32_t MercenaryManager::getMercenaryType(std::string_view mId)
{
    const Row* row = getMercenaryConfig(mId);
    // -1 stands for an unknown id and also for a row without a "type", so callers can test for a
    // negative value.
    return row ? JSONUtil::getInt(row, {"type"}, -1) : -1;
}

std::string MercenaryManager::getMercenaryHead(std::string_view mId)
{
    return JSONUtil::getStr(getMercenaryConfig(mId), {"headIconRes"});
}

// The pointer and the rows in the list belong to the configuration and are valid only until
// initConfig or clearConfig runs again.
const std::vector<const MercenaryManager::Row*>* MercenaryManager::getMercenaryListByType(std::int32_t type)
{
    const auto& map = view().typeMap;
    const auto it = map.find(type);
    return it == map.end() ? nullptr : &it->second;
}

const std::vector<std::int32_t>& MercenaryManager::mercenaryTypeList() { return view().types; }

std::int32_t MercenaryManager::getMercenaryRowBytype(std::int32_t mType)
{
    const auto& rows = view().rows;
    const auto it = rows.find(std::to_string(mType));
    return it == rows.end() ? 0 : it->second;
}

const MercenaryManager::Row* MercenaryManager::getRankSkill(std::string_view mId)
{
    return JSONUtil::getObject(getMercenaryConfig(mId), {"equipmentRankSetting"});
}

// The title follows what the hero wears: the rank of one worn item selects the entry of equal rank
// in "equipmentRankSetting". Null comes back if nothing is worn, the item is unknown or no entry
// has that rank.
const MercenaryManager::Row* MercenaryManager::getAppellation(std::string_view mId)
{
    const EquipMap* map = mercenaryEquipMap(mId);
    if (!map)
        return nullptr;
    const base::JsonValue* itemConfig = nullptr;
    // The map is ordered by equipment kind, so the filled slot with the lowest kind decides. If
    // that slot is empty and the next holds an item of rank 4, the entry of rank 4 is sought.
    for (const auto& [kind, item] : *map) {
        if (item) {
            itemConfig = GameItemManager::getItemConfig(item->itemCode);
            break;
        }
    }
    if (!itemConfig)
        return nullptr;
    const Row* list = getRankSkill(mId);
    if (!list || !list->IsArray())
        return nullptr;
    const std::int32_t rank = JSONUtil::getInt(itemConfig, {"rank"});
    for (const auto& entry : list->GetArray()) {
        if (JSONUtil::getInt(&entry, {"rank"}) == rank)
            return &entry;
    }
    return nullptr;
}

const std::map<std::int32_t, MercenaryManager::InfoPtr>& MercenaryManager::allMercenaryInfoMap()
{
    return view().allInfoByType;
}

MercenaryManager::InfoPtr MercenaryManager::allMercenaryInfoMapByType(std::int32_t type)
{
    const auto& map = view().allInfoByType;
    const auto it = map.find(type);
    return it == map.end() ? nullptr : it->second;
}

const std::map<std::string, MercenaryManager::InfoPtr, std::less<>>& MercenaryManager::MercenaryInfoList()
{
    return view().infoById;
}

MercenaryManager::InfoPtr MercenaryManager::getMercenaryInfo(std::string_view mId)
{
    const auto& map = view().infoById;
    const auto it = map.find(mId);
    return it == map.end() ? nullptr : it->second;
}

MercenaryManager::InfoPtr MercenaryManager::getMercenaryInfoByType(std::int32_t type)
{
    const auto& map = view().infoTypeMap;
    const auto it = map.find(type);
    return it == map.end() ? nullptr : it->second;
}

bool MercenaryManager::isMercenaryHasCalled(std::int32_t type)
{
    const InfoPtr info = allMercenaryInfoMapByType(type);
    return info && info->starNum > 0;
}

std::int32_t MercenaryManager::getMercenaryHasCalledNum() { return static_cast<std::int32_t>(view().infoById.size()); }

std::int32_t MercenaryManager::hasaActivateMercenaryNumbers()
{
    const auto& map = view().infoById;
    return static_cast<std::int32_t>(
        std::count_if(map.begin(), map.end(), [](const auto& entry) { return !entry.first.empty(); }));
}

bool MercenaryManager::hasMercenarysRankGE(std::int32_t merCount, std::int32_t equRankGE)
{
    // A demand for no heroes is met even when none is summoned.
    if (merCount <= 0)
        return true;
    std::int32_t count = 0;
    for (const auto& [id, info] : view().infoById) {
        // The counter moves only when the rank test passes. Asking for 2 heroes of at least 4 with
        // equipment ranks 3, 5, 4 is answered on the third.
        if (info->equipRank >= equRankGE && ++count >= merCount)
            return true;
    }
    return false;
}

std::int32_t MercenaryManager::starNumFun(std::int32_t starNum, bool andOrBoo)
{
    std::int32_t count = 0;
    for (const auto& [id, info] : view().infoById) {
        const auto stars = static_cast<std::int32_t>(info->starNum);
        // The flag picks an exact match over a minimum. With heroes at 2, 3 and 5 stars and
        // starNum 3, true counts 1 and false counts 2.
        if (andOrBoo ? stars == starNum : stars >= starNum)
            ++count;
    }
    return count;
}

std::int32_t MercenaryManager::rankNumFun(std::int32_t rank, bool andOrBoo)
{
    std::int32_t count = 0;
    for (const auto& [id, info] : view().infoById) {
        // The rank belongs to the table row of the version, not to the server record. A new table
        // can lack a hero that is still recorded, and such a hero is left out.
        const Row* row = getMercenaryConfig(id);
        if (!row)
            continue;
        const std::int32_t r = JSONUtil::getInt(row, {"rank"});
        if (andOrBoo ? r == rank : r >= rank)
            ++count;
    }
    return count;
}

bool MercenaryManager::getNewMercenary() { return view().getNewMercenary; }
void MercenaryManager::setNewMercenary(bool value)
{
    if (MercenaryState* s = edit())
        s->getNewMercenary = value;
}

const std::vector<std::string>& MercenaryManager::fightMercenaryIds() { return view().fightIds; }
std::int32_t MercenaryManager::fightMercenaryNum() { return view().fightNum; }

const MercenaryManager::EquipMap* MercenaryManager::mercenaryEquipMap(std::string_view merID)
{
    const auto& map = view().equipById;
    const auto it = map.find(merID);
    return it == map.end() ? nullptr : it->second.get();
}

const MercenaryManager::EquipMap* MercenaryManager::mercenaryEquipMapByType(std::int32_t merType)
{
    const auto& map = view().equipByType;
    const auto it = map.find(merType);
    return it == map.end() ? nullptr : it->second.get();
}

bool MercenaryManager::mercenaryHaveEquipByTypeOr(std::int32_t merType, const std::vector<std::string>& equipArray)
{
    const EquipMap* map = mercenaryEquipMapByType(merType);
    if (!map)
        return false;
    for (const std::string& code : equipArray) {
        for (const auto& [kind, item] : *map) {
            if (item && item->itemCode == code)
                return true;
        }
    }
    return false;
}

// Each match of a wanted code with a filled slot counts as one pair, and the pairs must equal the
// number of codes: "A" and "B" worn in one slot each give 2 of 2. An empty list is met once the
// type has an equipment map and fails before that.
bool MercenaryManager::mercenaryHaveEquipByTypeAnd(std::int32_t merType, const std::vector<std::string>& equipArray)
{
    const EquipMap* map = mercenaryEquipMapByType(merType);
    if (!map)
        return false;
    std::size_t pairs = 0;
    for (const std::string& code : equipArray) {
        for (const auto& [kind, item] : *map) {
            if (item && item->itemCode == code)
                ++pairs;
        }
    }
    return pairs == equipArray.size();
}

std::int32_t MercenaryManager::getOneMercenaryHasEquip(std::string_view equipCode)
{
    for (const auto& [type, map] : view().equipByType) {
        for (const auto& [kind, item] : *map) {
            if (item && item->itemCode == equipCode)
                return type;
        }
    }
    return -1;
}

namespace {

// The cards of the bag with their hero: a card whose hero id names no hero row is no hero card.
std::vector<MercenaryManager::HeroCard> bagHeroCards()
{
    std::vector<MercenaryManager::HeroCard> cards;
    // The list is rebuilt from the bag on every call and holds copies, so the finders below may
    // move a card out without touching the bag.
    const HeroCardBag* bag = view().bag;
    if (!bag)
        return cards;
    for (const HeroCardBag::Card& card : bag->heroCards()) {
        if (card.count <= 0)
            continue;
        const base::JsonValue* itemConfig = GameItemManager::getItemConfig(card.itemCode);
        MercenaryManager::HeroCard found;
        found.itemCode = card.itemCode;
        found.bagIndex = card.bagIndex;
        // A bag slot leads to its hero in two steps: the item's row names the hero id, and the
        // hero table gives the type.
        found.mercenaryId = JSONUtil::getStr(itemConfig, {"properties", "mercenaryId"});
        found.mercenaryType = MercenaryManager::getMercenaryType(found.mercenaryId);
        found.rank = JSONUtil::getInt(itemConfig, {"rank"});
        found.count = card.count;
        // A negative type means the hero id was not resolved, which is how ordinary items are
        // sifted out.
        if (found.mercenaryType < 0)
            continue;
        cards.push_back(std::move(found));
    }
    return cards;
}

} // namespace

// Changes nothing; it tells whether the bag holds a hero card whose item code equals the argument,
// which is not compared with hero ids.
bool MercenaryManager::refreshAllMercenaryInBag(std::string_view fitMercenaryId)
{
    if (fitMercenaryId.empty())
        return false;
    for (const HeroCard& card : bagHeroCards()) {
        if (card.itemCode == fitMercenaryId)
            return true;
    }
    return false;
}

std::optional<MercenaryManager::HeroCard> MercenaryManager::getMercenaryInBagByItemCode(std::string_view itemCode)
{
    for (HeroCard& card : bagHeroCards()) {
        // The "code" of the item's row is what is compared, and the slot's own item code takes its
        // place when the row has none.
        if (JSONUtil::getStr(GameItemManager::getItemConfig(card.itemCode), {"code"}, card.itemCode) == itemCode)
            return std::move(card);
    }
    return std::nullopt;
}

// The row describes the hero to be fitted. A card qualifies if it has the same type and its hero
// id appears in the row's "fitMercenaryIds"; bag order decides between several.
std::optional<MercenaryManager::HeroCard> MercenaryManager::getMercenaryInBagCanFitbyType(const Row* mConfig)
{
    if (!mConfig)
        return std::nullopt;
    const std::int32_t type = JSONUtil::getInt(mConfig, {"type"});
    const Row* fitIds = JSONUtil::getObject(mConfig, {"fitMercenaryIds"});
    if (!fitIds || !fitIds->IsArray())
        return std::nullopt;
    for (HeroCard& card : bagHeroCards()) {
        // A negative type in the row lifts the type condition and leaves only the id list.
        if (type >= 0 && card.mercenaryType != type)
            continue;
        for (const auto& id : fitIds->GetArray()) {
            if (JSONUtil::toText(id) == card.mercenaryId)
                return std::move(card);
        }
    }
    return std::nullopt;
}

std::optional<MercenaryManager::HeroCard> MercenaryManager::getMercenaryInBagByType(std::int32_t mercenaryType,
                                                                                    std::int32_t rank)
{
    for (HeroCard& card : bagHeroCards()) {
        // The rank is an exclusive upper bound, so 3 accepts cards of rank 1 and 2 but not 3. A
        // negative type accepts every hero.
        if ((mercenaryType < 0 || card.mercenaryType == mercenaryType) && card.rank < rank)
            return std::move(card);
    }
    return std::nullopt;
}

std::optional<MercenaryManager::HeroCard> MercenaryManager::getMercenaryInBagById(std::string_view mercenaryId)
{
    if (mercenaryId.empty())
        return std::nullopt;
    for (HeroCard& card : bagHeroCards()) {
        if (card.mercenaryId == mercenaryId)
            return std::move(card);
    }
    return std::nullopt;
}

std::int32_t MercenaryManager::heroCardCount(std::string_view itemCode)
{
    // Stacks are added in 64 bits and capped at the end: two stacks of 2000000000 give 2147483647
    // where a 32-bit sum would overflow.
    std::int64_t count = 0;
    for (const HeroCard& card : bagHeroCards()) {
        if (card.itemCode == itemCode)
            count += card.count;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

bool MercenaryManager::checkPrompt()
{
    // The bag is read once before the loop, since building the list looks up every card in the
    // item and hero tables.
    const std::vector<HeroCard> cards = bagHeroCards();
    for (const auto& [id, info] : view().infoById) {
        const std::int32_t type = getMercenaryType(info->mercenaryId);
        for (const HeroCard& card : cards) {
            if (type >= 0 && card.mercenaryType == type)
                return true;
        }
        const double need = getMercenaryMaxGrowth(info->mercenaryId, static_cast<std::int32_t>(info->starNum));
        // The percentage is cut to a whole number, so growth 199.5 of 200 is 99.75, becomes 99 and
        // does not prompt. A threshold of 0 counts as 0 percent, which avoids the division and
        // means a hero without a star list entry never prompts by growth.
        const double percent = need == 0 ? 0 : std::trunc(info->growth / need * 100);
        // Full growth alone is not enough, because a hero at its last star has nothing to spend it
        // on.
        if (percent >= 100 && !MercenaryIsMaxStrar(info->mercenaryId))
            return true;
    }
    return false;
}

void MercenaryManager::clearAll()
{
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    // The table, the listeners, the bag pointer and the new-hero flag are left alone, so the next
    // player's notifications can be applied straight away.
    s.fightNum = 0;
    s.allInfoByType.clear();
    s.infoById.clear();
    s.summonedIdByType.clear();
    s.infoTypeMap.clear();
    s.equipById.clear();
    s.equipByType.clear();
    s.fightIds.clear();
}

void MercenaryManager::clearConfig()
{
    clearAll();
    MercenaryState* const run = edit();
    if (!run)
        return;
    MercenaryState& s = *run;
    s.listeners.clear();
    // The bag is borrowed, so forgetting it here lets its owner destroy it afterwards.
    s.bag = nullptr;
    s.getNewMercenary = false;
    // Releasing the document leaves the row pointers in the maps dangling, so the maps must be
    // emptied with it before anything looks up a row.
    s.config.reset();
    s.configMap.clear();
    s.types.clear();
    s.typeMap.clear();
    s.rows.clear();
}

} // namespace kv::game
