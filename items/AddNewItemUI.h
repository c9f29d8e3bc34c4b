#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/ShowcaseSurroundings.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::game {
class GameMercenary;
}
namespace kv::kit {
class Button;
}
namespace kv::net {
class GameClient;
namespace messages {
class SoulEquipGetAnswer;
}
} // namespace kv::net
namespace kv::scene {
class Image;
class TextField;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::items {

// The new-item showcase: one newly obtained thing on its own, with a title naming its kind, its name, the
// leader hero wearing it (a soul equip), an endless sparkle behind it and OK.
class AddNewItemUI : public ui::IconItemUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::AddNewItemUI;
    static constexpr std::string_view LAYOUT = "AddNewItemUIMC";
    static constexpr std::string_view UI_RES = "ui/addNewItem/addNewItem.atf";
    static constexpr std::string_view C_NEWITEM_EFF_UP = "C_newitem_eff_up";
    static constexpr std::string_view C_NEWITEM_EFF_DOWN = "C_newitem_eff_down";
    static constexpr std::int32_t TYPE_WEAPON = 0;
    static constexpr std::int32_t TYPE_SOUL = 1;
    static constexpr std::int32_t TYPE_ACHIEVEMENT = 2;

    AddNewItemUI(net::GameClient* client, std::unique_ptr<ShowcaseSurroundings> surroundings);
    ~AddNewItemUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void recoveryToInit() override;

    void onSoulEquipCheck(const net::messages::SoulEquipGetAnswer& answer);
    void checkPlayerModel(std::int32_t kind, std::string_view code, std::string_view name);
    // Asked by the weapon-equip screen after an assemble: opens only a weapon showcase that was filled.
    void showNewWeaponEquip();
    // Fills a weapon-equip showcase (kept closed until showNewWeaponEquip).
    void prepareWeaponEquip(std::string_view itemCode, std::string_view name);
    void onClose();

    std::int32_t type() const { return m_type; }
    game::GameMercenary* merRole() const { return m_merRole.get(); }
    scene::DisplayObject* upEff() const { return m_upEff.get(); }
    scene::TextField* txtName() const { return m_txtName.get(); }
    scene::Sprite* rolePoint() const { return m_rolePoint.get(); }
    kit::Button* btnOk() const { return m_btnOk.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    net::GameClient* m_client = nullptr;
    std::unique_ptr<ShowcaseSurroundings> m_surroundings;
    std::int32_t m_type = TYPE_WEAPON;
    bool m_weaponFilled = false;
    std::shared_ptr<scene::Image> m_imgTitle;
    std::shared_ptr<ui::IconItemAnchorage> m_icon;
    std::shared_ptr<scene::TextField> m_txtName;
    std::shared_ptr<kit::Button> m_btnOk;
    std::shared_ptr<scene::Sprite> m_rolePoint;
    std::shared_ptr<game::GameMercenary> m_merRole;
    std::shared_ptr<scene::DisplayObject> m_upEff, m_downEff;
    std::vector<net::CommandSubscription> m_commands;
    scene::Subscription m_okTap;
};

} // namespace kv::items
