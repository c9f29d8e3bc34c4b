// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
#include "net/messages/records/arena.h"
#include "net/messages/records/battleInfo.h"
#include "net/messages/records/countDown.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/dynamicVars.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/expedition.h"
#include "net/messages/records/friend.h"
#include "net/messages/records/friendNew.h"
#include "net/messages/records/items.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/mercenaryCopy.h"
#include "net/messages/records/player.h"
#include "net/messages/records/playerBag.h"
#include "net/messages/records/rank.h"
#include "net/messages/records/remotePlayer.h"
#include "net/messages/records/shop.h"
#include "net/messages/records/soul.h"
#include "net/messages/records/success.h"

// One source for every record, so the code shared by their field tables is compiled once.
namespace kv::net::messages {

KV_DEFINE_ANCHOR(RoleBaseInfo) KV_DEFINE_ANCHOR(LocalPlayerInfo) KV_DEFINE_ANCHOR(RemotePlayerViewInfo)
KV_DEFINE_ANCHOR(PeriodCounterItemInfo)
KV_DEFINE_ANCHOR(BagItemInfo)
KV_DEFINE_ANCHOR(DynamicVars)
KV_DEFINE_ANCHOR(CDItemInfo)
KV_DEFINE_ANCHOR(BattleMemberInfo) KV_DEFINE_ANCHOR(BattleTeamInfo) KV_DEFINE_ANCHOR(BattlePointSkillTargetInfo) KV_DEFINE_ANCHOR(BattlePointSkillInfo) KV_DEFINE_ANCHOR(BattlePointInfo)
KV_DEFINE_ANCHOR(RemotePlayerInfo)
KV_DEFINE_ANCHOR(GameItemInfo)
KV_DEFINE_ANCHOR(MercenaryInfo)
KV_DEFINE_ANCHOR(MercCopyRecord)
KV_DEFINE_ANCHOR(EquipmentItemInfo) KV_DEFINE_ANCHOR(MercEquipmentInfo) KV_DEFINE_ANCHOR(WeaponInfo) KV_DEFINE_ANCHOR(RobWeaponFragmentInfo)
KV_DEFINE_ANCHOR(SoulEquipInfo)
KV_DEFINE_ANCHOR(WarMsg)
KV_DEFINE_ANCHOR(TargetPlayerMercInfo) KV_DEFINE_ANCHOR(TargetPlayerInfo)
KV_DEFINE_ANCHOR(FriendInfo) KV_DEFINE_ANCHOR(NearByInfo) KV_DEFINE_ANCHOR(InviteBattleInfo) KV_DEFINE_ANCHOR(BattleBaseInfo) KV_DEFINE_ANCHOR(PlayerCompareMsg)
KV_DEFINE_ANCHOR(RobFriendSpInfo) KV_DEFINE_ANCHOR(PraisedFriendInfo)
KV_DEFINE_ANCHOR(RankingInfo)
KV_DEFINE_ANCHOR(SuccessRecorder)
KV_DEFINE_ANCHOR(BuyItemInfo) KV_DEFINE_ANCHOR(ShopItemInfo)

} // namespace kv::net::messages
