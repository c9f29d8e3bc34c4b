/*
 * Works out the fighting figures of a hero or of the player's role from level, table gains, stars,
 * growth, equipment rank and worn items. The public builders differ in where they take the hero,
 * level and worn items from, the live player or the state the world keeps, and all end in the
 * ofHero() or ofRole() overload that needs only content and plain values. Those overloads build
 * hit points, damage and defence first, and share() then splits them, so it must run last. Only
 * refreshRole() writes to the player's record.
 */
#include "server/features/FighterFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenary.h"
#include "server/features/BattleResolver.h"

namespace kv::world {

using base::JSONUtil;

namespace {

// Equipment attribute ids the figures take.
constexpr std::int32_t kAttrPhysicalAttack = 140;
constexpr std::int32_t kAttrMaxDamage = 143;
constexpr std::int32_t kAttrMinDamage = 146;
constexpr std::int32_t kAttrDefense = 150;
constexpr std::int32_t kAttrMagicDefense = 153;
constexpr std::int32_t kAttrHp = 170;
constexpr std::int32_t kAttrTreatment = 300;

// The player record's attribute ids (PlayerAttributeCheckNotify).
constexpr std::int32_t kRoleHp = 21;
constexpr std::int32_t kRoleMinDamage = 22;
constexpr std::int32_t kRoleMaxDamage = 23;
constexpr std::int32_t kRoleDefense = 24;

// A hero table row's gains per level where the row has none (a row of the table's first draft).
constexpr double kHeroHpAdd = 30;
constexpr double kHeroMinDamageAdd = 4;
constexpr double kHeroMaxDamageAdd = 6;
constexpr double kHeroDefenseAdd = 3;

std::int32_t clampInt(double value)
{
    // Converting NaN or an out-of-range double to an integer is undefined, and std::clamp lets NaN
    // through, so non-finite values become 0 first. The rest loses its fraction: 12.9 gives 12,
    // and -3 gives 0.
    if (!std::isfinite(value))
        return 0;
    return static_cast<std::int32_t>(
        std::clamp(value, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Attribute id -> what the worn items add: their base plus their per-level gain times their level.
std::map<std::int32_t, double> wornAttributes(const ContentFolder& content, const EquipFeature::Worn& worn)
{
    std::map<std::int32_t, double> sums;
    const rapidjson::Document* items = contentTable(content, "itemEquipment.inf");
    // Without a usable table the sums stay empty, and wornOf() then gives 0 for each attribute.
    if (!items || !items->IsArray())
        return sums;
    // The first row with the item's code counts; an item that has no row adds nothing.
    for (const auto& [kind, item] : worn) {
        for (const auto& row : items->GetArray()) {
            if (JSONUtil::getStr(&row, {"code"}) != item.itemCode)
                continue;
            // An item with a base of 50 and a gain of 5 for one attribute adds 50 + 5 * 10 = 100
            // at level 10.
            const auto add = [&sums, &row](const char* list, double times) {
                const rapidjson::Value* entries = JSONUtil::getObject(&row, {"properties", list});
                if (!entries || !entries->IsArray())
                    return;
                // Indexing starts a new attribute at 0, so the same id in both lists or on several
                // items adds up.
                for (const auto& entry : entries->GetArray())
                    sums[JSONUtil::getInt(&entry, {"attr"})] += times * JSONUtil::getNumber(&entry, {"value"}, 0);
            };
            add("baseAttr", 1);
            add("upgradeAttr", item.level);
            break;
        }
    }
    return sums;
}

double wornOf(const std::map<std::int32_t, double>& sums, std::int32_t attr)
{
    const auto it = sums.find(attr);
    return it == sums.end() || !std::isfinite(it->second) ? 0 : it->second;
}

// The growth bonus of one attribute at level L and growth g: the hero screens count it the same way.
double growthBonus(double x, std::int32_t level, double g)
{
    // The growth is a divisor below, so 0 has to be turned away here. ofHero() passes NaN for a
    // factor the table lacks, which gives no bonus.
    if (!std::isfinite(x) || !std::isfinite(g) || g <= 0 || level <= 0)
        return 0;
    const double l = level;
    // With x = 100, level 10 and growth 2 this is (0.04 + 0.006) * 100 * (0.5 + 0.1 + 0.5) = 5.06,
    // cut to 5. At growth 1 only the 0.5 is left in the last bracket, and a growth well below 1
    // makes the bonus negative.
    return std::trunc((0.004 * l + 0.00006 * l * l) * x * ((g - 1) / g + (g - 1) / 10 + 0.5));
}

const rapidjson::Value* heroRow(const ContentFolder& content, const std::string& id)
{
    const rapidjson::Document* table = contentTable(content, "mercenaryConfig.inf");
    if (!table || !table->IsArray())
        return nullptr;
    for (const auto& row : table->GetArray()) {
        if (JSONUtil::getStr(&row, {"id"}) == id)
            return &row;
    }
    return nullptr;
}

// The attack, defence and healing shares of a kind of fighter (the table's "laterality": 0 attack,
// 1 recovery, 2 assistant): an attacker strikes with its body, the others with magic, and a healer heals
// with its whole attack.
void share(FighterFigures& f, std::int32_t laterality, const std::map<std::int32_t, double>& worn)
{
    // The halves and quarters are integer divisions. Damage of 70 to 90 gives an attack of 80: an
    // attacker gets 80 physical, 40 magic and 20 healing, a healer 40, 80 and 80, before worn
    // items.
    const std::int32_t attack = (f.minDamage + f.maxDamage) / 2;
    const bool physical = laterality == 0;
    // Worn physical attack is added after the halving, so it counts in full for every kind of
    // fighter.
    f.physicalAttack = clampInt((physical ? attack : attack / 2) + wornOf(worn, kAttrPhysicalAttack));
    f.magicAttack = physical ? attack / 2 : attack;
    f.physicalDefense = f.defense;
    f.magicDefense = clampInt(f.defense * 4 / 5 + wornOf(worn, kAttrMagicDefense));
    f.treatmentValue = clampInt((laterality == 1 ? attack : attack / 4) + wornOf(worn, kAttrTreatment));
}

} // namespace

std::int32_t FighterFigures::attack() const { return std::max(1, std::max(physicalAttack, magicAttack)); }

FighterFigures FighterFigures::ofHero(WorldPlayer& player, const HeroRosterFeature::Hero& hero)
{
    return ofHero(player.content(), hero,
                  hero.starNum > 0 ? EquipFeature::wornOf(player, hero.id) : EquipFeature::Worn{});
}

FighterFigures FighterFigures::ofHero(const ContentFolder& content, const HeroRosterFeature::Hero& hero,
                                      const EquipFeature::Worn& worn)
{
    const rapidjson::Value* row = heroRow(content, hero.id);
    // The fallback serves both a hero without a row and a row without the key.
    const auto number = [row](const char* key, double fallback) {
        return row ? JSONUtil::getNumber(row, {key}, fallback) : fallback;
    };
    const std::int32_t level = std::max(1, hero.level);
    const auto sums = wornAttributes(content, worn);
    // Each star past the first adds a tenth of the hero's own figures; an unsummoned one stands a tenth below.
    const double stars = (9.0 + std::clamp(hero.starNum, 0, 10)) / 10;
    // Stars scale the base and the level gain but not the growth bonus. At level 10 with 3 stars,
    // a gain of 30 and no growth factor, hit points come to (280 + 300) * 1.2 = 696.
    const auto grown = [&](double base, const char* add, double fallback, const char* factor) {
        return (base + level * number(add, fallback)) * stars +
               growthBonus(number(factor, std::numeric_limits<double>::quiet_NaN()), level, hero.growth);
    };
    FighterFigures f;
    // Rank and worn hit points are flat additions, outside the star factor.
    f.hp = clampInt(grown(280, "hpAdd", kHeroHpAdd, "hpScoreX") + EquipFeature::rankHp(content, hero.equipRank) +
                    wornOf(sums, kAttrHp));
    f.minDamage =
        clampInt(grown(26, "minDamageAdd", kHeroMinDamageAdd, "minDamageScoreX") + wornOf(sums, kAttrMinDamage));
    f.maxDamage =
        clampInt(grown(34, "maxDamageAdd", kHeroMaxDamageAdd, "maxDamageScoreX") + wornOf(sums, kAttrMaxDamage));
    f.defense = clampInt(grown(10, "defenseAdd", kHeroDefenseAdd, "defenseScoreX") + wornOf(sums, kAttrDefense));
    // A hero without a table row is shared out as kind 0, an attacker.
    share(f, row ? JSONUtil::getInt(row, {"laterality"}) : 0, sums);
    return f;
}

namespace {

// What a role keeps of one of its features, or nothing.
std::string keptOf(const WorldState::Player& who, std::string_view feature)
{
    const auto it = who.features.find(std::string(feature));
    return it == who.features.end() ? std::string() : it->second;
}

} // namespace

std::optional<FighterFigures> FighterFigures::ofKept(const ContentFolder& content, const WorldState::Player& who,
                                                     const std::string& heroId)
{
    for (const HeroRosterFeature::Hero& hero : HeroRosterFeature::kept(content, keptOf(who, HeroRosterFeature::NAME))) {
        if (hero.id != heroId)
            continue;
        // When no worn items can be read, the hero still gets figures, as if it wore nothing.
        const auto worn =
            hero.starNum > 0 ? EquipFeature::keptWorn(keptOf(who, EquipFeature::NAME), hero.id) : std::nullopt;
        return ofHero(content, hero, worn.value_or(EquipFeature::Worn{}));
    }
    return std::nullopt;
}

FighterFigures FighterFigures::ofKeptRole(const ContentFolder& content, const WorldState::Player& who)
{
    const auto worn = EquipFeature::keptWorn(keptOf(who, EquipFeature::NAME), "");
    return ofRole(content, static_cast<std::int32_t>(who.info.level), who.info.equipRank,
                  worn.value_or(EquipFeature::Worn{}));
}

FighterFigures FighterFigures::ofRole(WorldPlayer& player)
{
    const auto& info = player.player().info;
    return ofRole(player.content(), static_cast<std::int32_t>(info.level), info.equipRank,
                  EquipFeature::wornOf(player, ""));
}

FighterFigures FighterFigures::ofRole(const ContentFolder& content, std::int32_t level, std::int32_t equipRank,
                                      const EquipFeature::Worn& worn)
{
    // Levels below 1 count as 1. At level 10, with no rank or worn bonus, a role has 760 hit
    // points, 101 to 107 damage and 52 defence.
    const double l = std::max(1, level);
    const auto sums = wornAttributes(content, worn);
    FighterFigures f;
    f.hp = clampInt(360 + 40 * l + EquipFeature::rankHp(content, equipRank) + wornOf(sums, kAttrHp));
    f.minDamage = clampInt(41 + 6 * l + wornOf(sums, kAttrMinDamage));
    f.maxDamage = clampInt(47 + 6 * l + wornOf(sums, kAttrMaxDamage));
    f.defense = clampInt(12 + 4 * l + wornOf(sums, kAttrDefense));
    // A role is always shared out as an attacker, so its magic attack is half its average damage.
    share(f, 0, sums);
    return f;
}

void FighterFigures::fill(net::messages::MercenaryInfo& info) const
{
    info.hp = hp;
    info.physicalAttack = physicalAttack;
    info.magicAttack = magicAttack;
    info.physicalDefense = physicalDefense;
    info.magicDefense = magicDefense;
    info.treatmentValue = treatmentValue;
}

void FighterFigures::fight(BattleFighter& fighter) const
{
    // At least 1 hit point, as attack() gives at least 1 for the strike.
    fighter.maxHp = std::max(1, hp);
    fighter.attack = attack();
}

void FighterFigures::refreshRole(WorldPlayer& player, bool tell)
{
    const FighterFigures f = ofRole(player);
    const auto& info = player.player().info;
    net::messages::PlayerAttributeCheckNotify changed;
    // Collects only the figures that differ: if just the hit points go from 760 to 800, the map
    // holds "21" with 800 and nothing else.
    const auto note = [&changed](std::int32_t id, std::int32_t was, std::int32_t now) {
        if (was != now)
            changed.attrMap.set(std::to_string(id), now);
    };
    // The old values have to be compared before updateRecord() overwrites them.
    note(kRoleHp, info.hp, f.hp);
    note(kRoleMinDamage, info.minDamage, f.minDamage);
    note(kRoleMaxDamage, info.maxDamage, f.maxDamage);
    note(kRoleDefense, info.defense, f.defense);
    // With nothing changed, the record is not written and no notice goes out, even with `tell`.
    if (changed.attrMap.empty())
        return;
    player.updateRecord([&f](net::messages::LocalPlayerInfo& record) {
        record.hp = f.hp;
        record.minDamage = f.minDamage;
        record.maxDamage = f.maxDamage;
        record.defense = f.defense;
    });
    if (tell)
        player.send(changed);
}

} // namespace kv::world
