// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
#include "net/CommandSet.h"
#include "net/messages/shop/GM.h"
#include "net/messages/shop/coinToDiamond.h"
#include "net/messages/shop/loginBonus.h"
#include "net/messages/shop/lottery.h"
#include "net/messages/shop/misc.h"
#include "net/messages/shop/openServer.h"
#include "net/messages/shop/shop.h"
#include "net/messages/shop/soul.h"
#include "net/messages/shop/vipCharge.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// net/messages/shop/GM.h: game.net.GM, in declaration order
KV_DEFINE_ANCHOR(GM_CommandRequest) KV_DEFINE_ANCHOR(GM_CommandAnswer)
const std::vector<CommandClass>& GMMessageClasses() { return commandClassesOf<GM_CommandRequest, GM_CommandAnswer>(); } void registerGMMessages(CommandSet& commands) { commands.addCommandClasses(GMMessageClasses()); }

// net/messages/shop/coinToDiamond.h: game.net.coinToDiamond, in declaration order
KV_DEFINE_ANCHOR(CoinToDiamondRequest) KV_DEFINE_ANCHOR(CoinToGoldAnswer)
const std::vector<CommandClass>& coinToDiamondMessageClasses() { return commandClassesOf<CoinToDiamondRequest, CoinToGoldAnswer>(); } void registerCoinToDiamondMessages(CommandSet& commands) { commands.addCommandClasses(coinToDiamondMessageClasses()); }

// net/messages/shop/loginBonus.h: game.net.loginBonus, in declaration order
KV_DEFINE_ANCHOR(LoginBonusGetNotify) KV_DEFINE_ANCHOR(LoginBonusGetRequest)
const std::vector<CommandClass>& loginBonusMessageClasses() { return commandClassesOf<LoginBonusGetNotify, LoginBonusGetRequest>(); } void registerLoginBonusMessages(CommandSet& commands) { commands.addCommandClasses(loginBonusMessageClasses()); }

// net/messages/shop/lottery.h: game.net.lottery, in declaration order
KV_DEFINE_ANCHOR(ViewLotteryReq) KV_DEFINE_ANCHOR(ViewLotteryAnwer) KV_DEFINE_ANCHOR(GetLotteryReq) KV_DEFINE_ANCHOR(GetLotteryAnwer) KV_DEFINE_ANCHOR(PushLotteryNotify)
const std::vector<CommandClass>& lotteryMessageClasses() { return commandClassesOf<ViewLotteryReq, ViewLotteryAnwer, GetLotteryReq, GetLotteryAnwer, PushLotteryNotify>(); } void registerLotteryMessages(CommandSet& commands) { commands.addCommandClasses(lotteryMessageClasses()); }

// net/messages/shop/misc.h: game.net.misc, in declaration order
KV_DEFINE_ANCHOR(UseGiftCdkeyRequest) KV_DEFINE_ANCHOR(UseGiftCdkeyAnswer)
const std::vector<CommandClass>& miscMessageClasses() { return commandClassesOf<UseGiftCdkeyRequest, UseGiftCdkeyAnswer>(); } void registerMiscMessages(CommandSet& commands) { commands.addCommandClasses(miscMessageClasses()); }

// net/messages/shop/openServer.h: game.net.openServer, in declaration order
KV_DEFINE_ANCHOR(ActivityFetchRequest) KV_DEFINE_ANCHOR(ActivityFetchAnswer) KV_DEFINE_ANCHOR(ActivityContentCheckNotify) KV_DEFINE_ANCHOR(FetchLevelAwardAnswer)
const std::vector<CommandClass>& openServerMessageClasses() { return commandClassesOf<ActivityFetchRequest, ActivityFetchAnswer, ActivityContentCheckNotify, FetchLevelAwardAnswer>(); } void registerOpenServerMessages(CommandSet& commands) { commands.addCommandClasses(openServerMessageClasses()); }

// net/messages/shop/shop.h: game.net.shop, in declaration order
KV_DEFINE_ANCHOR(StoreBuyItemRequest) KV_DEFINE_ANCHOR(ShopItemsCheckNotify) KV_DEFINE_ANCHOR(ShopRefreshRequest)
const std::vector<CommandClass>& shopMessageClasses() { return commandClassesOf<StoreBuyItemRequest, ShopItemsCheckNotify, ShopRefreshRequest>(); } void registerShopMessages(CommandSet& commands) { commands.addCommandClasses(shopMessageClasses()); }

// net/messages/shop/soul.h: game.net.soul, in declaration order
KV_DEFINE_ANCHOR(SoulCheckNotify) KV_DEFINE_ANCHOR(SoulStarUpRequest) KV_DEFINE_ANCHOR(SoulStarUpAnswer) KV_DEFINE_ANCHOR(SoulLevelUpNotify) KV_DEFINE_ANCHOR(SoulEquipCheckNotify) KV_DEFINE_ANCHOR(SoulEquipGetRequest) KV_DEFINE_ANCHOR(SoulEquipGetAnswer) KV_DEFINE_ANCHOR(SoulEquipUseRequest) KV_DEFINE_ANCHOR(SoulEquipFragmentAddedNotify)
const std::vector<CommandClass>& soulMessageClasses() { return commandClassesOf<SoulCheckNotify, SoulStarUpRequest, SoulStarUpAnswer, SoulLevelUpNotify, SoulEquipCheckNotify, SoulEquipGetRequest, SoulEquipGetAnswer, SoulEquipUseRequest, SoulEquipFragmentAddedNotify>(); } void registerSoulMessages(CommandSet& commands) { commands.addCommandClasses(soulMessageClasses()); }

// net/messages/shop/vipCharge.h: game.net.vipCharge, in declaration order
KV_DEFINE_ANCHOR(PlayerVipChargeRequest)
const std::vector<CommandClass>& vipChargeMessageClasses() { return commandClassesOf<PlayerVipChargeRequest>(); } void registerVipChargeMessages(CommandSet& commands) { commands.addCommandClasses(vipChargeMessageClasses()); }

} // namespace kv::net::messages
