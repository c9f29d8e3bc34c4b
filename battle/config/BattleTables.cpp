/*
 * Keeps its own copies of configuration rows and finds them by id, level or hit count through
 * indexes that hold raw pointers into those copies. Loading the battle configuration replaces the
 * previous one as a whole, while battle, buff and monster rows add up over several loads. A row
 * pointer handed to a caller is therefore good only until the same table is loaded again. The
 * object puts itself in the tables slot of the current battle services when made and takes itself
 * out when destroyed.
 */
#include "battle/config/BattleTables.h"

#include <algorithm>
#include <charconv>

#include "base/LooseJson.h"
#include "battle/BattleServices.h"

namespace kv::battle {

namespace loose = base::loose;

namespace {

// A key that is a plain decimal integer (no sign, no leading zeros but "0"); others are not found again.
bool plainLevel(std::string_view key, std::int32_t& level)
{
    // "05" is refused because the level is later written back as "5" to find its list, and that
    // would miss the key.
    if (key.empty() || (key.size() > 1 && key[0] == '0'))
        return false;
    // Parsing must use up the whole key: "10a" stops after 10 and is refused, and a number too
    // large for 32 bits gives an error.
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    return error == std::errc() && end == key.data() + key.size();
}

// The row under the key, or null.
template <class Index, class Key>
const rapidjson::Value* rowUnder(const Index& index, const Key& key)
{
    // Uses find rather than operator[], so a miss adds no empty entry.
    auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

// Appends the object rows of a config array that `keep` takes to one array, then indexes every row of it by
// `keyOf`. The index is rebuilt after the copy: the array's elements move while it grows, never after.
template <class Index, class Keep, class KeyOf>
void appendRows(const rapidjson::Value* config, base::TableDocument& rows, Index& index, Keep keep, KeyOf keyOf)
{
    // Input that is null or not an array leaves the earlier rows and their index as they were.
    if (!config || !config->IsArray())
        return;
    for (const auto& row : config->GetArray()) {
        // The copy is made with the allocator of rows, because a rapidjson value has to share the
        // allocator of the document it joins.
        if (row.IsObject() && keep(row))
            rows.PushBack(rapidjson::Value(row, rows.GetAllocator()), rows.GetAllocator());
    }
    // The old pointers may be stale once the array has grown, so all of them go, not just those of
    // repeated keys. With two rows under one key the later assignment wins; the earlier row stays
    // in the array but is no longer found.
    index.clear();
    for (const auto& row : rows.GetArray())
        index[keyOf(row)] = &row;
}

bool everyRow(const rapidjson::Value&) { return true; }

} // namespace

BattleTables::BattleTables()
{
    m_battleConfig.SetObject();
    fillBattleSlot(&BattleServices::tables, this);
}

BattleTables::~BattleTables() { emptyBattleSlot(&BattleServices::tables, this); }

BattleTables* BattleTables::current() { return inBattleSlot(&BattleServices::tables); }

void BattleTables::initConfig(const rapidjson::Value* cfg)
{
    // Everything is reset before the input is judged, so a null or non-object cfg clears the
    // earlier configuration instead of keeping it. The index must be emptied along with the
    // document its pointers lead into.
    m_battleConfig.SetObject();
    m_hasConfig = cfg && cfg->IsObject();
    m_fixBattleTargetConfigMap.clear();
    m_battleMapLevels.clear();
    m_battleHitGoldList.clear();
    if (!m_hasConfig)
        return;
    m_battleConfig.CopyFrom(*cfg, m_battleConfig.GetAllocator());
    // Walks the copy, not cfg, so the stored pointers last as long as this object's document keeps
    // its content.
    if (const auto* fixed = loose::member(m_battleConfig, "fixBattleTarget"); fixed && fixed->IsArray()) {
        for (const auto& entry : fixed->GetArray()) {
            if (entry.IsObject())
                m_fixBattleTargetConfigMap[loose::intAt(entry, "battleTimes")] = &entry;
        }
    }
    if (const auto* maps = loose::member(m_battleConfig, "battleMap"); maps && maps->IsObject()) {
        for (const auto& entry : maps->GetObject()) {
            std::int32_t level = 0;
            if (plainLevel({entry.name.GetString(), entry.name.GetStringLength()}, level))
                m_battleMapLevels.push_back(level);
        }
        // Members come in the order of the configuration; the level lookup stops at the first
        // match and needs them ascending.
        std::sort(m_battleMapLevels.begin(), m_battleMapLevels.end());
    }
    if (const auto* gold = loose::member(m_battleConfig, "battleHitGold"); gold && gold->IsArray()) {
        for (const auto& entry : gold->GetArray()) {
            if (entry.IsObject())
                m_battleHitGoldList.push_back({loose::intAt(entry, "hit"), loose::intAt(entry, "goldThrow")});
        }
        // A stable sort keeps entries with equal hit in configuration order, so the last of them
        // listed is the one that counts in getHitGoldCount.
        std::stable_sort(m_battleHitGoldList.begin(), m_battleHitGoldList.end(),
                         [](const HitGold& a, const HitGold& b) { return a.hit < b.hit; });
    }
}

std::vector<std::string> BattleTables::getBattleMapListByLevel(std::int32_t lv) const
{
    std::vector<std::string> list;
    const auto* maps = m_hasConfig ? loose::member(m_battleConfig, "battleMap") : nullptr;
    // With levels 10, 20 and 30, lv 15 skips 10 and takes the list of 20, while lv 31 skips them
    // all and returns an empty list.
    for (std::int32_t level : m_battleMapLevels) {
        if (level < lv)
            continue;
        const auto* codes = maps ? loose::member(*maps, std::to_string(level)) : nullptr;
        if (codes && codes->IsArray()) {
            for (const auto& code : codes->GetArray())
                list.push_back(loose::toText(&code));
        }
        // Stops at the chosen level even if its value was not an array; the result is then empty
        // and no higher level is tried.
        break;
    }
    return list;
}

std::int32_t BattleTables::getHitGoldCount(std::int32_t hit) const
{
    // With hits 10, 20 and 50 throwing 1, 3 and 5, a hit of 9 gives 0, 35 gives 3, and 80 gives 5.
    // The list must be sorted, as front and back serve as its lowest and highest hit.
    if (m_battleHitGoldList.empty() || hit < m_battleHitGoldList.front().hit)
        return 0;
    if (hit > m_battleHitGoldList.back().hit)
        return m_battleHitGoldList.back().goldThrow;
    std::int32_t result = 0;
    for (const HitGold& entry : m_battleHitGoldList) {
        if (entry.hit > hit)
            break;
        // Overwritten by each entry not above hit, so the closest one from below remains at the
        // end.
        result = entry.goldThrow;
    }
    return result;
}

const rapidjson::Value* BattleTables::fixBattleTarget(std::int32_t battleTimes) const
{
    return rowUnder(m_fixBattleTargetConfigMap, battleTimes);
}

void BattleTables::initBattleInfoConfig(const rapidjson::Value* config)
{
    appendRows(config, m_battleInfo, m_battleInfoMap, everyRow,
               [](const rapidjson::Value& row) { return loose::textAt(row, "battleID"); });
}

const rapidjson::Value* BattleTables::getBattleInfoConfig(std::string_view id) const
{
    return rowUnder(m_battleInfoMap, id);
}

void BattleTables::initBuffConfig(const rapidjson::Value* config)
{
    appendRows(config, m_buffs, m_buffIndex, everyRow,
               [](const rapidjson::Value& row) { return loose::intAt(row, "buffId"); });
}

const rapidjson::Value* BattleTables::getBuffConfig(std::int32_t buffId) const { return rowUnder(m_buffIndex, buffId); }

void BattleTables::initMonsterConfig(const rapidjson::Value* configList)
{
    // Unlike battles and buffs, which take every object row, a monster row is copied only if its
    // monsterCode reads as true, so the others never enter the index.
    appendRows(
        configList, m_monsters, m_monsterIndex,
        [](const rapidjson::Value& row) { return loose::boolAt(row, "monsterCode"); },
        [](const rapidjson::Value& row) { return loose::textAt(row, "monsterCode"); });
}

const rapidjson::Value* BattleTables::getMonsterConfig(std::string_view monsterCode) const
{
    return rowUnder(m_monsterIndex, monsterCode);
}

} // namespace kv::battle
