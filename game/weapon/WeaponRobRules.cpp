/*
 * Pure calculations for robbing and buying attempts: each function works only on its arguments and
 * constant tables, and keeps no state between calls. The value from robChance is meant for grade,
 * and the list from buyCosts feeds buyTexts. Lists are sorted before they are cut to size, so the
 * cut drops the highest levels in booths and the oldest records in merge.
 */
#include "game/weapon/WeaponRobRules.h"

#include <algorithm>
#include <cmath>

#include "base/TimeZone.h"

namespace kv::game {

double WeaponRobRules::robChance(std::optional<double> snatchChance, std::int32_t playerLevel, std::int32_t level,
                                 bool isRobot)
{
    if (!snatchChance || !std::isfinite(*snatchChance))
        return 0;
    // A player at level 20 against a candidate at 18 has the factor 0.7, so 0.6 becomes 0.42, or
    // 0.28 for a robot. A higher candidate raises the chance. From seven levels below the player
    // the factor turns negative, which grade counts as 0.
    double chance = *snatchChance * (1 + (playerLevel - level) * -0.15);
    if (isRobot)
        chance /= 1.5;
    return chance;
}

std::int32_t WeaponRobRules::grade(double chance)
{
    if (chance >= 0.5)
        return 3;
    if (chance >= 0.25)
        return 2;
    if (chance >= 0.1)
        return 1;
    return 0;
}

std::vector<WeaponRobRules::Candidate> WeaponRobRules::booths(std::vector<Candidate> list)
{
    // Null entries stay where they stand; the others are ordered by level among themselves.
    std::vector<Candidate> players;
    for (const auto& c : list)
        if (c)
            players.push_back(c);
    std::stable_sort(players.begin(), players.end(),
                     [](const Candidate& a, const Candidate& b) { return a->level < b->level; });
    // Refills only the non-null places, and there are exactly as many as sorted players, so the
    // iterator cannot run past the end. Levels 30, null, 10, 20, 5 become 5, null, 10, 20, 30, and
    // the cut then leaves 5, null, 10, 20.
    auto next = players.begin();
    for (auto& c : list)
        if (c)
            c = *next++;
    if (list.size() > BOOTHS)
        list.resize(BOOTHS);
    return list;
}

WeaponRobRules::BuyTexts WeaponRobRules::buyTexts(std::int32_t bought, const std::vector<double>& buyCosts)
{
    const auto n = static_cast<std::int32_t>(buyCosts.size());
    BuyTexts out;
    out.count = std::to_string(n - bought) + "/" + std::to_string(n);
    if (n > 0) {
        // The index is clamped into the list. With costs 10, 20, 30 and one bought, the texts are
        // "2/3" and "20"; after three they are "0/3" and "30".
        const double price = buyCosts[static_cast<std::size_t>(std::max(0, std::min(bought, n - 1)))];
        out.price = std::to_string(static_cast<std::int64_t>(std::isfinite(price) ? price : 0));
    }
    return out;
}

std::vector<double> WeaponRobRules::buyCosts(const base::JsonValue* numberSettings)
{
    std::vector<double> costs;
    const base::JsonValue* list = base::JSONUtil::getObject(numberSettings, {"robSetting", "buyCosts"});
    if (list && list->IsArray())
        for (const auto& v : list->GetArray())
            costs.push_back(base::JSONUtil::toNumber(v));
    return costs;
}

std::int32_t WeaponRobRules::maxAttempts(const base::JsonValue* numberSettings, std::int32_t vipLevel)
{
    std::int32_t free = base::JSONUtil::getInt(numberSettings, {"robSetting", "freeTimes"}, DEFAULT_FREE_TIMES);
    const base::JsonValue* rows = base::JSONUtil::getObject(numberSettings, {"vipSetting", "vipLevelArray"});
    // VIP level 1 reads row 0. Level 0, or a level beyond the table, adds nothing to the free
    // attempts.
    if (vipLevel >= 1 && rows && rows->IsArray() && static_cast<std::uint32_t>(vipLevel) <= rows->Size())
        free += base::JSONUtil::getInt(&(*rows)[static_cast<rapidjson::SizeType>(vipLevel - 1)], {"addRobRefreshTime"});
    return free;
}

std::vector<WeaponRobRules::Record> WeaponRobRules::merge(const std::vector<Record>& kept,
                                                          const std::vector<Record>& incoming)
{
    std::vector<Record> out;
    auto put = [&out](const Record& r) {
        if (!r)
            return;
        // A known war id is overwritten where it stands. Since the kept records go in first, the
        // incoming version replaces them.
        const auto same = std::find_if(out.begin(), out.end(), [&r](const Record& x) { return x->warId == r->warId; });
        if (same != out.end())
            *same = r;
        else
            out.push_back(r);
    };
    for (const auto& r : kept)
        put(r);
    for (const auto& r : incoming)
        put(r);
    std::stable_sort(out.begin(), out.end(),
                     [](const Record& a, const Record& b) { return a->robTimeValue > b->robTimeValue; });
    if (out.size() > RECORDS_KEPT)
        out.resize(RECORDS_KEPT);
    return out;
}

std::string WeaponRobRules::recordTime(std::int64_t seconds)
{
    // The conversion takes milliseconds, hence the factor of 1000.
    const auto local = base::TimeZone::toLocal(static_cast<double>(seconds) * 1000.0);
    if (!local)
        return {};
    return std::to_string(local->month) + "-" + std::to_string(local->day) + "  " + std::to_string(local->hour) + ":" +
           std::to_string(local->minute);
}

const std::vector<std::size_t>& WeaponRobRules::fragmentSlots(std::size_t kinds)
{
    // Static tables, so the returned reference stays valid. Position i holds the slot of kind i:
    // with four kinds, the first goes to slot 3 and the second to slot 1. The last table also
    // serves counts above six but has only six entries.
    static const std::vector<std::size_t> upToThree = {0, 1, 2, 3, 4, 5};
    static const std::vector<std::size_t> four = {3, 1, 4, 2};
    static const std::vector<std::size_t> five = {3, 1, 4, 2, 0};
    static const std::vector<std::size_t> six = {3, 0, 4, 1, 5, 2};
    if (kinds <= 3)
        return upToThree;
    if (kinds == 4)
        return four;
    if (kinds == 5)
        return five;
    return six;
}

} // namespace kv::game
