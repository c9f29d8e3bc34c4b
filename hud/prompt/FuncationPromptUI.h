/*
 * Declares the prompt strip as a window that owns its controls and does little by itself. Timer
 * ticks, server notices and taps arrive at its methods, which pass them on to a PromptButtons made
 * from the controls at that moment. The timer and the listeners are set up in onConstructed(), so
 * neither reaches the strip before then.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/friend/FriendModel.h"
#include "hud/ClientListeners.h"
#include "hud/prompt/FriendPrompts.h"
#include "hud/prompt/PromptButtons.h"
#include "net/messages/records/friendNew.h"
#include "platform/EventLoop.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class BattleBonusTimesCheckNotify;
}

namespace kv::hud {

// The prompt strip at the bottom left of the main scene: the stamina fetch button inside its daily windows,
// the friends' praise and raid notices and the battle-bonus count.
class FuncationPromptUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::FuncationPromptUI;
    static constexpr std::string_view LAYOUT = "FuncationPromptMC";
    static constexpr std::string_view UI_RES = "ui/functionBar/functionBar.atf";
    static constexpr std::int64_t CHECK_SP_MS = 1000;
    // Goes to the server as optType when a praise is answered, as the next one does for a raid, so
    // the numbers are part of the protocol.
    static constexpr std::uint32_t PRAISE_FRIEND = 2;
    static constexpr std::uint32_t ROB_FRIEND_SP = 1;

    FuncationPromptUI();
    ~FuncationPromptUI() override;

    void onShowUI() override;
    void onUIViewChanged(const scene::Rectangle& before) override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    // One tick of the fetch-window check (the timer's, each second).
    void refreshFetchButtonShow();
    // Changes the text alone; whether the count shows is up to isShow() and countNotify().
    void setTxtCount(std::int32_t count);
    void isShow(bool value);

    // These accessors lend pointers the strip owns; a control missing from the layout gives null.
    ui::KvButton* btnFetchSp() const { return m_btnFetchSp.get(); }
    ui::KvButton* bttPraise() const { return m_bttPraise.get(); }
    ui::KvButton* bttRob() const { return m_bttRob.get(); }
    ui::KvButton* bonusButton() const { return m_bonusButton.get(); }
    ui::KvTextField* txtcount() const { return m_txtcount.get(); }

    void onClickFetchSp();
    void onClickPraise();
    void onClickRob();

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    PromptButtons buttons() const;
    void setFitPlace();
    void setBtt_praise();
    void setBtt_rob();
    void countNotify(const net::messages::BattleBonusTimesCheckNotify& notify);
    void onClickBonus();

    std::shared_ptr<ui::KvButton> m_btnFetchSp;
    std::shared_ptr<ui::KvButton> m_bttRob;
    std::shared_ptr<ui::KvButton> m_bttPraise;
    std::shared_ptr<ui::KvButton> m_bonusButton;
    std::shared_ptr<ui::KvTextField> m_txtcount;
    std::shared_ptr<scene::DisplayObject> m_countBgpoint;
    // Declared after the controls, so it is destroyed, and its ticks end, before the controls they
    // touch.
    std::unique_ptr<platform::Timer> m_checkSpTimer;
    ClientListeners m_listeners;
};

} // namespace kv::hud
