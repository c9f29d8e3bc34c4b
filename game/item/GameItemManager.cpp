/*
 * Holds the item table and the player's item records of the current run, and answers questions
 * about items by code or id. Table rows enter through addItemConfig; records enter through the two
 * network listeners set up by init, or through getGameItemIcon, and all pass addItemInfo, which
 * keeps one shared record per id and signals its changes. The state lives in the run's ItemStore,
 * so without a run lookups come back empty. On top of the table sit the actions of using and
 * upgrading an item, chosen by type and subtype, and the attribute texts for equipment.
 */
#include "game/item/GameItemManager.h"

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "base/RecordDocument.h"
#include "engine/skill/SkillConfig.h"
#include "engine/sound/GameSoundManager.h"
#include "game/RunContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/ItemStore.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/MessageManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconRouteWindows.h"
#include "ui/icon/IconServices.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/text/DiversityManager.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include <rapidjson/document.h>

namespace kv::game {

using base::JSONUtil;
using net::messages::GameItemInfo;

namespace {

using StoredItem = ItemStore::StoredItem;

// The current run's items; null without a run, when nothing is stored and every code is unknown.
ItemStore* store()
{
    RunContext* run = RunContext::current();
    return run ? &run->items() : nullptr;
}

// Cuts the fraction toward zero: 7.9 gives 7 and -7.9 gives -7, where rounding down would give -8.
std::int32_t truncated(double value) { return base::toInt32(std::trunc(value)); }

// Whole numbers are written without a decimal point, so 12.0 reads "12" and 2.5 reads "2.5". The
// bound of 1e15 keeps the cast within long long; larger or non-finite values go to %g, which also
// shortens fractions to six significant digits (1234567.5 becomes "1.23457e+06").
std::string numberText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Null stands for absent, not an array and empty alike, so a caller that gets a list may iterate
// it without further tests.
const base::JsonValue* attrList(const base::JsonValue* row, const char* key)
{
    const base::JsonValue* list = JSONUtil::getObject(row, {"properties", key});
    return list && list->IsArray() && !list->Empty() ? list : nullptr;
}

// The two attack values of an attribute list, each addition truncated toward zero.
std::pair<std::int32_t, std::int32_t> attackSums(const base::JsonValue* list)
{
    // Because the cut happens at each step, order and split matter: two entries of 1.6 give 1,
    // then trunc(1 + 1.6) = 2, not the 3 that cutting 3.2 once would give.
    std::int32_t first = 0, second = 0;
    for (const auto& entry : list->GetArray()) {
        const std::int32_t attr = JSONUtil::getInt(&entry, {"attr"});
        const double value = JSONUtil::getNumber(&entry, {"value"});
        if (attr == GameItemManager::ATTACK_FIRST_ATTR)
            first = truncated(first + value);
        else if (attr == GameItemManager::MAGIC_ATTACK_ADD_BASE_VALUE)
            second = truncated(second + value);
    }
    return {first, second};
}

// These two attributes share one "first - second" line in the texts, so the loops over single
// attributes must skip them or they would appear twice.
bool isAttackPart(std::int32_t attr)
{
    return attr == GameItemManager::ATTACK_FIRST_ATTR || attr == GameItemManager::MAGIC_ATTACK_ADD_BASE_VALUE;
}

// The object test has to come first, since ObjectEmpty may be asked only of an object.
bool isEmptyEntry(const base::JsonValue& entry) { return !entry.IsObject() || entry.ObjectEmpty(); }

// With no current player the command is dropped and its code logged; nothing is queued for later.
void send(const net::NetCommandPtr& command)
{
    if (ui::IconPlayer* player = ui::IconPlayer::current())
        player->sendNetComamnd(command);
    else
        base::Debugger::log("GameItemManager: no connection for command " + std::to_string(command->code()));
}

void playOpenSound() { engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES); }

// Without local player info the level is 0, so a gate of level 1 or more then refuses the item.
std::int32_t playerLevel()
{
    const auto& info = LocalPlayerManager::localPlayerInfo();
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

} // namespace

void GameItemManager::addItemConfig(const base::JsonValue* table)
{
    ItemStore* s = store();
    if (!s || !table || !table->IsArray())
        return;
    // The rows are indexed by pointer, so the table is copied into a document the store owns; the
    // caller's table may go afterwards.
    auto copy = std::make_unique<base::TableDocument>();
    copy->CopyFrom(*table, copy->GetAllocator());
    for (const auto& row : copy->GetArray()) {
        // Rows without a code are not indexed. A code that occurs again, in this table or a later
        // one, points to the newest row.
        const std::string code = JSONUtil::getStr(&row, {"code"});
        if (!code.empty()) {
            s->byCode[code] = &row;
            // The cached sums were built from the row just replaced; left in place,
            // getItemUpgradeAttrValue would go on returning the old values.
            s->upgradeSums.erase(code);
        }
    }
    // Moving the owner leaves the document where it is, so the row pointers stay valid. Earlier
    // tables are kept as well, because codes not replaced still point into them.
    s->tables.push_back(std::move(copy));
}

// The row belongs to the store: the pointer is good until clearAll. Null means an unknown code or
// no run.
const base::JsonValue* GameItemManager::getItemConfig(std::string_view code)
{
    const ItemStore* s = store();
    if (!s)
        return nullptr;
    const auto found = s->byCode.find(code);
    return found == s->byCode.end() ? nullptr : found->second;
}

void GameItemManager::init(net::GameClient& client)
{
    ItemStore* s = store();
    if (!s)
        return;
    client.regNetCommand<net::messages::ItemInfoCheckNotify, net::messages::ItemUpgradeAnswer,
                         net::messages::ItemUpgradeRankAnswer>();
    auto& listeners = s->listeners;
    // Drops what an earlier init registered, so that the list never holds two sets and one
    // notification is not handled twice by it.
    listeners.clear();
    listeners.push_back(client.on<net::messages::ItemInfoCheckNotify>(
        [](const net::messages::ItemInfoCheckNotify& notify) { onItemInfoCheck(notify); }, 0));
    listeners.push_back(client.on<net::messages::PlayerBagItemCheckNotify>(
        [](const net::messages::PlayerBagItemCheckNotify& notify) { onBagItemCheck(notify); }, 0));
}

void GameItemManager::onItemInfoCheck(const net::messages::ItemInfoCheckNotify& notify)
{
    for (const auto& item : notify.items)
        addItemInfo(item);
}

// Takes the items of every bag, not just the main one, since records are kept by item id and not
// by cell. Entries that empty a cell carry no item, and addItemInfo ignores those.
void GameItemManager::onBagItemCheck(const net::messages::PlayerBagItemCheckNotify& notify)
{
    for (const auto& entry : notify.items)
        if (entry)
            addItemInfo(entry->itemInfo);
}

// Returns the record to use from now on, which for a known id is the stored one and not the
// argument. Null comes back when there is no run, no record or an empty id, and nothing is stored
// then.
GameItemManager::ItemInfoPtr GameItemManager::addItemInfo(const ItemInfoPtr& info)
{
    ItemStore* s = store();
    if (!s || !info || info->itemId.empty())
        return nullptr;
    auto found = s->items.find(info->itemId);
    if (found == s->items.end()) {
        // The first record of an id is stored as it is, shared with the caller. No change is
        // signalled: its dispatcher is new and has no listener yet.
        s->items.emplace(info->itemId, StoredItem{info, std::make_unique<scene::EventDispatcher>()});
        return info;
    }
    StoredItem& stored = found->second;
    // If the caller passes the stored record itself, there is nothing to copy, but the change is
    // still signalled below, since its fields may have been altered directly.
    if (stored.info != info) {
        // In place: screens hold the stored record.
        stored.info->itemId = info->itemId;
        stored.info->itemCode = info->itemCode;
        stored.info->itemCount = info->itemCount;
        stored.info->level = info->level;
        stored.info->exp = info->exp;
        stored.info->growth = info->growth;
    }
    // Signalled after all fields are copied, so a listener never sees a half-updated record.
    stored.changes->dispatchEventWith(GAME_ITEM_INFO_CHANGE);
    return stored.info;
}

GameItemManager::ItemInfoPtr GameItemManager::getItemInfo(std::string_view itemId)
{
    const ItemStore* s = store();
    if (!s)
        return nullptr;
    const auto found = s->items.find(itemId);
    return found == s->items.end() ? nullptr : found->second.info;
}

// Subscribes to one item's own dispatcher. The subscription comes back empty if an argument is
// missing or the item is not stored.
scene::Subscription GameItemManager::onItemInfoChange(const ItemInfoPtr& info, std::function<void()> changed)
{
    ItemStore* s = store();
    if (!s || !info || !changed)
        return {};
    const auto found = s->items.find(info->itemId);
    // The caller must hold the stored record. A separate record with the same id is refused,
    // because updates are written into the stored one and the caller's would stay as it was.
    if (found == s->items.end() || found->second.info != info)
        return {};
    return found->second.changes->subscribe(GAME_ITEM_INFO_CHANGE,
                                            [changed = std::move(changed)](scene::Event&) { changed(); });
}

std::string GameItemManager::getItemName(std::string_view itemCode)
{
    return JSONUtil::getStr(getItemConfig(itemCode), {"name"});
}

std::string GameItemManager::getWeaponIdByItemCode(std::string_view itemCode)
{
    return JSONUtil::getStr(getItemConfig(itemCode), {"properties", "weaponId"});
}

std::shared_ptr<ui::IconItem> GameItemManager::getGameItemIcon(std::string_view itemCode, ItemInfoPtr itemInfo,
                                                               bool saveItemInfoToMap)
{
    if (itemCode.empty())
        return nullptr;
    // The icon is given the stored record when there is one, so that later updates reach the
    // record it was built with. If storing is refused, for instance for an empty id, the given
    // record is used.
    if (itemInfo && saveItemInfoToMap)
        if (ItemInfoPtr stored = addItemInfo(itemInfo))
            itemInfo = stored;
    return ui::getGameItemIcon(itemCode, itemInfo);
}

// The record is already the stored one, found by id; an unknown id gives no icon.
std::shared_ptr<ui::IconItem> GameItemManager::getGameItemIconById(std::string_view itemId)
{
    const ItemInfoPtr info = getItemInfo(itemId);
    return info ? getGameItemIcon(info->itemCode, info) : nullptr;
}

// Checks the level gate and, for expendables, the condition, then gives the feedback that fits the
// type and at last sends the request for the cell. A refusal shows a message and returns before
// anything is sent; an unknown code ends it silently.
void GameItemManager::useItem(std::int32_t bagIndex, std::string_view itemCode)
{
    const base::JsonValue* row = getItemConfig(itemCode);
    if (!row)
        return;
    const base::JsonValue* gate = JSONUtil::getObject(row, {"playerLevel"});
    // A row without a numeric playerLevel has no gate. With a gate of 10, level 9 is refused and
    // level 10 passes.
    if (gate && gate->IsNumber() && playerLevel() < JSONUtil::getInt(row, {"playerLevel"})) {
        const std::string level = std::to_string(JSONUtil::getInt(row, {"playerLevel"}));
        ui::MessageManager::showMessageBox(ui::DiversityManager::getString("GameItem", "useLevelPrompt", {&level, 1}),
                                           "");
        return;
    }
    const std::int32_t type = JSONUtil::getInt(row, {"type"});
    const std::int32_t subtype = JSONUtil::getInt(row, {"subtype"});
    if (type == ui::GameItemType::EXPENDABLE) {
        const base::JsonValue* condition = JSONUtil::getObject(row, {"properties", "result", "9", "condition"});
        if (condition) {
            // A failed condition is explained with the checker's own text, and the item is not
            // used.
            const ConditionResult checked = ConditionManager::checkConditionMap(condition);
            if (!checked.result) {
                ui::MessageManager::showLiteMessage(checked.failDetail);
                return;
            }
        }
        if (subtype == ui::GameItemSubType::EXPENDABLE_SKILLBOOK) {
            const std::string skillCode = JSONUtil::getStr(row, {"properties", "skillCode"});
            // The prompt needs a skill that is configured; without one it is left out, and the
            // request still goes on below.
            if (engine::SkillConfig::getSkillConfig(skillCode)) {
                const std::string args[] = {ui::DiversityManager::getString(
                                                "WeaponTypeName", JSONUtil::getStr(row, {"properties", "weaponId"})),
                                            JSONUtil::getStr(row, {"properties", "skillName"})};
                ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Skill", "learnSkillPrompt", args));
            }
        }
    } else if (type == ui::GameItemType::EQUIPMENT) {
        // The type decides which windows open or close here; the use itself is the same request
        // for all types, sent at the end.
        if (subtype == ui::GameItemSubType::EQUIPMENT_WEAPON) {
            ui::KvUIManager::closeUI(ui::WindowName::bagUI, false, false);
            playOpenSound();
        } else {
            ui::KvUIManager::showUI(ui::WindowName::bagUI, false, false);
        }
    } else if (type == ui::GameItemType::MERCENARY) {
        ui::KvUIManager::closeUI(ui::WindowName::bagUI, false, false);
        ui::KvUIManager::centerShowUI(ui::WindowName::mercenaryNewUI, false);
        playOpenSound();
    }
    // The cell travels as an unsigned byte: another value would use another cell.
    if (bagIndex < 0 || bagIndex > 255) {
        base::Debugger::log("GameItemManager: no use of " + std::string(itemCode) + " from cell " +
                            std::to_string(bagIndex));
        return;
    }
    // Only the cell is sent. The item code served for the checks and the feedback on this side and
    // does not travel.
    auto request = std::make_shared<net::messages::PlayerBagItemUseRequest>();
    request->bagIndex = static_cast<std::uint32_t>(bagIndex);
    send(request);
}

// Leads to the place where the item's target is upgraded: a weapon or equipment route, the skill
// view for a skill book, the hero view for a hero item. Other types do nothing. The routes are
// asked for at the moment of use and may be absent.
void GameItemManager::showUpgradeItem(std::string_view itemCode)
{
    const base::JsonValue* row = getItemConfig(itemCode);
    if (!row)
        return;
    using Route = ui::IconRoutes::Route;
    const std::int32_t type = JSONUtil::getInt(row, {"type"});
    const std::int32_t subtype = JSONUtil::getInt(row, {"subtype"});
    if (type == ui::GameItemType::EQUIPMENT) {
        if (subtype == ui::GameItemSubType::EQUIPMENT_WEAPON) {
            if (ui::IconRoutes* routes = ui::IconRoutes::offering(Route::upgradeWeapon))
                routes->upgradeWeapon(JSONUtil::getStr(row, {"properties", "weaponId"}));
        } else if (ui::IconRoutes* routes = ui::IconRoutes::offering(Route::upgradeEquipment)) {
            routes->upgradeEquipment(JSONUtil::getInt(row, {"properties", "kind"}));
        }
        // Equipment ends here whether or not a route was offered, without the opening sound that
        // the two window branches below play.
        return;
    }
    if (type == ui::GameItemType::EXPENDABLE && subtype == ui::GameItemSubType::EXPENDABLE_SKILLBOOK) {
        // The window may be missing or of another class; the cast then gives null and the skill is
        // not selected.
        auto* upgrade = dynamic_cast<ui::IUpgradeUI*>(ui::KvUIManager::showUI(ui::WindowName::upgradeUI).get());
        if (upgrade)
            upgrade->showSkill(JSONUtil::getStr(row, {"properties", "skillCode"}), "");
        playOpenSound();
        return;
    }
    if (type == ui::GameItemType::MERCENARY) {
        const std::int32_t heroType =
            MercenaryManager::getMercenaryType(JSONUtil::getStr(row, {"properties", "mercenaryId"}));
        // The window opens for a hero not yet called too; the choice of that hero is made only
        // once it has been called and a route is on offer.
        ui::KvUIManager::showUI(ui::WindowName::upgradeUI);
        ui::IconRoutes* routes = ui::IconRoutes::offering(Route::upgradeMercenary);
        if (routes && MercenaryManager::isMercenaryHasCalled(heroType))
            routes->showUpgradeByType(heroType);
        playOpenSound();
    }
}

// Tells which control an item gets: upgrade if the player already has what it gives, use if not. A
// return of 0 means neither, for unknown codes, expendables other than skill books and the
// remaining types.
std::int32_t GameItemManager::getItemFunctionFlag(std::string_view itemCode)
{
    const base::JsonValue* row = getItemConfig(itemCode);
    if (!row)
        return 0;
    ui::IconPlayer* player = ui::IconPlayer::current();
    const std::int32_t type = JSONUtil::getInt(row, {"type"});
    const std::int32_t subtype = JSONUtil::getInt(row, {"subtype"});
    bool owned = false;
    if (type == ui::GameItemType::EQUIPMENT && subtype == ui::GameItemSubType::EQUIPMENT_WEAPON) {
        // Without a current player ownership counts as false, so weapons, equipment and skill
        // books then get the use flag.
        owned = player && player->hasWeapon(JSONUtil::getStr(row, {"properties", "weaponId"}));
    } else if (type == ui::GameItemType::EQUIPMENT) {
        // Other equipment is judged by its kind: any item worn in that kind counts as owned, even
        // one with a different code.
        owned = player && !player->equipKindItemId(JSONUtil::getInt(row, {"properties", "kind"})).empty();
    } else if (type == ui::GameItemType::EXPENDABLE) {
        if (subtype != ui::GameItemSubType::EXPENDABLE_SKILLBOOK)
            return 0;
        owned = player && player->hasLearnedSkill(JSONUtil::getStr(row, {"properties", "skillCode"}));
    } else if (type == ui::GameItemType::MERCENARY) {
        owned = MercenaryManager::isMercenaryHasCalled(
            MercenaryManager::getMercenaryType(JSONUtil::getStr(row, {"properties", "mercenaryId"})));
    } else {
        return 0;
    }
    return owned ? UPGRADE_CONTROL_FLAG : USE_CONTROL_FLAG;
}

// The gain of a single level. Entries naming the same attribute are added up, and a missing list
// gives 0. Reads the table on each call, unlike getItemUpgradeAttrValue, which keeps its sums.
double GameItemManager::getItemUpgradeAttrUpOneValue(std::string_view itemCode, std::int32_t attr)
{
    const base::JsonValue* list = JSONUtil::getObject(getItemConfig(itemCode), {"properties", "upgradeAttr"});
    if (!list || !list->IsArray())
        return 0;
    double sum = 0;
    for (const auto& entry : list->GetArray())
        if (JSONUtil::getInt(&entry, {"attr"}) == attr)
            sum += JSONUtil::getNumber(&entry, {"value"});
    return sum;
}

// The gain after `level` levels, linear in the level: entries of 2 and 3 for one attribute make 5
// per level, so level 4 gives 20. The result is not cut to a whole number; callers do that where
// they need it.
double GameItemManager::getItemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level)
{
    ItemStore* s = store();
    if (!s)
        return 0;
    auto& sums = s->upgradeSums;
    auto found = sums.find(itemCode);
    // The first question about a code sums all its attributes at once, and later ones read the
    // cache. A code without a list is not cached, so a row added later is found.
    if (found == sums.end()) {
        const base::JsonValue* list = JSONUtil::getObject(getItemConfig(itemCode), {"properties", "upgradeAttr"});
        if (!list || !list->IsArray())
            return 0;
        std::map<std::int32_t, double> byAttr;
        for (const auto& entry : list->GetArray())
            byAttr[JSONUtil::getInt(&entry, {"attr"})] += JSONUtil::getNumber(&entry, {"value"});
        found = sums.emplace(std::string(itemCode), std::move(byAttr)).first;
    }
    const auto value = found->second.find(attr);
    return value == found->second.end() ? 0 : value->second * level;
}

