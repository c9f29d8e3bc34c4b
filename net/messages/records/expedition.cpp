/*
 * Supplies the KV_DEFINE_ANCHOR lines for the two expedition records.
 */
#include "net/messages/records/expedition.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(TargetPlayerMercInfo)
KV_DEFINE_ANCHOR(TargetPlayerInfo)

} // namespace kv::net::messages
