#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"

namespace kv::net::messages {
class StoreBuyItemRequest;
}

namespace kv::shop {

class ShopEnvironment;

// The store catalogue ("config/store.inf") and the one purchase request every shop screen sends: the total
// priced from the item table by the buy mode, the player's currency checked, the quantity split into bag-sized
// lines and the bag checked for them. The run owns one; it changes nothing locally, the world's notifications do.
class ShopManager {
public:
    static constexpr std::int32_t USE_INTEGRAL = 0;
    static constexpr std::int32_t BUY_MODE_GOLD = 1;
    static constexpr std::int32_t BUY_MODE_COIN = 2;
    static constexpr std::int32_t BUY_MODE_MARK = 3;
    static constexpr std::int32_t BUY_MODE_BEER = 5;
    static constexpr std::int32_t BUY_MODE_EXPEDITION = 6;
    static constexpr std::string_view TYPE_PAY_ITEMS = "_pay_Items";
    static constexpr std::string_view HOT_TYPE = "热销";
    // One line's count is one unsigned byte on the wire.
    static constexpr std::int32_t MAX_LINE_COUNT = 255;

    explicit ShopManager(ShopEnvironment& environment);
    ~ShopManager();

    void initStore(const base::JsonValue* storeInf);
    void initShop(const base::JsonValue* shopInf);
    const base::JsonValue* getShopConfigByKind(std::string_view kind) const;
    std::vector<std::string> getStoreKinds() const;
    std::vector<const base::JsonValue*> getStoreItemListByKind(std::string_view kind) const;
    std::vector<const base::JsonValue*> getStoreHotItemList() const;
    std::vector<std::string> getPayItemList() const { return {}; }

    // Whether the mode is one of the buy modes.
    static bool isBuyMode(std::int32_t buyMode);
    // The unit price of an item configuration in a buy mode's currency (0 for the mark mode or no price).
    static std::int32_t unitPrice(const base::JsonValue* itemConfig, std::int32_t buyMode);
    // The player-state check of a buy mode with the total (true for the mark mode).
    static bool checkCurrency(std::int32_t buyMode, std::int32_t total);

    bool sendStoreBuyItem(const std::string& itemCode, std::int32_t buyMode, const std::string& toPlayer = {},
                          std::int32_t count = 1);
    // itemObject: item code to quantity; all lines share the buy mode. True when one request was sent.
    bool sendStoreBuyItemObject(const std::map<std::string, std::int32_t>& itemObject, std::int32_t buyMode,
                                const std::string& toPlayer = {}, std::int32_t otherCost = 0);
    // The request a purchase would send, or null when it is refused (the checks show their own messages).
    std::shared_ptr<net::messages::StoreBuyItemRequest>
    buildPurchase(const std::map<std::string, std::int32_t>& itemObject, std::int32_t buyMode,
                  const std::string& toPlayer = {}, std::int32_t otherCost = 0);

private:
    ShopEnvironment& m_environment;
    base::TableDocument m_storeObject;
    base::TableDocument m_shopTable;
    std::map<std::string, const base::JsonValue*, std::less<>> m_shopObject;
};

} // namespace kv::shop
