/*
 * Keeps a player's heroes as one JSON text in the player's state and builds from it what the
 * client is told. Reads for a player go through recordsOf, which parses that text against the hero
 * table, adds what a new player or a longer table calls for, and writes back when something
 * changed. Summoning, saving and world entry start from its list. The helper that writes replaces
 * the whole text, so its caller must hold the full list and not a selection. Outgoing records join
 * the saved values with figures worked out at the moment of sending.
 */
#include "server/features/HeroRosterFeature.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/bag/equip.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "server/features/EquipFeature.h"
#include "server/features/FighterFigures.h"
#include "server/features/HeroGrowthFeature.h"

namespace kv::world {

namespace {

// Sites are the single digits 0 to 6: "3" gives 3, while "7", "12" and an empty key give nothing,
// and the two readers below skip such members.
std::optional<std::int32_t> siteOf(const std::string& key)
{
    if (key.size() != 1 || key[0] < '0' || key[0] > '6')
        return std::nullopt;
    return key[0] - '0';
}

} // namespace

// A type can have several rows, one for each version. Callers take the first row of a type as its
// starting version, so the table's order must be kept here.
std::vector<HeroRosterFeature::Hero> HeroRosterFeature::heroTable(const ContentFolder& content)
{
    std::vector<Hero> rows;
    const rapidjson::Value& table = contentValue(content, "mercenaryConfig.inf");
    if (!table.IsArray())
        return rows;
    for (const auto& row : table.GetArray()) {
        Hero hero;
        hero.id = base::JSONUtil::getStr(&row, {"id"});
        // The default of -1 tells a row without a type from one of type 0, so the check below can
        // drop it.
        hero.type = base::JSONUtil::getInt(&row, {"type"}, -1);
        hero.rank = base::JSONUtil::getInt(&row, {"rank"}, 1);
        if (!hero.id.empty() && hero.type >= 0 && !base::JSONUtil::getBoolean(&row, {"isDisabled"}))
            rows.push_back(std::move(hero));
    }
    return rows;
}

// Keyed by site, so callers walk the formation in site order whatever the order of the JSON
// members. When the map is empty, a new player starts with the table's first types alone.
std::map<std::int32_t, std::int32_t> HeroRosterFeature::defaultMatrix(const ContentFolder& content)
{
    std::map<std::int32_t, std::int32_t> matrix;
    const rapidjson::Value& settings = contentValue(content, "numberSetting.inf");
    const auto* sites = base::JSONUtil::getObject(&settings, {"defaultMatrix"});
    if (sites && sites->IsObject()) {
        for (const auto& member : sites->GetObject()) {
            if (const auto site = siteOf(member.name.GetString()); site && member.value.IsInt())
                matrix[*site] = member.value.GetInt();
        }
    }
    return matrix;
}

std::map<std::int32_t, std::int32_t> HeroRosterFeature::siteLevels(const ContentFolder& content)
{
    std::map<std::int32_t, std::int32_t> levels;
    const rapidjson::Value& settings = contentValue(content, "numberSetting.inf");
    const auto* sites = base::JSONUtil::getObject(&settings, {"junctionSetting", "matrixLevels"});
    if (sites && sites->IsObject()) {
        for (const auto& member : sites->GetObject()) {
            // A level that isn't an integer is skipped like a bad key, which leaves that site
            // without an entry and so open.
            if (const auto site = siteOf(member.name.GetString()); site && member.value.IsInt())
                levels[*site] = member.value.GetInt();
        }
    }
    return levels;
}

namespace {

// The step of a star count from a hero row: growth needed, gold it costs, and the top star.
struct StarStep {
    double growth = 0;
    std::int32_t gold = 0;
    std::int32_t maxStar = 0;
};

// Searches the raw table, so a disabled row is found too. An unknown id or a negative star count
// leaves the step at zeros, and a top star of 0 makes summon refuse the hero.
StarStep starStep(const rapidjson::Value& table, const std::string& id, std::int32_t stars)
{
    StarStep step;
    if (!table.IsArray() || stars < 0)
        return step;
    for (const auto& row : table.GetArray()) {
        if (base::JSONUtil::getStr(&row, {"id"}) != id)
            continue;
        // The current star count is the index of the next step: entry 0 is the summon, entry 1 the
        // way from one star to two.
        step.growth = base::JSONUtil::getNumber(&row, {"starSetting", "starGrowthList", stars});
        step.gold = base::JSONUtil::getInt(&row, {"starSetting", "starGoldCostList", stars});
        step.maxStar = base::JSONUtil::getInt(&row, {"starSetting", "maxStar"});
    }
    return step;
}

// What an unsummoned hero of a new player has grown: the first enough to be summoned, the others part-way.
double startingGrowth(const StarStep& step, std::size_t unsummonedIndex)
{
    if (unsummonedIndex == 0)
        return step.growth;
    // The share lies between 0.1 and 0.8: index 1 gives 3 % 8 + 1 = 4, so 0.4, and index 3 gives 9
    // % 8 + 1 = 2, so 0.2. A step of 50 at index 1 starts with 20 growth.
    const double part = 0.1 * static_cast<double>((unsummonedIndex * 3) % 8 + 1);
    return std::floor(step.growth * part * 10) / 10;
}

// Looks up type and rank in the table by id, since neither is saved. Empty text, text that doesn't
// parse and text that isn't an array all give an empty list, which recordsOf takes for a new
// player.
std::vector<HeroRosterFeature::Hero> parseSaved(const std::string& text,
                                                const std::vector<HeroRosterFeature::Hero>& table)
{
    std::vector<HeroRosterFeature::Hero> heroes;
    rapidjson::Document saved;
    if (text.empty() || !base::JSONUtil::parse(saved, text).empty() || !saved.IsArray())
        return heroes;
    for (const auto& entry : saved.GetArray()) {
        HeroRosterFeature::Hero hero;
        hero.id = base::JSONUtil::getStr(&entry, {"id"});
        hero.level = base::JSONUtil::getInt(&entry, {"level"}, 1);
        hero.equipRank = base::JSONUtil::getInt(&entry, {"equipRank"}, 1);
        hero.exp = std::max(0, base::JSONUtil::getInt(&entry, {"exp"}, 0));
        // Records saved before stars were kept were all owned.
        hero.starNum = std::max(0, base::JSONUtil::getInt(&entry, {"starNum"}, 1));
        hero.growth = std::max(0.0, base::JSONUtil::getNumber(&entry, {"growth"}, 0));
        hero.skills = HeroGrowthFeature::readSkills(&entry);
        // Stays -1 when no enabled row has the id. Such a record is left out of the list, and the
        // next write drops it from the state as well.
        hero.type = -1;
        for (const auto& row : table) {
            if (row.id == hero.id) {
                hero.type = row.type;
                hero.rank = row.rank;
            }
        }
        if (hero.type >= 0)
            heroes.push_back(std::move(hero));
    }
    return heroes;
}

// Type and rank are left out, so a changed table row takes effect at the next load. The keys must
// match those parseSaved reads, or a value falls back to its default.
void write(WorldPlayer& player, const std::vector<HeroRosterFeature::Hero>& heroes)
{
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartArray();
    for (const auto& hero : heroes) {
        writer.StartObject();
        writer.Key("id");
        writer.String(hero.id.c_str());
        writer.Key("level");
        writer.Int(hero.level);
        writer.Key("equipRank");
        writer.Int(hero.equipRank);
        writer.Key("exp");
        writer.Int(hero.exp);
        writer.Key("starNum");
        writer.Int(hero.starNum);
        writer.Key("growth");
        writer.Double(hero.growth);
        HeroGrowthFeature::writeSkills(writer, hero.skills);
        writer.EndObject();
    }
    writer.EndArray();
    player.setState(HeroRosterFeature::NAME, text.GetString());
}

// Score and fighting figures are worked out here from the record, so a record must have its new
// level or stars before this is called.
std::shared_ptr<net::messages::MercenaryInfo> infoOf(WorldPlayer& player, const HeroRosterFeature::Hero& hero)
{
    auto info = std::make_shared<net::messages::MercenaryInfo>();
    info->mercenaryId = hero.id;
    info->level = static_cast<std::uint32_t>(hero.level);
    info->exp = static_cast<std::uint32_t>(hero.exp);
    info->equipRank = hero.equipRank;
    info->starNum = static_cast<std::uint32_t>(hero.starNum);
    info->growth = hero.growth;
    FighterFigures::ofHero(player, hero).fill(*info);
    info->score = HeroRosterFeature::scoreOf(hero);
    HeroGrowthFeature::fillAttributes(hero, *info);
    return info;
}

} // namespace

// A read that can also write: missing records are added and saved on the way. Afterwards each
// enabled type of the table has a record, at 0 stars if the player doesn't own it.
std::vector<HeroRosterFeature::Hero> HeroRosterFeature::recordsOf(WorldPlayer& player)
{
    const std::vector<Hero> table = heroTable(player.content());
    std::vector<Hero> heroes = parseSaved(player.state(NAME), table);
    bool changed = false;
    if (heroes.empty()) {
        // A new player: the first version of each type of the default formation and of the table's first types.
        std::set<std::int32_t> types;
        for (const auto& [site, type] : defaultMatrix(player.content()))
            types.insert(type);
        std::set<std::int32_t> seen;
        for (const Hero& row : table) {
            // The size is taken after the insert, so the first STARTING_TYPES distinct types pass.
            // With 4 and rows of types 2, 2, 3, 5, 6, 7, the types 2, 3, 5 and 6 are added and 7
            // is not.
            if (seen.insert(row.type).second && seen.size() <= STARTING_TYPES)
                types.insert(row.type);
        }
        std::set<std::int32_t> given;
        for (const Hero& row : table) {
            // The set lets through the first row of a type, so a later version isn't owned beside
            // it. The copied row has the Hero defaults of level 1 and one star.
            if (types.contains(row.type) && given.insert(row.type).second)
                heroes.push_back(row);
        }
        changed = true;
    }
    // Every other type of the table is known, not summoned.
    std::set<std::int32_t> known;
    for (const Hero& hero : heroes)
        known.insert(hero.type);
    const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
    std::size_t unsummoned = 0;
    // Saved records at 0 stars count towards the index, so a type added to the table later goes on
    // in the growth sequence while others are still waiting to be summoned.
    for (const Hero& hero : heroes)
        unsummoned += hero.starNum == 0 ? 1 : 0;
    for (const Hero& row : table) {
        if (!known.insert(row.type).second)
            continue;
        Hero hero = row;
        // The table row carries the default of one star, which would make the hero owned.
        hero.starNum = 0;
        hero.level = 1;
        hero.growth = startingGrowth(starStep(rows, row.id, 0), unsummoned++);
        heroes.push_back(std::move(hero));
        changed = true;
    }
    // The call stands left of the || so that it runs even when changed is already true; the other
    // way round it would be skipped for a new player.
    changed = HeroGrowthFeature::learnOpenedSkills(rows, heroes) || changed;
    if (changed)
        write(player, heroes);
    return heroes;
}

// Works from the text alone, without a player: no starting heroes are added and nothing is
// written, so the list can be empty.
std::vector<HeroRosterFeature::Hero> HeroRosterFeature::kept(const ContentFolder& content, const std::string& saved)
{
    return parseSaved(saved, heroTable(content));
}

std::vector<HeroRosterFeature::Hero> HeroRosterFeature::heroesOf(WorldPlayer& player)
{
    std::vector<Hero> owned;
    // The loop runs over a temporary list, so moving heroes out of it touches no stored record.
    for (Hero& hero : recordsOf(player)) {
        if (hero.starNum > 0)
            owned.push_back(std::move(hero));
    }
    return owned;
}

void HeroRosterFeature::save(WorldPlayer& player, const std::vector<Hero>& heroes)
{
    std::vector<Hero> all = recordsOf(player);
    for (const Hero& hero : heroes) {
        // Matches by type rather than id, so a hero that moved to another version replaces its old
        // record instead of standing beside it. The record is replaced whole, so a stale copy
        // would undo later changes.
        const auto it = std::find_if(all.begin(), all.end(), [&hero](const Hero& h) { return h.type == hero.type; });
        if (it != all.end())
            *it = hero;
        else
            all.push_back(hero);
    }
    write(player, all);
}

std::vector<net::CommandClass> HeroRosterFeature::requests() const
{
    return {net::CommandClass::of<net::messages::MercenaryUpgradeStarReq>()};
}

void HeroRosterFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    if (const auto* star = dynamic_cast<const net::messages::MercenaryUpgradeStarReq*>(&request))
        summon(player, star->mercenaryId);
}

