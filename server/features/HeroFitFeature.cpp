/*
 * Spends a bag card on a hero record, either for a client request that names a hero and a bag cell
 * or for the bag's own use of a card. Both paths work on a local copy of the hero records, test
 * for refusals, take the card, change the copy, save it if it changed and send the hero's record.
 * The request path tries the card as a rank-up before it tries it as a growth fit, and only the
 * growth fit draws a random number.
 */
#include "server/features/HeroFitFeature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/JSONUtil.h"
#include "net/messages/hero/mercenary.h"
#include "server/features/BagFeature.h"
#include "server/features/EquipFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

namespace {

using base::JSONUtil;
using Hero = HeroRosterFeature::Hero;

// The first row whose `key` column equals `value`, as a pointer into `rows`. An empty value finds
// nothing, so a blank id or code cannot pick up a row whose column is blank too.
const rapidjson::Value* rowOf(const rapidjson::Value& rows, std::string_view key, const std::string& value)
{
    if (!rows.IsArray() || value.empty())
        return nullptr;
    for (const auto& row : rows.GetArray())
        if (JSONUtil::getStr(&row, {key}) == value)
            return &row;
    return nullptr;
}

// A text or number column as text; "" when missing.
std::string textOf(const rapidjson::Value* row, std::string_view key)
{
    const rapidjson::Value* value = JSONUtil::getValue(row, {key});
    return value && (value->IsString() || value->IsNumber()) ? JSONUtil::toText(*value) : std::string();
}

// The text "0" counts as unset, and so does "", which textOf gives for a missing column.
bool isSet(const std::string& value) { return !value.empty() && value != "0"; }

// NaN slips through comparisons: `gain <= 0` is false for it, so it would pass the refusals and
// could end up in the saved growth. As 0 it is caught by them.
double finite(double value) { return std::isfinite(value) ? value : 0; }

// `fitType` is 1 for a rank-up and 0 for everything else. After a rank-up `id` is the new
// version's id, otherwise the id the fit was tried on.
void answer(WorldPlayer& player, bool done, double growth, std::uint32_t fitType, const std::string& id)
{
    net::messages::MercenaryFitAnswer fitAnswer;
    fitAnswer.isDone = done;
    fitAnswer.newGrow = growth;
    fitAnswer.fitType = fitType;
    fitAnswer.fittedMercId = id;
    player.send(fitAnswer);
}

} // namespace

std::vector<net::CommandClass> HeroFitFeature::requests() const
{
    return {net::CommandClass::of<net::messages::MercenaryFitRequest>()};
}

void HeroFitFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* fitRequest = dynamic_cast<const net::messages::MercenaryFitRequest*>(&request))
        fit(player, fitRequest->mercenaryId, fitRequest->fitItemBagIndex);
}

std::int32_t HeroFitFeature::fitChance(double growth, double fitRate)
{
    if (!std::isfinite(growth))
        return 0;
    // This equals 12000 / (growth + 100): growth 20 gives 100, 140 gives 50 and 1100 gives 10.
    // With a fitRate of 0.125 the 50 becomes 62.5 and is returned as 63.
    double chance = (1 - (growth - 20) / (growth + 100)) * 100;
    // The fraction is dropped before the card's share is added, so growth 30 gives 92.3 and counts
    // as 92. A growth of -100 divides by zero and ends at the floor of 10.
    chance = std::isfinite(chance) ? std::trunc(std::max(10.0, std::min(100.0, chance))) : 10;
    // A card that takes chance away cannot take it below nothing.
    return static_cast<std::int32_t>(std::floor(std::clamp(chance + finite(fitRate) * 100, 0.0, 100.0) + 0.5));
}

// The hero is found by type and not by id, so the card also reaches a record that has moved on to
// another version. The cap is that of the record's own version, not of the one the card names.
bool HeroFitFeature::useCard(WorldPlayer& player, std::uint32_t bagIndex, const std::string& itemCode)
{
    const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
    const rapidjson::Value& cards = contentValue(player.content(), "itemMercenary.inf");
    const rapidjson::Value* card = rowOf(cards, "code", itemCode);
    const std::int32_t type =
        JSONUtil::getInt(rowOf(rows, "id", JSONUtil::getStr(card, {"properties", "mercenaryId"})), {"type"}, -1);
    std::vector<Hero> heroes = HeroRosterFeature::recordsOf(player);
    const auto record = std::find_if(heroes.begin(), heroes.end(), [type](const Hero& h) { return h.type == type; });
    const double gain = finite(JSONUtil::getNumber(card, {"properties", "fitGrowth"}));
    const double maxGrowth =
        record == heroes.end() ? 0 : finite(JSONUtil::getNumber(rowOf(rows, "id", record->id), {"maxGrowth"}));
    std::string refusal;
    // The missing record has to be tested first, because the last branch reads through `record`.
    if (record == heroes.end())
        refusal = "no hero of the card";
    else if (gain <= 0)
        refusal = "the card gives no growth";
    else if (record->growth >= maxGrowth)
        refusal = "growth at its cap";
    if (!refusal.empty()) {
        player.log("hero card " + itemCode + " of cell " + std::to_string(bagIndex) + " refused: " + refusal);
        return false;
    }
    // The card is taken before the growth is added; if that fails, the record has not been touched
    // yet.
    if (!BagFeature::takeOne(player, bagIndex))
        return false;
    record->growth = std::min(maxGrowth, record->growth + gain);
    HeroRosterFeature::save(player, {*record});
    player.log("hero card " + itemCode + " fed " + record->id + ", growth " + std::to_string(record->growth));
    HeroRosterFeature::sendRoster(player, {*record});
    return true;
}

