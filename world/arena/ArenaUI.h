#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "world/arena/ArenaAtlas.h"
#include "world/arena/ArenaPlayerBar.h"

namespace kv::game {
class ArenaManager;
}
namespace kv::net::messages {
class PlayerArenaListNotify;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvSTLTextField;
class PlayerShowBoothBox;
} // namespace kv::ui

namespace kv::world {

class ArenaEnvironment;

// The arena: the opponents the server offers (the player's own row among them), the three best on pedestals,
// the own rank with the reward it earns, the challenges left, the price of one more and the cool-down. A
// second tap on a row challenges through the formation screen; the screen also buys challenges and opens the
// reports and the points shop. Built once by the run; it follows the notifications shown or hidden.
class ArenaUI : public ui::KvUIBase, public ArenaPlayerBarOwner {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ArenaUI;
    static constexpr std::string_view LAYOUT = "ArenaUIMC";
    static constexpr std::string_view UI_RES = ARENA_UI_RES;
    static constexpr std::int32_t LIST_WIDTH = 437;
    static constexpr std::int32_t LIST_HEIGHT = 440;
    static constexpr std::size_t PEDESTALS = 3;
    // The server lists a handful of challengers; rows past this many are not made (logged), the player's own
    // row always is.
    static constexpr std::size_t MAX_CHALLENGERS = 50;

    ArenaUI(game::ArenaManager& model, ArenaEnvironment& environment);
    ~ArenaUI() override;

    void onShowUI() override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    // The window to return to when the arena closes ("" for none); the campaign map names itself.
    std::string backUIName;
    void closeUI();

    void onArenaList(const net::messages::PlayerArenaListNotify& notify);
    void refreshRank();
    void refreshGold();
    void showRedPoint();
    void buyTimes();
    void openPointsShop();
    void onChallenge(ArenaPlayerBar& row) override;
    void sendChallenge(ArenaPlayerBar& row);

    const std::vector<std::shared_ptr<ArenaPlayerBar>>& rows() const { return m_rows; }
    ArenaPlayerBar* playerRoleBar() const { return m_playerRoleBar; }
    const std::array<std::shared_ptr<ui::PlayerShowBoothBox>, PEDESTALS>& topBoxs() const { return m_topBoxs; }
    ui::KvCommonList* playerCommonList() const { return m_playerCommonList.get(); }
    scene::Sprite* txtCon() const { return m_txtCon.get(); }
    scene::Sprite* bgCon() const { return m_bgCon.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void bindCountDown();
    void setText(const std::shared_ptr<scene::TextField>& field, const std::string& text);

    game::ArenaManager& m_model;
    ArenaEnvironment& m_environment;
    std::shared_ptr<scene::Sprite> m_bgCon, m_txtCon;
    std::shared_ptr<ui::KvButton> m_backButton, m_buyButton, m_btnReport, m_btnExchange, m_receivePrizeButton,
        m_refreshButton;
    std::shared_ptr<scene::DisplayObject> m_integralBtnImg;
    std::shared_ptr<scene::TextField> m_txtOnceTip, m_txtOnceCoin, m_txtLeftTimesTip, m_txtLeftTimes, m_txtRankTip,
        m_txtRankText, m_txtCanFetch, m_txtIntegral, m_txtPrizeGoldText, m_txtGoldText, m_txtCountTime;
    std::shared_ptr<ui::KvSTLTextField> m_txtFetchTime;
    std::array<std::shared_ptr<scene::Sprite>, PEDESTALS> m_playerConList;
    std::shared_ptr<scene::Sprite> m_pointCommonList;
    std::array<std::shared_ptr<ui::PlayerShowBoothBox>, PEDESTALS> m_topBoxs;
    std::shared_ptr<ui::KvCommonList> m_playerCommonList;
    std::vector<std::shared_ptr<ArenaPlayerBar>> m_rows;
    ArenaPlayerBar* m_playerRoleBar = nullptr;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::world
