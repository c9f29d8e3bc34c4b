/*
 * Keeps the store and shop catalogues as its own JSON copies and turns a purchase into one
 * StoreBuyItemRequest. Lookups return pointers into those copies, so a later initStore or initShop
 * invalidates what they gave out. A purchase is checked in a fixed order: buy mode, item
 * configurations, currency for the total, then bag room for the split lines. The first check that
 * fails yields null, and nothing is sent.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <limits>

#include "base/Debugger.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "shop/ShopEnvironment.h"

namespace kv::shop {

using net::messages::BuyItemInfo;
using net::messages::StoreBuyItemRequest;

namespace {

// Collects pointers to the elements of a JSON array; null or a value of another type gives an
// empty list. The elements stay owned by the document they came from.
std::vector<const base::JsonValue*> entries(const base::JsonValue* list)
{
    std::vector<const base::JsonValue*> out;
    if (list && list->IsArray())
        for (const auto& entry : list->GetArray())
            out.push_back(&entry);
    return out;
}

const base::JsonValue* normalItemList(const rapidjson::Document& store)
{
    // Before initStore, or after it was given null, the store is no object and has no list to look
    // up.
    const base::JsonValue* list = store.IsObject() ? base::JSONUtil::getObject(&store, {"normalItemList"}) : nullptr;
    return list && list->IsArray() ? list : nullptr;
}

} // namespace

ShopManager::ShopManager(ShopEnvironment& environment)
    : m_environment(environment)
{
}

ShopManager::~ShopManager() = default;

void ShopManager::initStore(const base::JsonValue* storeInf)
{
    m_storeObject.SetNull();
    if (storeInf)
        m_storeObject.CopyFrom(*storeInf, m_storeObject.GetAllocator());
}

void ShopManager::initShop(const base::JsonValue* shopInf)
{
    // The index points into m_shopTable, so it is cleared before the table is replaced and rebuilt
    // from the new copy. Pointing into shopInf instead would tie it to the caller's document.
    m_shopObject.clear();
    m_shopTable.SetNull();
    if (!shopInf)
        return;
    m_shopTable.CopyFrom(*shopInf, m_shopTable.GetAllocator());
    // Empty entries are skipped, and of two entries with the same kind the later one wins.
    for (const base::JsonValue* entry : entries(base::JSONUtil::getObject(&m_shopTable, {"itemList"})))
        if (entry->IsObject() && !entry->ObjectEmpty())
            m_shopObject[base::JSONUtil::getStr(entry, {"kind"})] = entry;
}

const base::JsonValue* ShopManager::getShopConfigByKind(std::string_view kind) const
{
    const auto it = m_shopObject.find(kind);
    return it == m_shopObject.end() ? nullptr : it->second;
}

std::vector<std::string> ShopManager::getStoreKinds() const
{
    const base::JsonValue* list = normalItemList(m_storeObject);
    if (!list)
        return {};
    // The hot kind is put first without being read from normalItemList, so an empty array still
    // gives one kind.
    std::vector<std::string> kinds{std::string(HOT_TYPE)};
    for (const auto& entry : list->GetArray())
        kinds.push_back(base::JSONUtil::getStr(&entry, {"kind"}));
    return kinds;
}

std::vector<const base::JsonValue*> ShopManager::getStoreHotItemList() const
{
    if (!m_storeObject.IsObject())
        return {};
    return entries(base::JSONUtil::getObject(&m_storeObject, {"hotItemList"}));
}

std::vector<const base::JsonValue*> ShopManager::getStoreItemListByKind(std::string_view kind) const
{
    if (kind == TYPE_PAY_ITEMS)
        return {};
    // The hot kind also needs normalItemList to be present, which matches getStoreKinds: without
    // that array there are no kinds and no items.
    const base::JsonValue* list = normalItemList(m_storeObject);
    if (!list)
        return {};
    if (kind == HOT_TYPE)
        return getStoreHotItemList();
    // The first entry of the kind wins, and an unknown kind falls through to an empty list.
    for (const auto& entry : list->GetArray())
        if (base::JSONUtil::getStr(&entry, {"kind"}) == kind)
            return entries(base::JSONUtil::getObject(&entry, {"items"}));
    return {};
}

bool ShopManager::isBuyMode(std::int32_t buyMode)
{
    switch (buyMode) {
    case USE_INTEGRAL:
    case BUY_MODE_GOLD:
    case BUY_MODE_COIN:
    case BUY_MODE_MARK:
    case BUY_MODE_BEER:
    case BUY_MODE_EXPEDITION:
        return true;
    default:
        return false;
    }
}

std::int32_t ShopManager::unitPrice(const base::JsonValue* itemConfig, std::int32_t buyMode)
{
    switch (buyMode) {
    case USE_INTEGRAL:
        return base::JSONUtil::getInt(itemConfig, {"integralPrice"});
    case BUY_MODE_GOLD:
        return base::JSONUtil::getInt(itemConfig, {"goldPrice"});
    case BUY_MODE_COIN:
        return base::JSONUtil::getInt(itemConfig, {"moneyPrice"});
    case BUY_MODE_BEER:
        // The beer price sits one level deeper than the others, under properties.
        return base::JSONUtil::getInt(itemConfig, {"properties", "recruitBeerNum"});
    case BUY_MODE_EXPEDITION:
        return base::JSONUtil::getInt(itemConfig, {"expeGoldPrice"});
    default:
        return 0;
    }
}

bool ShopManager::checkCurrency(std::int32_t buyMode, std::int32_t total)
{
    using game::LocalPlayerManager;
    switch (buyMode) {
    case USE_INTEGRAL:
        return LocalPlayerManager::checkPlayerIntegral(total);
    case BUY_MODE_GOLD:
        return LocalPlayerManager::checkPlayerGold(total, true);
    case BUY_MODE_COIN:
        return LocalPlayerManager::checkPlayerMoney(total, true);
    case BUY_MODE_BEER:
        return LocalPlayerManager::checkPlayerBeer(total, true);
    case BUY_MODE_EXPEDITION:
        return LocalPlayerManager::checkPlayerEXPEGOLD(total, true);
    default:
        // The mark mode passes whatever the total is; a mode that is not known is refused.
        return buyMode == BUY_MODE_MARK;
    }
}

bool ShopManager::sendStoreBuyItem(const std::string& itemCode, std::int32_t buyMode, const std::string& toPlayer,
                                   std::int32_t count)
{
    // A single item becomes a map of one entry, so it goes through the same checks as a larger
    // purchase.
    return sendStoreBuyItemObject({{itemCode, count}}, buyMode, toPlayer);
}

std::shared_ptr<StoreBuyItemRequest> ShopManager::buildPurchase(const std::map<std::string, std::int32_t>& itemObject,
                                                                std::int32_t buyMode, const std::string& toPlayer,
                                                                std::int32_t otherCost)
{
    // Unknown modes are turned away first, because unitPrice would price them at 0.
    if (!isBuyMode(buyMode)) {
        base::Debugger::log("shop: buy mode ", buyMode, " is not a buy mode");
        return nullptr;
    }
    // Kept wide and capped: a large count times a large price must not wrap into an affordable total.
    std::int64_t total = otherCost;
    // One stack size per item in map order; the second loop walks the same map, so its index finds
    // the matching size.
    std::vector<std::int32_t> stacks;
    for (const auto& [code, count] : itemObject) {
        const base::JsonValue* config = game::GameItemManager::getItemConfig(code);
        if (!config) {
            base::Debugger::log("shop: no item configuration for ", code);
            return nullptr;
        }
        // For example, 100000 units at 50000 come to 5000000000, which would wrap to 705032704 in
        // 32 bits; here the total stops at 2147483647. A negative count is priced as 0, so it
        // cannot lower the total.
        if (buyMode != BUY_MODE_MARK)
            total = std::min<std::int64_t>(total + std::int64_t{unitPrice(config, buyMode)} * std::max(count, 0),
                                           std::numeric_limits<std::int32_t>::max());
        // A stack size of 0 becomes 1, which keeps the splitting loop moving, and 999 becomes 255
        // so that a line's count fits its byte.
        stacks.push_back(std::clamp(base::JSONUtil::getInt(config, {"stackSize"}), 1, MAX_LINE_COUNT));
    }
    // The check covers all items and otherCost together, since items affordable one by one may not
    // be affordable as a whole.
    if (buyMode != BUY_MODE_MARK && !checkCurrency(buyMode, static_cast<std::int32_t>(total)))
        return nullptr;
    auto request = std::make_shared<StoreBuyItemRequest>();
    std::size_t index = 0;
    for (const auto& [code, count] : itemObject) {
        const std::int32_t stack = stacks[index++];
        // A count of 25 with a stack of 10 gives lines of 10, 10 and 5; a count of 0 or less gives
        // none.
        for (std::int32_t left = count; left > 0;) {
            auto line = std::make_shared<BuyItemInfo>();
            line->itemCode = code;
            line->itemCount = static_cast<std::uint32_t>(std::min(stack, left));
            line->buyMode = buyMode;
            left -= static_cast<std::int32_t>(line->itemCount);
            request->buyItemList.push_back(std::move(line));
        }
    }
    // Nothing to buy is no purchase: the world would answer an empty list with nothing.
    if (request->buyItemList.empty())
        return nullptr;
    // Each line is counted as one free cell, so the check has to wait until the split is done. The
    // 25 units above need 3 cells.
    if (!m_environment.checkEmptyBagCount(static_cast<std::int32_t>(request->buyItemList.size())))
        return nullptr;
    request->giveToPlayerId = toPlayer;
    return request;
}

bool ShopManager::sendStoreBuyItemObject(const std::map<std::string, std::int32_t>& itemObject, std::int32_t buyMode,
                                         const std::string& toPlayer, std::int32_t otherCost)
{
    auto request = buildPurchase(itemObject, buyMode, toPlayer, otherCost);
    if (!request)
        return false;
    m_environment.send(request);
    return true;
}

} // namespace kv::shop
