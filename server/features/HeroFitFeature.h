#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// Feeding a hero card from the bag to an owned hero (MercenaryFitRequest, by bag cell). The card of the hero
// row's rankUpNeedId ranks the hero up to its rankUpId version; a card the row lists in fitMercenaryIds (of the
// hero's type) is a growth fit that succeeds with the growth chance (plus the card's fitRate; always for a card
// of a higher rank), drawn from the player's own random stream, and adds the card's fitGrowth up to the row's
// maxGrowth. Any other cell is refused. A fed card is used up either way (769), then come the answer (1559)
// and the hero's record (1537).
// A hero card used from the bag (801) feeds its hero without a draw: the hero of the card's mercenaryId type,
// owned or only known, gains the card's fitGrowth up to its version's maxGrowth, so an unsummoned hero grows
// towards its summon. A card that gives no growth (a rank-up card) or a hero at its cap is refused and stays.
class HeroFitFeature : public WorldFeature {
public:
    static constexpr std::string_view STREAM = "heroFit";

    std::string_view name() const override { return "heroFit"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;

    // The chance in whole percent of a growth fit at `growth` with a card adding `fitRate`: the growth chance
    // floored at 10 and capped at 100, plus the rate, kept within 0..100 and rounded half up.
    static std::int32_t fitChance(double growth, double fitRate);
    // The bag's use of a hero card in a cell: the card is used up (769) and the hero's record sent (1537);
    // false, with nothing changed, when the card feeds no hero.
    static bool useCard(WorldPlayer& player, std::uint32_t bagIndex, const std::string& itemCode);

private:
    void fit(WorldPlayer& player, const std::string& mercenaryId, std::uint32_t bagIndex);
};

} // namespace kv::world
