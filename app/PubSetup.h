#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"

namespace kv::app {

// Stamina purchase and the card pub in the run: both windows are made once the game connection exists and
// listen for the run's whole length; what they need of the bag, the boxes, the top bar and the beer shop is
// answered here.
class PubSetup : public FeatureSetup {
public:
    // `openShop` opens the refreshing shop on a shop type.
    explicit PubSetup(std::function<void(std::int32_t shopType)> openShop)
        : m_openShop(std::move(openShop))
    {
    }
    static void install(std::function<void(std::int32_t shopType)> openShop);
    void install() override { install(m_openShop); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::playerSpUI, ui::WindowName::merAnalyzeUI});
    }
    // Their layouts and atlases, loaded by the start chain.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    // Rebuilds the card pub's list (the beer shop closed).
    static void refreshPub();

private:
    std::function<void(std::int32_t shopType)> m_openShop;
};

} // namespace kv::app
