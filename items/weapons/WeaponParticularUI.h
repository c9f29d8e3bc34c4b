#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/weapons/WeaponScreenLinks.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::scene {
class Image;
class Sprite;
} // namespace kv::scene
namespace kv::net::messages {
class GameItemInfo;
}
namespace kv::ui {
class IconItemAnchorage;
class KvButton;
class KvCommonList;
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::items {

class WeaponFashionUI;
class WeaponPlayerUI;

// The weapon detail pop-up: one weapon's radar, description and skills (grey with their unlock level until the
// player reaches it), its equips the player holds as cells two to a row (or the one it was opened with), and
// the player's character holding the previewed equip. The selected held equip can be worn from its cell.
class WeaponParticularUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::WeaponParticularUI;
    static constexpr std::string_view LAYOUT = "WeaponParticularUIMC";
    static constexpr std::size_t SKILL_SLOTS = 6;

    explicit WeaponParticularUI(WeaponScreenContext context);
    ~WeaponParticularUI() override;

    // Shows the run's detail pop-up (reached through the window system) with a weapon's data; false when the
    // pop-up is not registered.
    static bool showFor(const std::string& weaponId, const std::string& itemCode);

    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;

    void showData(const std::string& weaponId, const std::string& code);
    void showMondel(const std::string& itemCode);
    void onClose();
    void clear();

    const std::string& weaponId() const { return m_weaponId; }
    const std::string& agoCode() const { return m_agoCode; }
    const std::vector<std::shared_ptr<WeaponFashionUI>>& itemList() const { return m_itemList; }
    ui::IconItemAnchorage* skillSlot(std::size_t i) const { return m_skillIconAnchorList[i].get(); }
    ui::KvTextField* skillText(std::size_t i) const { return m_txtArr[i].get(); }
    ui::KvTextField* txtAttr() const { return m_txtAttr.get(); }
    ui::KvTextField* txtSay() const { return m_txtSay.get(); }
    scene::Image* radarImage() const { return m_radarImage.get(); }
    WeaponPlayerUI* rolePoint() const { return m_rolePoint.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onSelectFashion(scene::Event& event);
    void clickClear();
    void addCell(const std::string& code, const std::shared_ptr<net::messages::GameItemInfo>& info);

    WeaponScreenContext m_context;
    std::int32_t m_lv = 1;
    std::string m_weaponId;
    std::string m_agoCode;
    std::shared_ptr<scene::Sprite> m_bg, m_list;
    std::shared_ptr<WeaponPlayerUI> m_rolePoint;
    std::shared_ptr<ui::KvButton> m_cmdLoot;
    std::shared_ptr<ui::KvImageButton> m_cmdClose;
    std::shared_ptr<ui::KvTextField> m_txtAttr, m_txtIntro, m_txtSay;
    std::shared_ptr<scene::Image> m_radarImage;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, SKILL_SLOTS> m_skillIconAnchorList;
    std::array<std::shared_ptr<ui::KvTextField>, SKILL_SLOTS> m_txtArr;
    std::shared_ptr<ui::KvCommonList> m_commonList;
    std::vector<std::shared_ptr<WeaponFashionUI>> m_itemList;
    std::vector<scene::Subscription> m_cellListeners;
    std::vector<SlotPtr> m_iconAnchorList;
    scene::Subscription m_closeListener;
};

} // namespace kv::items
