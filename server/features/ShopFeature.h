#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The refreshing shops and the money-to-gold exchange.
//
// Each player has the stock of the four shop types (0 points, 1 ordinary, 2 beer, 3 expedition), drawn from the
// type's pool of "config/shopConfig.inf" with a stream seeded by the player and the stock's generation (how many
// times it was drawn), and drawn again at each of the type's "refreshHours" (UTC) and on a paid refresh (5126):
// the fee of "refreshCost" by the day's "$randomshop_<type>" counter, in premium currency. 5125 goes out whole
// at entry and after a new draw, and with the changed lines after a sale.
//
// A purchase (5120) is one buy mode for every line; each line is found in the player's stock with that mode,
// no more units than left and no more than a bag stack; the total is priced from the item table by the mode
// (points, gold, premium currency, beer, expedition gold) and charged, the items given (room for every line
// first), and the stock counted down. Anything short refuses the whole purchase and changes nothing.
//
// The exchange (1312, 1 or 10 times) prices exchange n of the day by "coinToGoldSetting" and the VIP row, draws
// a crit multiplier per exchange from the player's stream, pays gold = yield x multiplier x (1 + VIP rate),
// answers 1313 and then the "$coinToGold" counter. Per player state: {"shops": {"<type>": {"generation": g,
// "slot": s, "items": [[code, total, left, mode]...]}}, "day": d, "refreshes": {"<type>": n}, "exchanges": n}.
class ShopFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "shop";
    static constexpr std::string_view REFRESH_COUNTER = "$randomshop_";
    static constexpr std::string_view EXCHANGE_COUNTER = "$coinToGold";
    static constexpr std::int64_t SECONDS_PER_DAY = DAY_SECONDS;
    static constexpr std::uint32_t SHOP_TYPES = 4;
    // The ordinary shop's type: open from the number settings' normalShopOpenLevel.
    static constexpr std::uint32_t ORDINARY = 1;

    struct Goods {
        std::string code;
        std::uint32_t total = 0;
        std::uint32_t left = 0;
        std::uint32_t mode = 0;
    };
    // The pool key of "config/shopConfig.inf" of a shop type.
    static std::string_view poolKey(std::uint32_t shopType);
    // The stock of a type's pool drawn for a player and generation: always the same for the same three.
    static std::vector<Goods> draw(const rapidjson::Value* config, std::uint32_t shopType, const std::string& playerId,
                                   std::int64_t generation);
    // The index of the refresh time in force at `nowSeconds` (counting every refresh hour since 1970).
    static std::int64_t slotOf(const rapidjson::Value* config, std::uint32_t shopType, std::int64_t nowSeconds);
    // The next refresh time as the shop shows it ("HH:00"), empty without refresh hours.
    static std::string nextRefreshTime(const rapidjson::Value* config, std::uint32_t shopType, std::int64_t nowSeconds);

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
};

} // namespace kv::world
