/*
 * Supplies the KV_DEFINE_ANCHOR lines for the five friend records declared in friend.h.
 */
#include "net/messages/records/friend.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(FriendInfo)
KV_DEFINE_ANCHOR(NearByInfo)
KV_DEFINE_ANCHOR(InviteBattleInfo)
KV_DEFINE_ANCHOR(BattleBaseInfo)
KV_DEFINE_ANCHOR(PlayerCompareMsg)

} // namespace kv::net::messages
