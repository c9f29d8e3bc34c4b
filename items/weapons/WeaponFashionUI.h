#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/list/KvListBarBase.h"

namespace kv::scene {
class Image;
}
namespace kv::kit {
class Scale9Image;
}
namespace kv::net {
class GameClient;
}
namespace kv::game {
class WeaponSurroundings;
}
namespace kv::net::messages {
class GameItemInfo;
class UseWeaponEquipAnswer;
} // namespace kv::net::messages
namespace kv::ui {
class KvButton;
class UIIconAnchorage;
} // namespace kv::ui

namespace kv::items {

class WeaponBoxUI;

// One equip of the weapon detail pop-up: its icon, the equip button while selected (for a held equip that no
// weapon wears) and the in-use mark, which follows the world's answer to any equip request.
class WeaponFashionUI : public ui::KvListBarBase {
public:
    static constexpr std::string_view LAYOUT = "WeaponFashionUIMC";
    static constexpr std::string_view WEAPON_CLICK_FASHION = "weapon_click_fashion";
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    // `screen` answers which equips the weapon screen's rows carry (may be null), `client` brings the answers
    // (may be null), `world` sends the request.
    WeaponFashionUI(std::string code, ItemInfoPtr itemInfo, game::WeaponSurroundings& world, net::GameClient* client,
                    const WeaponBoxUI* screen);
    ~WeaponFashionUI() override;

    void setIsSelected(bool value) override;
    void onTouchDownEnd() override;
    void destroy() override;

    const std::string& itemCode() const { return m_itemCode; }
    const ItemInfoPtr& itemInfo() const { return m_itemInfo; }
    bool isUse() const { return m_isUse; }
    void setIsUse(bool value);
    ui::KvButton* equipButton() const { return m_cmdZB.get(); }
    ui::UIIconAnchorage* iconBag() const { return m_iconBag.get(); }

    void onClickZB();
    void onWeaponCheckOne(const net::messages::UseWeaponEquipAnswer& answer);

private:
    void refreshBG(bool isSelect);

    std::string m_itemCode;
    ItemInfoPtr m_itemInfo;
    const WeaponBoxUI* m_screen;
    game::WeaponSurroundings& m_world;
    bool m_isUse = false;
    bool m_isS = false;
    std::shared_ptr<kit::Scale9Image> m_bgBox;
    std::shared_ptr<ui::UIIconAnchorage> m_iconBag;
    std::shared_ptr<ui::KvButton> m_cmdZB;
    std::shared_ptr<scene::Image> m_imageUsing;
    scene::Subscription m_zbListener;
    net::CommandSubscription m_answer;
};

} // namespace kv::items
