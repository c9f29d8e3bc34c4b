#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/weapons/WeaponScreenLinks.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"
#include "ui/list/KvListBarBase.h"

namespace kv::net::messages {
class RobWeaponFragmentInfo;
}
namespace kv::scene {
class TextField;
}
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvImageButton;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::items {

// One record's panel: the time, who robbed whom with the result, what was gained or lost, and a button that
// replays the war. Names are escaped before they enter the coloured markup.
class WeaponEquipRobBar : public ui::KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "WeaponEquipRobBarUIMC";
    using Record = std::shared_ptr<net::messages::RobWeaponFragmentInfo>;

    explicit WeaponEquipRobBar(net::GameClient* client);
    void setData(const Record& record);
    const Record& data() const { return m_cmd; }
    std::string timeText() const;
    std::string infoText() const;
    std::string giftText() const;
    // The record line as it enters the markup: `name(n)` of the robber and the robbed, and the result.
    static std::string robLine(const net::messages::RobWeaponFragmentInfo& record, std::string_view playerName);

protected:
    void onConstructed() override;

private:
    void setUI();

    net::GameClient* m_client = nullptr;
    Record m_cmd;
    std::shared_ptr<scene::TextField> m_txtTime, m_txtRobGift;
    std::shared_ptr<ui::KvSTLTextField> m_txtRobInfo;
    std::shared_ptr<ui::KvButton> m_checkRob;
    scene::Subscription m_checkListener;
};

class WeaponEquipRobListBar : public ui::KvListBarBase {
public:
    explicit WeaponEquipRobListBar(net::GameClient* client);
    void setInfo(const WeaponEquipRobBar::Record& record);
    const WeaponEquipRobBar::Record& info() const { return m_info; }
    WeaponEquipRobBar& oneBar() const { return *m_oneBar; }

private:
    std::shared_ptr<WeaponEquipRobBar> m_oneBar;
    WeaponEquipRobBar::Record m_info;
};

// The rob records, newest first, five at most, as the weapon model keeps them.
class WeaponEquipRobInfo : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::weaponEquipRobInfo;
    static constexpr std::string_view LAYOUT = "WeaponEquipRobInfoUIMC";

    explicit WeaponEquipRobInfo(WeaponScreenContext context);
    void onShowUI() override;
    void recoveryToInit() override;
    // Lists the model's records again.
    void refresh();
    std::vector<std::shared_ptr<WeaponEquipRobListBar>> rows() const;

protected:
    void onConstructed() override;

private:
    WeaponScreenContext m_context;
    std::shared_ptr<ui::KvCommonList> m_listRobInfo;
    std::shared_ptr<ui::KvImageButton> m_goBlack;
    std::shared_ptr<scene::TextField> m_tltleTex;
    scene::Subscription m_backListener;
};

} // namespace kv::items
