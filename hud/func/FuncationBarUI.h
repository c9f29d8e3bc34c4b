#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/misc/FeatureGate.h"
#include "hud/ClientListeners.h"
#include "hud/prompt/PromptButtons.h"
#include "platform/EventLoop.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene
namespace kv::net::messages {
class BattleBonusTimesCheckNotify;
}

namespace kv::hud {

// The bottom function bar: eight feature buttons that fold away to the left and come back, the fight button
// with its ready effect while the stamina covers a campaign stage, a vertical stamina bar, the equipment and
// weapon badges, the older friend system's news buttons and the prompt strip's buttons.
class FuncationBarUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::functionBarUI;
    static constexpr std::string_view LAYOUT = "FunctionBarUIMC";
    static constexpr std::string_view UI_RES = "ui/functionBar/functionBar.atf";
    static constexpr std::string_view FUNCTION_VS_EFFECT = "C_Function_Vs";
    static constexpr double FOLDED_X = -103.5;
    static constexpr double FOLD_S = 0.5;
    static constexpr double TEXTURE_SCALE = 0.8;

    // The gate of the feature a button opens (the soul and task buttons; the others open from the start).
    static game::FeatureGate gateOf(std::string_view button);

    FuncationBarUI();
    ~FuncationBarUI() override;

    void onShowUI() override;
    void onUIViewChanged(const scene::Rectangle& before) override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    void refreshSp();
    void refreshExp() { }
    void refreshButtonPrompt();
    void refreshRole(bool wt, bool jl);
    void refreshInviteBattleNews();
    void refreshPresentSpNews();
    void refreshFetchButtonShow();
    // The first waiting praise or raid notice is offered by its button, as the prompt strip did.
    void setBtt_praise();
    void setBtt_rob();
    void moveLeftObject();
    void moveRightObject();
    void rotationGear();
    void rotationMenuGear();
    void onClickMenu();
    void isShow(bool value);
    void setTxtCount(std::int32_t count);

    bool isVisable() const { return m_isVisable; }
    bool isMoveing() const { return m_isMoveing; }
    const std::vector<std::shared_ptr<ui::KvButton>>& buttonList() const { return m_buttonList; }
    ui::KvButton* button(std::string_view name) const;
    scene::Image* spImage() const { return m_spImage.get(); }
    scene::Image* spPinkImage() const { return m_spPinkImage.get(); }
    scene::DisplayObject* goEffect() const { return m_goEffect.get(); }
    scene::DisplayObject* gear() const { return m_gearImage.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void setFitPlace();
    void addListener();
    void initTimer();
    void countNotify(const net::messages::BattleBonusTimesCheckNotify& notify);
    PromptButtons buttons() const;
    void setBadge(ui::KvButton* button, bool on);
    void onClickSoul();
    void onClickTask();
    void onClickPraise();
    void onClickRob();
    void onClickFetchSp();
    void onClickBonus();
    void turn(const std::shared_ptr<scene::DisplayObject>& gear);

    bool m_isVisable = true;
    bool m_isMoveing = false;
    std::map<std::string, std::shared_ptr<ui::KvButton>, std::less<>> m_buttons;
    std::shared_ptr<ui::KvTextField> m_txtcount, m_txtbattleNews, m_txtPresentSpCount;
    std::shared_ptr<scene::DisplayObject> m_countBgpoint, m_pointPresentSpBg, m_spBarImage, m_gearPoint;
    std::shared_ptr<scene::Texture> m_spBarTexture, m_spPinkBarTexture;
    std::shared_ptr<scene::Image> m_spImage, m_spPinkImage;
    double m_spInitY = 0;
    // The drawn sizes the layout's anchors ask of the gear and the stamina bar (0: the picture's own).
    double m_gearSize = 0;
    double m_spBarHeight = 0;
    std::vector<std::shared_ptr<ui::KvButton>> m_buttonList;
    // Each folding button's own unfolded x, so an unfold puts every button back where it stood.
    std::vector<double> m_positionArr;
    std::shared_ptr<scene::DisplayObject> m_gearImage, m_menuGearImage;
    std::shared_ptr<scene::DisplayObject> m_goEffect;
    std::unique_ptr<platform::Timer> m_checkSpTimer;
    ClientListeners m_listeners;
    scene::Subscription m_keyUp;
    scene::Subscription m_gearTouch;
};

} // namespace kv::hud
