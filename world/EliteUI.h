#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "world/EliteChoice.h"
#include "world/EliteStagePopUp.h"

namespace kv::engine {
class KvMapDisplay;
}
namespace kv::game {
class CampaignModel;
}
namespace kv::net {
class GameClient;
class NetCommand;
} // namespace kv::net
namespace kv::ui {
class KvButton;
class KvImageButton;
class KvTextField;
struct ConfirmBoxReturnInfo;
} // namespace kv::ui

namespace kv::world {

class EliteSurroundings;

// The elite stage pop-up: the stage's battlefield with its enemies in three rows, the stamina cost, up to five
// awards and the sweep tickets in the bag; challenge through the formation screen, sweep once or ten times
// (tickets first, money for the missing ones). The server decides counts, cooldowns and outcomes.
class EliteUI : public ui::IconItemUIBase, public EliteStagePopUp {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::eliteUI;
    static constexpr std::string_view LAYOUT = "EliteUIMC";
    static constexpr std::string_view ELITE_CD_FLAG = "$eliteUICD";
    static constexpr std::int32_t maxItemCount = 5;
    static constexpr std::size_t ROW_PLACES = 5;
    static constexpr double MONSTER_SCALE = 0.7;
    static constexpr double MAP_WIDTH = 785;
    static constexpr double MAP_HEIGHT = 320;

    // `choice` is the run's (the world services'): the elite opened and the ten-times flag of an attempt
    // between its stamina check and its sending, which the battle and the bag-space condition read.
    EliteUI(game::CampaignModel& model, EliteChoice& choice, net::GameClient* client, EliteSurroundings& surroundings);
    ~EliteUI() override;

    std::vector<std::string> uiTextureResList() const override;
    void onShowUI() override;
    void onCloseUI() override;

    const std::string& elitCode() const { return m_choice.eliteCode; }
    void setElitCode(const std::string& code) override;
    void doEnterElite(bool isClear = false, bool isTenTimes = false);
    void sendChallenge(const std::string& eliteCode, bool isClear, std::int32_t clearTime);
    void setIsClearElite(bool on);
    void onClickEnter() { doEnterElite(false, false); }
    void onClickClear() { sweep(1); }
    void onClickClearTen() { sweep(10); }
    void onClickColse();
    void useMoneyClear(const ui::ConfirmBoxReturnInfo& answer);
    void onActmapCMD(bool isLoginAnswer);
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }

    // The bottom part of a W × H picture the battlefield shows, and the scale that fits it to 785 × 320.
    struct Crop {
        scene::Rectangle region;
        double scaleX = 1;
        double scaleY = 1;
    };
    static Crop battlefieldCrop(double width, double height);

    bool isReLogin() const { return m_isReLogin; }
    bool isClearElite() const { return m_isClearElite; }
    const std::vector<std::shared_ptr<scene::DisplayObject>>& monsters() const { return m_monsters; }
    scene::Sprite* monstersSprite() const { return m_monstersSprite.get(); }
    scene::Sprite* bgCon() const { return m_bgCon.get(); }
    engine::KvMapDisplay* battlefield() const { return m_bg.get(); }
    ui::KvTextField* txtClearCoins() const { return m_txtClearCoins.get(); }
    ui::KvTextField* txtSpCost() const { return m_txtSpCost.get(); }
    ui::KvTextField* txtActName() const { return m_txtActName.get(); }
    ui::KvButton* btnEnter() const { return m_btnEnter.get(); }
    ui::KvButton* btnClear() const { return m_btnClear.get(); }
    ui::KvButton* butClearTen() const { return m_butClearTen.get(); }
    const std::vector<SlotPtr>& iconAnchorList() const { return m_iconAnchorList; }
    // The monsters of a row list in the order of their places (front, middle, back).
    static constexpr std::array<std::string_view, 3> ROW_KEYS{"monsterCodes", "middleMonsterCodes", "backMonsterCodes"};
    static constexpr std::array<std::string_view, 3> ROW_PLACE_NAMES{"posFront", "posCenter", "posBehind"};

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void clearContent();
    void sweep(std::int32_t rounds);
    void placeEnemies(const rapidjson::Value& elite);
    void cropBattlefield();
    void mirrorCooldown();
    void refreshTickets();

    game::CampaignModel& m_model;
    EliteChoice& m_choice;
    net::GameClient* m_client;
    EliteSurroundings& m_surroundings;
    bool m_isReLogin = false;
    bool m_isClearElite = false;
    std::vector<SlotPtr> m_iconAnchorList;
    std::shared_ptr<scene::Sprite> m_bgCon = std::make_shared<scene::Sprite>();
    std::shared_ptr<scene::Sprite> m_monstersSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<engine::KvMapDisplay> m_bg;
    std::vector<std::shared_ptr<scene::DisplayObject>> m_monsters;
    std::shared_ptr<ui::KvTextField> m_txtActName, m_txtSpCost, m_txtClearCoins, m_txtMatrix, m_txtSpCostTip,
        m_txtClearCoinsTips, m_txtGainItems;
    std::shared_ptr<ui::KvButton> m_btnEnter, m_btnClear, m_butClearTen;
    std::shared_ptr<ui::KvButton> m_backButton;
    std::shared_ptr<scene::Sprite> m_pointMap;
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_commands;
    net::CommandSubscription m_loginAnswer;
    scene::Subscription m_pictureLoaded;
};

} // namespace kv::world
