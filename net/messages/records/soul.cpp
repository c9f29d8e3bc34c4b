/*
 * Defines the anchor paired with the KV_ANCHOR line in SoulEquipInfo.
 */
#include "net/messages/records/soul.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(SoulEquipInfo)

} // namespace kv::net::messages
