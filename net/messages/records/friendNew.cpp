/*
 * Supplies the KV_DEFINE_ANCHOR lines for RobFriendSpInfo and PraisedFriendInfo.
 */
#include "net/messages/records/friendNew.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(RobFriendSpInfo)
KV_DEFINE_ANCHOR(PraisedFriendInfo)

} // namespace kv::net::messages
