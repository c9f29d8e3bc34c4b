#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The campaign of the local world. A pass request names an act that follows the player's stage (the act last
// passed; the next level map's first act after a level map's last), or one already opened (a replay). The act's
// level map must not ask for a higher level, the player must have the table's stamina, charged for every
// attempt that goes ahead, and a fast pass is only for a bonus-at-once act of a level map passed before; a
// refusal answers "not passed" and charges nothing. Battle acts are fought against the act's monsters, the
// others pass at once; a win pays the act's experience and gold, a loss the table's share of them. Stamina comes
// back one point every six minutes up to the start value.
// State: {"open": walking-order index of the furthest act, "at": the player's act code, "day": days since the
// epoch, "today": passes that day, "fetched": [level maps whose chest was taken], "canFetch": [level maps whose
// chest waits]}. A waiting chest pays its level map's gold, money and items once. The walkers of the campaign
// map are the other accounts in the player's level map, sent at world entry and after every new pass.
class CampaignFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "campaign";
    static constexpr std::int64_t SP_BACK_EVERY_S = 360;
    static constexpr std::size_t FRIENDS_SHOWN = 10;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    void tick(WorldPlayer& player) override;
    void left(std::string_view playerId) override;

private:
    // The start value stamina comes back to, read from the content once.
    std::int32_t fullSp(WorldPlayer& player);

    // When each player in the world last got a point of stamina back (or stood full).
    std::map<std::string, std::int64_t, std::less<>> m_spSince;
    std::optional<std::int32_t> m_fullSp;
    bool m_fullSpRead = false;
};

} // namespace kv::world
