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

// game.net.openServer: every class declared in net/messages/shop/openServer.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(ActivityFetchRequest)                                                                                            \
    X(ActivityFetchAnswer)                                                                                             \
    X(ActivityContentCheckNotify)                                                                                      \
    X(FetchLevelAwardAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& openServerMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerOpenServerMessages(CommandSet& commands) { commands.addCommandClasses(openServerMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.loginBonus: every class declared in net/messages/shop/loginBonus.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(LoginBonusGetNotify)                                                                                             \
    X(LoginBonusGetRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& loginBonusMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerLoginBonusMessages(CommandSet& commands) { commands.addCommandClasses(loginBonusMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.lottery: every class declared in net/messages/shop/lottery.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(ViewLotteryReq)                                                                                                  \
    X(ViewLotteryAnwer)                                                                                                \
    X(GetLotteryReq)                                                                                                   \
    X(GetLotteryAnwer)                                                                                                 \
    X(PushLotteryNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& lotteryMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerLotteryMessages(CommandSet& commands) { commands.addCommandClasses(lotteryMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.shop: every class declared in net/messages/shop/shop.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(StoreBuyItemRequest)                                                                                             \
    X(ShopItemsCheckNotify)                                                                                            \
    X(ShopRefreshRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& shopMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerShopMessages(CommandSet& commands) { commands.addCommandClasses(shopMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.vipCharge: every class declared in net/messages/shop/vipCharge.h, in declaration order.
#define KV_PACKAGE_CLASSES(X) X(PlayerVipChargeRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& vipChargeMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerVipChargeMessages(CommandSet& commands) { commands.addCommandClasses(vipChargeMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.coinToDiamond: every class declared in net/messages/shop/coinToDiamond.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(CoinToDiamondRequest)                                                                                            \
    X(CoinToGoldAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& coinToDiamondMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerCoinToDiamondMessages(CommandSet& commands) { commands.addCommandClasses(coinToDiamondMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.misc: every class declared in net/messages/shop/misc.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(UseGiftCdkeyRequest)                                                                                             \
    X(UseGiftCdkeyAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& miscMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMiscMessages(CommandSet& commands) { commands.addCommandClasses(miscMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.soul: every class declared in net/messages/shop/soul.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(SoulCheckNotify)                                                                                                 \
    X(SoulStarUpRequest)                                                                                               \
    X(SoulStarUpAnswer)                                                                                                \
    X(SoulLevelUpNotify)                                                                                               \
    X(SoulEquipCheckNotify)                                                                                            \
    X(SoulEquipGetRequest)                                                                                             \
    X(SoulEquipGetAnswer)                                                                                              \
    X(SoulEquipUseRequest)                                                                                             \
    X(SoulEquipFragmentAddedNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& soulMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerSoulMessages(CommandSet& commands) { commands.addCommandClasses(soulMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.GM: every class declared in net/messages/shop/GM.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(GM_CommandRequest)                                                                                               \
    X(GM_CommandAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& GMMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerGMMessages(CommandSet& commands) { commands.addCommandClasses(GMMessageClasses()); }

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
