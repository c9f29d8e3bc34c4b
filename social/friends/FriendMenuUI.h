#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvImageButton;
}

namespace kv::social {

// The card menu of the friend screen: one button per action its flags allow, stacked upwards 65 apart.
class FriendMenuUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FriendMenuUI;
    static constexpr std::string_view LAYOUT = "FriendMenuUIMC";
    static constexpr std::int32_t CONSULTATTACK_CONTROL_FLAG = 1;
    static constexpr std::int32_t ADDFRIEND_CONTROL_FLAG = 2;
    static constexpr std::int32_t ATTACK_CONTROL_FLAG = 4;
    static constexpr std::int32_t LOOKOVER_CONTROL_FLAG = 8;
    static constexpr std::int32_t DELETE_CONTROL_FLAG = 16;
    static constexpr std::int32_t PRESENT_SP_CONTROL_FLAG = 32;
    static constexpr double STEP = -65;

    // `action` gets the name of the button triggered.
    explicit FriendMenuUI(std::function<void(const std::string&)> action);

    void clearContent();
    // `presentOpen`: whether the present button is enabled (not yet presented to that friend today).
    void showMenuInfo(std::int32_t flags, bool presentOpen);

    const std::string& clickType() const { return m_clickType; }
    ui::KvImageButton* button(std::string_view name) const;
    // The buttons shown, bottom first.
    std::vector<ui::KvImageButton*> shown() const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    std::function<void(const std::string&)> m_action;
    std::string m_clickType;
    std::shared_ptr<scene::Sprite> m_buttonPoint;
    std::vector<std::shared_ptr<ui::KvImageButton>> m_buttons;
    std::vector<ui::KvImageButton*> m_shown;
};

} // namespace kv::social