std::string GameItemManager::getEquipmentAttrName(std::int32_t attr)
{
    return ui::DiversityManager::getString("EquipmentAttribute", std::to_string(attr));
}

// A negative number brings its own sign, so only zero and above get a plus: 12 gives "+12", -3
// gives "-3". The name, if wanted, stands directly before the sign.
std::string GameItemManager::getEquipmentAttrShow(std::int32_t attr, double value, bool showName)
{
    std::string text = showName ? getEquipmentAttrName(attr) : std::string();
    if (value >= 0)
        text += "+";
    return text + numberText(value);
}

// Shows base value and upgrade gain side by side, where getEquipAttrStr adds them into one number.
// Each attribute ends its own line with a line break, the last one included. No row gives an empty
// text.
std::string GameItemManager::getEquipAttrString(const base::JsonValue* row, std::int32_t level, bool showExt,
                                                bool showAttrName)
{
    if (!row)
        return {};
    const std::string code = JSONUtil::getStr(row, {"code"});
    // The translated text takes one argument, passed as a span of length one over `arg`, which
    // lives until the call is done.
    const auto upgradeText = [](const char* key, const std::string& arg) {
        return ui::DiversityManager::getString("AssembleUI", key, {&arg, 1});
    };
    std::string text;
    if (const base::JsonValue* base = attrList(row, "baseAttr")) {
        const auto [first, second] = attackSums(base);
        // The gain is cut by itself, apart from the base: 1.5 per level at level 3 is 4.5 and
        // shows as 4.
        const std::int32_t upFirst = truncated(getItemUpgradeAttrValue(code, ATTACK_FIRST_ATTR, level));
        const std::int32_t upSecond = truncated(getItemUpgradeAttrValue(code, MAGIC_ATTACK_ADD_BASE_VALUE, level));
        // Only the base sums decide whether the attack line appears; an upgrade gain alone does
        // not bring it up.
        if (first > 0 || second > 0)
            text += (showAttrName ? getEquipmentAttrName(PHYSICAL_ATTACK_ADD_BASE_VALUE) : std::string()) + " " +
                    std::to_string(first) + upgradeText("equipUpgradeAttr", std::to_string(upFirst)) + "-" +
                    std::to_string(second) + upgradeText("equipUpgradeAttr", std::to_string(upSecond)) + "\n";
        for (const auto& entry : base->GetArray()) {
            const std::int32_t attr = JSONUtil::getInt(&entry, {"attr"});
            if (isEmptyEntry(entry) || isAttackPart(attr))
                continue;
            // The base value is read as an integer, while the gain keeps its fraction. The name is
            // asked for once, since the gain follows on the same line.
            text += getEquipmentAttrShow(attr, JSONUtil::getInt(&entry, {"value"}), showAttrName) +
                    upgradeText("equipUpgradeAttr2",
                                getEquipmentAttrShow(attr, getItemUpgradeAttrValue(code, attr, level), false)) +
                    "\n";
        }
    }
    // With showExt off the list counts as absent. Extra attributes do not grow with the level, so
    // no gain is shown beside them.
    if (const base::JsonValue* ext = showExt ? attrList(row, "extAttr") : nullptr) {
        const auto [first, second] = attackSums(ext);
        if (first > 0 || second > 0)
            text += (showAttrName ? getEquipmentAttrName(PHYSICAL_ATTACK_ADD_BASE_VALUE) : std::string()) + "    " +
                    std::to_string(first) + " - " + std::to_string(second) + "\n";
        for (const auto& entry : ext->GetArray()) {
            const std::int32_t attr = JSONUtil::getInt(&entry, {"attr"});
            if (isEmptyEntry(entry) || isAttackPart(attr))
                continue;
            text += getEquipmentAttrShow(attr, JSONUtil::getNumber(&entry, {"value"}), showAttrName) + "\n";
        }
    }
    return text;
}

