#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "game/weapon/WeaponManager.h"
#include "items/weapons/WeaponScreenLinks.h"
#include "ui/WindowName.h"

namespace kv::app {

class ConfigDispatch;

// The weapons in the run: the weapon table read from config/weaponConfig.inf, the player's weapon model
// listening from the game entry on (what the roles and the icons read of weapons, through the session's slot),
// and the weapon screen. What the player held goes at the exit to the login scene.
class WeaponsSetup : public FeatureSetup {
public:
    explicit WeaponsSetup(ConfigDispatch& dispatch);
    ~WeaponsSetup();

    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::weaponBoxUI, ui::WindowName::WeaponParticularUI, ui::WindowName::weaponEquipUI,
                         ui::WindowName::weaponEquipRobListUI, ui::WindowName::weaponEquipRobInfo});
    }
    const game::WeaponManager& table() const { return m_table; }
    game::PlayerWeaponManager& model() { return m_model; }
    // The player's body for a worn weapon equip; the body of the sex alone when the table knows no weapon.
    std::string bodyModelId(const std::string& weaponEquipCode, std::int32_t sex) const;
    void leaveWorld() override;
    // The soul equip the player wears, as the soul model tells it.
    void setUsedSoulEquipCode(std::function<std::string()> usedSoul) { m_links.usedSoul = std::move(usedSoul); }

private:
    class Surroundings : public game::WeaponSurroundings {
    public:
        std::int32_t playerLevel() const override;
        std::int32_t playerGold() const override;
        bool checkPlayerGold(std::int32_t gold) override;
        void showLiteMessage(const std::string& text) override;
        void send(const net::NetCommandPtr& command) override;
        ItemInfoPtr itemInfo(std::string_view itemId) const override;
        const base::JsonValue* itemConfig(std::string_view itemCode) const override;
        double itemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level) const override;
        const base::JsonValue* numberSettings() const override;
        std::int32_t counterNumOfTiming(std::string_view flag) const override;
    };

    // What the weapon screen opens and reads: the detail pop-up, the top bar and the soul equip worn.
    class Links : public items::WeaponScreenLinks {
    public:
        std::function<std::string()> usedSoul;
        std::string takeNewEquipString() override;
        bool showWeaponDetail(const std::string& weaponId, const std::string& itemCode) override;
        void raiseTopBar(std::string_view windowName) override;
        std::string usedSoulEquipCode() const override;
    };

    void registerWindows();

    Surroundings m_surroundings;
    game::WeaponManager m_table;
    game::PlayerWeaponManager m_model;
    Links m_links;
};

} // namespace kv::app
