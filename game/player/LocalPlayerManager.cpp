#include "game/player/LocalPlayerManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/Debugger.h"
#include "base/Environment.h"
#include "base/LooseJson.h"
#include "base/TimeUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/GameContext.h"
#include "game/item/IPlayerBag.h"
#include "game/macro/ClientActionMacro.h"
#include "game/player/CountDownManager.h"
#include "game/player/DynamicVars.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "game/player/PlayerAttributeEnum.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/GM.h"
#include "net/messages/social/friendNew.h"
#include "scene/animation/DelayedCall.h"
#include "scene/animation/Juggler.h"
#include "shell/LoginGameCompleteEvent.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/PlatformManager.h"
#include "shell/services/PushManager.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using namespace net::messages;

LocalPlayerManager::InfoPtr LocalPlayerManager::s_localPlayerInfo;
std::int32_t LocalPlayerManager::s_fightingNum = 0;
std::int32_t LocalPlayerManager::s_playerFreeAttrPoint = 0;
std::string LocalPlayerManager::s_consumeType;
bool LocalPlayerManager::s_hasServerTime = false;
LocalPlayerManager::Prompts LocalPlayerManager::s_prompts;
LocalPlayerManager::Surroundings LocalPlayerManager::s_surroundings;
std::shared_ptr<scene::DelayedCall> LocalPlayerManager::s_enterWorldPlotCall;
std::function<bool(const std::string& plotId)> LocalPlayerManager::startPlot;

namespace {

constexpr std::string_view COMMON_ACTMAP_BEFORE_CHEST = "effectSound/ui/beforeGain.mp3";

// The listeners of the last init, so a second init replaces them instead of doubling them.
std::vector<net::CommandSubscription> s_subscriptions;

template <class M>
void listen(net::GameClient& client, void (*handler)(const M&), std::uint32_t priority = 0)
{
    s_subscriptions.push_back(client.on<M>(handler, priority));
}

} // namespace

void LocalPlayerManager::init()
{
    if (net::GameClient* client = GameContext::gameClient())
        init(*client);
    else
        base::Debugger::log("LocalPlayerManager: no game client");
}

void LocalPlayerManager::init(net::GameClient& client)
{
    client.regNetCommand<
        EnterWorldAnswer, PlayerLevelUpNotify, PlayerGoldCheckNotify, PlayerExpCheckNotify, PlayerSpCheckNotify,
        PlayerFetchSpAnswer, PlayerAttributeCheckNotify, PlayerAttributePointCheckNotify, PlayerCounterCheckNotify,
        PlayerMoneyChangeNotify, PlayerBagItemCheckNotify, PlayerBagCapacityCheckNotify, PlayerBagItemUseAnswer,
        PlayerItemAddedNotify, ChangeHeadIconNotify, PlayerScoreChangeNotify, GM_CommandAnswer, ServerTimeNotify,
        PlayerFriendSpChangeNotify, PlayerVipCheckNotify, PlayerDoClientMacroNotify, PlayerLeaderChangeNotify>();
    s_subscriptions.clear();
    listen(client, &onPlayerEnterWorld);
    listen(client, &onPlayerAttrCheck);
    listen(client, &onPlayerGoldCheck);
    listen(client, &onPlayerMoneyCheck);
    listen(client, &onPlayerExpCheck);
    listen(client, &onPlayerSpCheck);
    listen(client, &onFetchSpAnswer);
    listen(client, &onPlayerLevelUp);
    listen(client, &onCounterCheck);
    listen(client, &onPlayerAttrPointCheck);
    listen(client, &onPlayerFightingNumCheck);
    listen(client, &timeNotifyFun);
    listen(client, &onFriendSpChange);
    // Second place: the bag window's own listener may come first.
    s_subscriptions.push_back(
        client.on<PlayerBagItemCheckNotify>([](const auto& notify) { onPlayerBagCommand(notify); }, 1));
    s_subscriptions.push_back(
        client.on<PlayerBagCapacityCheckNotify>([](const auto& notify) { onPlayerBagCommand(notify); }, 0));
    listen(client, &onChangeHead);
    listen(client, &onVipLevelChange);
    listen(client, &onDoClientMacro);
    listen(client, &onLeaderChangeCheck);
    regCondition();
}

