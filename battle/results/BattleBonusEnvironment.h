#pragma once

#include <cstdint>
#include <optional>

namespace kv::battle {

// What the card-flip bonus pop-up needs of the rest of the game, implemented by the app and handed to the
// window when it is made. Each answer here is the one of a game without that part: the bag has room (the
// server places the prize or refuses it), the player stands in no area, closing tells nobody and the draws
// left are the window's own count from the server's notify.
class BattleBonusEnvironment {
public:
    virtual ~BattleBonusEnvironment() = default;
    // The bag model: true when `count` slots are free; with showPrompt it tells the player when they are not.
    virtual bool hasBagRoom(std::int32_t /*count*/, bool /*showPrompt*/) { return true; }
    // The area the player stands in (the campaign screen's; 0 elsewhere).
    virtual std::int32_t playerAtAreaCode() { return 0; }
    // The draws the player has left, when another part of the game counts them.
    virtual std::optional<std::int32_t> battleBonusTimes() { return std::nullopt; }
    // Closing: the campaign screen's level-up effect and the gained-items pop-up's hold.
    virtual void checkLevelUpEffect() { }
    virtual void releaseItemAddNew() { }
};

} // namespace kv::battle
