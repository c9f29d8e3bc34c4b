// The formation conditions: who stands in the formations and how many link skills the player has reached.
#include <cstdlib>

#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/FormationModel.h"
#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"

namespace kv::battle {

using game::ConditionResult;
using game::MercenaryManager;

namespace {

// The listed hero types; an absent value or one that is not a list reads as no types.
std::vector<std::int32_t> typesOf(const base::JsonValue* value)
{
    std::vector<std::int32_t> types;
    if (value && value->IsArray()) {
        for (const auto& type : value->GetArray()) {
            // Numbers and text name the same type: 12 and "12" both give 12. A fraction is cut, so
            // 12.9 gives 12, and text that does not start with a number gives 0 through atoi.
            // Other elements are skipped.
            if (type.IsNumber())
                types.push_back(static_cast<std::int32_t>(type.GetDouble()));
            else if (type.IsString())
                types.push_back(std::atoi(type.GetString()));
        }
    }
    return types;
}

// The whole key has to be a number: for "12a" stoi stops after two of three characters, so the key
// has no kind. Text without digits or too large for an int makes stoi throw, which ends the same
// way instead of leaving the condition check.
std::optional<std::int32_t> kindOf(const std::string& key)
{
    try {
        std::size_t used = 0;
        const int kind = std::stoi(key, &used);
        return used == key.size() ? std::optional<std::int32_t>(kind) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A bound given as a value; only an absent value (or one that is no number) has none, 0 is a bound.
std::optional<double> boundOf(const base::JsonValue& value)
{
    if (value.IsNumber())
        return value.GetDouble();
    return std::nullopt;
}

// Looks through the heroes, not the sites, so it takes one pass over the formation. An absent
// formation or an empty hero id stands nowhere; the "not fight" conditions therefore count a type
// without a hero as not standing.
bool stands(const Formation* formation, const std::string& merId)
{
    if (!formation || merId.empty())
        return false;
    for (const auto& [site, id] : *formation) {
        if (id == merId)
            return true;
    }
    return false;
}

// The hero of a type for the "matrix" conditions: the type's record from the server.
std::string recordHeroOf(std::int32_t type)
{
    const auto info = MercenaryManager::allMercenaryInfoMapByType(type);
    return info ? info->mercenaryId : std::string();
}

std::int32_t count(const Formation* formation) { return formation ? static_cast<std::int32_t>(formation->size()) : 0; }

} // namespace

// The condition's name picks one branch, and the branch writes its answer through r, a reference
// into the returned result. The answer starts as false, so a name that matches no branch fails.
// The "fight" pair reads m_matrixClone, the "notFight" pair and the plain GE/LE pair read the
// default formation, and the "matrix" conditions take their formations from the keys of the value.
ConditionResult FormationModel::checkCondition(const std::string& conditionName, const base::JsonValue& checkValue)
{
    ConditionResult result(false);
    bool& r = result.result;
    const Formation* clone = m_matrixClone ? &*m_matrixClone : nullptr;
    const Formation* byDefault = getOneMatrix(m_defutMatrixIndex, true);
    // The model's own map from type to hero, used by the four conditions without the "matrix"
    // prefix; a type it lacks gives an empty id. The "matrix" ones ask recordHeroOf instead, so
    // the two groups can name different heroes for one type.
    const auto heroOfType = [this](std::int32_t type) {
        const auto it = m_merIdTypeMap.find(type);
        return it == m_merIdTypeMap.end() ? std::string() : it->second;
    };

    // Each listed type must have its hero in the clone. An empty list holds, since nothing turns r
    // off; without a clone, a list of one or more types fails.
    if (conditionName == "fightMercenary") {
        r = true;
        for (const std::int32_t type : typesOf(&checkValue))
            r = r && stands(clone, heroOfType(type));
    } else if (conditionName == "fightAnyMercenary") {
        // Here r starts as false, so an empty list fails, the reverse of "fightMercenary".
        for (const std::int32_t type : typesOf(&checkValue))
            r = r || stands(clone, heroOfType(type));
    } else if (conditionName == "notFightMercenary") {
        // One listed hero in the default formation is enough to fail this. With types 3 and 5
        // listed and only 5 standing, 3 keeps r true and 5 turns it false.
        r = true;
        for (const std::int32_t type : typesOf(&checkValue))
            r = r && !stands(byDefault, heroOfType(type));
    } else if (conditionName == "notFightAnyMercenary") {
        // Holds when at least one listed hero is out: with 3 standing and 5 not, the answer is
        // true. Starting from types.empty() makes an empty list hold as well, where a plain false
        // would fail it.
        const auto types = typesOf(&checkValue);
        r = types.empty();
        for (const std::int32_t type : types)
            r = r || !stands(byDefault, heroOfType(type));
    } else if (conditionName == "matrixFightMercenary" || conditionName == "matrixFightAnyMercenary" ||
               conditionName == "matrixNotFightMercenary" || conditionName == "matrixNotFightAnyMercenary") {
        // The four names are two choices: every or any, and standing or not standing. The value
        // maps a formation's number to a list of types, as in {"2": [11, 12]}, and one answer
        // covers all the formations listed.
        const bool every = conditionName == "matrixFightMercenary" || conditionName == "matrixNotFightMercenary";
        const bool fight = conditionName == "matrixFightMercenary" || conditionName == "matrixFightAnyMercenary";
        // The start value is also the answer when nothing is listed: true for the "every" pair,
        // false for the "any" pair. The loops below only ever move r away from it, so a break that
        // leaves just the inner loop cannot have its answer undone by a later formation.
        r = every;
        if (checkValue.IsObject()) {
            for (const auto& member : checkValue.GetObject()) {
                const auto kind = kindOf(member.name.GetString());
                const Formation* formation = kind ? getOneMatrix(*kind, true) : nullptr;
                for (const std::int32_t type : typesOf(&member.value)) {
                    const std::string hero = recordHeroOf(type);
                    // A type the player has no hero of fails "every hero fights" and passes "some hero is
                    // out"; for the other two it says nothing, and the scan goes on with the next type.
                    if (hero.empty()) {
                        if (conditionName == "matrixFightMercenary" || conditionName == "matrixNotFightAnyMercenary") {
                            r = !every;
                            break;
                        }
                        continue;
                    }
                    // A key that is no number leaves formation null, so its heroes count as not
                    // standing.
                    const bool on = stands(formation, hero);
                    if (every && on != fight) {
                        r = false;
                        break;
                    }
                    if (!every && on == fight) {
                        r = true;
                        break;
                    }
                }
            }
        }
    } else if (conditionName == "matrixFightMercenaryGE" || conditionName == "matrixFightMercenaryLE") {
        // The value maps a formation's number to a bound on its head count, and all members must
        // hold. With {"1": 3} the GE form passes at 3 heroes and fails at 2; the LE form passes at
        // 3 and fails at 4. No members at all means true.
        const bool atLeast = conditionName == "matrixFightMercenaryGE";
        r = true;
        if (checkValue.IsObject()) {
            for (const auto& member : checkValue.GetObject()) {
                const auto kind = kindOf(member.name.GetString());
                const auto bound = boundOf(member.value);
                // A missing formation or an unreadable key counts as 0 heroes, which fails a GE
                // bound of 1 but passes an LE one.
                const std::int32_t n = kind ? count(getOneMatrix(*kind, true)) : 0;
                if (!bound || (atLeast ? n < *bound : n > *bound)) {
                    r = false;
                    break;
                }
            }
        }
    } else if (conditionName == "fightMercenaryGE" || conditionName == "fightMercenaryLE") {
        // One bound for the default formation. Testing bound first keeps a value that is no number
        // from being dereferenced and makes both forms fail.
        const auto bound = boundOf(checkValue);
        const std::int32_t n = count(byDefault);
        r = bound && (conditionName == "fightMercenaryGE" ? n >= *bound : n <= *bound);
    } else if (conditionName == "merOnMatirx") {
        r = true;
        if (checkValue.IsObject()) {
            // The key is a hero type and the value a site: {"7": 2} asks that the hero on site 2
            // be of type 7. An empty site, a key that is no number or a site that is no number
            // fails the whole condition.
            for (const auto& member : checkValue.GetObject()) {
                const auto type = kindOf(member.name.GetString());
                const std::string hero = member.value.IsNumber()
                                             ? getSiteMarId(static_cast<std::int32_t>(member.value.GetDouble()))
                                             : std::string();
                if (!type || hero.empty() || MercenaryManager::getMercenaryType(hero) != *type) {
                    r = false;
                    break;
                }
            }
        }
    } else if (conditionName == "maxJunctionCntGE" || conditionName == "maxJunctionCntLE") {
        const auto bound = boundOf(checkValue);
        const auto& player = game::LocalPlayerManager::localPlayerInfo();
        // Without a bound or a local player, r keeps its false, for the LE form too.
        if (bound && player) {
            const double have = player->maxJunctionCnt;
            r = conditionName == "maxJunctionCntGE" ? have >= *bound : have <= *bound;
        }
    }
    return result;
}

} // namespace kv::battle