// The summed form: base and upgrade gain become one number per attribute, and the names are shown
// throughout.
std::string GameItemManager::getEquipAttrStr(const base::JsonValue* row, std::int32_t level, bool showExt)
{
    if (!row)
        return {};
    const std::string code = JSONUtil::getStr(row, {"code"});
    std::string text;
    if (const base::JsonValue* base = attrList(row, "baseAttr")) {
        const auto [first, second] = attackSums(base);
        // The cut comes after the addition: base 10 with 1.5 per level at level 3 is 14.5 and
        // shows as 14.
        const std::int32_t totalFirst = truncated(first + getItemUpgradeAttrValue(code, ATTACK_FIRST_ATTR, level));
        const std::int32_t totalSecond =
            truncated(second + getItemUpgradeAttrValue(code, MAGIC_ATTACK_ADD_BASE_VALUE, level));
        // The totals are tested here, so an item with no base attack gets the line as soon as its
        // upgrades bring at least 1.
        if (totalFirst > 0 || totalSecond > 0)
            text += getEquipmentAttrName(PHYSICAL_ATTACK_ADD_BASE_VALUE) + " " + std::to_string(totalFirst) + " - " +
                    std::to_string(totalSecond) + "\n";
        for (const auto& entry : base->GetArray()) {
            const std::int32_t attr = JSONUtil::getInt(&entry, {"attr"});
            if (isEmptyEntry(entry) || isAttackPart(attr))
                continue;
            text += getEquipmentAttrShow(
                        attr, JSONUtil::getInt(&entry, {"value"}) + getItemUpgradeAttrValue(code, attr, level), true) +
                    "\n";
        }
    }
    // The extra attributes get lines of their own and are not merged into the base totals, even
    // for the same attribute.
    if (const base::JsonValue* ext = showExt ? attrList(row, "extAttr") : nullptr) {
        const auto [first, second] = attackSums(ext);
        if (first > 0 || second > 0)
            text += getEquipmentAttrName(PHYSICAL_ATTACK_ADD_BASE_VALUE) + "    " + std::to_string(first) + " - " +
                    std::to_string(second) + "\n";
        for (const auto& entry : ext->GetArray()) {
            const std::int32_t attr = JSONUtil::getInt(&entry, {"attr"});
            if (isEmptyEntry(entry) || isAttackPart(attr))
                continue;
            text += getEquipmentAttrShow(attr, JSONUtil::getNumber(&entry, {"value"}), true) + "\n";
        }
    }
    return text;
}

std::size_t GameItemManager::storedItemCount()
{
    const ItemStore* s = store();
    return s ? s->items.size() : 0;
}

// Forgets what belongs to the player but keeps the item table and the listeners, so records of the
// next player can come in without another init. The upgrade sums are derived from the table and
// are rebuilt when next asked for.
void GameItemManager::clearPlayerState()
{
    if (ItemStore* s = store()) {
        s->items.clear();
        s->upgradeSums.clear();
    }
}

void GameItemManager::clearAll()
{
    clearPlayerState();
    if (ItemStore* s = store()) {
        s->listeners.clear();
        // The index points into the tables, so it is emptied before the documents that own the
        // rows are freed.
        s->byCode.clear();
        s->tables.clear();
    }
}

} // namespace kv::game
