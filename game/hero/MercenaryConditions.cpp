// The hero named conditions.
#include <cmath>

#include "base/Numbers.h"
#include "game/hero/MercenaryManager.h"
#include "scene/display/DisplayObjectContainer.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using base::JSONUtil;

namespace {

std::int32_t intOf(const base::JsonValue& value) { return base::toInt32(JSONUtil::toNumber(value)); }
std::int32_t intOfKey(std::string_view key) { return base::toInt32(JSONUtil::textToNumber(key)); }

// Every value of a list; anything that is not a list has none.
template <class F>
bool everyValue(const base::JsonValue& list, F&& test)
{
    // An empty list passes as well, so hasMercenary holds for [] while hasAnyMercenary, built on
    // someValue, fails for it.
    if (!list.IsArray())
        return true;
    for (const auto& value : list.GetArray()) {
        if (!test(value))
            return false;
    }
    return true;
}

template <class F>
bool someValue(const base::JsonValue& list, F&& test)
{
    if (!list.IsArray())
        return false;
    for (const auto& value : list.GetArray()) {
        if (test(value))
            return true;
    }
    return false;
}

// A value that is not an object counts as empty. Conditions that must fail on an empty value test
// this first, because everyKey alone would let it pass.
bool isEmptyObject(const base::JsonValue& object) { return !object.IsObject() || object.MemberCount() == 0; }

// Runs the test on name and value of each member until one fails. JSON member names are text, so
// tests that need a number turn the name into one with intOfKey. The name is a view into the
// document and is not copied.
template <class F>
bool everyKey(const base::JsonValue& object, F&& test)
{
    if (!object.IsObject())
        return true;
    for (const auto& member : object.GetObject()) {
        if (!test(std::string_view(member.name.GetString(), member.name.GetStringLength()), member.value))
            return false;
    }
    return true;
}

template <class F>
bool someKey(const base::JsonValue& object, F&& test)
{
    if (!object.IsObject())
        return false;
    for (const auto& member : object.GetObject()) {
        if (test(std::string_view(member.name.GetString(), member.name.GetStringLength()), member.value))
            return true;
    }
    return false;
}

// Holds for a hero record that still has no star and whose growth has reached the limit. The limit
// loses its fraction first, so a limit of 30.5 is met by a growth of 30.
bool canSummon(const MercenaryInfo& info)
{
    return info.starNum == 0 && info.growth >= std::trunc(MercenaryManager::getMercenaryMaxGrowth(info.mercenaryId, 0));
}

// Anything but a list gives no codes, and the equipment check that receives them decides what an
// empty set means.
std::vector<std::string> codesOf(const base::JsonValue& list)
{
    std::vector<std::string> codes;
    if (list.IsArray()) {
        for (const auto& code : list.GetArray())
            codes.push_back(JSONUtil::toText(code));
    }
    return codes;
}

// A hero window shows that type: the hero detail while shown, the panels while on the display list.
bool windowShowsType(std::string_view name, const base::JsonValue& checkValue, bool byShown)
{
    const auto window = ui::KvUIManager::getRegedUIInstance(name);
    // A name without a registered window gives a null pointer, which the cast passes on as null,
    // so that case and a window that does not implement HeroWindowProbe both end in the same early
    // return.
    const auto* probe = dynamic_cast<const HeroWindowProbe*>(window.get());
    if (!probe)
        return false;
    const bool shown = byShown ? window->thisUiIsShow() : window->parent() != nullptr;
    return shown && probe->currnMerType() == intOf(checkValue);
}

// The value is one text of three parts, hero type, skill key and bound: "12,5,3" compares the
// level of skill "5" of hero 12 with 3. An unknown hero, a missing skill or a level of 0 fails in
// both directions, so skillLevelLE does not hold for a skill that has no level yet.
bool skillLevel(const base::JsonValue& checkValue, bool greater)
{
    const std::string text = JSONUtil::toText(checkValue);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each round cuts the piece before the next comma and moves start past it; the last piece has
    // no comma behind it and is added after the loop. Empty pieces are kept, so "12,,3" still
    // counts as three parts.
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    if (parts.size() != 3)
        return false;
    const auto info = MercenaryManager::allMercenaryInfoMapByType(intOfKey(parts[0]));
    if (!info)
        return false;
    const std::uint32_t* level = info->skills.find(parts[1]);
    if (!level || *level == 0)
        return false;
    const std::int32_t bound = intOfKey(parts[2]);
    // The level is made signed before comparing; otherwise a bound of -1 would be converted to a
    // huge unsigned number and turn the answer around.
    return greater ? static_cast<std::int32_t>(*level) >= bound : static_cast<std::int32_t>(*level) <= bound;
}

} // namespace

