#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class DisplayObject;
class Image;
} // namespace kv::scene
namespace kv::kit {
class Scale9Image;
}
namespace kv::net::messages {
class GameItemInfo;
}
namespace kv::game {
class PlayerWeaponManager;
}
namespace kv::ui {
class KvSTLTextField;
class UIIconAnchorage;
} // namespace kv::ui

namespace kv::items {

// One cell of the weapon-equip list: the equip's icon in a frame whose skin follows the selection and the
// touch, glowing while every fragment of the equip suffices. It keeps at most one glow, however often it is
// refreshed.
class WeaponEquipBar : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "WeaponEquipBox";
    static constexpr std::string_view EFF_CODE = "C_SoulEquipBarEffect";
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    WeaponEquipBar(game::PlayerWeaponManager& model, std::string code, ItemInfoPtr info = nullptr);
    ~WeaponEquipBar() override;

    void setIsSelected(bool value) override;
    void setIsTouchDown(bool value) override;
    void destroy() override;

    const std::string& equipItemCode() const { return m_weaponEquipCode; }
    std::int32_t equipItemLevel() const;
    const ItemInfoPtr& itemInfo() const { return m_weaponEquipInfo; }
    void setItemInfo(const ItemInfoPtr& info);
    void refreshItemLevelShow();
    // Whether every fragment of the equip is held in the needed count (an equip without fragments: true).
    bool fragmentsSuffice() const;
    bool glowing() const { return static_cast<bool>(m_glow); }
    ui::UIIconAnchorage* iconAnc() const { return m_iconAnc.get(); }
    const std::string& skin() const { return m_skin; }

private:
    void showEff();
    void setSkin(std::string_view skin);
    void showIcon();

    game::PlayerWeaponManager& m_model;
    std::string m_weaponEquipCode;
    ItemInfoPtr m_weaponEquipInfo;
    std::shared_ptr<kit::Scale9Image> m_bgBox;
    std::shared_ptr<ui::UIIconAnchorage> m_iconAnc;
    std::shared_ptr<ui::KvSTLTextField> m_txtLv;
    std::shared_ptr<scene::Image> m_imgLvBG;
    std::shared_ptr<scene::DisplayObject> m_glow;
    std::string m_skin;
};

} // namespace kv::items
