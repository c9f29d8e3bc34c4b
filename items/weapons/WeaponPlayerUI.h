#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scene/display/Sprite.h"

namespace kv::game {
class GamePlayer;
}

namespace kv::items {

// The character preview of the weapon detail pop-up: the player's body holding an equip, in the soul equip the
// player wears, on a round stand.
class WeaponPlayerUI : public scene::Sprite {
public:
    struct Look {
        std::int32_t sex = 0;
        std::string weaponEquipCode;
        std::string soulEquipCode;
        // The weapon the equip belongs to; the body follows it.
        std::string weaponId;
    };

    WeaponPlayerUI();
    ~WeaponPlayerUI() override;

    void showPlayerModel(const Look* look);
    void clearPlayerShow();
    const std::shared_ptr<game::GamePlayer>& playerModel() const { return m_playerModel; }

private:
    std::shared_ptr<scene::Sprite> m_playerPoint;
    std::shared_ptr<game::GamePlayer> m_playerModel;
};

} // namespace kv::items