const std::vector<std::string_view>& MercenaryManager::conditionNames()
{
    // These spellings must match the comparisons in mercenaryConditionFun letter for letter, odd
    // ones included. A name listed here without a branch there is registered but always fails. The
    // views point at string literals, so they stay valid for the whole run.
    static const std::vector<std::string_view> names = {"hasMercenary",
                                                        "hasAnyMercenary",
                                                        "hasStarMercItems",
                                                        "hasAnyStarMercItems",
                                                        "hasRankMercItems",
                                                        "hasAnyRankMercItems",
                                                        "hasaActivateMercenaryNumbers",
                                                        "hasAndRankEquipment",
                                                        "hasCanSummonMercenarys",
                                                        "hasSummonedMercenarys",
                                                        "hasCannotSummonMercenarys",
                                                        "mercEquipGradeGE",
                                                        "mercEquipGradeLE",
                                                        "mercHasEquipmentsAnd",
                                                        "mercHasquipmentsAny",
                                                        "merInfoIsByType",
                                                        "merEvolveIsByType",
                                                        "merSkillIsByType",
                                                        "merFitIsByType",
                                                        "skillLevelGE",
                                                        "skillLevelLE"};
    return names;
}

// One function is registered under every name; it receives the name again on each call and picks
// its branch by it.
void MercenaryManager::regCondition()
{
    for (const std::string_view name : conditionNames())
        ConditionManager::regConditionFunction(name, &MercenaryManager::mercenaryConditionFun);
}

