#include "net/CommandSet.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/gem.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/bag/playerUpgrade.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// game.net.playerBag: every class declared in net/messages/bag/playerBag.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerBagItemCheckNotify)                                                                                        \
    X(PlayerBagCapacityCheckNotify)                                                                                    \
    X(PlayerBagItemMoveRequest)                                                                                        \
    X(PlayerBagSortRequest)                                                                                            \
    X(PlayerOpenBagRequest)                                                                                            \
    X(PlayerItemAddedNotify)                                                                                           \
    X(PlayerBagItemUseRequest)                                                                                         \
    X(PlayerBagItemUseAnswer)                                                                                          \
    X(PlayerSellItemRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerBagMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerBagMessages(CommandSet& commands) { commands.addCommandClasses(playerBagMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.items: every class declared in net/messages/bag/items.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(ItemInfoCheckNotify)                                                                                             \
    X(ItemUpgradeAnswer)                                                                                               \
    X(ItemUpgradeRankRequest)                                                                                          \
    X(ItemUpgradeRankAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& itemsMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerItemsMessages(CommandSet& commands) { commands.addCommandClasses(itemsMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.equip: every class declared in net/messages/bag/equip.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(WeaponCheckNotify)                                                                                               \
    X(UseWeaponRequest)                                                                                                \
    X(UseWeaponNotify)                                                                                                 \
    X(UpgradeWeaponRequest)                                                                                            \
    X(UpgradeWeaponAnswer)                                                                                             \
    X(UpgradeWeaponSlotRequest)                                                                                        \
    X(UpgradeWeaponSlotAnswer)                                                                                         \
    X(UseWeaponEquipRequest)                                                                                           \
    X(UseWeaponEquipAnswer)                                                                                            \
    X(TakeOffEquipRequest)                                                                                             \
    X(EquipmentUpRankRequest)                                                                                          \
    X(MercenaryEquipmentViewRequest)                                                                                   \
    X(MercenaryEquipmentCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& equipMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerEquipMessages(CommandSet& commands) { commands.addCommandClasses(equipMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.equip.weaponEquip: every class declared in net/messages/bag/equipWeaponEquip.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(AssembleWeaponEquipRequest)                                                                                      \
    X(AssembleWeaponEquipAnswer)                                                                                       \
    X(RefreshRobFragmentListRequest)                                                                                   \
    X(RobFragmentListCheckNotify)                                                                                      \
    X(BuyRobFragmentCountRequest)                                                                                      \
    X(RobFragmentRequest)                                                                                              \
    X(RobFragmentInfoCheckNotify)                                                                                      \
    X(RobTimesCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& equipWeaponEquipMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerEquipWeaponEquipMessages(CommandSet& commands)
{
    commands.addCommandClasses(equipWeaponEquipMessageClasses());
}

#undef KV_PACKAGE_CLASSES

// game.net.player.upgrade: every class declared in net/messages/bag/playerUpgrade.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerEquipUpgradeRequest)                                                                                       \
    X(PlayerSkillUpgradeRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerUpgradeMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerUpgradeMessages(CommandSet& commands) { commands.addCommandClasses(playerUpgradeMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.gem: every class declared in net/messages/bag/gem.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(BuyGemRequest)                                                                                                   \
    X(BuyGemAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& gemMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerGemMessages(CommandSet& commands) { commands.addCommandClasses(gemMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.assemble: every class declared in net/messages/bag/assemble.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(AssembleItemRequest)                                                                                             \
    X(AssembleItemAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& assembleMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerAssembleMessages(CommandSet& commands) { commands.addCommandClasses(assembleMessageClasses()); }

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
