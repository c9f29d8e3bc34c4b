#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/player/ui/CommandListeners.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::platform {
class Timer;
}

namespace kv::scene {
class Image;
}

namespace kv::net::messages {
class PlayerAttributePointCheckNotify;
}

namespace kv::ui {
class KvButton;
class KvProgressBar;
class KvTextField;
} // namespace kv::ui

namespace kv::game {

// One attribute's icon: its picture and the "has points" mark on a background that lights while selected.
class PlayerAttributePointIconUI : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "playerAttributeIconUI";

    // `selectAtt` is the icon's name in the window's layout ("strengthbg", ...).
    explicit PlayerAttributePointIconUI(std::string selectAtt);
    void init();
    // "select" or "background"; anything else does nothing.
    void showSelected(std::string_view selectd);
    const std::string& selectAtt() const { return m_selectAtt; }
    bool lit() const { return m_lit; }

private:
    void place(const ui::LayoutDef* layout);

    std::string m_selectAtt;
    std::shared_ptr<scene::Image> m_background, m_haveAtt, m_picture;
    bool m_lit = false;
    scene::Subscription m_touch;
};

// The attribute points screen: four attributes with their value and cap, added one tap or a held press at a
// time, and a reset. The world owns the values: every change is a request and its notification refreshes.
class PlayerAttributePointUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::playerAttributeUI;
    static constexpr std::string_view LAYOUT = "playerAttributePointUIMC";
    static constexpr std::string_view UI_RES = "ui/playerAttributePointUI/playerAttributePointUI.atf";
    static constexpr double TICK_MS = 200;
    static constexpr std::array<std::string_view, 4> ICONS = {"strengthbg", "vitalitybg", "wisdombg", "agilitybg"};

    PlayerAttributePointUI();
    ~PlayerAttributePointUI() override;

    void close();
    // At the exit to the login scene: the next player's points are not these.
    void recoveryToInit() override;
    void setSelectedWeaponId(std::string_view selectAtt);
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }

    const std::string& selectAtt() const { return m_selectAtt; }
    std::int32_t maxAtt() const { return m_maxAtt; }
    bool holding() const;
    ui::KvTextField* valueText(std::size_t i) const { return m_texts[i].get(); }
    ui::KvProgressBar* bar(std::size_t i) const { return m_bars[i].get(); }
    ui::KvTextField* freeText() const { return m_textdoattribute.get(); }
    PlayerAttributePointIconUI* icon(std::string_view name) const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void addListener();
    void onTouch(std::size_t attribute, scene::Event& event);
    void addAttPointtimer();
    void buttonIsEnabled();
    void stopTimer();
    void onClickAdd(std::size_t attribute);
    void showPercent();
    void rePlayerAttribute(std::uint32_t newLevel);
    void showPlayerAttribute(const net::messages::PlayerAttributePointCheckNotify& notify);
    void cleanPlayerAttPoint();
    void sendPlayerAttribute(std::int32_t strength, std::int32_t vitality, std::int32_t wisdom, std::int32_t agility);
    void sendPoints(std::size_t attribute, std::int32_t points);
    std::uint32_t valueOf(std::size_t attribute) const;
    void selectAttIntro();
    std::int32_t capAt(double level) const;

    std::array<std::shared_ptr<ui::KvButton>, 4> m_add;
    std::array<std::shared_ptr<ui::KvTextField>, 4> m_texts;
    std::array<std::shared_ptr<ui::KvProgressBar>, 4> m_bars;
    std::map<std::string, std::shared_ptr<PlayerAttributePointIconUI>, std::less<>> m_spAttbg;
    std::shared_ptr<ui::KvButton> m_backbutton, m_sendvalue;
    std::shared_ptr<ui::KvTextField> m_textdoattribute;
    std::shared_ptr<scene::DisplayObject> m_imageBoxBG;
    std::shared_ptr<scene::Image> m_attIntro;
    // The chosen attribute's name on the introduction card's band.
    std::shared_ptr<ui::KvTextField> m_attName;
    std::string m_selectAtt;
    std::unique_ptr<platform::Timer> m_timer;
    double m_count = 0;
    std::int32_t m_spcount = 1;
    double m_time = TICK_MS;
    std::int32_t m_maxAtt = 0;
    std::shared_ptr<net::messages::PlayerAttributePointCheckNotify> m_playerAttPoint;
    double m_introX = 0, m_introY = 0;
    std::vector<scene::Subscription> m_listen;
    CommandListeners m_commands;
};

} // namespace kv::game
