#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::scene {
class Image;
class Sprite;
} // namespace kv::scene
namespace kv::ui {
class EquipIconItem;
class IconItem;
class KvButton;
class KvTextField;
class StarBarUI;
} // namespace kv::ui

namespace kv::items {

class EquipScreenSurroundings;

// What the panel asks of the equipment screen that shows it.
class EquipUpInfoHost {
public:
    // The hero whose items the screen shows.
    virtual const std::string& currentMerID() const = 0;
    // An item's stars, as the screen draws them.
    virtual std::shared_ptr<ui::StarBarUI> itemStars(std::int32_t starNum, std::int32_t maxStar) = 0;

protected:
    ~EquipUpInfoHost() = default;
};

// The information panel of one worn item: name and upgrade level, level requirement and cap, rank, main
// attribute with its upgrade bonus, description, icon, stars, and the level-up and evolve buttons, each with an
// arrow while the action can be done now. Made once and reused: every setInfo starts from a cleared panel.
class EquipUpInfoUI : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::EquipUpInfoUI;
    static constexpr std::string_view LAYOUT = "equipUpInfoUIMC";
    static constexpr std::int32_t MATERIAL_PROMPT = 5;

    explicit EquipUpInfoUI(EquipScreenSurroundings& surroundings);
    ~EquipUpInfoUI() override;

    void setScreen(EquipUpInfoHost* screen) { m_screen = screen; }
    void setInfo(const std::shared_ptr<ui::IconItem>& supplier);
    void clearContent();
    void onClickUpgrade();
    void onClickEvolve();

    std::string text(std::string_view child) const;
    ui::KvButton* upgradeButton() const { return m_upgradeButton.get(); }
    ui::KvButton* evolveButton() const { return m_evolveButton.get(); }
    scene::Image* upgradeImage() const { return m_upgradeImage.get(); }
    scene::Image* evolveImage() const { return m_evolveImage.get(); }
    // Whether each arrow is on, whether or not its picture could be made.
    bool upgradeArrow() const { return m_upgradeArrow; }
    bool evolveArrow() const { return m_evolveArrow; }
    scene::Sprite* iconPoint() const { return m_iconPoint.get(); }
    scene::Sprite* starPoint() const { return m_starPoint.get(); }
    scene::Sprite* proPoint() const { return m_proPoint.get(); }
    const std::shared_ptr<ui::EquipIconItem>& equipItem() const { return m_equipItem; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    EquipScreenSurroundings& m_env;
    EquipUpInfoHost* m_screen = nullptr;
    std::shared_ptr<ui::KvTextField> m_txtNameBG, m_txtProBG, m_txtPlayerLevel, m_txtItemLvInfo, m_txtEquipLevel,
        m_txtProInfoBG, m_txtDesBG;
    std::shared_ptr<scene::Sprite> m_proPoint, m_iconPoint, m_starPoint;
    std::shared_ptr<ui::KvButton> m_upgradeButton, m_evolveButton;
    std::shared_ptr<scene::Image> m_upgradeImage, m_evolveImage;
    bool m_upgradeArrow = false, m_evolveArrow = false;
    std::shared_ptr<ui::IconItem> m_supplier;
    std::shared_ptr<ui::EquipIconItem> m_equipItem;
    scene::Subscription m_upgradeTap, m_evolveTap;
};

} // namespace kv::items
