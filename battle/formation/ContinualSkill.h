#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/formation/ContinualSkillManager.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"
#include "scene_events/ListenerKey.h"
#include "scene_events/geom/Point.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/effect/CommonEffect.h"

namespace kv::kit {
class TabBar;
}
namespace kv::scene {
class Event;
class Image;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::net::messages {
class MercenaryCheckNotify;
class PlayerChangeMatrixAnswer;
} // namespace kv::net::messages

namespace kv::battle {

class DetilSkillPageUI;
class FormationRows;
class HeadBar;
class HeadNumBarUI;
class MartixUI;

// The pre-battle formation screen. A game mode that wants the player to see the formation hands its battle
// request over (setBettle) and shows the screen as a pop-up; the player arranges the heroes of a formation
// kind (one tab per kind) and fights: a changed formation is saved first, and the held request goes out only
// once the server has taken the save. Opened without a request it is a plain formation editor.
class ContinualSkill : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::ContinualSkill;
    static constexpr std::string_view LAYOUT = "ContinualSkillUIMC";
    static constexpr std::string_view UI_RES = "ui/continualSkill/continualSkill.atf";
    static constexpr std::string_view COMMON_UI_OPEN_SOUND_RES = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;
    static constexpr std::string_view COMMON_FILL_IN = "effectSound/ui/fillIn.mp3";
    // The detail page: its clip size, and how far one 50 ms tick moves it.
    static constexpr double DETAIL_WIDTH = 724;
    static constexpr double DETAIL_HEIGHT = 472;
    static constexpr double DETAIL_STEP = 119;
    static constexpr double FLY_SECONDS = 0.3;

    // What caused the last save.
    enum SaveCause : std::int32_t { BATTLE = 0, BACK = 1, TAB = 2 };

    ContinualSkill();
    ~ContinualSkill() override;

    // The battle request to send once the formation is saved (null: none).
    void setBettle(net::NetCommandPtr cmd) { m_cmd = std::move(cmd); }
    const net::NetCommandPtr& heldRequest() const { return m_cmd; }
    // Expedition HP by hero type (1 full, 0 or less dead); types without an entry are full.
    void setMerBlood(const std::map<std::int32_t, double>* hpObj);

    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    // The back path (the back button, and whoever closes the screen from outside): saves a changed
    // formation, lets a level-map selection go ahead and closes.
    void goBlackHander();
    void onBettleHander();

    // Editing, as the heads call it.
    void upFunc(const std::string& merId, HeadBar& bar, bool upMartix = true);
    void moveHeadBar(const std::shared_ptr<HeadBar>& bar, bool remove, scene::Point gPoint);
    void checkMove(scene::Point gPoint, std::int32_t reSite);
    void refushUI();
    void refueshHead();

