#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

class SessionHost;

// Real-money recharges, the VIP level and its gifts, the first-charge gift and the daily login bonus.
//
// Payments: the world's store service reports each order to the resource host's payment address, signed with
// the store's key, which only it and the game server hold (ServerConfig::storeKey); the host hands the report to
// the game server (payNotice). A report counts
// only when its signature is the key's, its trade id is new and its price is one of the world's products (the
// "priceConfig" of the served remote configuration): then the product's premium currency and as much VIP
// experience are credited, the VIP level rises by the VIP rows' "paidMoney", and the player hears 273, 691,
// the money and "$payTimes<price>". The first credited payment also pays the first-charge gift. The client's
// own figures (the amount it asked for) are never read.
//
// A VIP gift (1314) is sold once per level: the level reached, its price in premium currency charged and
// room in the bag for every item. Login bonus: one day is counted per calendar day (UTC) the player enters or
// stays in the world; 4352 goes out at entry and with each new day; 4353 pays a day not yet fetched, up to the
// days counted, whose condition holds. Per player state: {"gifts": [level...], "firstGift": bool,
// "pendingFirstGift": bool, "days": n, "lastDay": d, "fetched": [day...]}; trade ids in vip_payments.
class VipFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "vip";
    // The variable of a level's bought gift ("$vipGift" + level) and of the purchases at a price.
    static constexpr std::string_view GIFT_VAR = "$vipGift";
    static constexpr std::string_view PAY_TIMES_VAR = "$payTimes";
    static constexpr std::int32_t MONTH_CARD = 30;
    static constexpr std::uint32_t MONTH_CARD_DAYS = 30;
    static constexpr std::int64_t SECONDS_PER_DAY = DAY_SECONDS;

    struct Product {
        double price = 0;
        std::int32_t coin = 0;
        std::int32_t actType = 0;
        // A month card's money of each of its days.
        std::int32_t dayCoin = 0;
        // The bonus money by how many times the product was bought before (the last for every later time),
        // as the product's description promises it.
        std::vector<std::int32_t> back;
    };
    using Items = std::vector<std::pair<std::string, std::uint32_t>>;
    struct VipRow {
        std::int32_t paidMoney = 0;
        std::int32_t giftMoney = 0;
        Items giftItems;
    };
    struct BonusDay {
        std::int32_t day = 0;
        Items items;
        // Named conditions the world checks itself ("playerLevelGE", "vipLevelGE"); any other name refuses.
        std::map<std::string, std::int32_t> conditions;
    };
    struct Tables {
        std::vector<Product> products;
        std::vector<VipRow> vipRows;
        std::vector<BonusDay> bonusDays;
        Items firstGift;
    };
    // The tables of a content folder (empty parts where a file is missing or does not read).
    static Tables loadTables(const ContentFolder& content);

    std::string_view name() const override { return NAME; }
    std::string_view schema() const override;
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;

    // What became of a payment report: credited now, credited before (its trade id is known), or refused; and
    // a line for the log.
    struct Payment {
        enum Outcome { Credited, Known, Refused } outcome = Refused;
        std::string line;
    };
    // A payment report as the resource host received it (a form body).
    static Payment payNotice(SessionHost& host, const std::string& body);

private:
    void countDay(WorldPlayer& player, bool sendAlways);
};

} // namespace kv::world
