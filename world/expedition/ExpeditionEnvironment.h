#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "net/NetCommand.h"

namespace kv::world {

// What the expedition's model and windows need of other features, implemented where the run is wired.
class ExpeditionEnvironment {
public:
    virtual ~ExpeditionEnvironment() = default;
    virtual void send(net::NetCommandPtr request) = 0;
    // Hands the floor's fight and the player's carried HP (by hero type) to the formation screen in expedition
    // mode and shows it; false when there is no such screen.
    virtual bool startBattle(net::NetCommandPtr request, const std::map<std::int32_t, double>& mercHp) = 0;
    // The formation screen leaves expedition mode.
    virtual void endExpeditionMode() = 0;
    // The leader of the player's expedition formation, empty when it has none.
    virtual std::string leaderMerId() = 0;
    virtual std::string usedSoulEquipCode() = 0;
    virtual std::string defaultLeaderMerId() = 0;
    virtual void openExpeditionShop() = 0;
    virtual void showRules(const std::string& text, const std::string& title) = 0;
    // The town's expedition building's red point.
    virtual void setTownRedPoint(bool visible) = 0;
};

} // namespace kv::world
