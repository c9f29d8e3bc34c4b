/*
 * Builds the class table of the weaponEquip package from one macro list, which must be extended
 * along with the header for a new class to be registered.
 */
#include "net/messages/bag/equipWeaponEquip.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(AssembleWeaponEquipRequest) \
    X(AssembleWeaponEquipAnswer) \
    X(RefreshRobFragmentListRequest) \
    X(RobFragmentListCheckNotify) \
    X(BuyRobFragmentCountRequest) \
    X(RobFragmentRequest) \
    X(RobFragmentInfoCheckNotify) \
    X(RobTimesCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& equipWeaponEquipMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    // The same vector on every call, so the reference stays valid after registration.
    return classes;
}

void registerEquipWeaponEquipMessages(CommandSet& commands) { commands.addCommandClasses(equipWeaponEquipMessageClasses()); }

} // namespace kv::net::messages
