#include "net/messages/AllMessages.h"

#include "net/CommandSet.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/gem.h"
#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/mail/mail.h"
#include "net/messages/mail/rank.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/task.h"
#include "net/messages/mail/vars.h"
#include "net/messages/map/actMap.h"
#include "net/messages/map/activity.h"
#include "net/messages/map/arena.h"
#include "net/messages/map/expedition.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/shop/GM.h"
#include "net/messages/shop/coinToDiamond.h"
#include "net/messages/shop/loginBonus.h"
#include "net/messages/shop/lottery.h"
#include "net/messages/shop/misc.h"
#include "net/messages/shop/openServer.h"
#include "net/messages/shop/shop.h"
#include "net/messages/shop/soul.h"
#include "net/messages/shop/vipCharge.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNearBy.h"
#include "net/messages/social/friendNew.h"
#include "net/messages/social/msg.h"
#include "net/messages/social/playerMsg.h"

namespace kv::net::messages {

const std::vector<CommandClass>& allMessageClasses()
{
    static const std::vector<CommandClass> classes = [] {
        std::vector<CommandClass> all;
        for (const auto* package : {
                 &loginMessageClasses(),
                 &playerMessageClasses(),
                 &playerBagMessageClasses(),
                 &itemsMessageClasses(),
                 &equipMessageClasses(),
                 &equipWeaponEquipMessageClasses(),
                 &playerUpgradeMessageClasses(),
                 &gemMessageClasses(),
                 &assembleMessageClasses(),
                 &mercenaryMessageClasses(),
                 &MartixMessageClasses(),
                 &battleMessageClasses(),
                 &battleBattleBonusMessageClasses(),
                 &actMapMessageClasses(),
                 &expeditionMessageClasses(),
                 &heroChallengeMessageClasses(),
                 &arenaMessageClasses(),
                 &activityMessageClasses(),
                 &friendMessageClasses(),
                 &friendInviteBattleMessageClasses(),
                 &friendNearByMessageClasses(),
                 &friendNewMessageClasses(),
                 &playerMsgMessageClasses(),
                 &msgMessageClasses(),
                 &mailMessageClasses(),
                 &rankMessageClasses(),
                 &taskMessageClasses(),
                 &successMessageClasses(),
                 &varsMessageClasses(),
                 &countDownMessageClasses(),
                 &openServerMessageClasses(),
                 &loginBonusMessageClasses(),
                 &lotteryMessageClasses(),
                 &shopMessageClasses(),
                 &vipChargeMessageClasses(),
                 &coinToDiamondMessageClasses(),
                 &miscMessageClasses(),
                 &soulMessageClasses(),
                 &GMMessageClasses(),
             })
            all.insert(all.end(), package->begin(), package->end());
        return all;
    }();
    return classes;
}

void registerAllMessages(CommandSet& commands) { commands.addCommandClasses(allMessageClasses()); }

namespace {

template <class Codes>
CommandCodeClass codeClass(std::string_view name, std::string_view package)
{
    static constexpr auto entries = Codes::entries();
    return CommandCodeClass{name, package, entries};
}

} // namespace

const std::vector<CommandCodeClass>& allCommandCodeClasses()
{
    static const std::vector<CommandCodeClass> classes{
        codeClass<CommandCodeGM>("CommandCodeGM", "game.net.GM"),
        codeClass<CommandCodePlayerMatrix>("CommandCodePlayerMatrix", "game.net.Martix"),
        codeClass<CommandCodeActMap>("CommandCodeActMap", "game.net.actMap"),
        codeClass<CommandCodeActivity>("CommandCodeActivity", "game.net.activity"),
        codeClass<CommandCodePlayerArena>("CommandCodePlayerArena", "game.net.arena"),
        codeClass<CommandCodeAssemble>("CommandCodeAssemble", "game.net.assemble"),
        codeClass<CommandCodeBattle>("CommandCodeBattle", "game.net.battle"),
        codeClass<CommandCodeCoinToDiamond>("CommandCodeCoinToDiamond", "game.net.coinToDiamond"),
        codeClass<CommandCodeEquip>("CommandCodeEquip", "game.net.equip"),
        codeClass<CommandCodePlayerExpe>("CommandCodePlayerExpe", "game.net.expedition"),
        codeClass<CommandCodeFriend>("CommandCodeFriend", "game.net.friend"),
        codeClass<CommandCodeNewFriend>("CommandCodeNewFriend", "game.net.friendNew"),
        codeClass<CommandCodeGem>("CommandCodeGem", "game.net.gem"),
        codeClass<CommandCodeHero>("CommandCodeHero", "game.net.heroChallenge"),
        codeClass<CommandCodeItems>("CommandCodeItems", "game.net.items"),
        codeClass<CommandCodeLogin>("CommandCodeLogin", "game.net.login"),
        codeClass<CommandCodeLoginBonus>("CommandCodeLoginBonus", "game.net.loginBonus"),
        codeClass<CommandCodeLottery>("CommandCodeLottery", "game.net.lottery"),
        codeClass<CommandCodeMail>("CommandCodeMail", "game.net.mail"),
        codeClass<CommandCodeMercenary>("CommandCodeMercenary", "game.net.mercenary"),
        codeClass<CommandCodeMisc>("CommandCodeMisc", "game.net.misc"),
        codeClass<msg::CommandCodeMessage>("CommandCodeMessage", "game.net.msg"),
        codeClass<CommandCodeOepnServer>("CommandCodeOepnServer", "game.net.openServer"),
        codeClass<playerMsg::CommandCodeMessage>("CommandCodeMessage", "game.net.player.msg"),
        codeClass<CommandCodePlayer>("CommandCodePlayer", "game.net.player"),
        codeClass<CommandCodePlayerBag>("CommandCodePlayerBag", "game.net.playerBag"),
        codeClass<CommandCodeRanking>("CommandCodeRanking", "game.net.rank"),
        codeClass<CommandCodeShop>("CommandCodeShop", "game.net.shop"),
        codeClass<CommandCodeSoul>("CommandCodeSoul", "game.net.soul"),
        codeClass<CommandCodePlayerSuccess>("CommandCodePlayerSuccess", "game.net.success"),
        codeClass<CommandCodePlayerTask>("CommandCodePlayerTask", "game.net.task"),
        codeClass<CommandCodeVars>("CommandCodeVars", "game.net.vars"),
        codeClass<CommandCodePlayerVipCharge>("CommandCodePlayerVipCharge", "game.net.vipCharge"),
    };
    return classes;
}

} // namespace kv::net::messages
