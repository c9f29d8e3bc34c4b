/*
 * Resolves hero cards from named bag cells into beer. A request passes through all its checks
 * before anything is written, so a refusal leaves bag and record as they were. Only then are the
 * cells cleared, the beer added to the record and the new total sent. The card table is kept
 * between requests and read again when the content folder changes.
 */
#include "server/features/CardPubFeature.h"

#include <cmath>
#include <limits>
#include <set>

#include "base/JSONUtil.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "server/features/BagFeature.h"

namespace kv::world {

using base::JSONUtil;
using namespace net::messages;

std::map<std::string, double> CardPubFeature::loadCards(const ContentFolder& content)
{
    std::map<std::string, double> cards;
    const rapidjson::Document* table = contentTable(content, "itemMercenary.inf");
    if (!table || !table->IsArray())
        return cards;
    for (const auto& row : table->GetArray()) {
        const std::string code = JSONUtil::getStr(&row, {"code"});
        // A code missing from the map means "no hero card" to handle(), so rows of other types
        // must stay out of it.
        if (code.empty() || JSONUtil::getInt(&row, {"type"}) != MERCENARY_TYPE)
            continue;
        const double beer = JSONUtil::getNumber(&row, {"properties", "resolveBeerNum"}, 0);
        // A card without a usable number stays in the map at 0: it can still be resolved, but
        // yields nothing.
        cards[code] = std::isfinite(beer) && beer > 0 ? beer : 0;
    }
    return cards;
}

const std::map<std::string, double>& CardPubFeature::cards(const ContentFolder& content)
{
    // The flag tells "not read yet" from a table that gave no cards, so an empty result is kept
    // too.
    if (!m_loaded || m_loadedFrom != content) {
        m_cards = loadCards(content);
        m_loadedFrom = content;
        m_loaded = true;
    }
    return m_cards;
}

std::vector<net::CommandClass> CardPubFeature::requests() const
{
    return {net::CommandClass::of<ResolveMercenaryRequest>()};
}

void CardPubFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    const auto* resolve = dynamic_cast<const ResolveMercenaryRequest*>(&request);
    if (!resolve)
        return;
    // The town opens the pub at this level; below it the client offers no resolving.
    if (!levelOpens(player, {"merAnalyzeOpenLevel"})) {
        player.log("card pub: refused, below its level");
        return;
    }
    // A cell named twice is one stack: it is resolved once.
    std::set<std::uint32_t> cells;
    for (const std::int32_t index : resolve->bagIndexList) {
        // Checked while the index is still signed; cast first, a negative one would turn into a
        // huge cell number.
        if (index < 0 || index >= static_cast<std::int32_t>(BagFeature::BAG_SIZE)) {
            player.log("card pub: refused, cell " + std::to_string(index) + " is not in the bag");
            return;
        }
        cells.insert(static_cast<std::uint32_t>(index));
    }
    if (cells.empty()) {
        player.log("card pub: refused, no cell named");
        return;
    }
    const Bag bag = BagFeature::bagOf(player);
    const auto& table = cards(player.content());
    double beer = 0;
    for (const std::uint32_t index : cells) {
        const auto item = bag.find(index);
        // An empty cell and an item that is no hero card both end up at table.end(), so one check
        // refuses both.
        const auto card = item == bag.end() ? table.end() : table.find(item->second.itemCode);
        if (card == table.end()) {
            player.log("card pub: refused, cell " + std::to_string(index) + " holds no hero card");
            return;
        }
        beer += card->second * item->second.count;
    }
    // Fractions are added over all stacks and rounded down once: 3 cards at 0.5 and 2 at 0.4 make
    // 2.3, so 2 beer, where rounding each stack would give 1.
    const std::int64_t gained = static_cast<std::int64_t>(std::floor(beer));
    BagFeature::clearCells(player, std::vector<std::uint32_t>(cells.begin(), cells.end()));
    player.updateRecord([gained](LocalPlayerInfo& info) {
        // Added in 64 bits and capped, so a full purse stays at the 32-bit maximum instead of
        // wrapping.
        info.beer = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), std::int64_t{info.beer} + gained));
    });
    player.log("card pub: " + std::to_string(cells.size()) + " stacks resolved for " + std::to_string(gained) +
               " beer");
    // Sent after the record update because it carries the player's new beer total, not the amount
    // gained.
    PlayerAttributeCheckNotify attributes;
    attributes.attrMap.set(std::to_string(BEER_ATTRIBUTE), player.player().info.beer);
    player.send(attributes);
}

} // namespace kv::world
