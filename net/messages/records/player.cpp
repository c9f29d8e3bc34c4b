/*
 * Supplies the KV_DEFINE_ANCHOR lines for the three player records.
 */
#include "net/messages/records/player.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(RoleBaseInfo)
KV_DEFINE_ANCHOR(LocalPlayerInfo)
KV_DEFINE_ANCHOR(RemotePlayerViewInfo)

} // namespace kv::net::messages
