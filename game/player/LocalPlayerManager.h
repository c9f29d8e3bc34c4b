#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class ChangeHeadIconNotify;
class EnterWorldAnswer;
class PlayerAttributeCheckNotify;
class PlayerAttributePointCheckNotify;
class PlayerCounterCheckNotify;
class PlayerDoClientMacroNotify;
class PlayerExpCheckNotify;
class PlayerFetchSpAnswer;
class PlayerFriendSpChangeNotify;
class PlayerGoldCheckNotify;
class PlayerLeaderChangeNotify;
class PlayerLevelUpNotify;
class PlayerMoneyChangeNotify;
class PlayerScoreChangeNotify;
class PlayerSpCheckNotify;
class PlayerVipCheckNotify;
class ServerTimeNotify;
class LocalPlayerInfo;
} // namespace kv::net::messages
namespace kv::scene {
class DelayedCall;
class Event;
} // namespace kv::scene
namespace kv::ui {
struct ConfirmBoxReturnInfo;
}

namespace kv::game {

// The local player: the record the server sent at world entry, kept current from the player notifications,
// the server clock's offset, the currency checks and the player conditions. All static.
class LocalPlayerManager {
public:
    using InfoPtr = std::shared_ptr<net::messages::LocalPlayerInfo>;

    // How shortages and answers reach the player; each empty function uses the window system's boxes.
    struct Prompts {
        // A confirm box whose confirmation opens `windowName`; the answer goes to onConfirmToShop.
        std::function<void(const std::string& text, const std::string& windowName)> confirm;
        std::function<void(const std::string& text)> toast;
        std::function<void(const std::string& text)> messageBox;
        // Opens a window centred as a pop-up.
        std::function<void(const std::string& uiName)> openWindow;
    };

    static constexpr std::string_view COIN_TO_DIAMOND_UI = "coinToDiamondUI";
    static constexpr std::string_view VIP_CHARGE_UI = "VipChargeUI";
    static constexpr std::string_view PLAYER_SP_UI = "playerSpUI";

    // Decodes the player messages, listens at the head of each code's list and registers the conditions.
    static void init(net::GameClient& client);
    static void init();
    static const InfoPtr& localPlayerInfo() { return s_localPlayerInfo; }
    // The total fighting score: client-only, 0 for a new record.
    static std::int32_t fightingNum() { return s_fightingNum; }
    static std::int32_t playerFreeAttrPoint() { return s_playerFreeAttrPoint; }
    // The server's current time in ms since the epoch; the device's own until the server has told its time.
    static double serverTimeMS();
    static double cServerTimeRatio();
    static bool hasServerTime() { return s_hasServerTime; }

    // Drops the record and everything else that belongs to this player (counters, player variables,
    // countdowns): the next account starts from nothing.
    static void clearLocalPlayerInfo();
    static void recordPurchaseTemp(std::string consumeType) { s_consumeType = std::move(consumeType); }
    static const std::string& purchaseTemp() { return s_consumeType; }

    static void setPrompts(Prompts prompts);
    // What entering the world tells the module around the game: the main module, which hands
    // LoginGameCompleteEvent on to the start-up shell, and the remote configuration's payment notify address.
    struct Surroundings {
        std::function<void(scene::Event& event)> dispatchOnMainModule;
        std::function<std::string()> payNotifyUrl;
    };
    static void setSurroundings(Surroundings surroundings);
    // The plot player (installed by the battle feature): starts the enter-world plot of a new player one second
    // of UI time after entering.
    static std::function<bool(const std::string& plotId)> startPlot;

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

    // Back to a fresh process (the client's listeners are not touched).
    static void clearAll();

private:
    static bool checkShortage(std::int32_t amount, std::int32_t have, bool showTips, std::string_view key,
                              std::string_view windowName);

    static InfoPtr s_localPlayerInfo;
    static std::int32_t s_fightingNum;
    static std::int32_t s_playerFreeAttrPoint;
    static std::string s_consumeType;
    static bool s_hasServerTime;
    static Prompts s_prompts;
    static Surroundings s_surroundings;
    static std::shared_ptr<scene::DelayedCall> s_enterWorldPlotCall;
};

} // namespace kv::game
