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

// net/messages/bag/assemble.h: game.net.assemble, in declaration order
KV_DEFINE_ANCHOR(AssembleItemRequest) KV_DEFINE_ANCHOR(AssembleItemAnswer)
const std::vector<CommandClass>& assembleMessageClasses() { return commandClassesOf<AssembleItemRequest, AssembleItemAnswer>(); } void registerAssembleMessages(CommandSet& commands) { commands.addCommandClasses(assembleMessageClasses()); }

// net/messages/bag/equip.h: game.net.equip, in declaration order
KV_DEFINE_ANCHOR(WeaponCheckNotify) KV_DEFINE_ANCHOR(UseWeaponRequest) KV_DEFINE_ANCHOR(UseWeaponNotify) KV_DEFINE_ANCHOR(UpgradeWeaponRequest) KV_DEFINE_ANCHOR(UpgradeWeaponAnswer) KV_DEFINE_ANCHOR(UpgradeWeaponSlotRequest) KV_DEFINE_ANCHOR(UpgradeWeaponSlotAnswer) KV_DEFINE_ANCHOR(UseWeaponEquipRequest) KV_DEFINE_ANCHOR(UseWeaponEquipAnswer) KV_DEFINE_ANCHOR(TakeOffEquipRequest) KV_DEFINE_ANCHOR(EquipmentUpRankRequest) KV_DEFINE_ANCHOR(MercenaryEquipmentViewRequest) KV_DEFINE_ANCHOR(MercenaryEquipmentCheckNotify)
const std::vector<CommandClass>& equipMessageClasses() { return commandClassesOf<WeaponCheckNotify, UseWeaponRequest, UseWeaponNotify, UpgradeWeaponRequest, UpgradeWeaponAnswer, UpgradeWeaponSlotRequest, UpgradeWeaponSlotAnswer, UseWeaponEquipRequest, UseWeaponEquipAnswer, TakeOffEquipRequest, EquipmentUpRankRequest, MercenaryEquipmentViewRequest, MercenaryEquipmentCheckNotify>(); } void registerEquipMessages(CommandSet& commands) { commands.addCommandClasses(equipMessageClasses()); }

// net/messages/bag/equipWeaponEquip.h: game.net.equip.weaponEquip, in declaration order
KV_DEFINE_ANCHOR(AssembleWeaponEquipRequest) KV_DEFINE_ANCHOR(AssembleWeaponEquipAnswer) KV_DEFINE_ANCHOR(RefreshRobFragmentListRequest) KV_DEFINE_ANCHOR(RobFragmentListCheckNotify) KV_DEFINE_ANCHOR(BuyRobFragmentCountRequest) KV_DEFINE_ANCHOR(RobFragmentRequest) KV_DEFINE_ANCHOR(RobFragmentInfoCheckNotify) KV_DEFINE_ANCHOR(RobTimesCheckNotify)
const std::vector<CommandClass>& equipWeaponEquipMessageClasses() { return commandClassesOf<AssembleWeaponEquipRequest, AssembleWeaponEquipAnswer, RefreshRobFragmentListRequest, RobFragmentListCheckNotify, BuyRobFragmentCountRequest, RobFragmentRequest, RobFragmentInfoCheckNotify, RobTimesCheckNotify>(); } void registerEquipWeaponEquipMessages(CommandSet& commands) { commands.addCommandClasses(equipWeaponEquipMessageClasses()); }

// net/messages/bag/gem.h: game.net.gem, in declaration order
KV_DEFINE_ANCHOR(BuyGemRequest) KV_DEFINE_ANCHOR(BuyGemAnswer)
const std::vector<CommandClass>& gemMessageClasses() { return commandClassesOf<BuyGemRequest, BuyGemAnswer>(); } void registerGemMessages(CommandSet& commands) { commands.addCommandClasses(gemMessageClasses()); }

// net/messages/bag/items.h: game.net.items, in declaration order
KV_DEFINE_ANCHOR(ItemInfoCheckNotify) KV_DEFINE_ANCHOR(ItemUpgradeAnswer) KV_DEFINE_ANCHOR(ItemUpgradeRankRequest) KV_DEFINE_ANCHOR(ItemUpgradeRankAnswer)
const std::vector<CommandClass>& itemsMessageClasses() { return commandClassesOf<ItemInfoCheckNotify, ItemUpgradeAnswer, ItemUpgradeRankRequest, ItemUpgradeRankAnswer>(); } void registerItemsMessages(CommandSet& commands) { commands.addCommandClasses(itemsMessageClasses()); }

// net/messages/bag/playerBag.h: game.net.playerBag, in declaration order
KV_DEFINE_ANCHOR(PlayerBagItemCheckNotify) KV_DEFINE_ANCHOR(PlayerBagCapacityCheckNotify) KV_DEFINE_ANCHOR(PlayerBagItemMoveRequest) KV_DEFINE_ANCHOR(PlayerBagSortRequest) KV_DEFINE_ANCHOR(PlayerOpenBagRequest) KV_DEFINE_ANCHOR(PlayerItemAddedNotify) KV_DEFINE_ANCHOR(PlayerBagItemUseRequest) KV_DEFINE_ANCHOR(PlayerBagItemUseAnswer) KV_DEFINE_ANCHOR(PlayerSellItemRequest)
const std::vector<CommandClass>& playerBagMessageClasses() { return commandClassesOf<PlayerBagItemCheckNotify, PlayerBagCapacityCheckNotify, PlayerBagItemMoveRequest, PlayerBagSortRequest, PlayerOpenBagRequest, PlayerItemAddedNotify, PlayerBagItemUseRequest, PlayerBagItemUseAnswer, PlayerSellItemRequest>(); } void registerPlayerBagMessages(CommandSet& commands) { commands.addCommandClasses(playerBagMessageClasses()); }

// net/messages/bag/playerUpgrade.h: game.net.player.upgrade, in declaration order
KV_DEFINE_ANCHOR(PlayerEquipUpgradeRequest) KV_DEFINE_ANCHOR(PlayerSkillUpgradeRequest)
const std::vector<CommandClass>& playerUpgradeMessageClasses() { return commandClassesOf<PlayerEquipUpgradeRequest, PlayerSkillUpgradeRequest>(); } void registerPlayerUpgradeMessages(CommandSet& commands) { commands.addCommandClasses(playerUpgradeMessageClasses()); }

} // namespace kv::net::messages
