/*
 * Defines the anchors for the BuyItemInfo and ShopItemInfo records.
 */
#include "net/messages/records/shop.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(BuyItemInfo)
KV_DEFINE_ANCHOR(ShopItemInfo)

} // namespace kv::net::messages
