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

// net/messages/shop/GM.h
KV_DEFINE_ANCHOR(GM_CommandRequest)
KV_DEFINE_ANCHOR(GM_CommandAnswer)

// game.net.GM, in declaration order.
const std::vector<CommandClass>& GMMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<GM_CommandRequest>(),
        CommandClass::of<GM_CommandAnswer>(),
    };
    return classes;
}

void registerGMMessages(CommandSet& commands)
{
    commands.addCommandClasses(GMMessageClasses());
}

// net/messages/shop/coinToDiamond.h
KV_DEFINE_ANCHOR(CoinToDiamondRequest)
KV_DEFINE_ANCHOR(CoinToGoldAnswer)

// game.net.coinToDiamond, in declaration order.
const std::vector<CommandClass>& coinToDiamondMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<CoinToDiamondRequest>(),
        CommandClass::of<CoinToGoldAnswer>(),
    };
    return classes;
}

void registerCoinToDiamondMessages(CommandSet& commands)
{
    commands.addCommandClasses(coinToDiamondMessageClasses());
}

// net/messages/shop/loginBonus.h
KV_DEFINE_ANCHOR(LoginBonusGetNotify)
KV_DEFINE_ANCHOR(LoginBonusGetRequest)

// game.net.loginBonus, in declaration order.
const std::vector<CommandClass>& loginBonusMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<LoginBonusGetNotify>(),
        CommandClass::of<LoginBonusGetRequest>(),
    };
    return classes;
}

void registerLoginBonusMessages(CommandSet& commands)
{
    commands.addCommandClasses(loginBonusMessageClasses());
}

// net/messages/shop/lottery.h
KV_DEFINE_ANCHOR(ViewLotteryReq)
KV_DEFINE_ANCHOR(ViewLotteryAnwer)
KV_DEFINE_ANCHOR(GetLotteryReq)
KV_DEFINE_ANCHOR(GetLotteryAnwer)
KV_DEFINE_ANCHOR(PushLotteryNotify)

// game.net.lottery, in declaration order.
const std::vector<CommandClass>& lotteryMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<ViewLotteryReq>(),
        CommandClass::of<ViewLotteryAnwer>(),
        CommandClass::of<GetLotteryReq>(),
        CommandClass::of<GetLotteryAnwer>(),
        CommandClass::of<PushLotteryNotify>(),
    };
    return classes;
}

void registerLotteryMessages(CommandSet& commands)
{
    commands.addCommandClasses(lotteryMessageClasses());
}

// net/messages/shop/misc.h
KV_DEFINE_ANCHOR(UseGiftCdkeyRequest)
KV_DEFINE_ANCHOR(UseGiftCdkeyAnswer)

// game.net.misc, in declaration order.
const std::vector<CommandClass>& miscMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<UseGiftCdkeyRequest>(),
        CommandClass::of<UseGiftCdkeyAnswer>(),
    };
    return classes;
}

void registerMiscMessages(CommandSet& commands)
{
    commands.addCommandClasses(miscMessageClasses());
}

// net/messages/shop/openServer.h
KV_DEFINE_ANCHOR(ActivityFetchRequest)
KV_DEFINE_ANCHOR(ActivityFetchAnswer)
KV_DEFINE_ANCHOR(ActivityContentCheckNotify)
KV_DEFINE_ANCHOR(FetchLevelAwardAnswer)

// game.net.openServer, in declaration order.
const std::vector<CommandClass>& openServerMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<ActivityFetchRequest>(),
        CommandClass::of<ActivityFetchAnswer>(),
        CommandClass::of<ActivityContentCheckNotify>(),
        CommandClass::of<FetchLevelAwardAnswer>(),
    };
    return classes;
}

void registerOpenServerMessages(CommandSet& commands)
{
    commands.addCommandClasses(openServerMessageClasses());
}

// net/messages/shop/shop.h
KV_DEFINE_ANCHOR(StoreBuyItemRequest)
KV_DEFINE_ANCHOR(ShopItemsCheckNotify)
KV_DEFINE_ANCHOR(ShopRefreshRequest)

// game.net.shop, in declaration order.
const std::vector<CommandClass>& shopMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<StoreBuyItemRequest>(),
        CommandClass::of<ShopItemsCheckNotify>(),
        CommandClass::of<ShopRefreshRequest>(),
    };
    return classes;
}

void registerShopMessages(CommandSet& commands)
{
    commands.addCommandClasses(shopMessageClasses());
}

// net/messages/shop/soul.h
KV_DEFINE_ANCHOR(SoulCheckNotify)
KV_DEFINE_ANCHOR(SoulStarUpRequest)
KV_DEFINE_ANCHOR(SoulStarUpAnswer)
KV_DEFINE_ANCHOR(SoulLevelUpNotify)
KV_DEFINE_ANCHOR(SoulEquipCheckNotify)
KV_DEFINE_ANCHOR(SoulEquipGetRequest)
KV_DEFINE_ANCHOR(SoulEquipGetAnswer)
KV_DEFINE_ANCHOR(SoulEquipUseRequest)
KV_DEFINE_ANCHOR(SoulEquipFragmentAddedNotify)

// game.net.soul, in declaration order.
const std::vector<CommandClass>& soulMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<SoulCheckNotify>(),
        CommandClass::of<SoulStarUpRequest>(),
        CommandClass::of<SoulStarUpAnswer>(),
        CommandClass::of<SoulLevelUpNotify>(),
        CommandClass::of<SoulEquipCheckNotify>(),
        CommandClass::of<SoulEquipGetRequest>(),
        CommandClass::of<SoulEquipGetAnswer>(),
        CommandClass::of<SoulEquipUseRequest>(),
        CommandClass::of<SoulEquipFragmentAddedNotify>(),
    };
    return classes;
}

void registerSoulMessages(CommandSet& commands)
{
    commands.addCommandClasses(soulMessageClasses());
}

// net/messages/shop/vipCharge.h
KV_DEFINE_ANCHOR(PlayerVipChargeRequest)

// game.net.vipCharge, in declaration order.
const std::vector<CommandClass>& vipChargeMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerVipChargeRequest>(),
    };
    return classes;
}

void registerVipChargeMessages(CommandSet& commands)
{
    commands.addCommandClasses(vipChargeMessageClasses());
}

} // namespace kv::net::messages
