#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The timed activities of the local world, from the content's config/activityConfig.inf. An activity is open
// while the world's clock (UTC) is inside its dates ("Y-M-D" or "Y-M-D~Y-M-D"), weekdays (1 Monday .. 7
// Sunday) and hours ("HH:MM-HH:MM", the end excluded); a key left out does not limit. The entry sends every
// open state (5632) and each turn of an hour limit sends that one (5633). A challenge (5634) is checked whole
// here: open, the level of its difficulty row, challenges left (the day's grant + bought + the VIP row's
// "addEveDayAvtTime" - used), stamina, and the cooldown, which only "isSpend" skips for "cdTimeCost" money.
// It is fought as a type-101 battle against the row's monsters and pays what the battle shows as won.
// A purchase (5636) sells one challenge at the next "buyTimesCostCoin" price while fewer are left than a day
// grants. Counters start again each UTC day. State: {"day", "used", "bought", "cdUntil"}.
class ActivityFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "activity";
    static constexpr std::int32_t BATTLE_TYPE = 101;
    // The cooldown after a challenge, unless the table's "cdTime" (seconds) says otherwise.
    static constexpr std::int32_t DEFAULT_CD_SECONDS = 600;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override;

    // Whether the activity item is open at that moment of the world's clock (seconds since 1970, UTC).
    static bool isOpenAt(const rapidjson::Value& item, std::int64_t nowSeconds);
    // Every activity code of the table with its open state then.
    static std::map<std::string, bool> openStates(const ContentFolder& content, std::int64_t nowSeconds);

private:
    // The open states last sent to each player in the world.
    std::map<std::string, std::map<std::string, bool>, std::less<>> m_sent;
};

} // namespace kv::world