double LocalPlayerManager::cServerTimeRatio() { return base::Environment::serverTimeRatio(); }

double LocalPlayerManager::serverTimeMS()
{
    // Before the server's first time notify the offset is 0: the device's clock stands in.
    const double ratio = base::Environment::serverTimeRatio();
    return base::Environment::now() - (std::isfinite(ratio) ? ratio : 0);
}

void LocalPlayerManager::clearLocalPlayerInfo()
{
    // A plot still due for the player who left never plays for the next one.
    if (s_enterWorldPlotCall)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(s_enterWorldPlotCall);
    s_enterWorldPlotCall.reset();
    s_localPlayerInfo.reset();
    s_fightingNum = 0;
    s_playerFreeAttrPoint = 0;
    s_consumeType.clear();
    PeriodCounterManager::clearAll();
    DynamicVarManager::clearPlayerVars();
    CountDownManager::clearAll();
}

void LocalPlayerManager::setPrompts(Prompts prompts) { s_prompts = std::move(prompts); }

void LocalPlayerManager::setSurroundings(Surroundings surroundings) { s_surroundings = std::move(surroundings); }

void LocalPlayerManager::onPlayerEnterWorld(const EnterWorldAnswer& answer)
{
    if (!answer.playerInfo)
        return;
    s_localPlayerInfo = answer.playerInfo;
    s_fightingNum = 0;
    if (const net::GameClient* client = GameContext::gameClient())
        DynamicVarManager::enterServer(client->serverId());
    const LocalPlayerInfo& info = *s_localPlayerInfo;
    const std::int32_t level = static_cast<std::int32_t>(info.level);
    if (s_surroundings.dispatchOnMainModule) {
        shell::LoginGameCompleteEvent event(shell::LoginGameCompleteEvent::LOGIN_GAME_COMPLETE);
        event.playerId = info.playerId;
        event.playerName = info.playerName;
        event.playerLevel = level;
        event.serverId = GameContext::loginServerSid();
        event.serverName = GameContext::loginServerName();
        s_surroundings.dispatchOnMainModule(event);
    }
    shell::PushManager::setAlials(info.accountId);
    shell::PlatformManager::setExtRoleData("enterServer", info.playerId, info.playerName, level,
                                           GameContext::loginServerSid(), GameContext::loginServerName(), info.gold,
                                           static_cast<std::int32_t>(info.vipLevel), "1");
    shell::PlatformManager::doPlatformFunc("setPayNotifyUrl",
                                           s_surroundings.payNotifyUrl ? s_surroundings.payNotifyUrl() : std::string());
    shell::DataCollecterManager::setAccount(info.accountId);
    shell::DataCollecterManager::setAccountName(info.playerName);
    shell::DataCollecterManager::setLevel(level);
    shell::DataCollecterManager::setSex(static_cast<std::int32_t>(info.sex));
    shell::DataCollecterManager::setGameServer(GameContext::loginServerName());
    const std::string plot = base::JSONUtil::getStr(NumberSetting::configObj(), {"enterWorldPlot"});
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    if (!plot.empty() && GameContext::isEnterWorldPlot() && level == 1 && juggler && startPlot) {
        GameContext::setEnterWorldPlot(false);
        if (s_enterWorldPlotCall)
            juggler->remove(s_enterWorldPlotCall);
        s_enterWorldPlotCall = std::make_shared<scene::DelayedCall>(
            [plot] {
                s_enterWorldPlotCall.reset();
                if (startPlot)
                    startPlot(plot);
            },
            1.0);
        juggler->add(s_enterWorldPlotCall);
    }
}

void LocalPlayerManager::onPlayerAttrCheck(const PlayerAttributeCheckNotify& notify)
{
    if (!s_localPlayerInfo)
        return;
    PlayerAttributeEnum::setAttributeByMap(*s_localPlayerInfo, notify.attrMap);
}

void LocalPlayerManager::onPlayerGoldCheck(const PlayerGoldCheckNotify& notify)
{
    if (!s_localPlayerInfo)
        return;
    s_localPlayerInfo->gold = notify.gold;
    if (notify.goldChange > 0) {
        shell::DataCollecterManager::onReward(notify.goldChange, "unkonwn");
    } else if (notify.goldChange < 0) {
        if (!s_consumeType.empty())
            shell::DataCollecterManager::OnPurchase(s_consumeType, 1, -static_cast<double>(notify.goldChange));
        s_consumeType.clear();
    }
}

