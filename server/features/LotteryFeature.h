#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The three-reel lottery, by the rules of config/lotteryConfig.inf: the player's bracket is the first of the
// sorted positive "level"s at or above the player's level (the highest above them all), and a lottery level
// index reads that bracket's "lotteryLevel" entry. 4097 shows a level: the reel items ("reelSize" drawn from the
// entry's "itemPool") and the two award items ("award2", "award3" pools), drawn from the player's own random
// stream and kept until the next spin of that level. 4099 spins: the price is the entry's "coinCost" at the
// spins counted today ("lotteryTime", last element past the end) in premium currency, plus its "goldCost" in
// gold; three targets are drawn from the shown reel; every target pays one of its item, two equal targets the
// level's second award, three the third; "addIntegral" points are added to lotteryIntegral. Nothing is charged
// when the items do not fit. 4100 answers with the targets. Per player state: {"day": d, "spins": n, "views":
// {"index": {"items": [...], "award2": code, "award3": code}}}.
class LotteryFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "lottery";
    static constexpr std::string_view COUNTER = "lotteryTime";
    static constexpr std::int32_t INTEGRAL_ATTR = 46;
    static constexpr std::size_t REELS = 3;
    static constexpr std::int64_t SECONDS_PER_DAY = DAY_SECONDS;

    struct Entry {
        std::int32_t goldCost = 0;
        std::vector<std::int32_t> coinCost;
        std::int32_t addIntegral = 0;
        std::vector<std::string> itemPool, award2, award3;
        std::size_t reelSize = 6;
    };
    struct Bracket {
        std::int32_t level = 0;
        std::vector<Entry> levels;
    };
    // The brackets of the content's table with a positive level, sorted by level.
    static std::vector<Bracket> loadTable(const ContentFolder& content);
    // The bracket of a player level, or null when there is none.
    static const Bracket* bracketOf(const std::vector<Bracket>& brackets, std::int32_t playerLevel);
    // The coin price after `spins` spins today.
    static std::int32_t coinCost(const Entry& entry, std::int32_t spins);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
};

} // namespace kv::world