    // What the screen shows, for its tests.
    MartixUI* board() const { return m_matrixUI.get(); }
    DetilSkillPageUI* detailPage() const { return m_detilSkillPage.get(); }
    const std::vector<std::shared_ptr<HeadBar>>& rosterHeads() const { return m_headList; }
    const std::vector<std::shared_ptr<HeadBar>>& boardHeads() const { return m_matrixHeadList; }
    const std::vector<std::shared_ptr<HeadNumBarUI>>& countRows() const { return m_numHeadBarList; }
    HeadBar* head(std::string_view merId) const;
    kit::TabBar* tabBar() const { return m_tabBar.get(); }
    bool isShowSkill() const { return m_isShowSkill; }
    bool sliding() const { return m_timer && m_timer->running(); }
    bool isWaitingForSave() const { return m_pendingSave.has_value(); }
    scene::Image* askImage() const { return m_askImg.get(); }
    ui::KvTextField* askText() const { return m_askText.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    // The save sent last and not answered yet: exactly what the server was asked to keep.
    struct PendingSave {
        std::int32_t kind = 0;
        FormationTypes types;
        SaveCause cause = BATTLE;
    };

    void init();
    void addListener();
    void changeRightOrLiftImg();
    void onShowDetilTouchHander(scene::TouchEvent& event);
    void onTimerHander();
    void onAskImg(scene::TouchEvent& event);
    void onAsk();
    void onTabChangeHander();
    void tabChangeFun(std::int32_t value);
    void onChangeMatrixAnswer(const net::messages::PlayerChangeMatrixAnswer& answer);
    void onMercenaryCheck(const net::messages::MercenaryCheckNotify& notify);
    // Sends the save of the open formation; false (with the toast) when a battle save would have no leader.
    bool sendSave(SaveCause cause);
    void closeSelf();

    void initMercenaryHeadBar();
    void refueshShowHeadBar();
    static bool sortFun(const std::shared_ptr<HeadBar>& mA, const std::shared_ptr<HeadBar>& mB);
    void setMatrixMer();
    void showSkill();
    void refushNumHeadBar(const std::vector<std::pair<std::string, std::int32_t>>& counts);
    void checkMoreSkills();
    void tweenToPoint(const std::shared_ptr<HeadBar>& bar, bool onMartix);
    void onTweenCompleteHander(const std::shared_ptr<HeadBar>& bar, bool onMartix);
    void upDownMartixData(const std::string& merId, bool onMartix, bool isRefushUI);
    void playNewLinkSound(const std::vector<LinkSkill>& before);
    std::shared_ptr<HeadBar> shared(HeadBar& bar) const;
    void setMatrixPoint(scene::DisplayObject* target, scene::DisplayObject* at);

    // Layout children.
    std::shared_ptr<kit::TabBar> m_tabBar;
    std::shared_ptr<ui::KvButton> m_btnBettle;
    std::shared_ptr<ui::KvButton> m_goBlack;
    std::shared_ptr<ui::KvButton> m_btnAsk;
    std::shared_ptr<scene::Image> m_imgShowDetil;
    std::shared_ptr<scene::Image> m_numMask;
    std::shared_ptr<scene::Sprite> m_masterSkillIcon;
    std::shared_ptr<ui::KvTextField> m_txtLeader;
    std::shared_ptr<ui::KvTextField> m_txtOn;
    std::shared_ptr<ui::KvTextField> m_txtOff;
    std::shared_ptr<scene::Sprite> m_matrixPoint;
    std::shared_ptr<scene::Sprite> m_detilSp;
    std::shared_ptr<scene::Sprite> m_headPoint;
    std::shared_ptr<scene::Sprite> m_numHeadPoint;

    bool m_isShowSkill = false;
    bool m_inBattle = false;
    std::int32_t m_currSelectMartix = 0;
    SaveCause m_currSaveMartixType = BATTLE;
    bool m_timerIn = true;
    bool m_inShow = false;
    std::shared_ptr<scene::Image> m_askImg;
    // The help picture's words: shown and hidden with it, taps go through to it.
    std::shared_ptr<ui::KvTextField> m_askText;
    std::shared_ptr<DetilSkillPageUI> m_detilSkillPage;
    std::shared_ptr<FormationRows> m_headCommlist;
    std::vector<std::shared_ptr<HeadBar>> m_headList;
    std::vector<std::shared_ptr<HeadBar>> m_matrixHeadList;
    std::shared_ptr<MartixUI> m_matrixUI;
    std::shared_ptr<FormationRows> m_numHeadList;
    std::vector<std::shared_ptr<HeadNumBarUI>> m_numHeadBarList;
    std::shared_ptr<scene::Sprite> m_flattenSp;
    net::NetCommandPtr m_cmd;
    std::unique_ptr<platform::Timer> m_timer;
    std::shared_ptr<HeadBar> m_moveBar;
    std::optional<PendingSave> m_pendingSave;
    net::GameClient* m_client = nullptr;
    std::vector<net::CommandSubscription> m_commandKeys;
};

} // namespace kv::battle