// Both the first summon, from 0 stars to 1, and each later star go through here. A refusal charges
// nothing and still answers with a roster message.
void HeroRosterFeature::summon(WorldPlayer& player, const std::string& mercenaryId)
{
    std::vector<Hero> all = recordsOf(player);
    const auto it = std::find_if(all.begin(), all.end(), [&mercenaryId](const Hero& h) { return h.id == mercenaryId; });
    if (it == all.end()) {
        player.log("star-up refused: no hero " + mercenaryId);
        sendRoster(player, {});
        return;
    }
    const rapidjson::Value& rows = contentValue(player.content(), "mercenaryConfig.inf");
    const StarStep step = starStep(rows, it->id, it->starNum);
    const std::int32_t gold = player.player().info.gold;
    std::string refusal;
    // The first test that fails gives the reason. Growth is a threshold: it is compared here and
    // not reduced afterwards, while gold is taken.
    if (it->starNum >= step.maxStar)
        refusal = "at the top star";
    else if (it->growth < step.growth)
        refusal = "growth below the step";
    else if (step.gold > 0 && gold < step.gold)
        refusal = "not enough gold";
    if (!refusal.empty()) {
        player.log("star-up of " + it->id + " refused: " + refusal);
        sendRoster(player, {*it});
        return;
    }
    // Taken before the star is added, because the answer carries the hero as it was.
    const auto oldInfo = infoOf(player, *it);
    // The iterator points into the full list, so this changes what is written below. The list must
    // not be resized while the iterator is in use.
    ++it->starNum;
    if (step.gold > 0)
        player.updateRecord([&step](net::messages::LocalPlayerInfo& record) { record.gold -= step.gold; });
    write(player, all);
    player.log("hero " + it->id + " now has " + std::to_string(it->starNum) + " stars for " +
               std::to_string(step.gold) + " gold");
    // The new record before the answer: the roster takes its after-snapshot of the comparison from the record
    // it holds when the answer comes, so the other order compared the hero with itself.
    sendRoster(player, {*it});
    net::messages::MercenaryUpgradeStarAnswer answer;
    answer.mercenaryId = it->id;
    answer.oldInfo = oldInfo;
    player.send(answer);
    sendGoldChange(player, -step.gold);
}

