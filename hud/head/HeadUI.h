/*
 * Declares a panel whose look follows the local player's record. The protected overrides run while
 * the layout is built and fill the fields; the public refresh methods then redraw single parts and
 * pass over a part that is missing. The getters lend raw pointers that the panel goes on owning,
 * and they return null while the field is empty.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/misc/FeatureGate.h"
#include "hud/ClientListeners.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/effect/CommonEffect.h"

namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::hud {

// The head panel in the top-left corner of the main scene: portrait, name, level, VIP badge and the sign-in,
// charge, activity, first-charge and notice buttons with their red points. Showing it attaches the top bar.
class HeadUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::headUI;
    static constexpr std::string_view LAYOUT = "HeadUIMC";
    static constexpr std::string_view UI_RES = "ui/head/head.atf";
    static constexpr std::string_view LEVEL_UP_SOUND = "effectSound/ui/aptMapUpGrade.mp3";
    static constexpr std::string_view OPEN_SOUND = ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES;
    // The attribute number of the recharge count. PlayerAttributeCheckNotify keys its map by text,
    // so it is looked up there as "56".
    static constexpr std::int32_t CHARGE_TIMES = 56;

    // The gate of the feature a button of the panel opens (the sign button: the login bonus).
    static game::FeatureGate gateOf(std::string_view button);

    HeadUI();
    ~HeadUI() override;

    void refreshHead();
    void showHead(std::int32_t index, std::string_view headRes = "");
    void setVipImage();
    void hideFirstActivity();
    void changeHeadChargeRedPoint();
    void onShowUI() override;
    void onUIViewChanged(const scene::Rectangle& before) override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    ui::KvTextField* inputName() const { return m_inputName.get(); }
    ui::KvTextField* inputLevel() const { return m_inputLevel.get(); }
    scene::Sprite* headPoint() const { return m_headPoint.get(); }
    scene::Sprite* vipPoint() const { return m_vipPoint.get(); }
    // showHead disposes this object when it puts up another portrait, so the pointer should not be
    // kept across such a change.
    scene::DisplayObject* headBg() const { return m_headBg.get(); }
    ui::KvButton* btnFirstActivity() const { return m_btnFirstActivity.get(); }
    scene::DisplayObject* rechargeRedImg() const { return m_rechargeRedImg.get(); }
    scene::DisplayObject* signRedImg() const { return m_signRedImg.get(); }
    scene::DisplayObject* actRedImg() const { return m_actRedImg.get(); }
    // Either 0 or 1, however often the portrait changed, since showHead subscribes a single time.
    std::size_t headListenerCount() const { return m_headTouch ? 1 : 0; }

    void onClickSign();

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onHeadTouch(scene::Event& event);
    std::shared_ptr<scene::DisplayObject> addRedPoint(const std::shared_ptr<ui::KvButton>& button);

    // True once name and portrait have been written; while it is false the next refreshHead writes
    // them.
    bool m_refreshed = false;
    std::shared_ptr<scene::Sprite> m_headPoint, m_vipPoint;
    std::shared_ptr<ui::KvTextField> m_inputName, m_inputLevel;
    std::shared_ptr<ui::KvButton> m_btnSign, m_btnCharge, m_btnActivity, m_btnNotice, m_btnFirstActivity;
    std::shared_ptr<scene::DisplayObject> m_headBg;
    // Filled in onConstructed, even for a button the layout lacks; such a point has no parent, so
    // making it visible draws nothing.
    std::shared_ptr<scene::DisplayObject> m_signRedImg, m_actRedImg, m_rechargeRedImg;
    // m_flattenSprite exists from the constructor on, because parsing adds backgrounds to it
    // before onConstructed runs. m_comSprite is made at the end of onConstructed and so lies above
    // the children added before it.
    std::shared_ptr<scene::Sprite> m_flattenSprite, m_comSprite;
    ClientListeners m_listeners;
    scene::Subscription m_headTouch;
};

} // namespace kv::hud
