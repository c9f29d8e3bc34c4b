#pragma once

#include <string>
#include <string_view>

namespace kv::net {
class GameClient;
}
namespace kv::game {
class PlayerWeaponManager;
}

namespace kv::items {

// What the weapon screen needs of windows other features build: the weapon-equip screen's newly assembled
// weapon, and the weapon detail pop-up.
class WeaponScreenLinks {
public:
    virtual ~WeaponScreenLinks() = default;
    // The weapon whose equip was newly assembled, taken: the next call answers "".
    virtual std::string takeNewEquipString() = 0;
    // Opens the weapon's detail pop-up over the weapon screen; false when there is none to open.
    virtual bool showWeaponDetail(const std::string& weaponId, const std::string& itemCode) = 0;
    // The common top bar (currencies) raised over the named window.
    virtual void raiseTopBar(std::string_view /*windowName*/) { }
    // The soul equip the player wears, "" for none.
    virtual std::string usedSoulEquipCode() const { return {}; }
};

// What the weapon screen, its slots and its rows are made with.
struct WeaponScreenContext {
    game::PlayerWeaponManager& model;
    net::GameClient* client = nullptr;
    WeaponScreenLinks* links = nullptr;
};

} // namespace kv::items
