/*
 * Holds the state of the logged-in player and keeps it in step with the server. init subscribes
 * the handlers; EnterWorldAnswer then supplies m_localPlayerInfo, and later notifications
 * overwrite single fields of it. Handlers that write to that record leave it alone until it
 * exists, and clearLocalPlayerInfo drops it again. On this state stand checkShortage, which tells
 * the player what is lacking and can lead to another window, and conditionOf, which answers named
 * conditions. Where a hook in m_prompts is set, it takes the place of the matching call to the UI
 * managers.
 */
#include "game/player/LocalPlayer.h"

#include "game/RunContext.h"
#include "game/player/ConditionManager.h"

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
#include "game/macro/ClientActionMacro.h"
#include "game/player/CountDownManager.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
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

namespace {

constexpr std::string_view COMMON_ACTMAP_BEFORE_CHEST = "effectSound/ui/beforeGain.mp3";

} // namespace

LocalPlayer::LocalPlayer() { RunContext::join(&RunContext::setLocalPlayer, this); }

LocalPlayer::~LocalPlayer()
{
    // The delayed plot call captures this, so it has to leave the juggler before the object goes.
    dropEnterWorldPlot();
    RunContext::leave(&RunContext::localPlayer, &RunContext::setLocalPlayer, this);
}

LocalPlayer* LocalPlayer::current() { return RunContext::slot(&RunContext::localPlayer); }

void LocalPlayer::dropEnterWorldPlot()
{
    if (m_enterWorldPlotCall)
        if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
            juggler->remove(m_enterWorldPlotCall);
    m_enterWorldPlotCall.reset();
}

// The message type M follows from the handler's parameter, so the signature alone decides which
// message reaches it. The stored lambda holds a bare this.
template <class M>
void LocalPlayer::listen(net::GameClient& client, void (LocalPlayer::*handler)(const M&), std::uint32_t priority)
{
    m_subscriptions.push_back(client.on<M>([this, handler](const M& message) { (this->*handler)(message); }, priority));
}

void LocalPlayer::init(net::GameClient& client)
{
    // The list is wider than the subscriptions below: PlayerBagItemUseAnswer,
    // PlayerItemAddedNotify and GM_CommandAnswer are registered but get no listener in init.
    client.regNetCommand<
        EnterWorldAnswer, PlayerLevelUpNotify, PlayerGoldCheckNotify, PlayerExpCheckNotify, PlayerSpCheckNotify,
        PlayerFetchSpAnswer, PlayerAttributeCheckNotify, PlayerAttributePointCheckNotify, PlayerCounterCheckNotify,
        PlayerMoneyChangeNotify, PlayerBagItemCheckNotify, PlayerBagCapacityCheckNotify, PlayerBagItemUseAnswer,
        PlayerItemAddedNotify, ChangeHeadIconNotify, PlayerScoreChangeNotify, GM_CommandAnswer, ServerTimeNotify,
        PlayerFriendSpChangeNotify, PlayerVipCheckNotify, PlayerDoClientMacroNotify, PlayerLeaderChangeNotify>();
    // A repeated init starts from an empty list, so the subscriptions do not pile up.
    m_subscriptions.clear();
    listen(client, &LocalPlayer::onPlayerEnterWorld);
    listen(client, &LocalPlayer::onPlayerAttrCheck);
    listen(client, &LocalPlayer::onPlayerGoldCheck);
    listen(client, &LocalPlayer::onPlayerMoneyCheck);
    listen(client, &LocalPlayer::onPlayerExpCheck);
    listen(client, &LocalPlayer::onPlayerSpCheck);
    listen(client, &LocalPlayer::onFetchSpAnswer);
    listen(client, &LocalPlayer::onPlayerLevelUp);
    m_subscriptions.push_back(
        client.on<PlayerCounterCheckNotify>([](const auto& notify) { LocalPlayerManager::onCounterCheck(notify); }));
    listen(client, &LocalPlayer::onPlayerAttrPointCheck);
    listen(client, &LocalPlayer::onPlayerFightingNumCheck);
    listen(client, &LocalPlayer::timeNotifyFun);
    listen(client, &LocalPlayer::onFriendSpChange);
    // Second place: the item registry updates the records the bag holds first.
    m_subscriptions.push_back(client.on<PlayerBagItemCheckNotify>(
        [](const auto& notify) { LocalPlayerManager::onPlayerBagCommand(notify); }, 1));
    m_subscriptions.push_back(client.on<PlayerBagCapacityCheckNotify>(
        [](const auto& notify) { LocalPlayerManager::onPlayerBagCommand(notify); }, 0));
    listen(client, &LocalPlayer::onChangeHead);
    listen(client, &LocalPlayer::onVipLevelChange);
    m_subscriptions.push_back(
        client.on<PlayerDoClientMacroNotify>([](const auto& notify) { LocalPlayerManager::onDoClientMacro(notify); }));
    listen(client, &LocalPlayer::onLeaderChangeCheck);
    LocalPlayerManager::regCondition();
}