void LocalPlayerManager::onPlayerMoneyCheck(const PlayerMoneyChangeNotify& notify)
{
    if (s_localPlayerInfo)
        s_localPlayerInfo->money = notify.moneyCurrent;
}

void LocalPlayerManager::onPlayerExpCheck(const PlayerExpCheckNotify& notify)
{
    if (s_localPlayerInfo)
        s_localPlayerInfo->exp = notify.exp;
}

void LocalPlayerManager::onPlayerSpCheck(const PlayerSpCheckNotify& notify)
{
    if (!s_localPlayerInfo)
        return;
    s_localPlayerInfo->sp = static_cast<std::int32_t>(notify.sp);
    s_localPlayerInfo->maxSP = static_cast<std::int32_t>(notify.maxSP);
    s_localPlayerInfo->spInSlot = static_cast<std::int32_t>(notify.spInSlot);
}

void LocalPlayerManager::onFetchSpAnswer(const PlayerFetchSpAnswer& answer)
{
    if (!s_localPlayerInfo)
        return;
    s_localPlayerInfo->lastFetchSpTime = answer.lastFetchTime;
    const std::vector<std::string> args{std::to_string(answer.fetchedSp)};
    const std::string text = ui::DiversityManager::getString("Common", "gainedSp", args);
    if (s_prompts.messageBox)
        s_prompts.messageBox(text);
    else
        ui::MessageManager::showMessageBox(text, "", {}, {}, true);
}

void LocalPlayerManager::onPlayerLevelUp(const PlayerLevelUpNotify& notify)
{
    engine::GameSoundManager::playEffectSound(COMMON_ACTMAP_BEFORE_CHEST);
    if (!s_localPlayerInfo)
        return;
    s_localPlayerInfo->level = notify.newLevel;
    shell::DataCollecterManager::setLevel(static_cast<std::int32_t>(notify.newLevel));
}

void LocalPlayerManager::onCounterCheck(const PlayerCounterCheckNotify& notify)
{
    if (notify.isCheckAll) {
        PeriodCounterManager::setCounterMap(notify.counterItems);
        return;
    }
    for (const auto& item : notify.counterItems)
        PeriodCounterManager::setOneCounter(item);
}

void LocalPlayerManager::onPlayerAttrPointCheck(const PlayerAttributePointCheckNotify& notify)
{
    s_playerFreeAttrPoint = static_cast<std::int32_t>(notify.freePoint);
}

void LocalPlayerManager::onPlayerFightingNumCheck(const PlayerScoreChangeNotify& notify)
{
    if (s_localPlayerInfo)
        s_fightingNum = notify.totalScore;
}

void LocalPlayerManager::timeNotifyFun(const ServerTimeNotify& notify)
{
    // Whole seconds in 32 bits without a sign: the field stays right past 2038.
    const double serverMs = static_cast<double>(static_cast<std::uint32_t>(notify.time)) * 1000.0;
    base::Environment::setServerTimeRatio(base::Environment::now() - serverMs);
    s_hasServerTime = true;
}

void LocalPlayerManager::onFriendSpChange(const PlayerFriendSpChangeNotify& notify)
{
    if (s_localPlayerInfo)
        s_localPlayerInfo->friendSp = notify.friendSpCurrent;
}

void LocalPlayerManager::onPlayerBagCommand(const net::NetCommand& command)
{
    auto* bag = dynamic_cast<IPlayerBag*>(ui::KvUIManager::getRegedUIInstance(ui::WindowName::bagUI).get());
    if (!bag)
        return;
    if (const auto* items = dynamic_cast<const PlayerBagItemCheckNotify*>(&command))
        bag->onBagItemCheck(*items);
    else if (const auto* capacity = dynamic_cast<const PlayerBagCapacityCheckNotify*>(&command))
        bag->setEnabledBagCount(static_cast<std::int32_t>(capacity->enabledCount));
}

