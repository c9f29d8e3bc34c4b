/*
 * Keeps a player's formations as one JSON text in the player's state and answers the requests to
 * change one or to pick the default kind. Nothing is held in the feature between calls: each
 * request loads the whole set, changes it and saves it back. A change is stored only after its
 * site keys, refusal() and the link count from mostLinks() have all passed.
 */
#include "server/features/FormationFeature.h"

#include <array>
#include <set>

#include <rapidjson/document.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/Martix.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::world {

using namespace net::messages;

std::vector<net::CommandClass> FormationFeature::requests() const
{
    return {net::CommandClass::of<PlayerChangeMatrixRequest>(), net::CommandClass::of<SetDefaultMatrixRequest>()};
}

// Kind 10 can be stored like the others, but handle() does not let it become the default.
bool FormationFeature::isKind(std::int32_t kind) { return (kind >= 1 && kind <= 6) || kind == 10; }

FormationFeature::Formations FormationFeature::load(WorldPlayer& player)
{
    Formations formations;
    rapidjson::Document saved;
    // parse() returns an error text, so an empty result means success. Saved text that cannot be
    // read is treated like a new player's and replaced by the start formation.
    if (player.state(NAME).empty() || !base::JSONUtil::parse(saved, player.state(NAME)).empty() || !saved.IsObject()) {
        // A new player: the configured default formation, with the heroes the player owns, leads the campaign.
        std::set<std::int32_t> owned;
        for (const auto& hero : HeroRosterFeature::heroesOf(player))
            owned.insert(hero.type);
        Sites sites;
        // A site whose configured hero the player does not own stays empty; no other hero takes
        // its place.
        for (const auto& [site, type] : HeroRosterFeature::defaultMatrix(player.content())) {
            if (owned.contains(type))
                sites[site] = type;
        }
        // Kind 1 is also the initial defaultKind, so the start formation and the default agree.
        // Saving at once means the next load() reads it back instead of building it again from the
        // heroes owned by then.
        formations.kinds[1] = sites;
        save(player, formations);
        return formations;
    }
    formations.defaultKind = base::JSONUtil::getInt(&saved, {"default"}, 1);
    formations.maxJunctionCnt = base::JSONUtil::getInt(&saved, {"maxJunctionCnt"});
    const auto* kinds = base::JSONUtil::getObject(&saved, {"kinds"});
    if (kinds && kinds->IsObject()) {
        for (const auto& kind : kinds->GetObject()) {
            // The entry is made before its value is checked, so a kind whose value is not an
            // object loads as an empty formation.
            Sites& sites = formations.kinds[std::atoi(kind.name.GetString())];
            if (!kind.value.IsObject())
                continue;
            for (const auto& site : kind.value.GetObject()) {
                if (site.value.IsInt())
                    sites[std::atoi(site.name.GetString())] = site.value.GetInt();
            }
        }
    }
    return formations;
}

void FormationFeature::save(WorldPlayer& player, const Formations& formations)
{
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    // A formation of kind 1 with type 12 on site 0 is written as
    // {"default":1,"maxJunctionCnt":0,"kinds":{"1":{"0":12}}}. load() depends on these key names
    // and on the numeric keys being decimal text.
    writer.StartObject();
    writer.Key("default");
    writer.Int(formations.defaultKind);
    writer.Key("maxJunctionCnt");
    writer.Int(formations.maxJunctionCnt);
    writer.Key("kinds");
    writer.StartObject();
    for (const auto& [kind, sites] : formations.kinds) {
        // The writer copies the key into its buffer during the call, so the temporary string may
        // end here.
        writer.Key(std::to_string(kind).c_str());
        writer.StartObject();
        for (const auto& [site, type] : sites) {
            writer.Key(std::to_string(site).c_str());
            writer.Int(type);
        }
        writer.EndObject();
    }
    writer.EndObject();
    writer.EndObject();
    player.setState(NAME, text.GetString());
}

std::int32_t FormationFeature::mostLinks(const ContentFolder& content, const Sites& sites)
{
    // (site, side) facing (site, side); sides 0 up, 1 down, 2 left, 3 right.
    static constexpr std::int32_t kPairs[8][4] = {{0, 0, 1, 1}, {0, 1, 2, 0}, {0, 2, 3, 3}, {0, 3, 4, 2},
                                                  {1, 2, 5, 3}, {1, 3, 6, 2}, {3, 0, 5, 1}, {4, 0, 6, 1}};
    // The order has to match the side numbers used in kPairs, since those numbers index the
    // colours stored below.
    static constexpr const char* kSides[4] = {"up", "down", "left", "right"};
    std::map<std::int32_t, std::array<std::int32_t, 4>> colours;
    rapidjson::Document table;
    // If the table cannot be read, the map stays empty and each type has colour 0 on all sides.
    if (readContentTable(content, "armoryConfig.inf", table) && table.IsArray()) {
        for (const auto& row : table.GetArray()) {
            std::array<std::int32_t, 4> sides{};
            for (std::size_t side = 0; side < 4; ++side)
                sides[side] = base::JSONUtil::getInt(&row, {"direction", kSides[side], "color"});
            colours[base::JSONUtil::getInt(&row, {"mType"})] = sides;
        }
    }
    const auto colour = [&colours](std::int32_t type, std::int32_t side) {
        const auto it = colours.find(type);
        return it == colours.end() ? 0 : it->second[static_cast<std::size_t>(side)];
    };
    std::int32_t links = 0;
    for (const auto& pair : kPairs) {
        const auto a = sites.find(pair[0]);
        const auto b = sites.find(pair[2]);
        // A pair counts only when both sites are taken and the touching sides agree; two sides of
        // colour 0 agree as well.
        if (a == sites.end() || b == sites.end() || colour(a->second, pair[1]) != colour(b->second, pair[3]))
            continue;
        // Each end on sites 0 to 4 counts one: the pair 0 and 1 adds 2, the pair 1 and 5 adds 1.
        // Seven filled sites that match everywhere make 4 * 2 + 4 * 1 = 12.
        links += (pair[0] <= 4) + (pair[2] <= 4);
    }
    return links;
}

