#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "net/NetCommand.h"

namespace kv::game {

// The class-wide front end of the local player the screens call: each call forwards to the run's LocalPlayer
// and holds nothing of its own. Between runs there is no record, the checks pass only for nothing and the
// notifications go nowhere.
class LocalPlayerManager {
public:
    using InfoPtr = LocalPlayer::InfoPtr;
    using Prompts = LocalPlayer::Prompts;
    using Surroundings = LocalPlayer::Surroundings;

    static constexpr std::string_view COIN_TO_DIAMOND_UI = LocalPlayer::COIN_TO_DIAMOND_UI;
    static constexpr std::string_view VIP_CHARGE_UI = LocalPlayer::VIP_CHARGE_UI;
    static constexpr std::string_view PLAYER_SP_UI = LocalPlayer::PLAYER_SP_UI;

    LocalPlayerManager() = delete;

    static LocalPlayer* player() { return LocalPlayer::current(); }

    // Decodes the player messages, listens at the head of each code's list and registers the conditions.
    static void init(net::GameClient& client);
    static void init();
    static const InfoPtr& localPlayerInfo();
    // The total fighting score: client-only, 0 for a new record.
    static std::int32_t fightingNum() { return player() ? player()->fightingNum() : 0; }
    static std::int32_t playerFreeAttrPoint() { return player() ? player()->playerFreeAttrPoint() : 0; }
    // The server's current time in ms since the epoch; the device's own until the server has told its time.
    static double serverTimeMS();
    static double cServerTimeRatio();
    static bool hasServerTime() { return player() && player()->hasServerTime(); }

    // Drops the record and everything else that belongs to this player (counters, player variables,
    // countdowns): the next account starts from nothing.
    static void clearLocalPlayerInfo();
    static void recordPurchaseTemp(std::string consumeType)
    {
        if (LocalPlayer* p = player())
            p->recordPurchaseTemp(std::move(consumeType));
    }
    static std::string purchaseTemp() { return player() ? player()->purchaseTemp() : std::string(); }

    static void setPrompts(Prompts prompts)
    {
        if (LocalPlayer* p = player())
            p->setPrompts(std::move(prompts));
    }
    static void setSurroundings(Surroundings surroundings)
    {
        if (LocalPlayer* p = player())
            p->setSurroundings(std::move(surroundings));
    }
    // The plot player (installed by the battle feature): starts the enter-world plot of a new player one second
    // of UI time after entering.
    static void setStartPlot(LocalPlayer::StartPlot startPlot)
    {
        if (LocalPlayer* p = player())
            p->setStartPlot(std::move(startPlot));
    }

    // Handlers (public for the tests and for features that feed a record in).
    static void onPlayerEnterWorld(const net::messages::EnterWorldAnswer& message);
    static void onPlayerAttrCheck(const net::messages::PlayerAttributeCheckNotify& message);
    static void onPlayerGoldCheck(const net::messages::PlayerGoldCheckNotify& message);
    static void onPlayerMoneyCheck(const net::messages::PlayerMoneyChangeNotify& message);
    static void onPlayerExpCheck(const net::messages::PlayerExpCheckNotify& message);
    static void onPlayerSpCheck(const net::messages::PlayerSpCheckNotify& message);
    static void onFetchSpAnswer(const net::messages::PlayerFetchSpAnswer& message);
    static void onPlayerLevelUp(const net::messages::PlayerLevelUpNotify& message);
    static void onCounterCheck(const net::messages::PlayerCounterCheckNotify& message);
    static void onPlayerAttrPointCheck(const net::messages::PlayerAttributePointCheckNotify& message);
    static void onPlayerFightingNumCheck(const net::messages::PlayerScoreChangeNotify& message);
    static void timeNotifyFun(const net::messages::ServerTimeNotify& message);
    static void onFriendSpChange(const net::messages::PlayerFriendSpChangeNotify& message);
    // Hands the bag notifications (769, 770) to the bag window; nothing while there is none.
    static void onPlayerBagCommand(const net::NetCommand& command);
    static void onChangeHead(const net::messages::ChangeHeadIconNotify& message);
    static void onVipLevelChange(const net::messages::PlayerVipCheckNotify& message);
    static void onDoClientMacro(const net::messages::PlayerDoClientMacroNotify& message);
    static void onLeaderChangeCheck(const net::messages::PlayerLeaderChangeNotify& message);

    // Shortage checks: true when the player has at least the amount (always for 0 or less).
    static bool checkPlayerGold(std::int32_t gold, bool showTips = true);
    static bool checkPlayerMoney(std::int32_t money, bool showTips = true);
    static bool checkPlayerSp(std::int32_t sp, bool showTips = true);
    static bool checkPlayerBeer(std::int32_t beer, bool showTips = true);
    static bool checkPlayerEXPEGOLD(std::int32_t expeGold, bool showTips = true);
    static bool checkPlayerIntegral(std::int32_t integral);
    static void onConfirmToShop(const ui::ConfirmBoxReturnInfo& confirmObj);

    static void regCondition();
    static ConditionResult LocalPlayerConditionFun(const std::string& conditionName, const base::JsonValue& checkValue);

private:
    // The run's player's record field, read through `read`, or 0 without a record.
    template <class Read>
    static bool check(std::int32_t amount, Read read, bool showTips, std::string_view key, std::string_view windowName);
};

} // namespace kv::game
