#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TextInput;
}
namespace kv::scene {
class Sprite;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

// The small dialog with one text input: a gift code for the redemption (MiscManager), or, opened from the
// friends screen, a player's name for a friend request. The window stays open after a submit; a gift code
// is sent at most once every SUBMIT_INTERVAL_MS, so tapping submit again and again does not flood the server.
// Its buttons listen while it is shown, whichever screen opened it. A friend's name goes to the run's friends
// feature (RunContext::friendNameSubmit).
class ChangeCDKeyUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::cdKeyUI;
    static constexpr std::string_view LAYOUT = "ChangeCDKeyUIMC";
    static constexpr std::int64_t SUBMIT_INTERVAL_MS = 1000;

    ChangeCDKeyUI();

    bool isOpenFromFriendNewUI() const { return m_isOpenFromFriendNewUI; }
    // The mode and its texts: false, a gift code; true, a friend's name.
    void setOpenFromFriendNewUI(bool value);

    void onClickNo();
    void onClickKey();
    void onFocusIn();
    void onFocusOut();

    void onShowUI() override;
    void onCloseUI() override;
    // Back to the login scene: no code or name of this player stays in the input.
    void recoveryToInit() override;

    std::string keyText() const;
    kit::TextInput* txtKey() const { return m_txtKey.get(); }

protected:
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void applyTexts();
    void addListen();
    void removeListener();
    std::string placeholder() const;

    std::shared_ptr<ui::KvTextField> m_txtDeyMake;
    std::shared_ptr<kit::TextInput> m_txtKey;
    std::shared_ptr<ui::KvButton> m_cmdKey;
    std::shared_ptr<ui::KvButton> m_cmdNo;
    std::shared_ptr<scene::Sprite> m_bg;
    bool m_isOpenFromFriendNewUI = false;
    bool m_listening = false;
    std::int64_t m_lastSubmit = 0;
    bool m_submitted = false;
};

} // namespace kv::game
