/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside RankingInfo.
 */
#include "net/messages/records/rank.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(RankingInfo)

} // namespace kv::net::messages