void LocalPlayerManager::onChangeHead(const ChangeHeadIconNotify& notify)
{
    if (!s_localPlayerInfo)
        return;
    s_localPlayerInfo->currHeadIndex = notify.currHeadIndex;
    s_localPlayerInfo->headRes = notify.headRes;
}

void LocalPlayerManager::onVipLevelChange(const PlayerVipCheckNotify& notify)
{
    if (s_localPlayerInfo)
        s_localPlayerInfo->vipLevel = notify.vipLevel;
}

void LocalPlayerManager::onDoClientMacro(const PlayerDoClientMacroNotify& notify)
{
    for (const std::string& macro : notify.macroList)
        ClientActionMacro::doClientActionMacro(macro, MacroSource::Server);
}

void LocalPlayerManager::onLeaderChangeCheck(const PlayerLeaderChangeNotify& notify)
{
    if (s_localPlayerInfo)
        s_localPlayerInfo->leaderMerId = notify.leaderMerId;
}

bool LocalPlayerManager::checkShortage(std::int32_t amount, std::int32_t have, bool showTips, std::string_view key,
                                       std::string_view windowName)
{
    if (amount <= 0 || have >= amount)
        return true;
    if (!showTips)
        return false;
    if (windowName.empty()) {
        const std::string text = ui::DiversityManager::getString("MessageTitle", key);
        if (s_prompts.toast)
            s_prompts.toast(text);
        else
            ui::MessageManager::showLiteMessage(text);
        return false;
    }
    const std::vector<std::string> args{
        std::to_string(static_cast<std::int64_t>(amount) - static_cast<std::int64_t>(have))};
    const std::string text = ui::DiversityManager::getString("MessageTitle", key, args);
    if (s_prompts.confirm) {
        s_prompts.confirm(text, std::string(windowName));
    } else {
        ui::MessageManager::showConfirmMessage(
            text, "", [](ui::ConfirmBoxReturnInfo& info) { onConfirmToShop(info); }, std::string(windowName), true,
            false);
    }
    return false;
}

bool LocalPlayerManager::checkPlayerGold(std::int32_t gold, bool showTips)
{
    return checkShortage(gold, s_localPlayerInfo ? s_localPlayerInfo->gold : 0, showTips, "gold", COIN_TO_DIAMOND_UI);
}

bool LocalPlayerManager::checkPlayerMoney(std::int32_t money, bool showTips)
{
    return checkShortage(money, s_localPlayerInfo ? s_localPlayerInfo->money : 0, showTips, "money", VIP_CHARGE_UI);
}

bool LocalPlayerManager::checkPlayerSp(std::int32_t sp, bool showTips)
{
    return checkShortage(sp, s_localPlayerInfo ? s_localPlayerInfo->sp : 0, showTips, "sp", PLAYER_SP_UI);
}

bool LocalPlayerManager::checkPlayerBeer(std::int32_t beer, bool showTips)
{
    return checkShortage(beer, s_localPlayerInfo ? s_localPlayerInfo->beer : 0, showTips, "shotofBeer", {});
}

bool LocalPlayerManager::checkPlayerEXPEGOLD(std::int32_t expeGold, bool showTips)
{
    return checkShortage(expeGold, s_localPlayerInfo ? s_localPlayerInfo->expeGold : 0, showTips, "shotofexpedition",
                         {});
}

bool LocalPlayerManager::checkPlayerIntegral(std::int32_t integral)
{
    return checkShortage(integral, s_localPlayerInfo ? s_localPlayerInfo->lotteryIntegral : 0, true, "shotOfIntegral",
                         {});
}

void LocalPlayerManager::onConfirmToShop(const ui::ConfirmBoxReturnInfo& confirmObj)
{
    if (!confirmObj.confirm)
        return;
    const auto* name = std::any_cast<std::string>(&confirmObj.pars);
    if (!name || name->empty())
        return;
    if (s_prompts.openWindow) {
        s_prompts.openWindow(*name);
        return;
    }
    ui::KvUIManager::centerShowUI(*name, true);
}

