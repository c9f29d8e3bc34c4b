/*
 * Supplies the KV_DEFINE_ANCHOR lines for the four equipment records declared in equip.h.
 */
#include "net/messages/records/equip.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(EquipmentItemInfo)
KV_DEFINE_ANCHOR(MercEquipmentInfo)
KV_DEFINE_ANCHOR(WeaponInfo)
KV_DEFINE_ANCHOR(RobWeaponFragmentInfo)

} // namespace kv::net::messages
