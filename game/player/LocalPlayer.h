#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "ui/WindowName.h"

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

// The run's local player: the record the server sent at world entry, kept current from the player
// notifications, the server clock's offset, the currency checks and the player conditions. The run makes one
// with its game context and drops it before the context; while it lives it fills its slot of the game context,
// current(), which LocalPlayerManager's class-wide calls forward to.
class LocalPlayer {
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
    // What entering the world tells the module around the game: the main module, which hands
    // LoginGameCompleteEvent on to the start-up shell, and the remote configuration's payment notify address.
    struct Surroundings {
        std::function<void(scene::Event& event)> dispatchOnMainModule;
        std::function<std::string()> payNotifyUrl;
    };
    // The plot player: starts the enter-world plot of a new player.
    using StartPlot = std::function<bool(const std::string& plotId)>;

    static constexpr std::string_view COIN_TO_DIAMOND_UI = ui::WindowName::coinToDiamondUI;
    static constexpr std::string_view VIP_CHARGE_UI = ui::WindowName::VipChargeUI;
    static constexpr std::string_view PLAYER_SP_UI = ui::WindowName::playerSpUI;

    LocalPlayer();
    ~LocalPlayer();
    LocalPlayer(const LocalPlayer&) = delete;
    LocalPlayer& operator=(const LocalPlayer&) = delete;

    // The instance of the running run, null between runs.
    static LocalPlayer* current();

    // Decodes the player messages, listens at the head of each code's list and registers the conditions; a
    // second call replaces the listeners of the first.
    void init(net::GameClient& client);
    const InfoPtr& localPlayerInfo() const { return m_localPlayerInfo; }
    std::int32_t fightingNum() const { return m_fightingNum; }
    std::int32_t playerFreeAttrPoint() const { return m_playerFreeAttrPoint; }
    bool hasServerTime() const { return m_hasServerTime; }
    PeriodCounters& counters() { return m_counters; }
    const PeriodCounters& counters() const { return m_counters; }

    // Drops the record and everything else that belongs to this player (counters, player variables,
    // countdowns): the next account starts from nothing.
    void clearLocalPlayerInfo();
    void recordPurchaseTemp(std::string consumeType) { m_consumeType = std::move(consumeType); }
    const std::string& purchaseTemp() const { return m_consumeType; }

    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    void setSurroundings(Surroundings surroundings) { m_surroundings = std::move(surroundings); }
    // Starts the enter-world plot of a new player one second of UI time after entering.
    void setStartPlot(StartPlot startPlot) { m_startPlot = std::move(startPlot); }

    void onPlayerEnterWorld(const net::messages::EnterWorldAnswer& message);
    void onPlayerAttrCheck(const net::messages::PlayerAttributeCheckNotify& message);
    void onPlayerGoldCheck(const net::messages::PlayerGoldCheckNotify& message);
    void onPlayerMoneyCheck(const net::messages::PlayerMoneyChangeNotify& message);
    void onPlayerExpCheck(const net::messages::PlayerExpCheckNotify& message);
    void onPlayerSpCheck(const net::messages::PlayerSpCheckNotify& message);
    void onFetchSpAnswer(const net::messages::PlayerFetchSpAnswer& message);
    void onPlayerLevelUp(const net::messages::PlayerLevelUpNotify& message);
    void onPlayerAttrPointCheck(const net::messages::PlayerAttributePointCheckNotify& message);
    void onPlayerFightingNumCheck(const net::messages::PlayerScoreChangeNotify& message);
    void timeNotifyFun(const net::messages::ServerTimeNotify& message);
    void onFriendSpChange(const net::messages::PlayerFriendSpChangeNotify& message);
    void onChangeHead(const net::messages::ChangeHeadIconNotify& message);
    void onVipLevelChange(const net::messages::PlayerVipCheckNotify& message);
    void onLeaderChangeCheck(const net::messages::PlayerLeaderChangeNotify& message);

    // Shortage checks: true when the player has at least the amount (always for 0 or less).
    bool checkShortage(std::int32_t amount, std::int32_t have, bool showTips, std::string_view key,
                       std::string_view windowName);
    void onConfirmToShop(const ui::ConfirmBoxReturnInfo& confirmObj);
    ConditionResult conditionOf(const std::string& conditionName, const base::JsonValue& checkValue) const;

private:
    void dropEnterWorldPlot();
    template <class M>
    void listen(net::GameClient& client, void (LocalPlayer::*handler)(const M&), std::uint32_t priority = 0);

    InfoPtr m_localPlayerInfo;
    std::int32_t m_fightingNum = 0;
    std::int32_t m_playerFreeAttrPoint = 0;
    PeriodCounters m_counters;
    std::string m_consumeType;
    bool m_hasServerTime = false;
    Prompts m_prompts;
    Surroundings m_surroundings;
    StartPlot m_startPlot;
    std::shared_ptr<scene::DelayedCall> m_enterWorldPlotCall;
    // The listeners of the last init.
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::game
