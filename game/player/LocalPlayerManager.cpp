/*
 * Passes static calls on to the LocalPlayer of the current run, which is looked up again through
 * player() at each call, so no pointer kept here can outlive the run. Most server notifications
 * reach the player's handler of the same name, while counter, bag and macro notifications go to
 * PeriodCounterManager, the run's bag and ClientActionMacro. The shortage checks share one
 * template that reads a field of the record and leaves the comparison and the prompts to the
 * player. Player conditions are registered by name and all lead back to one function here.
 */
#include "game/player/LocalPlayerManager.h"

#include <cmath>

#include "base/Debugger.h"
#include "base/Environment.h"
#include "game/GameContext.h"
#include "game/item/BagModel.h"
#include "game/macro/ClientActionMacro.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"

namespace kv::game {

using namespace net::messages;

void LocalPlayerManager::init(net::GameClient& client)
{
    // A call made before the run has its player only logs and is not remembered, so init has to be
    // called again once there is one.
    if (LocalPlayer* p = player())
        p->init(client);
    else
        base::Debugger::log("LocalPlayerManager: no run to listen for");
}

void LocalPlayerManager::init()
{
    if (net::GameClient* client = GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("LocalPlayerManager: no game client");
}

const LocalPlayerManager::InfoPtr& LocalPlayerManager::localPlayerInfo()
{
    // Between runs there is no record: a null that is never set.
    static const InfoPtr none;
    // Both arms are lvalues of the same const type, so this yields a reference without a
    // temporary. With a player it refers to that player's own member: copy the shared_ptr to keep
    // the record beyond the run.
    return player() ? player()->localPlayerInfo() : none;
}

// Gives the stored offset as it is, whereas serverTimeMS replaces a non-finite one with 0.
double LocalPlayerManager::cServerTimeRatio() { return base::Environment::serverTimeRatio(); }

double LocalPlayerManager::serverTimeMS()
{
    // Before the server's first time notify the offset is 0: the device's clock stands in.
    const double ratio = base::Environment::serverTimeRatio();
    // Despite its name the ratio is a difference, device time minus server time: with the device
    // at 10000 and the server at 9400 it is 600, and 10000 - 600 gives 9400 again. A NaN or
    // infinite offset counts as 0, since it would otherwise spoil every time computed from it.
    return base::Environment::now() - (std::isfinite(ratio) ? ratio : 0);
}

void LocalPlayerManager::clearLocalPlayerInfo()
{
    if (LocalPlayer* p = player())
        p->clearLocalPlayerInfo();
}

// The name is used for the method here and for the one called on the player, so both classes must
// spell it alike. A notification that arrives without a player is dropped, not queued.
#define KV_FORWARD(name, Message)                                                                                      \
    void LocalPlayerManager::name(const Message& message)                                                              \
    {                                                                                                                  \
        if (LocalPlayer* p = player())                                                                                 \
            p->name(message);                                                                                          \
    }

KV_FORWARD(onPlayerEnterWorld, EnterWorldAnswer)
KV_FORWARD(onPlayerAttrCheck, PlayerAttributeCheckNotify)
KV_FORWARD(onPlayerGoldCheck, PlayerGoldCheckNotify)
KV_FORWARD(onPlayerMoneyCheck, PlayerMoneyChangeNotify)
KV_FORWARD(onPlayerExpCheck, PlayerExpCheckNotify)
KV_FORWARD(onPlayerSpCheck, PlayerSpCheckNotify)
KV_FORWARD(onFetchSpAnswer, PlayerFetchSpAnswer)
KV_FORWARD(onPlayerLevelUp, PlayerLevelUpNotify)
KV_FORWARD(onPlayerAttrPointCheck, PlayerAttributePointCheckNotify)
KV_FORWARD(onPlayerFightingNumCheck, PlayerScoreChangeNotify)
KV_FORWARD(timeNotifyFun, ServerTimeNotify)
KV_FORWARD(onFriendSpChange, PlayerFriendSpChangeNotify)
KV_FORWARD(onChangeHead, ChangeHeadIconNotify)
KV_FORWARD(onVipLevelChange, PlayerVipCheckNotify)
KV_FORWARD(onLeaderChangeCheck, PlayerLeaderChangeNotify)

#undef KV_FORWARD

void LocalPlayerManager::onCounterCheck(const PlayerCounterCheckNotify& notify)
{
    // With the flag set the list goes over in one call, and the return keeps the loop below from
    // setting the same items again.
    if (notify.isCheckAll) {
        PeriodCounterManager::setCounterMap(notify.counterItems);
        return;
    }
    for (const auto& item : notify.counterItems)
        PeriodCounterManager::setOneCounter(item);
}

void LocalPlayerManager::onPlayerBagCommand(const net::NetCommand& command)
{
    // The run's one bag; the windows that draw it hear the change from it.
    BagModel* bag = RunContext::slot(&RunContext::bag);
    if (!bag)
        return;
    // The type of the message picks the action: items are applied to the bag, a capacity notify
    // sets only the enabled count. A command of another type matches neither cast and is ignored.
    if (const auto* items = dynamic_cast<const PlayerBagItemCheckNotify*>(&command))
        bag->apply(*items);
    else if (const auto* capacity = dynamic_cast<const PlayerBagCapacityCheckNotify*>(&command))
        bag->setEnabledBagCount(static_cast<std::int32_t>(capacity->enabledCount));
}

void LocalPlayerManager::onDoClientMacro(const PlayerDoClientMacroNotify& notify)
{
    // Macros are handed on in the order of the list, marked as coming from the server. No player
    // is looked up, so this also happens between runs.
    for (const std::string& macro : notify.macroList)
        ClientActionMacro::doClientActionMacro(macro, MacroSource::Server);
}

template <class Read>
bool LocalPlayerManager::check(std::int32_t amount, Read read, bool showTips, std::string_view key,
                               std::string_view windowName)
{
    LocalPlayer* p = player();
    // Without a player nobody can be prompted and nothing is owned: an amount of 0 passes, an
    // amount of 5 fails silently.
    if (!p)
        return amount <= 0;
    const InfoPtr& info = p->localPlayerInfo();
    // A player without a record counts as having 0 but still goes through checkShortage, so
    // showTips keeps its effect there.
    return p->checkShortage(amount, info ? static_cast<std::int32_t>(read(*info)) : 0, showTips, key, windowName);
}

bool LocalPlayerManager::checkPlayerGold(std::int32_t gold, bool showTips)
{
    return check(
        gold, [](const LocalPlayerInfo& i) { return i.gold; }, showTips, "gold", COIN_TO_DIAMOND_UI);
}

bool LocalPlayerManager::checkPlayerMoney(std::int32_t money, bool showTips)
{
    return check(
        money, [](const LocalPlayerInfo& i) { return i.money; }, showTips, "money", VIP_CHARGE_UI);
}

bool LocalPlayerManager::checkPlayerSp(std::int32_t sp, bool showTips)
{
    return check(
        sp, [](const LocalPlayerInfo& i) { return i.sp; }, showTips, "sp", PLAYER_SP_UI);
}

bool LocalPlayerManager::checkPlayerBeer(std::int32_t beer, bool showTips)
{
    return check(beer, [](const LocalPlayerInfo& i) { return i.beer; }, showTips, "shotofBeer", {});
}

bool LocalPlayerManager::checkPlayerEXPEGOLD(std::int32_t expeGold, bool showTips)
{
    return check(expeGold, [](const LocalPlayerInfo& i) { return i.expeGold; }, showTips, "shotofexpedition", {});
}

// Takes no showTips, unlike the other checks: a caller cannot ask for the integral silently.
bool LocalPlayerManager::checkPlayerIntegral(std::int32_t integral)
{
    return check(integral, [](const LocalPlayerInfo& i) { return i.lotteryIntegral; }, true, "shotOfIntegral", {});
}

void LocalPlayerManager::onConfirmToShop(const ui::ConfirmBoxReturnInfo& confirmObj)
{
    // An answer that comes after the run has ended is dropped.
    if (LocalPlayer* p = player())
        p->onConfirmToShop(confirmObj);
}

namespace {

// The 31 names in registration order.
constexpr std::string_view kConditionNames[] = {
    "playerLevelLE",
    "playerLevelGE",
    "battleCountLE",
    "battleCountGE",
    "hasFreeAttrPoint",
    "goldLE",
    "goldGE",
    "matchSpGE",
    "matchSpLE",
    "coinLE",
    "coinGE",
    "integralLE",
    "integralGE",
    "inTimeDuring",
    "notInTimeDuring",
    "vipLevelLE",
    "vipLevelGE",
    "moneyLE",
    "moneyGE",
    "spLE",
    "spGE",
    "friendSpLE",
    "friendSpGE",
    "monthCardDaysGE",
    "monthCardDaysLE",
    "onlineDaysGE",
    "onlineDaysLE",
    "createRoleDaysGE",
    "createRoleDaysLE",
    "durOnlineDaysGE",
    "durOnlineDaysLE",
};

} // namespace

void LocalPlayerManager::regCondition()
{
    // The names share one function, which receives the name as its first argument and passes it to
    // conditionOf. A name added to the table therefore needs handling there too.
    for (std::string_view name : kConditionNames)
        ConditionManager::regConditionFunction(name, &LocalPlayerManager::LocalPlayerConditionFun);
}

ConditionResult LocalPlayerManager::LocalPlayerConditionFun(const std::string& conditionName,
                                                            const base::JsonValue& checkValue)
{
    if (LocalPlayer* p = player())
        return p->conditionOf(conditionName, checkValue);
    // Without a player a condition and its opposite both fail, for example inTimeDuring and
    // notInTimeDuring, so a false result does not prove that the opposite holds.
    return ConditionResult(false, "");
}

} // namespace kv::game
