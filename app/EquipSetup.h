#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "net/CommandSubscription.h"

#include "items/equip/EquipBagSurroundings.h"
#include "items/equip/EquipScreenSurroundings.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "ui/WindowName.h"

namespace kv::game {
class BagModel;
}
namespace kv::items {
class AssembleManager;
class EarnedTitles;
} // namespace kv::items

namespace kv::app {

class WeaponsSetup;

// The equipment in the run: the role's worn-equipment model listening from the game entry on (what the icons
// and the roles read of it, through the session's slot), and the equipment screen with its information panel, both
// registered as instances once the connection exists. The screen reaches the hero screens' comparison pop-up and the
// weapons through this setup. What the player wore goes at the exit to the login scene.
class EquipSetup : public FeatureSetup {
public:
    EquipSetup(WeaponsSetup* weapons, items::AssembleManager* rules, game::BagModel& bag, items::EarnedTitles& titles);
    ~EquipSetup();

    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::EquipUI, ui::WindowName::EquipUpInfoUI, ui::WindowName::attrDetailUI,
                         ui::WindowName::SucessUI, ui::WindowName::equipBagUI});
    }
    items::PlayerEquipmentManager& model() { return m_model; }
    void leaveWorld() override;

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

    // The equipment-and-bag screen's run: its requests, gold, take-off, top bar and the achievement rows.
    class BagScreen : public items::EquipBagSurroundings {
    public:
        explicit BagScreen(EquipSetup& setup)
            : m_setup(setup)
        {
        }
        void send(const net::NetCommandPtr& command) override;
        bool checkPlayerGold(std::int32_t gold) override;
        std::int32_t getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex) override;
        void unloadEquipByKind(std::int32_t kind) override;
        void attachTopBar(std::string_view windowName) override;
        // The rule with its materials, the item itself given, at hero level 0.
        bool assembleRuleCanbe(std::int32_t ruleId, std::string_view itemCode) override
        {
            return m_setup.m_screens.assembleRuleCanbe(ruleId, itemCode);
        }
        void refreshRole(bool rankUp, bool levelUp) override;
        std::vector<const base::JsonValue*> rows() override;
        const base::JsonValue* row(std::int32_t successId) override;
        std::vector<std::string> ids() override;

    private:
        EquipSetup& m_setup;
    };

    void registerWindows();
    void registerBagScreen();

    game::BagModel& m_bag;
    items::EarnedTitles& m_titles;
    Surroundings m_surroundings;
    Screens m_screens;
    BagScreen m_bagScreen{*this};
    items::PlayerEquipmentManager m_model;
};

} // namespace kv::app