void LocalPlayer::clearLocalPlayerInfo()
{
    // A plot still due for the player who left never plays for the next one.
    dropEnterWorldPlot();
    // m_consumeType goes along with the record, or the next player's first spending would be
    // reported under the old type. m_hasServerTime stays, as do the system variables:
    // clearPlayerVars touches only the player's.
    m_localPlayerInfo.reset();
    m_fightingNum = 0;
    m_playerFreeAttrPoint = 0;
    m_consumeType.clear();
    m_counters.clear();
    DynamicVarManager::clearPlayerVars();
    CountDownManager::clearAll();
}

void LocalPlayer::onPlayerEnterWorld(const EnterWorldAnswer& answer)
{
    // An answer without a record changes nothing: the earlier player data stays and nothing is
    // reported.
    if (!answer.playerInfo)
        return;
    m_localPlayerInfo = answer.playerInfo;
    // The score is kept outside the record; it reads 0 until the next PlayerScoreChangeNotify.
    m_fightingNum = 0;
    // Drops another server's variables at entry, without waiting for the first system
    // notification; entering the same server again keeps them.
    if (const net::GameClient* client = GameContext::gameClient())
        DynamicVarManager::enterServer(client->serverId());
    const LocalPlayerInfo& info = *m_localPlayerInfo;
    const std::int32_t level = static_cast<std::int32_t>(info.level);
    if (m_surroundings.dispatchOnMainModule) {
        shell::LoginGameCompleteEvent event(shell::LoginGameCompleteEvent::LOGIN_GAME_COMPLETE);
        event.playerId = info.playerId;
        event.playerName = info.playerName;
        event.playerLevel = level;
        event.serverId = GameContext::loginServerSid();
        event.serverName = GameContext::loginServerName();
        m_surroundings.dispatchOnMainModule(event);
    }
    shell::PushManager::setAlials(info.accountId);
    shell::PlatformManager::setExtRoleData("enterServer", info.playerId, info.playerName, level,
                                           GameContext::loginServerSid(), GameContext::loginServerName(), info.gold,
                                           static_cast<std::int32_t>(info.vipLevel), "1");
    shell::PlatformManager::doPlatformFunc("setPayNotifyUrl",
                                           m_surroundings.payNotifyUrl ? m_surroundings.payNotifyUrl() : std::string());
    shell::DataCollecterManager::setAccount(info.accountId);
    shell::DataCollecterManager::setAccountName(info.playerName);
    shell::DataCollecterManager::setLevel(level);
    shell::DataCollecterManager::setSex(static_cast<std::int32_t>(info.sex));
    shell::DataCollecterManager::setGameServer(GameContext::loginServerName());
    const std::string plot = base::JSONUtil::getStr(NumberSetting::configObj(), {"enterWorldPlot"});
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // The plot needs a configured name, the game context's flag, level 1, a juggler and a start
    // hook. The flag is lowered only when all five hold, so an entry that lacks one leaves it up
    // for a later entry.
    if (!plot.empty() && GameContext::isEnterWorldPlot() && level == 1 && juggler && m_startPlot) {
        GameContext::setEnterWorldPlot(false);
        if (m_enterWorldPlotCall)
            juggler->remove(m_enterWorldPlotCall);
        m_enterWorldPlotCall = std::make_shared<scene::DelayedCall>(
            [this, plot] {
                // Forgotten before the start, so that the pointer stands only for a call still
                // pending. The hook is tested again because it may have been taken away during the
                // delay.
                m_enterWorldPlotCall.reset();
                if (m_startPlot)
                    m_startPlot(plot);
            },
            1.0);
        juggler->add(m_enterWorldPlotCall);
    }
}

void LocalPlayer::onPlayerAttrCheck(const PlayerAttributeCheckNotify& notify)
{
    if (!m_localPlayerInfo)
        return;
    PlayerAttributeEnum::setAttributeByMap(*m_localPlayerInfo, notify.attrMap);
}

void LocalPlayer::onPlayerGoldCheck(const PlayerGoldCheckNotify& notify)
{
    if (!m_localPlayerInfo)
        return;
    m_localPlayerInfo->gold = notify.gold;
    // Only a non-zero change is reported. A change of -30 with m_consumeType set reports one
    // purchase at 30; the type is then cleared, so it labels a single spending, and spending
    // without a type is not reported. A gain leaves the type alone.
    if (notify.goldChange > 0) {
        shell::DataCollecterManager::onReward(notify.goldChange, "unkonwn");
    } else if (notify.goldChange < 0) {
        // Converted to double before the sign is turned, because the lowest integer has no
        // positive counterpart.
        if (!m_consumeType.empty())
            shell::DataCollecterManager::OnPurchase(m_consumeType, 1, -static_cast<double>(notify.goldChange));
        m_consumeType.clear();
    }
}

