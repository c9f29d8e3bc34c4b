#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Tween;
}

namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

// The player settings window the head panel opens: portrait, name, level and experience, the sound switch, the
// head picker sliding out beside it, the gift code, the user centre, customer service and the attribute
// points. Closing it sends the picked head when it differs from the player's.
class PlayerSettingUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::PlayerSettingUI;
    static constexpr std::string_view LAYOUT = "playerSettingUIMC";
    static constexpr std::string_view UI_RES = "ui/playerSetting/playerSetting.atf";
    static constexpr std::string_view ATTRIBUTE_UI = ui::WindowName::playerAttributeUI;
    static constexpr double SLIDE_TIME = 0.7;
    static constexpr double SLIDE_X = -520;
    static constexpr double SLIDE_Y = -270;
    static constexpr double BOTTOM_FONT_SIZE = 22;

    PlayerSettingUI();
    ~PlayerSettingUI() override;

    // The settings window the window system holds under REG_UI_NAME, null until it is made.
    static PlayerSettingUI* inc();

    void onShowUI() override;
    // Shows that head's portrait in place of the one shown.
    void fresh(std::int32_t index);
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    void onClickVoice();
    void onClickChange();
    void onClickSetting();
    void onClickClose();

    scene::DisplayObject* headBg() const { return m_headBg.get(); }
    scene::Sprite* pointHead() const { return m_pointHead.get(); }
    scene::Sprite* infoSprite() const { return m_infoSprite.get(); }
    ui::KvTextField* txtVoice() const { return m_txtVoice.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void init();
    void addListen();
    void removeListen();
    void freshTxt();
    void slideOut(std::string_view panelName);
    void addAttributeButton();

    std::shared_ptr<ui::KvButton> m_btnSetting, m_btnChange, m_btnCDK, m_btnBgvoice, m_btnUserCenter, m_btnCustomer;
    std::shared_ptr<ui::KvButton> m_buttonClose, m_btnVoice, m_btnBlacklist, m_btnAttribute;
    std::shared_ptr<ui::KvTextField> m_txtLevel, m_txtExp, m_txtLevelLimit, m_txtTitle, m_txtName, m_txtVoice,
        m_txtBlacklist;
    std::shared_ptr<scene::DisplayObject> m_bgBlacklist;
    std::shared_ptr<scene::Sprite> m_pointHead;
    bool m_isVoiceOpen = false;
    std::shared_ptr<scene::DisplayObject> m_headBg;
    std::shared_ptr<scene::Sprite> m_infoSprite;
    std::shared_ptr<scene::Tween> m_infoUITween;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::vector<scene::Subscription> m_listen;
};

} // namespace kv::game
