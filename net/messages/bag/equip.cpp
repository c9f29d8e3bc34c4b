/*
 * Builds the class table of the equip package from one macro list, expanded once for the anchors
 * and once for the table. A class left out of the list is not registered by registerEquipMessages.
 */
#include "net/messages/bag/equip.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(WeaponCheckNotify) \
    X(UseWeaponRequest) \
    X(UseWeaponNotify) \
    X(UpgradeWeaponRequest) \
    X(UpgradeWeaponAnswer) \
    X(UpgradeWeaponSlotRequest) \
    X(UpgradeWeaponSlotAnswer) \
    X(UseWeaponEquipRequest) \
    X(UseWeaponEquipAnswer) \
    X(TakeOffEquipRequest) \
    X(EquipmentUpRankRequest) \
    X(MercenaryEquipmentViewRequest) \
    X(MercenaryEquipmentCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& equipMessageClasses()
{
    // Built on the first call and kept for the life of the process, so callers may hold the
    // reference.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerEquipMessages(CommandSet& commands) { commands.addCommandClasses(equipMessageClasses()); }

} // namespace kv::net::messages