void LocalPlayer::onPlayerMoneyCheck(const PlayerMoneyChangeNotify& notify)
{
    if (m_localPlayerInfo)
        m_localPlayerInfo->money = notify.moneyCurrent;
}

void LocalPlayer::onPlayerExpCheck(const PlayerExpCheckNotify& notify)
{
    if (m_localPlayerInfo)
        m_localPlayerInfo->exp = notify.exp;
}

void LocalPlayer::onPlayerSpCheck(const PlayerSpCheckNotify& notify)
{
    if (!m_localPlayerInfo)
        return;
    m_localPlayerInfo->sp = static_cast<std::int32_t>(notify.sp);
    m_localPlayerInfo->maxSP = static_cast<std::int32_t>(notify.maxSP);
    m_localPlayerInfo->spInSlot = static_cast<std::int32_t>(notify.spInSlot);
}

void LocalPlayer::onFetchSpAnswer(const PlayerFetchSpAnswer& answer)
{
    if (!m_localPlayerInfo)
        return;
    // The amount fetched is only shown; sp itself changes through onPlayerSpCheck.
    m_localPlayerInfo->lastFetchSpTime = answer.lastFetchTime;
    const std::vector<std::string> args{std::to_string(answer.fetchedSp)};
    const std::string text = ui::DiversityManager::getString("Common", "gainedSp", args);
    if (m_prompts.messageBox)
        m_prompts.messageBox(text);
    else
        ui::MessageManager::showMessageBox(text, "", {}, {}, true);
}

void LocalPlayer::onPlayerLevelUp(const PlayerLevelUpNotify& notify)
{
    // Played even when no player record is there, since the check comes after.
    engine::GameSoundManager::playEffectSound(COMMON_ACTMAP_BEFORE_CHEST);
    if (!m_localPlayerInfo)
        return;
    m_localPlayerInfo->level = notify.newLevel;
    shell::DataCollecterManager::setLevel(static_cast<std::int32_t>(notify.newLevel));
}

void LocalPlayer::onPlayerAttrPointCheck(const PlayerAttributePointCheckNotify& notify)
{
    // Needs no record, unlike its neighbours: the count lives outside it, and entering the world
    // does not reset it, so one that arrives before EnterWorldAnswer is kept.
    m_playerFreeAttrPoint = static_cast<std::int32_t>(notify.freePoint);
}

void LocalPlayer::onPlayerFightingNumCheck(const PlayerScoreChangeNotify& notify)
{
    if (m_localPlayerInfo)
        m_fightingNum = notify.totalScore;
}

void LocalPlayer::timeNotifyFun(const ServerTimeNotify& notify)
{
    // Whole seconds in 32 bits without a sign: the field stays right past 2038.
    const double serverMs = static_cast<double>(static_cast<std::uint32_t>(notify.time)) * 1000.0;
    // The ratio is now() minus the server's time in milliseconds: now() at 1,005,000 and
    // notify.time at 1,000 give 5,000. The product is taken in double, as it outgrows 32 bits.
    base::Environment::setServerTimeRatio(base::Environment::now() - serverMs);
    m_hasServerTime = true;
}

void LocalPlayer::onFriendSpChange(const PlayerFriendSpChangeNotify& notify)
{
    if (m_localPlayerInfo)
        m_localPlayerInfo->friendSp = notify.friendSpCurrent;
}

void LocalPlayer::onChangeHead(const ChangeHeadIconNotify& notify)
{
    if (!m_localPlayerInfo)
        return;
    m_localPlayerInfo->currHeadIndex = notify.currHeadIndex;
    m_localPlayerInfo->headRes = notify.headRes;
}

void LocalPlayer::onVipLevelChange(const PlayerVipCheckNotify& notify)
{
    if (m_localPlayerInfo)
        m_localPlayerInfo->vipLevel = notify.vipLevel;
}

void LocalPlayer::onLeaderChangeCheck(const PlayerLeaderChangeNotify& notify)
{
    if (m_localPlayerInfo)
        m_localPlayerInfo->leaderMerId = notify.leaderMerId;
}

