// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
#include "net/CommandSet.h"
#include "net/messages/AllMessages.h"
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

const std::vector<RecordClass>& allRecordClasses()
{
    static const std::vector<RecordClass> classes{
        RecordClass::of<RoleBaseInfo>(),
        RecordClass::of<LocalPlayerInfo>(),
        RecordClass::of<RemotePlayerViewInfo>(),
        RecordClass::of<PeriodCounterItemInfo>(),
        RecordClass::of<BagItemInfo>(),
        RecordClass::of<DynamicVars>(),
        RecordClass::of<CDItemInfo>(),
        RecordClass::of<BattleMemberInfo>(),
        RecordClass::of<BattleTeamInfo>(),
        RecordClass::of<BattlePointSkillTargetInfo>(),
        RecordClass::of<BattlePointSkillInfo>(),
        RecordClass::of<BattlePointInfo>(),
        RecordClass::of<RemotePlayerInfo>(),
        RecordClass::of<GameItemInfo>(),
        RecordClass::of<MercenaryInfo>(),
        RecordClass::of<MercCopyRecord>(),
        RecordClass::of<EquipmentItemInfo>(),
        RecordClass::of<MercEquipmentInfo>(),
        RecordClass::of<WeaponInfo>(),
        RecordClass::of<RobWeaponFragmentInfo>(),
        RecordClass::of<SoulEquipInfo>(),
        RecordClass::of<WarMsg>(),
        RecordClass::of<TargetPlayerMercInfo>(),
        RecordClass::of<TargetPlayerInfo>(),
        RecordClass::of<FriendInfo>(),
        RecordClass::of<NearByInfo>(),
        RecordClass::of<InviteBattleInfo>(),
        RecordClass::of<BattleBaseInfo>(),
        RecordClass::of<PlayerCompareMsg>(),
        RecordClass::of<RobFriendSpInfo>(),
        RecordClass::of<PraisedFriendInfo>(),
        RecordClass::of<RankingInfo>(),
        RecordClass::of<SuccessRecorder>(),
        RecordClass::of<BuyItemInfo>(),
        RecordClass::of<ShopItemInfo>(),
        RecordClass::of<MailInfo>(),
    };
    return classes;
}

namespace {

template <class Codes>
CommandCodeClass codeClass()
{
    static constexpr auto entries = Codes::entries();
    return CommandCodeClass{Codes::kName, Codes::kPackage, entries};
}

} // namespace

const std::vector<CommandCodeClass>& allCommandCodeClasses()
{
    static const std::vector<CommandCodeClass> classes{
        codeClass<CommandCodeGM>(),
        codeClass<CommandCodePlayerMatrix>(),
        codeClass<CommandCodeActMap>(),
        codeClass<CommandCodeActivity>(),
        codeClass<CommandCodePlayerArena>(),
        codeClass<CommandCodeAssemble>(),
        codeClass<CommandCodeBattle>(),
        codeClass<CommandCodeCoinToDiamond>(),
        codeClass<CommandCodeEquip>(),
        codeClass<CommandCodePlayerExpe>(),
        codeClass<CommandCodeFriend>(),
        codeClass<CommandCodeNewFriend>(),
        codeClass<CommandCodeGem>(),
        codeClass<CommandCodeHero>(),
        codeClass<CommandCodeItems>(),
        codeClass<CommandCodeLogin>(),
        codeClass<CommandCodeLoginBonus>(),
        codeClass<CommandCodeLottery>(),
        codeClass<CommandCodeMail>(),
        codeClass<CommandCodeMercenary>(),
        codeClass<CommandCodeMisc>(),
        codeClass<msg::CommandCodeMessage>(),
        codeClass<CommandCodeOepnServer>(),
        codeClass<playerMsg::CommandCodeMessage>(),
        codeClass<CommandCodePlayer>(),
        codeClass<CommandCodePlayerBag>(),
        codeClass<CommandCodeRanking>(),
        codeClass<CommandCodeShop>(),
        codeClass<CommandCodeSoul>(),
        codeClass<CommandCodePlayerSuccess>(),
        codeClass<CommandCodePlayerTask>(),
        codeClass<CommandCodeVars>(),
        codeClass<CommandCodePlayerVipCharge>(),
    };
    return classes;
}

} // namespace kv::net::messages
