#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"
#include "world/expedition/ExpeditionEnvironment.h"
#include "world/expedition/ExpeditionManager.h"

namespace kv::app {

class ConfigDispatch;

// The expedition for one run: its model and table, the tower screen and its two pop-ups (made after the model
// listens), the formation screen's expedition mode and the player's progress cleared at the exit to the login
// scene.
class ExpeditionSetup final : public FeatureSetup, public world::ExpeditionEnvironment {
public:
    struct Links {
        std::function<void(std::int32_t shopType)> openShop;
        std::function<std::string()> usedSoulEquipCode;
    };

    explicit ExpeditionSetup(Links links);
    ~ExpeditionSetup() override;

    void registerTables(ConfigDispatch& dispatch) override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade(
            {ui::WindowName::ExpeditionUI, ui::WindowName::ExpeditionInfoUI, ui::WindowName::ExpeditionAwardUI});
    }
    // The player left: the next account starts with none of this one's floors.
    void leaveWorld() override;

    world::ExpeditionManager& model() { return m_model; }

    void send(net::NetCommandPtr request) override;
    bool startBattle(net::NetCommandPtr request, const std::map<std::int32_t, double>& mercHp) override;
    void endExpeditionMode() override;
    std::string leaderMerId() override;
    std::string usedSoulEquipCode() override;
    std::string defaultLeaderMerId() override;
    void openExpeditionShop() override;
    void showRules(const std::string& text, const std::string& title) override;
    void setTownRedPoint(bool visible) override;

private:
    void registerWindows();
    void clearRun();

    Links m_links;
    world::ExpeditionManager m_model;
};

} // namespace kv::app
