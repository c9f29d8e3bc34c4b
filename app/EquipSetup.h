#pragma once

#include <memory>
#include <string>
#include <vector>

#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/PlayerEquipmentManager.h"

namespace kv::items {
class AssembleManager;
}

namespace kv::app {

class WeaponsSetup;

// The equipment in the run: the role's worn-equipment model listening from the game entry on, the icons'
// equipment hooks, and the equipment screen with its information panel, both registered as instances once the
// connection exists. The screen reaches the hero screens' comparison pop-up and the weapons through this
// setup. What the player wore goes at the exit to the login scene.
class EquipSetup {
public:
    explicit EquipSetup(WeaponsSetup* weapons, items::AssembleManager* rules = nullptr);
    ~EquipSetup();
    EquipSetup(const EquipSetup&) = delete;
    EquipSetup& operator=(const EquipSetup&) = delete;

    static std::vector<std::string> preloadList();
    items::PlayerEquipmentManager& model() { return m_model; }
    void leaveWorld();

private:
    class Surroundings : public items::EquipmentSurroundings {
    public:
        void send(const net::NetCommandPtr& command) override;
        void showLiteMessage(const std::string& text) override;
        bool showEquipUpgrade(const ItemInfoPtr& item) override;
    };
    class Screens : public items::EquipScreenSurroundings {
    public:
        Screens(WeaponsSetup* weapons, items::AssembleManager* rules)
            : m_weapons(weapons)
            , m_rules(rules)
        {
        }
        void attachTopBar(std::string_view windowName) override;
        void showLiteMessage(const std::string& text) override;
        void send(const net::NetCommandPtr& command) override;
        void showFullAttr(const game::FullAttrInfo& left, const game::FullAttrInfo& right,
                          std::string_view type) override;
        bool assembleRuleCanbe(std::int32_t ruleId, std::string_view itemCode) override;
        std::string usingWeaponItemCode() override;
        std::string weaponIdOfEquip(std::string_view itemCode) override;
        std::string firstWeaponEquip(std::string_view weaponId) override;
        void upgradeWeapon(std::string_view weaponId) override;
        std::int32_t bagItemCount(std::string_view itemCode) override;
        std::string usedSoulEquipCode() override { return {}; }

    private:
        WeaponsSetup* m_weapons;
        items::AssembleManager* m_rules;
    };

    void installHooks();
    void registerWindows();

    Surroundings m_surroundings;
    Screens m_screens;
    items::PlayerEquipmentManager m_model;
};

} // namespace kv::app
