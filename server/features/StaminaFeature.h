#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// Stamina bought for premium currency and stamina moved from the reserve into the current pool. Prices, the
// purchases per period (with the VIP row's extra), the stamina cap under which a deal is offered and what each
// deal gives come from the content's "spSetting" and VIP rows; the world charges and counts itself. The period
// is the calendar day (UTC): the counters "$buySp" and "$recycleSp" start again at its turn. Every deal is
// answered with the stamina (263), the counters (1280) and the money; a refused one with the stamina and the
// money as they stand. Per player state: {"day": d, "buys": n, "recycles": n}; the reserve is the record's.
class StaminaFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "stamina";
    static constexpr std::string_view BUY_COUNTER = "$buySp";
    static constexpr std::string_view RECYCLE_COUNTER = "$recycleSp";
    static constexpr std::int64_t SECONDS_PER_DAY = DAY_SECONDS;

    struct Rules {
        std::vector<std::int32_t> buyCost;
        std::vector<std::int32_t> recycleCost;
        std::int32_t maxBuyTimes = 0;
        std::int32_t buyGainSp = 0;
        std::vector<std::pair<std::string, std::uint32_t>> buyItems;
        std::int32_t recycleSp = 0;
        std::int32_t initSp = 0;
        // The reserve a new character starts with.
        std::int32_t startReserve = 0;
        // Per VIP level from 1: the extra purchases.
        std::vector<std::int32_t> vipExtraBuys;
    };
    static Rules loadRules(const ContentFolder& content);
    // The price list's entry for the deals made, its last entry past its end, 0 without a list.
    static std::int32_t price(const std::vector<std::int32_t>& list, std::int32_t made);
    static std::int32_t maxBuys(const Rules& rules, std::uint32_t vipLevel);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void roleCreated(WorldPlayer& player) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;

private:
    void buy(WorldPlayer& player, const Rules& rules);
    void recycle(WorldPlayer& player, const Rules& rules);
};

} // namespace kv::world
