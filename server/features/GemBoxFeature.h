#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The two draw boxes, open from the number settings' gemOpenLevel. Prices and the free gold draws a day come from the
// served table config/gemConfig.inf; the pools and the cooldowns from the world's own file gemBoxes.json beside the
// served content (never served):
// {"gold": {"cooldown": s, "first": code, "pool": [{"code", "weight"}]}, "premium": {...}}. A draw is charged in gold
// (gold box) or premium currency (premium box), or free when the box's free draw is due (the gold box: a draw left
// today and its cooldown over; the premium box: its cooldown over); the items come from the box's pool, drawn from the
// player's own random stream, and go into the bag (769, 776 from the draw boxes). Every request is answered with 4113:
// the drawn codes, or none when refused. State: {"day", "usedFree", "drawn", "drawnGem", "nextFree", "nextGemFree"}
// (times in the world's seconds).
class GemBoxFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "gemBox";
    static constexpr std::string_view COUNTER = "$usedfrgetms";
    static constexpr std::int32_t FROM_GEM = 1;
    static constexpr std::int64_t SECONDS_PER_DAY = DAY_SECONDS;

    struct Prize {
        std::string code;
        std::uint32_t weight = 1;
    };
    struct Pool {
        std::int64_t cooldown = 0;
        // What the box's very first draw gives first, when set: a newcomer's first pull is a hero.
        std::string first;
        std::vector<Prize> prizes;
    };
    struct Pools {
        Pool gold;
        Pool premium;
    };
    // The pools of that content folder's world, or the built-in demo pools when it has none that reads.
    static Pools loadPools(const ContentFolder& content);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
};

} // namespace kv::world