std::string FormationFeature::refusal(WorldPlayer& player, std::int32_t kind, const Sites& sites)
{
    if (!isKind(kind))
        return "no formation of kind " + std::to_string(kind);
    std::set<std::int32_t> owned;
    for (const auto& hero : HeroRosterFeature::heroesOf(player))
        owned.insert(hero.type);
    const auto levels = HeroRosterFeature::siteLevels(player.content());
    const auto level = static_cast<std::int32_t>(player.player().info.level);
    std::set<std::int32_t> placed;
    // An empty formation never enters the loop, so it is accepted for any known kind.
    for (const auto& [site, type] : sites) {
        if (site < 0 || site > 6)
            return "no site " + std::to_string(site);
        // A site opens on the very level listed: one listed at 20 is refused at 19 and taken at
        // 20. A site missing from the list is open at any level.
        if (const auto it = levels.find(site); it != levels.end() && it->second > level)
            return "site " + std::to_string(site) + " opens at level " + std::to_string(it->second);
        if (!owned.contains(type))
            return "no hero of type " + std::to_string(type);
        // insert() reports false when the type was already placed on an earlier site.
        if (!placed.insert(type).second)
            return "the hero of type " + std::to_string(type) + " stands twice";
    }
    return {};
}

void FormationFeature::enterWorld(WorldPlayer& player)
{
    const Formations formations = load(player);
    for (const auto& [kind, sites] : formations.kinds) {
        PlayerMatrixCheckNotify notify;
        notify.matrixType = static_cast<std::uint32_t>(kind);
        for (const auto& [site, type] : sites)
            notify.matrix.set(std::to_string(site), static_cast<std::uint32_t>(type));
        player.send(notify);
    }
    SetDefaultMatrixAnswer answer;
    answer.matrixIndex = static_cast<std::uint32_t>(formations.defaultKind);
    player.send(answer);
}

void FormationFeature::handle(WorldPlayer& player, const net::NetCommand& request)
{
    // Loaded for either request, so that a refused default can still be answered with the stored
    // one.
    Formations formations = load(player);
    if (const auto* change = dynamic_cast<const PlayerChangeMatrixRequest*>(&request)) {
        const auto kind = static_cast<std::int32_t>(change->matrixType);
        Sites sites;
        std::string why;
        for (const auto& [site, type] : change->matrix) {
            // Only one-digit keys are converted, which keeps the subtraction below within 0 to 9.
            // Sites 7 to 9 pass here and are turned away by refusal().
            const bool digit = site.size() == 1 && site[0] >= '0' && site[0] <= '9';
            if (!digit) {
                why = "no site '" + site + "'";
                break;
            }
            sites[site[0] - '0'] = static_cast<std::int32_t>(type);
        }
        // An unreadable key has already given the reason, and `sites` is then incomplete, so the
        // further checks are skipped.
        if (why.empty())
            why = refusal(player, kind, sites);
        if (const std::int32_t most = mostLinks(player.content(), sites);
            why.empty() && static_cast<std::int32_t>(change->junctionCnt) > most)
            why =
                std::to_string(change->junctionCnt) + " links claimed, the sites make at most " + std::to_string(most);
        PlayerChangeMatrixAnswer answer;
        // The answer is sent either way; a refused change leaves the stored formations as they
        // were.
        answer.isSuccessed = why.empty();
        if (!why.empty()) {
            player.log("formation refused: " + why);
            player.send(answer);
            return;
        }
        formations.kinds[kind] = sites;
        const auto links = static_cast<std::int32_t>(change->junctionCnt);
        // The highest count reached is kept: after 6 links, a formation with 4 leaves both the
        // saved value and the record at 6.
        if (links > formations.maxJunctionCnt) {
            formations.maxJunctionCnt = links;
            player.updateRecord(
                [links](LocalPlayerInfo& info) { info.maxJunctionCnt = static_cast<std::uint32_t>(links); });
        }
        save(player, formations);
        player.send(answer);
        PlayerMatrixCheckNotify notify;
        notify.matrixType = change->matrixType;
        notify.matrix = change->matrix;
        player.send(notify);
        return;
    }
    if (const auto* setDefault = dynamic_cast<const SetDefaultMatrixRequest*>(&request)) {
        const auto kind = static_cast<std::int32_t>(setDefault->matrixIndex);
        // The default may be 1 to 6 even if no formation of that kind has been stored yet.
        if (isKind(kind) && kind != 10) {
            formations.defaultKind = kind;
            save(player, formations);
        } else {
            player.log("default formation refused: kind " + std::to_string(kind));
        }
        // The answer carries the kind now in force. Asking for 10 while the default is 2 is
        // answered with 2.
        SetDefaultMatrixAnswer answer;
        answer.matrixIndex = static_cast<std::uint32_t>(formations.defaultKind);
        player.send(answer);
    }
}

} // namespace kv::world
