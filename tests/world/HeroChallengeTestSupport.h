#pragma once
// What the hero challenge's tests share: the world's report of the challenge as they feed it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/map/heroChallenge.h"

namespace kv::test {

// The world's report: the floors finished, the stars won on floors (floor, stars), the floors whose special
// star is won, the floor being challenged and the stars in all.
inline net::messages::HeroChallengeNotify heroChallengeReport(std::vector<std::uint32_t> finished,
                                                              const std::vector<std::pair<int, int>>& stars,
                                                              std::vector<std::uint32_t> special, std::uint32_t current,
                                                              std::uint32_t total)
{
    net::messages::HeroChallengeNotify n;
    n.currentChallenge = current;
    n.heroFinishedFloors = std::move(finished);
    for (const auto& [floor, count] : stars)
        n.heroStars.set(std::to_string(floor), static_cast<std::uint32_t>(count));
    n.heroSpecialStars = std::move(special);
    n.heroTotalStars = total;
    return n;
}

} // namespace kv::test
