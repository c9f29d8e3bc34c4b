#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "server/WorldFeature.h"

namespace kv::world {

// What the main scene's panels ask of the world: the stamina fetch (once in each of the number settings' fetch
// windows of a day, by the world's clock), the acknowledgement of a friend's
// praise or raid, and the scrolling announcements that greet a player entering the world and come round
// again every ANNOUNCE_EVERY_S seconds while the player stays.
class HudFeature : public WorldFeature {
public:
    static constexpr std::int32_t FETCHED_SP = 12;
    static constexpr std::int32_t SCROLL_SYSTEM = 109;
    static constexpr std::int32_t ANNOUNCE_EVERY_S = 60;

    std::string_view name() const override { return "hud"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override
    {
        if (const auto it = m_seconds.find(playerId); it != m_seconds.end())
            m_seconds.erase(it);
    }

    // The fetch window open at `nowSeconds` for a player whose last fetch was at `lastFetch` ("YYYY-MM-DD
    // hh:mm:ss"), or nothing: no window holds the time, or the player fetched in it today.
    static std::optional<std::pair<std::string, std::string>>
    openFetchWindow(const ContentFolder& content, std::int64_t nowSeconds, std::string_view lastFetch);

private:
    void fetchSp(WorldPlayer& player);
    void announce(WorldPlayer& player);
    // Seconds each player has stood in the world since the last announcements.
    std::map<std::string, std::int32_t, std::less<>> m_seconds;
};

} // namespace kv::world
