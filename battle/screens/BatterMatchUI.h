#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net {
class GameClient;
class NetCommand;
} // namespace kv::net
namespace kv::net::messages {
class ListBattlePlayerNotify;
class PlayerAttributeCheckNotify;
class PlayerCounterCheckNotify;
class PlayerLevelUpNotify;
} // namespace kv::net::messages
namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::battle {

class MatchPlayerInfoUI;

// The PvP opponents: the player (name, level, server, portrait, sex) with a row of match-stamina balls, four
// opponents the server sends, and buttons to go back, refresh the list for gold and buy match stamina. Tapping an
// opponent attacks it; the server answers with the battle, after which this window shows again. The lists keep
// arriving while the window is hidden: opening it sends nothing.
class BatterMatchUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::BatterMatchUI;
    static constexpr std::string_view UI_RES = "ui/battleMatch/battleMatch.atf";
    static constexpr std::string_view LAYOUT = "BattleMatchUIMC";
    static constexpr std::string_view BUY_MATCH_SP_FLAG = "$buyMatchSp";
    static constexpr double BALL_SIZE = 42;
    static constexpr double BALL_SPACING = 44;

    using Send = std::function<void(const std::shared_ptr<net::NetCommand>&)>;

    // Requests go out through `send` when given, else through the client; `showMainUI` brings the main
    // interface back when the player leaves (nothing when empty).
    explicit BatterMatchUI(net::GameClient* client, Send send = {}, std::function<void()> showMainUI = {});
    // A window to show after closing (none when empty); the player's leaving clears it.
    void setBackUIName(std::string name) { m_backUIName = std::move(name); }
    ~BatterMatchUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void destory() override;
    void onBattleListNotify(const net::messages::ListBattlePlayerNotify& list);
    // The player leaves the world: the rows of their list go.
    void clearPlayerState();

    void onClickBack();
    void onClickRefresh();
    void onClickBuySp();
    void refreshMatchSp();

    const std::array<std::shared_ptr<MatchPlayerInfoUI>, 4>& rolesInfo() const { return m_rolesInfo; }
    const std::vector<std::shared_ptr<scene::Image>>& spBallList() const { return m_spBallList; }
    ui::KvTextField* txtBuySpGold() const { return m_txtBuySpGold.get(); }
    ui::KvTextField* txtRereshGold() const { return m_txtRereshGold.get(); }
    ui::KvTextField* txtMyLevel() const { return m_txtMyLevel.get(); }
    ui::KvTextField* txtMyName() const { return m_txtMyName.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void addNetListeners();
    void addListener();
    void removeListener();
    // The last list received, on the cards.
    void showList();
    void onLevelUp(const net::messages::PlayerLevelUpNotify& up);
    void onRereshPlayerAttr(const net::messages::PlayerAttributeCheckNotify& notify);
    void onPlayerCountCheckNotify(const net::messages::PlayerCounterCheckNotify& notify);

    void sendRequest(const std::shared_ptr<net::NetCommand>& request);

    net::GameClient* m_client;
    std::vector<net::CommandSubscription> m_netListeners;
    Send m_send;
    std::function<void()> m_showMainUI;
    std::string m_backUIName;
    std::shared_ptr<ui::KvButton> m_buttonBack;
    std::shared_ptr<ui::KvButton> m_buttonRefresh;
    std::shared_ptr<ui::KvButton> m_buttonBuyMatchsp;
    std::shared_ptr<ui::KvTextField> m_txtRereshGold;
    std::shared_ptr<ui::KvTextField> m_txtMyName;
    std::shared_ptr<ui::KvTextField> m_txtMyLevel;
    std::shared_ptr<ui::KvTextField> m_txtMySevrel;
    std::shared_ptr<ui::KvTextField> m_txtMyPostion;
    std::shared_ptr<ui::KvTextField> m_txtBuySpGold;
    std::shared_ptr<scene::Image> m_pointBg;
    std::shared_ptr<scene::Image> m_pointMatchSp;
    std::shared_ptr<scene::Image> m_pointMyHead;
    std::shared_ptr<scene::Image> m_pointMySex;
    std::shared_ptr<scene::Image> m_pointMyLevel;
    std::shared_ptr<scene::Image> m_pointRoleBg;
    std::array<std::shared_ptr<scene::Sprite>, 4> m_playerInfoPoints;
    std::array<std::shared_ptr<MatchPlayerInfoUI>, 4> m_rolesInfo;
    std::vector<std::shared_ptr<scene::Image>> m_spBallList;
    std::shared_ptr<net::messages::ListBattlePlayerNotify> m_lastList;
    bool m_listening = false;
};

} // namespace kv::battle
