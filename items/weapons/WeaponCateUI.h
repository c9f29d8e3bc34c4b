#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/hero/MercenaryInfo.h"
#include "items/weapons/WeaponScreenLinks.h"
#include "scene_events/Subscription.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
class TouchEvent;
} // namespace kv::scene
namespace kv::kit {
class Scale9Image;
}
namespace kv::ui {
class KvButton;
class KvSTLTextField;
class UIIconAnchorage;
} // namespace kv::ui

namespace kv::items {

using game::LateralityTypeList;

// One weapon of the weapon screen's list: the icon of the equip it wears, its role mark and radar, and the
// equip button (collected, in no slot), the unequip button (in a slot) or what opens it (not collected). A
// tap opens the weapon's detail; a touch that scrolled the list opens nothing.
class WeaponCateUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "WeaponCateMC";
    static constexpr std::string_view C_NEWWEAPONEQUIP_EFF = "C_newweaponequip_eff";

    explicit WeaponCateUI(WeaponScreenContext context);
    ~WeaponCateUI() override;

    const std::string& weaponId() const { return m_weaponId; }
    const std::string& getWeaponId() const { return m_weaponId; }
    void setWeaponId(const std::string& v);
    const std::string& itemCode() const { return m_itemCode; }
    bool isActivation() const { return m_isActivation; }
    void setIsActivation(bool value);
    bool isZB() const { return m_isZB; }
    void isButtonZB(bool b = false);
    void refreshShow();
    void refurbishIcon();
    void setNewImage();
    bool hasNewImage() const { return static_cast<bool>(m_weapequipEff); }
    void onClickZB();
    void onClickXX();

    void setIsTouchDown(bool value) override;
    void onTouchDownEnd() override;
    void onTouch(scene::TouchEvent& e) override;
    void destroy() override;

    ui::KvButton* equipButton() const { return m_cmdZB.get(); }
    ui::KvButton* unequipButton() const { return m_cmdXX.get(); }
    bool openTextShown() const;
    const std::string& openTextValue() const;
    ui::UIIconAnchorage* iconItemAnchor() const { return m_iconBag.get(); }

private:
    void refreshBG();

    WeaponScreenContext m_context;
    std::string m_weaponId;
    std::string m_itemCode;
    bool m_isActivation = true;
    bool m_isZB = false;
    std::shared_ptr<ui::KvButton> m_cmdXX, m_cmdZB;
    std::shared_ptr<ui::UIIconAnchorage> m_iconBag;
    std::shared_ptr<scene::Image> m_radarImage, m_imgNew, m_merImage;
    std::shared_ptr<kit::Scale9Image> m_bgBox;
    std::shared_ptr<ui::KvSTLTextField> m_openText;
    std::shared_ptr<scene::DisplayObject> m_weapequipEff;
    std::string m_openTextValue;
    scene::Subscription m_zbListener, m_xxListener;
};

} // namespace kv::items
