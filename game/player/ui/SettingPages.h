/*
 * Declares two small windows built on KvUIBase, a page of switches and a notice with one button.
 * Their fields are filled from the layout named by LAYOUT, so each control may be null when the
 * layout lacks it. Event subscriptions are kept as members and so end with their window at the
 * latest.
 */
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

// The page of seven push-notice switches beside the settings; they flip on a tap and store nothing.
class SelectSettingUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::SelectSetting;
    static constexpr std::string_view LAYOUT = "selectSettingUIMC";
    static constexpr std::string_view UI_RES = "ui/playerSetting/playerSetting.atf";

    SelectSettingUI();
    // Takes 0 to 6, where 0 is the layout's imgBtn_1; the index is not checked. Null when the
    // layout has no such button.
    ui::KvButton* switchAt(std::size_t i) const { return m_imgBtn[i].get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    std::array<std::shared_ptr<ui::KvTextField>, 7> m_txt;
    std::array<std::shared_ptr<ui::KvButton>, 7> m_imgBtn;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    // Declared after the buttons, so it is destroyed before them: the tap handlers hold plain
    // button pointers.
    std::vector<scene::Subscription> m_listen;
};

// The customer-service notice with its OK button.
class CustomerServiceUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::CustomerServiceUI;
    static constexpr std::string_view LAYOUT = "CustomerServiceUIMC";

    CustomerServiceUI();
    void onShowUI() override;
    void onCloseUI() override;

protected:
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    std::shared_ptr<ui::KvTextField> m_txtTital, m_txtDetil;
    std::shared_ptr<ui::KvButton> m_btnOK;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    // Empty except between onShowUI and onCloseUI.
    scene::Subscription m_ok;
};

} // namespace kv::game
