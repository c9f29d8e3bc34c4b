#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/WorldFeature.h"
#include "server/WorldState.h"
#include "server/features/EquipFeature.h"
#include "server/features/HeroRosterFeature.h"

namespace kv::net::messages {
class MercenaryInfo;
}

namespace kv::world {

struct BattleFighter;

// A fighter's figures, the one source of what the records show and what the battles fight with: the base of
// its kind, the hero table's gain per level ("hpAdd", "minDamageAdd", "maxDamageAdd", "defenseAdd") and growth
// bonus (the "...ScoreX" factors, counted as the client counts them), the hero's stars, the equipment rank's
// hit points and what the fighter wears ("baseAttr" plus "upgradeAttr" times the item's level).
struct FighterFigures {
    std::int32_t hp = 0;
    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t defense = 0;
    std::int32_t physicalAttack = 0;
    std::int32_t magicAttack = 0;
    std::int32_t physicalDefense = 0;
    std::int32_t magicDefense = 0;
    std::int32_t treatmentValue = 0;

    // What one strike deals before the battle's spread: the stronger of the two attacks.
    std::int32_t attack() const;

    // A hero as it stands; an unsummoned hero wears nothing yet.
    static FighterFigures ofHero(WorldPlayer& player, const HeroRosterFeature::Hero& hero);
    static FighterFigures ofHero(const ContentFolder& content, const HeroRosterFeature::Hero& hero,
                                 const EquipFeature::Worn& worn);
    // The player's role at its level and equipment rank, with what it wears.
    static FighterFigures ofRole(WorldPlayer& player);
    static FighterFigures ofRole(const ContentFolder& content, std::int32_t level, std::int32_t equipRank,
                                 const EquipFeature::Worn& worn);

    // A hero of a role as the world keeps it (its saved roster and equipment); nothing for a hero it lacks.
    static std::optional<FighterFigures> ofKept(const ContentFolder& content, const WorldState::Player& who,
                                                const std::string& heroId);
    // A role as the world keeps it (its record's level and equipment rank, its saved equipment).
    static FighterFigures ofKeptRole(const ContentFolder& content, const WorldState::Player& who);

    void fill(net::messages::MercenaryInfo& info) const;
    void fight(BattleFighter& fighter) const;

    // Keeps the role's figures in its record; with `tell`, sends the changed ones (PlayerAttributeCheckNotify).
    static void refreshRole(WorldPlayer& player, bool tell);
};

} // namespace kv::world
