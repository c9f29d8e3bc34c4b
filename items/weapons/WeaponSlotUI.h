#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/weapons/WeaponScreenLinks.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::scene {
class Image;
class Sprite;
} // namespace kv::scene
namespace kv::ui {
class KvButton;
class KvTextField;
class UIIconAnchorage;
} // namespace kv::ui
namespace kv::net::messages {
class UpgradeWeaponSlotAnswer;
}

namespace kv::items {

// One of the three weapon slots of the weapon screen: locked (the lock and what opens it) or open with its
// level, the weapon in it drawn at the slot's level, the slot gold and the level-up button. The level-up is
// checked here and answered by the world; the slot's gold (the number settings' slot golds) is what the
// figure, the badge and the check all read. Listens to the slot answers and the gold from its making.
class WeaponSlotUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view LAYOUT = "WeaponSlotMC";
    static constexpr std::string_view MERCENARYUP_UP_EFF_CODE = "C_ItemLevelUp";

    WeaponSlotUI(WeaponScreenContext context, std::int32_t index);
    ~WeaponSlotUI() override;

    std::int32_t index() const { return m_index; }
    std::int32_t slotLevel() const { return m_slotLevel; }
    const std::string& weaponId() const { return m_weaponId; }
    const std::string& itemCode() const { return m_itemCode; }
    bool isCanClick = true;
    bool checkIsOpen() const { return m_weaponEnable; }
    bool checkIsDo() const { return m_weaponEnable && m_weaponId.empty(); }
    bool checkIsUse() const { return m_weaponEnable && !m_weaponId.empty(); }

    void setWeaponEnable(bool open, std::int32_t weaponNum);
    void showGog(std::int32_t lv);
    // By value: the slot redraws its own weapon, whose id the drawing clears first.
    void setShowWeapon(std::string weaponId, bool showAddAttrEffect);
    void refurbishIcon();
    void clearWeaponShow();
    void setUpgradeButtonEnable(bool v);
    void onClickUp();
    void onWeaponSlot(const net::messages::UpgradeWeaponSlotAnswer& answer);

    // The floating gains of the last drawing ("+20", ...), health, attack, defence in order.
    const std::vector<std::string>& lastTips() const { return m_lastTips; }
    bool badgeShown() const { return m_badge; }
    ui::KvButton* upgradeButton() const { return m_cmdUp.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onClickBg(scene::Event& e);
    void floatTip(const std::string& text);

    WeaponScreenContext m_context;
    std::int32_t m_index;
    std::int32_t m_slotLevel = 1;
    bool m_weaponEnable = false;
    std::string m_weaponId;
    std::string m_itemCode;
    std::int32_t m_oldHealth = 0, m_oldMinAttack = 0, m_oldMaxAttack = 0, m_oldDefense = 0;
    std::vector<std::string> m_lastTips;
    bool m_badge = false;

    std::shared_ptr<ui::UIIconAnchorage> m_iconBag;
    std::shared_ptr<ui::KvTextField> m_txtWeaponLevel, m_txtHealth, m_txtAttack, m_txtDef, m_txtUpgradeGold,
        m_txtLockPormpt;
    std::shared_ptr<ui::KvButton> m_cmdUp;
    std::shared_ptr<scene::DisplayObject> m_imgLock, m_imageBG, m_imgHp, m_imgDamage, m_imgDefense, m_imgAttrBg,
        m_imgCoinBg, m_imgEquLv;
    std::shared_ptr<scene::DisplayObject> m_successEffect;
    std::shared_ptr<scene::Sprite> m_bg;
    scene::Subscription m_upListener;
    net::CommandSubscription m_slotAnswer, m_goldCheck;
};

} // namespace kv::items
