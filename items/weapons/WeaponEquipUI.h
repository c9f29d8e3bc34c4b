#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TimeLimiter.h"
#include "items/weapons/WeaponScreenLinks.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::scene {
class TextField;
}
namespace kv::kit {
class ProgressBar;
class TabBar;
} // namespace kv::kit
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
class KvButton;
class KvCommonList;
class KvImageButton;
class KvSTLTextField;
} // namespace kv::ui

namespace kv::items {

class WeaponEquipBar;

// The weapon-equip screen: the equips of one rank, two to a row, the fragments of the selected one with the
// counts held (green when enough), the assemble button and the weapon-master bars. A fragment of which none is
// held leads to the rob list. It follows the world: the assemble answer and the fragment bag list the rank and
// fill the fragments again, and the answer ends the assemble lock.
class WeaponEquipUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::weaponEquipUI;
    static constexpr std::string_view LAYOUT = "WeaponEquipUIMC";
    static constexpr std::string_view UI_RES = "ui/weaponEquipUI/weaponEquipUI.atf";
    static constexpr std::string_view WEAPON_EQUIP_ASSEMBLE_EFF_CODE = "C_WeaponEquipAssemble";
    static constexpr std::string_view WEAPON_EQUIP_ASSEMBLE_EFF_CODE2 = "C_WeaponEquipAssemble2";
    static constexpr std::string_view ROB_LIST_UI = ui::WindowName::weaponEquipRobListUI;
    static constexpr std::int64_t ASSEMBLE_LOCK_MS = 5000;
    static constexpr std::size_t FRAGMENT_SLOTS = 6;

    explicit WeaponEquipUI(WeaponScreenContext context);
    ~WeaponEquipUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    // The exit to the login scene: nothing of this player stays listed, selected or locked.
    void recoveryToInit() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_allIconAnc; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void showWeaponListByRank(std::int32_t rank);
    void showWeaponEquipAss(const std::string& code);
    void clearWeaponEquipAss();
    void setMasterData();
    void onSelectRank();
    void onSelectWeaponEquipBar();
    void onAssembleWeaponEquip();
    // The world's assemble answer and fragment bag.
    void onAssembled(const std::string& code);
    void onFragmentBag();
    // The weapon whose equip was newly assembled, taken: the next call answers "".
    std::string takeNewEquipString();

    std::int32_t showWeaponRank() const { return m_showWeaponRank; }
    const std::string& currentAssembleWeaponEquipCode() const { return m_currentAssembleWeaponEquipCode; }
    const std::map<std::string, std::shared_ptr<WeaponEquipBar>, std::less<>>& showedWeaponEquipMap() const
    {
        return m_showedWeaponEquipMap;
    }
    // The list's rows, each with the codes of its bars.
    std::vector<std::vector<std::string>> listedRows() const;
    const std::vector<std::string>& fList() const { return m_fList; }
    const std::vector<std::shared_ptr<ui::IconItem>>& composeIconArray() const { return m_composeIconArray; }
    ui::IconItemAnchorage* fragmentSlot(std::size_t i) const { return m_fragments[i].get(); }
    bool assembleLocked() const { return static_cast<bool>(m_lockAssembleTimeInv); }
    kit::ProgressBar* currentBar(std::size_t i) const { return m_upBars[i].get(); }
    kit::ProgressBar* previewBar(std::size_t i) const { return m_previewBars[i].get(); }
    const std::string& newEquipString() const { return m_newEquipString; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void addListener();
    void sendAssCmd(const std::string& code);

    WeaponScreenContext m_context;
    std::int32_t m_showWeaponRank = -1;
    std::string m_currentAssembleWeaponEquipCode;
    std::string m_newEquipString;
    bool m_hasWeaponEquipList = false;
    std::shared_ptr<ui::KvCommonList> m_weaponList;
    std::map<std::string, std::shared_ptr<WeaponEquipBar>, std::less<>> m_showedWeaponEquipMap;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, FRAGMENT_SLOTS> m_fragments;
    std::shared_ptr<ui::IconItemAnchorage> m_iconAssembleEquip;
    std::vector<SlotPtr> m_allIconAnc;
    std::vector<std::string> m_fList;
    std::vector<std::shared_ptr<ui::IconItem>> m_composeIconArray;
    std::optional<base::TimeLimiter> m_lockAssembleTimeInv;
    std::array<std::int32_t, 3> m_gains{};
    std::array<std::shared_ptr<kit::ProgressBar>, 3> m_upBars, m_previewBars;
    std::array<std::shared_ptr<scene::TextField>, 3> m_values, m_gainTexts;
    std::shared_ptr<scene::Sprite> m_bgCon, m_progressSprite, m_pointBGEffect, m_pointWeaponList;
    std::shared_ptr<ui::KvImageButton> m_buttonClose;
    std::shared_ptr<ui::KvButton> m_buttonDo, m_buttonEquip, m_buttonProtect;
    std::shared_ptr<kit::TabBar> m_tabBarWeaponRank;
    std::shared_ptr<scene::TextField> m_txtPrompt;
    std::vector<scene::Subscription> m_subscriptions;
    std::vector<net::CommandSubscription> m_listeners;
};

} // namespace kv::items