namespace {

struct CompareRule {
    std::string_view name;
    std::int32_t (*read)(const LocalPlayerInfo&);
    bool ge;
    bool standardText;
};

#define KV_READ(field) [](const LocalPlayerInfo& i) { return static_cast<std::int32_t>(i.field); }

const CompareRule kCompareRules[] = {
    {"playerLevelLE", KV_READ(level), false, true},
    {"playerLevelGE", KV_READ(level), true, true},
    {"battleCountLE", KV_READ(battleCount), false, true},
    {"battleCountGE", KV_READ(battleCount), true, true},
    {"goldLE", KV_READ(gold), false, true},
    {"goldGE", KV_READ(gold), true, true},
    {"matchSpGE", KV_READ(matchSp), true, true},
    {"matchSpLE", KV_READ(matchSp), false, true},
    {"coinLE", KV_READ(coin), false, true},
    {"coinGE", KV_READ(coin), true, true},
    {"integralLE", KV_READ(lotteryIntegral), false, true},
    {"integralGE", KV_READ(lotteryIntegral), true, true},
    {"vipLevelLE", KV_READ(vipLevel), false, false},
    {"vipLevelGE", KV_READ(vipLevel), true, false},
    {"moneyLE", KV_READ(money), false, true},
    {"moneyGE", KV_READ(money), true, true},
    {"spLE", KV_READ(sp), false, true},
    {"spGE", KV_READ(sp), true, true},
    {"friendSpLE", KV_READ(friendSp), false, true},
    {"friendSpGE", KV_READ(friendSp), true, true},
    {"monthCardDaysGE", KV_READ(monthCardDays), true, true},
    {"monthCardDaysLE", KV_READ(monthCardDays), false, true},
    {"onlineDaysGE", KV_READ(onlineDays), true, true},
    {"onlineDaysLE", KV_READ(onlineDays), false, true},
    {"createRoleDaysGE", KV_READ(createRoleDays), true, false},
    {"createRoleDaysLE", KV_READ(createRoleDays), false, false},
    {"durOnlineDaysGE", KV_READ(duritionOnlineDays), true, false},
    {"durOnlineDaysLE", KV_READ(duritionOnlineDays), false, false},
};

#undef KV_READ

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
    for (std::string_view name : kConditionNames)
        ConditionManager::regConditionFunction(name, &LocalPlayerManager::LocalPlayerConditionFun);
}

ConditionResult LocalPlayerManager::LocalPlayerConditionFun(const std::string& conditionName,
                                                            const base::JsonValue& checkValue)
{
    ConditionResult result(false, "");
    if (!s_localPlayerInfo)
        return result;
    for (const CompareRule& rule : kCompareRules) {
        if (rule.name != conditionName)
            continue;
        const double want = base::loose::toNumber(&checkValue).value_or(std::numeric_limits<double>::quiet_NaN());
        const double have = rule.read(*s_localPlayerInfo);
        // NaN fails both comparisons, as a value that is not a number must.
        result.result = rule.ge ? have >= want : have <= want;
        if (!result.result && rule.standardText) {
            const std::vector<std::string> args{base::loose::toText(&checkValue)};
            result.failDetail = ui::DiversityManager::getString("Condition", conditionName, args);
        }
        return result;
    }
    if (conditionName == "hasFreeAttrPoint") {
        result.result = base::loose::equals(&checkValue, s_playerFreeAttrPoint > 0);
        if (!result.result) {
            const bool need = checkValue.IsBool() && checkValue.GetBool();
            const std::vector<std::string> args{ui::DiversityManager::getString("Condition", need ? "need" : "not")};
            result.failDetail = ui::DiversityManager::getString("Condition", "hasFreeAttrPoint", args);
        }
        return result;
    }
    if (conditionName == "inTimeDuring" || conditionName == "notInTimeDuring") {
        const bool inside = base::TimeUtil::isTimeRegion(base::loose::toText(&checkValue));
        result.result = conditionName == "inTimeDuring" ? inside : !inside;
        return result;
    }
    return result;
}

void LocalPlayerManager::clearAll()
{
    s_localPlayerInfo.reset();
    s_fightingNum = 0;
    s_playerFreeAttrPoint = 0;
    s_consumeType.clear();
    s_hasServerTime = false;
    s_prompts = {};
    s_surroundings = {};
    startPlot = nullptr;
    if (s_enterWorldPlotCall)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(s_enterWorldPlotCall);
    s_enterWorldPlotCall.reset();
    s_subscriptions.clear();
}

} // namespace kv::game