void HeroRosterFeature::enterWorld(WorldPlayer& player)
{
    const std::vector<Hero> all = recordsOf(player);
    sendRoster(player, all);
    // The fighting heroes: the owned heroes of the default formation's types.
    net::messages::FightMercenaryNotify fight;
    // A site whose type isn't summoned adds nothing, so the message can name fewer heroes than the
    // formation has sites.
    for (const auto& [site, type] : defaultMatrix(player.content())) {
        for (const Hero& hero : all) {
            if (hero.type == type && hero.starNum > 0)
                fight.fightMercenary.push_back(hero.id);
        }
    }
    player.send(fight);
    // What every summoned hero wears, so the hero screens show it without asking.
    net::messages::MercenaryEquipmentCheckNotify equipment;
    for (const Hero& hero : all)
        if (hero.starNum > 0)
            equipment.mercEquipments.push_back(EquipFeature::heroEntry(player, hero.id));
    player.send(equipment);
}

// An empty list still goes out as an empty message, which is how summon answers for an unknown
// hero.
void HeroRosterFeature::sendRoster(WorldPlayer& player, const std::vector<Hero>& heroes)
{
    net::messages::MercenaryCheckNotify notify;
    for (const Hero& hero : heroes)
        notify.mercenaryList.push_back(infoOf(player, hero));
    player.send(notify);
}

} // namespace kv::world