void HeroFitFeature::fit(WorldPlayer& player, const std::string& mercenaryId, std::uint32_t bagIndex)
{
    std::vector<Hero> heroes = HeroRosterFeature::recordsOf(player);
    const auto owned =
        std::find_if(heroes.begin(), heroes.end(), [&](const Hero& h) { return h.id == mercenaryId && h.starNum > 0; });
    const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
    const rapidjson::Value& cards = contentValue(player.content(), "itemMercenary.inf");
    const Bag bag = BagFeature::bagOf(player);
    const auto cell = bag.find(bagIndex);
    const rapidjson::Value* row = owned == heroes.end() ? nullptr : rowOf(rows, "id", owned->id);
    // A cell with a count of 0 is treated as empty. rowOf finds nothing for an empty code, so past
    // the card check `code` is never empty.
    const rapidjson::Value* card =
        cell == bag.end() || cell->second.count == 0 ? nullptr : rowOf(cards, "code", cell->second.itemCode);
    // Leaves bag and records as they are, but still answers and sends the hero's current record.
    // `owned` may be the end iterator here, so it is tested before each read; the growth is then 0
    // and the list empty.
    const auto refuse = [&](std::uint32_t fitType, const std::string& why) {
        player.log("fit of cell " + std::to_string(bagIndex) + " to " + mercenaryId + " refused: " + why);
        answer(player, false, owned == heroes.end() ? 0 : owned->growth, fitType, mercenaryId);
        HeroRosterFeature::sendRoster(player, owned == heroes.end() ? std::vector<Hero>{} : std::vector<Hero>{*owned});
    };
    if (!row) {
        refuse(0, "no owned hero");
        return;
    }
    if (!card) {
        refuse(0, "no hero card in the cell");
        return;
    }
    Hero& hero = *owned;
    const std::string code = cell->second.itemCode;
    const std::string cardHero = JSONUtil::getStr(card, {"properties", "mercenaryId"});
    // Tested before the growth fit, so a card named in rankUpNeedId is never drawn for, even if
    // fitMercenaryIds lists its hero. A row without rankUpNeedId cannot match, since `code` is not
    // empty.
    if (code == textOf(row, "rankUpNeedId")) {
        const std::string next = textOf(row, "rankUpId");
        const rapidjson::Value* nextRow = rowOf(rows, "id", next);
        // The next version must have the hero's type. The refusal comes before the card is taken,
        // so the card stays in the bag.
        if (!nextRow || JSONUtil::getInt(nextRow, {"type"}, -1) != hero.type) {
            refuse(1, "no next version");
            return;
        }
        BagFeature::takeOne(player, bagIndex);
        const std::string before = hero.id;
        hero.id = next;
        hero.rank = JSONUtil::getInt(nextRow, {"rank"}, hero.rank);
        HeroRosterFeature::save(player, {hero});
        // The worn pieces are kept by hero id: without this the new version would start from the starting set.
        EquipFeature::followVersion(player, before, next);
        player.log("hero of type " + std::to_string(hero.type) + " ranked up to " + next);
        answer(player, true, hero.growth, 1, next);
        HeroRosterFeature::sendRoster(player, {hero});
        return;
    }
    bool listed = false;
    if (const auto* fitIds = JSONUtil::getObject(row, {"fitMercenaryIds"}); fitIds && fitIds->IsArray())
        for (const auto& id : fitIds->GetArray())
            listed = listed || (!cardHero.empty() && JSONUtil::toText(id) == cardHero);
    const rapidjson::Value* cardRow = rowOf(rows, "id", cardHero);
    if (!listed || !cardRow || JSONUtil::getInt(cardRow, {"type"}, -1) != hero.type) {
        refuse(0, "the card does not fit this hero");
        return;
    }
    const std::int32_t heroRank = JSONUtil::getInt(row, {"rank"});
    const std::int32_t cardRank = JSONUtil::getInt(card, {"rank"});
    const bool levelUp = isSet(textOf(row, "levelUpld"));
    // No luck is needed for a card ranked above the hero's row, or, when levelUpld is set, for one
    // of equal rank or one whose code is in fitMercenaryld. The ranks come from the table rows,
    // not from hero.rank.
    const bool sure = cardRank > heroRank || (cardRank == heroRank && levelUp) ||
                      (levelUp && textOf(row, "fitMercenaryld") == textOf(card, "code"));
    const double maxGrowth = finite(JSONUtil::getNumber(row, {"maxGrowth"}));
    if (cardRank <= heroRank && hero.growth >= maxGrowth) {
        refuse(0, "growth at its cap");
        return;
    }
    const std::int32_t chance =
        sure ? 100 : fitChance(hero.growth, JSONUtil::getNumber(card, {"properties", "fitRate"}));
    // The draw is made even for a sure fit, so each fit that gets this far uses one number of the
    // stream. A draw below the chance succeeds: at 60, a 59 takes and a 60 fails.
    const bool done = static_cast<std::int32_t>(player.draw(STREAM, 100)) < chance;
    BagFeature::takeOne(player, bagIndex);
    if (done) {
        const double gain = std::max(0.0, finite(JSONUtil::getNumber(card, {"properties", "fitGrowth"})));
        // 98 plus 5 under a cap of 100 stops at 100. The outer max keeps growth already above the
        // cap from being cut, so 120 stays 120; a card of higher rank gets here because it skips
        // the cap check.
        hero.growth = std::max(hero.growth, std::min(maxGrowth, hero.growth + gain));
        HeroRosterFeature::save(player, {hero});
    }
    player.log("fit of " + code + " to " + hero.id + (done ? " took" : " failed") + " at " + std::to_string(chance) +
               "%, growth " + std::to_string(hero.growth));
    answer(player, done, hero.growth, 0, hero.id);
    HeroRosterFeature::sendRoster(player, {hero});
}

} // namespace kv::world
