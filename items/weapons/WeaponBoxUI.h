#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/weapons/WeaponScreenLinks.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::ui {
class KvCommonList;
class KvImageButton;
} // namespace kv::ui

namespace kv::items {

class WeaponCateUI;
class WeaponSlotUI;

// The weapon screen: the three weapon slots and the list of the weapons the settings open, the slotted ones
// first, then the other collected ones, then the rest. The rows and slots send the requests; the screen keeps
// them in step with the weapon model, from the messages it listens to from its making and from the model
// whenever it is shown, so a screen made after the world told the weapons still shows them.
class WeaponBoxUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::weaponBoxUI;
    static constexpr std::string_view LAYOUT = "WeaponBoxUIMC";
    static constexpr std::string_view UI_RES = "ui/weaponUI/weaponUI.atf";
    static constexpr std::string_view WEAPON_UPGRADE_SUCCESS = "C_ITEMLEVELUP";

    explicit WeaponBoxUI(WeaponScreenContext context);
    ~WeaponBoxUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void destory() override;

    const std::array<std::shared_ptr<WeaponSlotUI>, 3>& weaponBoxs() const { return m_weaponBoxs; }
    const std::map<std::string, std::shared_ptr<WeaponCateUI>, std::less<>>& weaponBarMap() const
    {
        return m_weaponBarMap;
    }
    // The listed rows in their order.
    std::vector<std::string> listedWeapons() const;
    WeaponSlotUI* isWeaponSlot(std::string_view wId) const;
    bool isHaveFashion(std::string_view itemCode) const;
    bool isUseFashion(std::string_view itemCode) const;
    void checkNew();

    // Everything from the model: slots opened, their levels and weapons, the list, the buttons.
    void refreshFromModel();
    void refreshAllWeaponBar();
    void refreshWeaponBoxOpen();
    void refreshWeaponUpgradeButton();
    void onClickBack();

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener();
    void showSlot(std::size_t slot);
    std::int32_t score(const WeaponCateUI& row) const;

    WeaponScreenContext m_context;
    std::array<std::shared_ptr<WeaponSlotUI>, 3> m_weaponBoxs;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<scene::Sprite> m_pointList;
    std::shared_ptr<ui::KvCommonList> m_listWeapon;
    std::map<std::string, std::shared_ptr<WeaponCateUI>, std::less<>> m_weaponBarMap;
    std::vector<std::shared_ptr<WeaponCateUI>> m_weaponCateList;
    std::shared_ptr<scene::Sprite> m_bg;
    scene::Subscription m_closeListener;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::items
