/*
 * Defines the anchor paired with the KV_ANCHOR line in RemotePlayerInfo.
 */
#include "net/messages/records/remotePlayer.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(RemotePlayerInfo)

} // namespace kv::net::messages
