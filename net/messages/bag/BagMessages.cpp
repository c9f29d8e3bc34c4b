// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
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

// net/messages/bag/assemble.h
KV_DEFINE_ANCHOR(AssembleItemRequest)
KV_DEFINE_ANCHOR(AssembleItemAnswer)

// game.net.assemble, in declaration order.
const std::vector<CommandClass>& assembleMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<AssembleItemRequest>(),
        CommandClass::of<AssembleItemAnswer>(),
    };
    return classes;
}

void registerAssembleMessages(CommandSet& commands)
{
    commands.addCommandClasses(assembleMessageClasses());
}

// net/messages/bag/equip.h
KV_DEFINE_ANCHOR(WeaponCheckNotify)
KV_DEFINE_ANCHOR(UseWeaponRequest)
KV_DEFINE_ANCHOR(UseWeaponNotify)
KV_DEFINE_ANCHOR(UpgradeWeaponRequest)
KV_DEFINE_ANCHOR(UpgradeWeaponAnswer)
KV_DEFINE_ANCHOR(UpgradeWeaponSlotRequest)
KV_DEFINE_ANCHOR(UpgradeWeaponSlotAnswer)
KV_DEFINE_ANCHOR(UseWeaponEquipRequest)
KV_DEFINE_ANCHOR(UseWeaponEquipAnswer)
KV_DEFINE_ANCHOR(TakeOffEquipRequest)
KV_DEFINE_ANCHOR(EquipmentUpRankRequest)
KV_DEFINE_ANCHOR(MercenaryEquipmentViewRequest)
KV_DEFINE_ANCHOR(MercenaryEquipmentCheckNotify)

// game.net.equip, in declaration order.
const std::vector<CommandClass>& equipMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<WeaponCheckNotify>(),
        CommandClass::of<UseWeaponRequest>(),
        CommandClass::of<UseWeaponNotify>(),
        CommandClass::of<UpgradeWeaponRequest>(),
        CommandClass::of<UpgradeWeaponAnswer>(),
        CommandClass::of<UpgradeWeaponSlotRequest>(),
        CommandClass::of<UpgradeWeaponSlotAnswer>(),
        CommandClass::of<UseWeaponEquipRequest>(),
        CommandClass::of<UseWeaponEquipAnswer>(),
        CommandClass::of<TakeOffEquipRequest>(),
        CommandClass::of<EquipmentUpRankRequest>(),
        CommandClass::of<MercenaryEquipmentViewRequest>(),
        CommandClass::of<MercenaryEquipmentCheckNotify>(),
    };
    return classes;
}

void registerEquipMessages(CommandSet& commands)
{
    commands.addCommandClasses(equipMessageClasses());
}

// net/messages/bag/equipWeaponEquip.h
KV_DEFINE_ANCHOR(AssembleWeaponEquipRequest)
KV_DEFINE_ANCHOR(AssembleWeaponEquipAnswer)
KV_DEFINE_ANCHOR(RefreshRobFragmentListRequest)
KV_DEFINE_ANCHOR(RobFragmentListCheckNotify)
KV_DEFINE_ANCHOR(BuyRobFragmentCountRequest)
KV_DEFINE_ANCHOR(RobFragmentRequest)
KV_DEFINE_ANCHOR(RobFragmentInfoCheckNotify)
KV_DEFINE_ANCHOR(RobTimesCheckNotify)

// game.net.equip.weaponEquip, in declaration order.
const std::vector<CommandClass>& equipWeaponEquipMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<AssembleWeaponEquipRequest>(),
        CommandClass::of<AssembleWeaponEquipAnswer>(),
        CommandClass::of<RefreshRobFragmentListRequest>(),
        CommandClass::of<RobFragmentListCheckNotify>(),
        CommandClass::of<BuyRobFragmentCountRequest>(),
        CommandClass::of<RobFragmentRequest>(),
        CommandClass::of<RobFragmentInfoCheckNotify>(),
        CommandClass::of<RobTimesCheckNotify>(),
    };
    return classes;
}

void registerEquipWeaponEquipMessages(CommandSet& commands)
{
    commands.addCommandClasses(equipWeaponEquipMessageClasses());
}

// net/messages/bag/gem.h
KV_DEFINE_ANCHOR(BuyGemRequest)
KV_DEFINE_ANCHOR(BuyGemAnswer)

// game.net.gem, in declaration order.
const std::vector<CommandClass>& gemMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<BuyGemRequest>(),
        CommandClass::of<BuyGemAnswer>(),
    };
    return classes;
}

void registerGemMessages(CommandSet& commands)
{
    commands.addCommandClasses(gemMessageClasses());
}

// net/messages/bag/items.h
KV_DEFINE_ANCHOR(ItemInfoCheckNotify)
KV_DEFINE_ANCHOR(ItemUpgradeAnswer)
KV_DEFINE_ANCHOR(ItemUpgradeRankRequest)
KV_DEFINE_ANCHOR(ItemUpgradeRankAnswer)

// game.net.items, in declaration order.
const std::vector<CommandClass>& itemsMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<ItemInfoCheckNotify>(),
        CommandClass::of<ItemUpgradeAnswer>(),
        CommandClass::of<ItemUpgradeRankRequest>(),
        CommandClass::of<ItemUpgradeRankAnswer>(),
    };
    return classes;
}

void registerItemsMessages(CommandSet& commands)
{
    commands.addCommandClasses(itemsMessageClasses());
}

// net/messages/bag/playerBag.h
KV_DEFINE_ANCHOR(PlayerBagItemCheckNotify)
KV_DEFINE_ANCHOR(PlayerBagCapacityCheckNotify)
KV_DEFINE_ANCHOR(PlayerBagItemMoveRequest)
KV_DEFINE_ANCHOR(PlayerBagSortRequest)
KV_DEFINE_ANCHOR(PlayerOpenBagRequest)
KV_DEFINE_ANCHOR(PlayerItemAddedNotify)
KV_DEFINE_ANCHOR(PlayerBagItemUseRequest)
KV_DEFINE_ANCHOR(PlayerBagItemUseAnswer)
KV_DEFINE_ANCHOR(PlayerSellItemRequest)

// game.net.playerBag, in declaration order.
const std::vector<CommandClass>& playerBagMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerBagItemCheckNotify>(),
        CommandClass::of<PlayerBagCapacityCheckNotify>(),
        CommandClass::of<PlayerBagItemMoveRequest>(),
        CommandClass::of<PlayerBagSortRequest>(),
        CommandClass::of<PlayerOpenBagRequest>(),
        CommandClass::of<PlayerItemAddedNotify>(),
        CommandClass::of<PlayerBagItemUseRequest>(),
        CommandClass::of<PlayerBagItemUseAnswer>(),
        CommandClass::of<PlayerSellItemRequest>(),
    };
    return classes;
}

void registerPlayerBagMessages(CommandSet& commands)
{
    commands.addCommandClasses(playerBagMessageClasses());
}

// net/messages/bag/playerUpgrade.h
KV_DEFINE_ANCHOR(PlayerEquipUpgradeRequest)
KV_DEFINE_ANCHOR(PlayerSkillUpgradeRequest)

// game.net.player.upgrade, in declaration order.
const std::vector<CommandClass>& playerUpgradeMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerEquipUpgradeRequest>(),
        CommandClass::of<PlayerSkillUpgradeRequest>(),
    };
    return classes;
}

void registerPlayerUpgradeMessages(CommandSet& commands)
{
    commands.addCommandClasses(playerUpgradeMessageClasses());
}

} // namespace kv::net::messages
