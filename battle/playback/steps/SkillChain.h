#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kv::battle {

class HeapTotleNumberEffect;

// What the skill steps of one battle carry from one step to the next: the chain of linked skills (its damage,
// whether a link is on, its count and the last skill), the chain's total on screen, and the token the calls
// they leave on the jugglers hold weakly. The battle session owns it; a new token drops the calls of a battle
// that is gone.
struct SkillChain {
    std::int32_t heapTotleDamage = 0;
    bool isJunction = false;
    std::int32_t skillContNum = 0;
    std::string oldSkillCode;
    std::shared_ptr<HeapTotleNumberEffect> heapTotle;
    std::shared_ptr<int> liveToken = std::make_shared<int>(0);

    // Drops calls still waiting, sets the pace back to normal and clears the chain state: what the skill steps
    // changed beyond themselves, undone when the battle goes.
    void stop();
};

} // namespace kv::battle
