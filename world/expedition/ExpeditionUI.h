#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "world/expedition/ExpeditionAtlas.h"
#include "world/expedition/ExpeditionBar.h"

namespace kv::game {
class GameMercenary;
}
namespace kv::net::messages {
class ExpeditionChallengeAnswer;
class ExpeditionGetAwardAnswer;
class ExpeditionResetAnswer;
class PlayerCounterCheckNotify;
class SoulCheckNotify;
class TargetPlayerInfo;
} // namespace kv::net::messages
namespace kv::scene {
class Image;
class Juggler;
class Quad;
class TextField;
class TouchEvent;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
}

namespace kv::world {

class ExpeditionEnvironment;
class ExpeditionManager;

// The expedition screen: the tower of three recycled segments over a scrolling background, the player's leader
// walking one point per tap (targets open the target pop-up, boxes ask the world), the resets left, the shop,
// the rules and the reset. Built once by the run; its tower is kept across closes and follows the answers
// shown or not. Tweens and delayed calls run on the juggler it is given.
class ExpeditionUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ExpeditionUI;
    static constexpr std::string_view LAYOUT = "ExpeditionUIMC";
    static constexpr std::string_view UI_RES = EXPEDITION_UI_RES;
    static constexpr std::string_view ACTMAP_PVE = "C_actMap_pve_2";
    static constexpr std::string_view EXPEDITION_SCENE = "C_ExpeditionScene";
    static constexpr std::string_view EXPEDITION_PASS = "C_ExpeditionPass";
    static constexpr std::string_view MUSIC = "dixin";
    static constexpr std::string_view TOWN_MUSIC = "main";
    // The event the formation screen sends this window when the player backs out of an expedition fight.
    static constexpr std::string_view STEP_BACK_EVENT = "expeditionStepBack";
    static constexpr std::int32_t GAP = -390;
    static constexpr std::int32_t SEGMENTS = 3;
    static constexpr std::int32_t BACKGROUNDS = 4;
    static constexpr double STEP_TIME = 1.0;
    static constexpr double RECYCLE_DELAY = 1.5;

    ExpeditionUI(ExpeditionManager& model, ExpeditionEnvironment& environment, scene::Juggler* juggler);
    ~ExpeditionUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    // The tower.
    void initBg();
    void initBarSite();
    void setShowInfo();
    void chageRole(const std::string& leaderMerId);
    std::shared_ptr<game::GameMercenary> getTargetRole(const std::shared_ptr<net::messages::TargetPlayerInfo>& info);
    void setTargetRole();
    void setArrows();
    void clearArrows();
    void onClickBg(scene::TouchEvent& event);
    // One step along the path, as a tap on the tower asks.
    void step();
    void onMoveRoleDone();
    void continuaBack();

    // The buttons and the answers.
    void onClose();
    void onClickShop();
    void onClickRule();
    void onClickOnceAgin();
    void sendOnceAgin(bool confirm);
    // With no reset left: the next reset's price, bought from the world once the player confirms.
    void offerBuyTimes();
    void onChallengeAnswer(const net::messages::ExpeditionChallengeAnswer& cmd);
    void onGetAwardAnswer(const net::messages::ExpeditionGetAwardAnswer& cmd);
    void expeditionResetAnswer(const net::messages::ExpeditionResetAnswer& cmd);
    void refreshFailTimes(const net::messages::PlayerCounterCheckNotify& cmd);
    void onVipLevelChange();
    void onMatrixCheckHander();
    void onSoulCheck(const net::messages::SoulCheckNotify& cmd);

    ExpeditionBar* curExpeBar() const;
    ExpeditionBar* nextExpeBar() const;
    ExpeditionBar* prevExpeBar() const;
    const std::vector<std::shared_ptr<ExpeditionBar>>& expeBars() const { return m_expeBarArray; }
    const std::vector<std::shared_ptr<scene::Image>>& bgImages() const { return m_bgArray; }
    std::int32_t curExpeIndex() const { return m_curExpeIndex; }
    std::int32_t curRolePointIndex() const { return m_curRolePointIndex; }
    std::int32_t curDir() const { return m_curDir; }
    game::GameMercenary* role() const { return m_role.get(); }
    scene::Sprite* pointFloor() const { return m_pointFloor.get(); }
    scene::Sprite* pointBg() const { return m_pointBg.get(); }
    scene::TextField* timesText() const { return m_textTimeNum.get(); }
    const std::string& headerId() const { return m_headerId; }
    bool hasSceneEffect() const { return m_sceneEff != nullptr; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void setTimesText();
    void placeSegments();
    void stackBg();
    void onMoveExpeBar(const std::shared_ptr<scene::Tween>& tween, const std::shared_ptr<ExpeditionBar>& segment);
    void onMoveExpeBg(const std::shared_ptr<scene::Tween>& tween);
    void repeatExpeBar(const std::shared_ptr<ExpeditionBar>& segment);
    void removeTween(const std::shared_ptr<scene::Tween>& tween);
    void setFloorTouchable(bool on);
    void disposeRole();

    ExpeditionManager& m_model;
    ExpeditionEnvironment& m_environment;
    scene::Juggler* m_juggler;
    std::shared_ptr<scene::Sprite> m_flateenSprite = std::make_shared<scene::Sprite>();
    std::shared_ptr<ui::KvButton> m_cmdClose, m_btnRule, m_btnShop, m_btnOnceAgin;
    std::shared_ptr<scene::TextField> m_textTimeNum, m_titleName;
    std::shared_ptr<scene::Sprite> m_pointFloor, m_pointBg, m_pointSenceEff;
    std::shared_ptr<scene::Quad> m_towerTouch;
    std::vector<std::shared_ptr<ExpeditionBar>> m_expeBarArray;
    std::vector<std::shared_ptr<scene::Image>> m_bgArray;
    std::int32_t m_curExpeIndex = 1;
    std::int32_t m_curRolePointIndex = 0;
    std::int32_t m_curDir;
    std::shared_ptr<game::GameMercenary> m_role;
    std::shared_ptr<scene::Tween> m_roleMoveTween;
    std::vector<std::shared_ptr<scene::Tween>> m_scrollTweens;
    std::string m_headerId;
    std::string m_sourCode;
    std::shared_ptr<scene::DisplayObject> m_sceneEff;
    std::vector<scene::Subscription> m_taps;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::world
