#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "server/WorldFeature.h"

namespace kv::world {

// The player's formations: one per kind (site to hero type) and the default kind. A new player starts with
// the configured default formation as the campaign's, which is the default kind. Saves are checked as the
// server checks them: a known kind, sites 0 to 6 that the player's level has opened, heroes the player owns,
// each at most once, and a link count no higher than the links the sites make by the link-skill table. Every world
// entry pushes each stored formation and the default kind.
class FormationFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "formation";
    using Sites = std::map<std::int32_t, std::int32_t>;

    struct Formations {
        std::int32_t defaultKind = 1;
        std::map<std::int32_t, Sites> kinds;
        std::int32_t maxJunctionCnt = 0;
    };

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

    static bool isKind(std::int32_t kind);
    static Formations load(WorldPlayer& player);
    static void save(WorldPlayer& player, const Formations& formations);
    // The most link skills the sites can give: the ends on sites 0 to 4 of neighbouring pairs whose facing
    // sides have one colour in config/armoryConfig.inf (a type without a row has colour 0 on every side). The
    // ranks that open a side are the client's to apply; they only lower the count.
    static std::int32_t mostLinks(const ContentFolder& content, const Sites& sites);
    // Why a save of these sites is refused ("" when it is taken).
    static std::string refusal(WorldPlayer& player, std::int32_t kind, const Sites& sites);
};

} // namespace kv::world