ConditionResult MercenaryManager::mercenaryConditionFun(const std::string& name, const base::JsonValue& value)
{
    ConditionResult result(false);
    // Refers into result, so a branch that sets r has already set the answer. It starts as false,
    // which is what a name without a branch returns.
    bool& r = result.result;
    const auto summoned = [](const base::JsonValue& type) { return haveMercenaryInfoByType(intOf(type)); };
    if (name == "hasMercenary") {
        r = everyValue(value, summoned);
    } else if (name == "hasAnyMercenary") {
        r = someValue(value, summoned);
    } else if (name == "hasStarMercItems" || name == "hasRankMercItems") {
        const bool stars = name == "hasStarMercItems";
        // Each member maps a star number or rank to a required count: {"3": 2, "4": 1} needs
        // starNumFun(3) to give at least 2 and starNumFun(4) at least 1. The guard makes an empty
        // object fail.
        r = !isEmptyObject(value) && everyKey(value, [stars](std::string_view key, const base::JsonValue& count) {
            return (stars ? starNumFun(intOfKey(key)) : rankNumFun(intOfKey(key))) >= intOf(count);
        });
    } else if (name == "hasAnyStarMercItems" || name == "hasAnyRankMercItems") {
        const bool stars = name == "hasAnyStarMercItems";
        // One satisfied pair is enough. No guard for an empty object is needed, since someKey is
        // already false when there is nothing to test.
        r = someKey(value, [stars](std::string_view key, const base::JsonValue& count) {
            return (stars ? starNumFun(intOfKey(key)) : rankNumFun(intOfKey(key))) >= intOf(count);
        });
    } else if (name == "hasaActivateMercenaryNumbers") {
        // Only the member names matter here, the values are ignored. With "5" and "10" as names
        // the condition already holds at 5.
        r = someKey(value, [](std::string_view key, const base::JsonValue&) {
            return hasaActivateMercenaryNumbers() >= intOfKey(key);
        });
    } else if (name == "hasAndRankEquipment") {
        // Counts the heroes whose equipRank is at least the key and needs every pair to hold. One
        // hero can count for several pairs: ranks 5 and 3 satisfy {"3": 2, "5": 1} with two
        // heroes.
        r = !isEmptyObject(value) && everyKey(value, [](std::string_view key, const base::JsonValue& count) {
            std::int32_t heroes = 0;
            for (const auto& [id, info] : MercenaryInfoList())
                heroes += info->equipRank >= intOfKey(key) ? 1 : 0;
            return heroes >= intOf(count);
        });
    } else if (name == "hasCanSummonMercenarys") {
        r = everyValue(value, [](const base::JsonValue& type) {
            const auto info = allMercenaryInfoMapByType(intOf(type));
            return info && canSummon(*info);
        });
    } else if (name == "hasSummonedMercenarys") {
        r = everyValue(value, summoned);
    } else if (name == "hasCannotSummonMercenarys") {
        r = everyValue(value, [](const base::JsonValue& type) {
            const auto info = allMercenaryInfoMapByType(intOf(type));
            // Not the plain opposite of hasCanSummonMercenarys: a type without a record passes
            // here, while a hero that already has a star fails both conditions.
            return !info || (info->starNum < 1 && !canSummon(*info));
        });
    } else if (name == "mercEquipGradeGE" || name == "mercEquipGradeLE") {
        const bool ge = name == "mercEquipGradeGE";
        r = everyKey(value, [ge](std::string_view key, const base::JsonValue& grade) {
            const auto info = allMercenaryInfoMapByType(intOfKey(key));
            // The record has to exist in either direction, so mercEquipGradeLE fails for a type
            // without one instead of treating it as rank 0. An object without members passes,
            // because this branch has no empty check.
            return info && (ge ? info->equipRank >= intOf(grade) : info->equipRank <= intOf(grade));
        });
    } else if (name == "mercHasEquipmentsAnd") {
        // Member names are hero types and values are lists of equipment codes. Every hero listed
        // must pass its own check here, while mercHasquipmentsAny is content with one hero.
        r = everyKey(value, [](std::string_view key, const base::JsonValue& codes) {
            return mercenaryHaveEquipByTypeAnd(intOfKey(key), codesOf(codes));
        });
    } else if (name == "mercHasquipmentsAny") {
        r = someKey(value, [](std::string_view key, const base::JsonValue& codes) {
            return mercenaryHaveEquipByTypeOr(intOfKey(key), codesOf(codes));
        });
    } else if (name == "merInfoIsByType") {
        r = windowShowsType(ui::WindowName::mercenaryNewInfoUI, value, true);
    } else if (name == "merEvolveIsByType") {
        r = windowShowsType(ui::WindowName::mercenaryNewEvolveUI, value, false);
    } else if (name == "merSkillIsByType") {
        r = windowShowsType(ui::WindowName::mercenaryNewSkillUI, value, false);
    } else if (name == "merFitIsByType") {
        r = windowShowsType(ui::WindowName::mercenaryNewFitUI, value, false);
    } else if (name == "skillLevelGE" || name == "skillLevelLE") {
        r = skillLevel(value, name == "skillLevelGE");
    }
    // Only these two conditions explain a failure. The condition name doubles as the text key, so
    // renaming one also means renaming its entry in the "Condition" texts.
    if (!r && (name == "hasMercenary" || name == "hasAnyMercenary"))
        result.failDetail = ui::DiversityManager::getString("Condition", name);
    return result;
}

} // namespace kv::game
