#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::app {

// Stamina purchase and the card pub in the run: both windows are made once the game connection exists and
// listen for the run's whole length; what they need of the bag, the boxes, the top bar and the beer shop is
// answered here.
class PubSetup {
public:
    // `openShop` opens the refreshing shop on a shop type.
    static void install(std::function<void(std::int32_t shopType)> openShop);
    // Their layouts and atlases, loaded by the start chain.
    static std::vector<std::string> preloadList();
    // Rebuilds the card pub's list (the beer shop closed).
    static void refreshPub();
};

} // namespace kv::app
