#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/misc/FeatureGate.h"
#include "hud/ClientListeners.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::ui {
class KvButton;
}

namespace kv::hud {

// The left column: gift code, lottery, hero challenge, arena and login bonus. A button whose feature the
// player's level has not opened is hidden and the others close up under the gift-code button; a looping
// effect plays on the arena button while challenges are left today.
class LeftUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::topleftUI;
    static constexpr std::string_view LAYOUT = "leftUIMC";
    static constexpr std::string_view UI_RES = "ui/left/left.atf";
    static constexpr std::string_view LEFT_ARENA_EFFECT = "C_Left_Arena";

    // The gate of the feature a button opens; a button whose gate refuses the player is hidden. The lottery's is
    // the column's own (gateOf gives it open from the first level).
    static game::FeatureGate gateOf(std::string_view button);
    game::FeatureGate buttonGate(std::string_view button) const;

    // `lotteryOpenLevel`: the lottery's open level, from the lottery feature (none: open from the first level).
    explicit LeftUI(game::FeatureGate::LevelReader lotteryOpenLevel = {});
    ~LeftUI() override;

    void onShowUI() override;
    void onUIViewChanged(const scene::Rectangle& before) override;
    void recoveryToInit() override;
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    void refreshButtons();
    void refreshAreaTimes();

    std::int32_t buttonSpace() const { return m_buttonSpace; }
    ui::KvButton* button(std::string_view name) const;
    scene::DisplayObject* arenaEffect() const { return m_arenaEffect.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void stopArenaEffect();

    std::shared_ptr<ui::KvButton> m_shopbutton, m_lotteryButton, m_heroButton, m_rankbutton, m_loginBonusButton;
    game::FeatureGate::LevelReader m_lotteryOpenLevel;
    std::int32_t m_buttonSpace = 0;
    // The layout's places, for the next player.
    std::vector<std::pair<ui::KvButton*, double>> m_layoutY;
    std::shared_ptr<scene::DisplayObject> m_arenaEffect;
    ClientListeners m_listeners;
};

} // namespace kv::hud
