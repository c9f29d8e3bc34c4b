/*
 * Builds a player's hero roster from saved JSON state, or from the content tables when there is no
 * usable state, and sends it on entering the world. heroesOf is the centre: it reads the state
 * that save wrote, or picks starting heroes and saves them at once. The saved form leaves out a
 * hero's type, which is looked up in the hero table on each load. The content tables are read
 * afresh on each call, with nothing cached here.
 */
#include "tools/world/features/HeroRosterFeature.h"

#include <algorithm>
#include <set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/mercenary.h"

namespace kv::world {

namespace {

// A failed read gives a null document, even if the reader had already filled part of it, so
// callers need only test the type of what they get.
rapidjson::Document readTable(const std::filesystem::path& content, const char* table)
{
    rapidjson::Document document;
    if (!readContentTable(content, table, document))
        document.SetNull();
    return document;
}

// Accepts exactly one digit from 0 to 6: "3" gives 3, while "", "7" and "12" give no site.
std::optional<std::int32_t> siteOf(const std::string& key)
{
    if (key.size() != 1 || key[0] < '0' || key[0] > '6')
        return std::nullopt;
    return key[0] - '0';
}

} // namespace

std::vector<HeroRosterFeature::Hero> HeroRosterFeature::heroTable(const std::filesystem::path& content)
{
    std::vector<Hero> rows;
    const rapidjson::Document table = readTable(content, "mercenaryConfig.inf");
    if (!table.IsArray())
        return rows;
    for (const auto& row : table.GetArray()) {
        Hero hero;
        hero.id = base::JSONUtil::getStr(&row, {"id"});
        hero.type = base::JSONUtil::getInt(&row, {"type"}, -1);
        // A missing type reads as -1 and so drops the row, along with rows that have no id or are
        // disabled. Table order is kept, and heroesOf depends on it when it picks the first row of
        // a type.
        if (!hero.id.empty() && hero.type >= 0 && !base::JSONUtil::getBoolean(&row, {"isDisabled"}))
            rows.push_back(std::move(hero));
    }
    return rows;
}

std::map<std::int32_t, std::int32_t> HeroRosterFeature::defaultMatrix(const std::filesystem::path& content)
{
    std::map<std::int32_t, std::int32_t> matrix;
    const rapidjson::Document settings = readTable(content, "numberSetting.inf");
    const auto* sites = base::JSONUtil::getObject(&settings, {"defaultMatrix"});
    if (sites && sites->IsObject()) {
        for (const auto& member : sites->GetObject()) {
            // Entries with an invalid site key or a value that isn't an integer are skipped one by
            // one; the rest still count.
            if (const auto site = siteOf(member.name.GetString()); site && member.value.IsInt())
                matrix[*site] = member.value.GetInt();
        }
    }
    return matrix;
}

std::map<std::int32_t, std::int32_t> HeroRosterFeature::siteLevels(const std::filesystem::path& content)
{
    std::map<std::int32_t, std::int32_t> levels;
    const rapidjson::Document settings = readTable(content, "numberSetting.inf");
    const auto* sites = base::JSONUtil::getObject(&settings, {"junctionSetting", "matrixLevels"});
    if (sites && sites->IsObject()) {
        for (const auto& member : sites->GetObject()) {
            if (const auto site = siteOf(member.name.GetString()); site && member.value.IsInt())
                levels[*site] = member.value.GetInt();
        }
    }
    return levels;
}

std::vector<HeroRosterFeature::Hero> HeroRosterFeature::heroesOf(WorldPlayer& player)
{
    std::vector<Hero> heroes;
    const std::vector<Hero> table = heroTable(player.content());
    rapidjson::Document saved;
    // An empty parse result means success. A saved empty array is valid and returns an empty
    // roster, while missing, unparsable or non-array state falls through to the starting heroes
    // and is overwritten by them.
    if (!player.state(NAME).empty() && base::JSONUtil::parse(saved, player.state(NAME)).empty() && saved.IsArray()) {
        for (const auto& entry : saved.GetArray()) {
            Hero hero;
            hero.id = base::JSONUtil::getStr(&entry, {"id"});
            hero.level = base::JSONUtil::getInt(&entry, {"level"}, 1);
            hero.equipRank = base::JSONUtil::getInt(&entry, {"equipRank"}, 1);
            // sendRoster casts exp to unsigned, where a negative value would turn into a huge one.
            hero.exp = std::max(0, base::JSONUtil::getInt(&entry, {"exp"}, 0));
            // An id no longer in the table keeps its hero in the roster, with the type a new Hero
            // starts with.
            for (const Hero& row : table) {
                if (row.id == hero.id)
                    hero.type = row.type;
            }
            heroes.push_back(std::move(hero));
        }
        return heroes;
    }
    // A new player: the first version of each type of the default formation and of the table's first types.
    std::set<std::int32_t> types;
    for (const auto& [site, type] : defaultMatrix(player.content()))
        types.insert(type);
    std::set<std::int32_t> seen;
    for (const Hero& row : table) {
        // The insert runs before the size test, so the new type is already counted. With a limit
        // of 2 and row types 5, 5, 3, 8, types 5 and 3 are taken, and 8 raises the size to 3 and
        // fails. Types already in the default formation use up the limit too.
        if (seen.insert(row.type).second && seen.size() <= STARTING_TYPES)
            types.insert(row.type);
    }
    std::set<std::int32_t> given;
    for (const Hero& row : table) {
        // Only the first row of a type passes the insert. A formation type with no enabled row in
        // the table yields no hero.
        if (types.contains(row.type) && given.insert(row.type).second)
            heroes.push_back(row);
    }
    // Saving now fixes the choice, so later calls load this list even if the tables change.
    save(player, heroes);
    return heroes;
}

// Replaces the whole saved roster, so pass the full list and not just the changed heroes. The keys
// must match those heroesOf reads.
void HeroRosterFeature::save(WorldPlayer& player, const std::vector<Hero>& heroes)
{
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartArray();
    for (const Hero& hero : heroes) {
        writer.StartObject();
        writer.Key("id");
        writer.String(hero.id.c_str());
        writer.Key("level");
        writer.Int(hero.level);
        writer.Key("equipRank");
        writer.Int(hero.equipRank);
        writer.Key("exp");
        writer.Int(hero.exp);
        writer.EndObject();
    }
    writer.EndArray();
    player.setState(NAME, text.GetString());
}

void HeroRosterFeature::enterWorld(WorldPlayer& player) { sendRoster(player, heroesOf(player)); }

void HeroRosterFeature::sendRoster(WorldPlayer& player, const std::vector<Hero>& heroes)
{
    net::messages::MercenaryCheckNotify notify;
    for (const Hero& hero : heroes) {
        auto info = std::make_shared<net::messages::MercenaryInfo>();
        info->mercenaryId = hero.id;
        info->level = static_cast<std::uint32_t>(hero.level);
        info->exp = static_cast<std::uint32_t>(hero.exp);
        info->equipRank = hero.equipRank;
        info->starNum = 1;
        // Health follows from level alone: level 5 gives 500.
        info->hp = 100 * hero.level;
        notify.mercenaryList.push_back(std::move(info));
    }
    player.send(notify);
}

} // namespace kv::world