// Returns true when have covers amount. Otherwise the result is false whatever the player answers
// in the box, so the caller must drop the action; showTips only decides whether the player is
// told.
bool LocalPlayer::checkShortage(std::int32_t amount, std::int32_t have, bool showTips, std::string_view key,
                                std::string_view windowName)
{
    // Nothing to pay is always covered, even with a negative have.
    if (amount <= 0 || have >= amount)
        return true;
    if (!showTips)
        return false;
    // Without a window to offer, a short message is shown and no missing amount is passed to it.
    if (windowName.empty()) {
        const std::string text = ui::DiversityManager::getString("MessageTitle", key);
        if (m_prompts.toast)
            m_prompts.toast(text);
        else
            ui::MessageManager::showLiteMessage(text);
        return false;
    }
    // The text is given how much is lacking: amount 100 and have 30 give 70. The 64-bit
    // subtraction holds even for a negative have, where 32 bits could overflow.
    const std::vector<std::string> args{
        std::to_string(static_cast<std::int64_t>(amount) - static_cast<std::int64_t>(have))};
    const std::string text = ui::DiversityManager::getString("MessageTitle", key, args);
    if (m_prompts.confirm) {
        m_prompts.confirm(text, std::string(windowName));
    } else {
        ui::MessageManager::showConfirmMessage(
            text, "", [](ui::ConfirmBoxReturnInfo& info) { LocalPlayerManager::onConfirmToShop(info); },
            std::string(windowName), true, false);
    }
    return false;
}

void LocalPlayer::onConfirmToShop(const ui::ConfirmBoxReturnInfo& confirmObj)
{
    if (!confirmObj.confirm)
        return;
    // This any_cast needs exactly std::string, which is why checkShortage makes one of windowName;
    // another type gives null and opens nothing.
    const auto* name = std::any_cast<std::string>(&confirmObj.pars);
    if (!name || name->empty())
        return;
    if (m_prompts.openWindow) {
        m_prompts.openWindow(*name);
        return;
    }
    ui::KvUIManager::centerShowUI(*name, true);
}

namespace {

// One numeric condition: it passes when the field that read returns lies on the side of the wanted
// number that ge names, the limit included.
struct CompareRule {
    std::string_view name;
    std::int32_t (*read)(const LocalPlayerInfo&);
    bool ge;
    // When false, a failure leaves failDetail empty; when true, the text is looked up under the
    // condition's own name.
    bool standardText;
};

#define KV_READ(field) [](const LocalPlayerInfo& i) { return static_cast<std::int32_t>(i.field); }

// A name here is both what conditionOf looks for and the key of the fail text, so renaming a row
// with standardText means renaming its "Condition" text too. The first match wins.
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

} // namespace

// Tries the table first, then the conditions that need their own rule. Without a player record
// each condition fails, and so does an unknown name, both with no reason given.
ConditionResult LocalPlayer::conditionOf(const std::string& conditionName, const base::JsonValue& checkValue) const
{
    ConditionResult result(false, "");
    if (!m_localPlayerInfo)
        return result;
    for (const CompareRule& rule : kCompareRules) {
        if (rule.name != conditionName)
            continue;
        // With level 12 and 10 wanted, playerLevelGE tests 12 >= 10 and passes, while
        // playerLevelLE fails. At level 10 both pass.
        const double want = base::loose::toNumber(&checkValue).value_or(std::numeric_limits<double>::quiet_NaN());
        const double have = rule.read(*m_localPlayerInfo);
        // NaN fails both comparisons, as a value that is not a number must.
        result.result = rule.ge ? have >= want : have <= want;
        if (!result.result && rule.standardText && ConditionManager::detailsWanted()) {
            const std::vector<std::string> args{base::loose::toText(&checkValue)};
            result.failDetail = ui::DiversityManager::getString("Condition", conditionName, args);
        }
        return result;
    }
    if (conditionName == "hasFreeAttrPoint") {
        // Compares whether points are there with the wanted answer: false wanted and no points
        // left passes.
        result.result = base::loose::equals(&checkValue, m_playerFreeAttrPoint > 0);
        if (!result.result && ConditionManager::detailsWanted()) {
            // True wanted but no points takes the word under "need"; false wanted with points
            // there takes "not".
            const bool need = checkValue.IsBool() && checkValue.GetBool();
            const std::vector<std::string> args{ui::DiversityManager::getString("Condition", need ? "need" : "not")};
            result.failDetail = ui::DiversityManager::getString("Condition", "hasFreeAttrPoint", args);
        }
        return result;
    }
    if (conditionName == "inTimeDuring" || conditionName == "notInTimeDuring") {
        // One test serves both names, the second being its exact opposite; neither gives a reason
        // on failure.
        const bool inside = base::TimeUtil::isTimeRegion(base::loose::toText(&checkValue));
        result.result = conditionName == "inTimeDuring" ? inside : !inside;
        return result;
    }
    return result;
}

} // namespace kv::game
