#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The server-launch events: the content (config/openServerEvents.json of the served content) dated from the
// world's opening day, the first day any player entered, kept in the store. Each activity's "days" gives its
// window: from the opening day's midnight (UTC) to the last second of its last day. 8194 goes out at entry and
// whenever the content a player would get changes (a window ends, a new day is counted, money is spent); 8192
// claims a row: the activity must be running, the row must exist and be unclaimed, and its "condition" must
// hold on the world's own records ("playerLevelGE", "vipLevelGE", and "playerIntGE" of the variables this
// feature keeps: "$osLoginDays", "$osSpent" and the claimed marks); then its items are paid once and 8193
// answers. Per player state: {"days": n, "lastDay": d, "spent": s, "claimed": ["code_index"...]}.
class OpenServerFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "openServer";
    static constexpr std::string_view EVENTS_FILE = "openServerEvents.json";
    static constexpr std::string_view LOGIN_DAYS_VAR = "$osLoginDays";
    static constexpr std::string_view SPENT_VAR = "$osSpent";
    // A claimed row's variable: "$osDone" + activity code + "_" + row index.
    static constexpr std::string_view DONE_VAR = "$osDone";
    static constexpr std::int64_t SECONDS_PER_DAY = DAY_SECONDS;

    std::string_view name() const override { return NAME; }
    std::string_view schema() const override;
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override { m_sent.erase(std::string(playerId)); }

    // Premium currency the player spent elsewhere in the world (the lottery): counted for the spending rows.
    static void addSpent(WorldPlayer& player, std::int32_t money);
    // The content as a player gets it now: the activities running today with their date windows; empty when
    // the content folder has no events.
    static std::string contentFor(WorldPlayer& player);
    // The world's opening day (days since 1970, UTC), fixed the first time it is asked.
    static std::int64_t openingDay(WorldPlayer& player);

private:
    void sendContent(WorldPlayer& player, bool always);

    // The content text last sent to each player in the world.
    std::map<std::string, std::string> m_sent;
};

} // namespace kv::world
