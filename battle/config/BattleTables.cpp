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
    if (key.empty() || (key.size() > 1 && key[0] == '0'))
        return false;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    return error == std::errc() && end == key.data() + key.size();
}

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
    m_battleConfig.SetObject();
    m_hasConfig = cfg && cfg->IsObject();
    m_fixBattleTargetConfigMap.clear();
    m_battleMapLevels.clear();
    m_battleHitGoldList.clear();
    if (!m_hasConfig)
        return;
    m_battleConfig.CopyFrom(*cfg, m_battleConfig.GetAllocator());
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
        std::sort(m_battleMapLevels.begin(), m_battleMapLevels.end());
    }
    if (const auto* gold = loose::member(m_battleConfig, "battleHitGold"); gold && gold->IsArray()) {
        for (const auto& entry : gold->GetArray()) {
            if (entry.IsObject())
                m_battleHitGoldList.push_back({loose::intAt(entry, "hit"), loose::intAt(entry, "goldThrow")});
        }
        std::stable_sort(m_battleHitGoldList.begin(), m_battleHitGoldList.end(),
                         [](const HitGold& a, const HitGold& b) { return a.hit < b.hit; });
    }
}

std::vector<std::string> BattleTables::getBattleMapListByLevel(std::int32_t lv) const
{
    std::vector<std::string> list;
    const auto* maps = m_hasConfig ? loose::member(m_battleConfig, "battleMap") : nullptr;
    for (std::int32_t level : m_battleMapLevels) {
        if (level < lv)
            continue;
        const auto* codes = maps ? loose::member(*maps, std::to_string(level)) : nullptr;
        if (codes && codes->IsArray()) {
            for (const auto& code : codes->GetArray())
                list.push_back(loose::toText(&code));
        }
        break;
    }
    return list;
}

std::int32_t BattleTables::getHitGoldCount(std::int32_t hit) const
{
    if (m_battleHitGoldList.empty() || hit < m_battleHitGoldList.front().hit)
        return 0;
    if (hit > m_battleHitGoldList.back().hit)
        return m_battleHitGoldList.back().goldThrow;
    std::int32_t result = 0;
    for (const HitGold& entry : m_battleHitGoldList) {
        if (entry.hit > hit)
            break;
        result = entry.goldThrow;
    }
    return result;
}

const rapidjson::Value* BattleTables::fixBattleTarget(std::int32_t battleTimes) const
{
    auto found = m_fixBattleTargetConfigMap.find(battleTimes);
    return found == m_fixBattleTargetConfigMap.end() ? nullptr : found->second;
}

void BattleTables::initBattleInfoConfig(const rapidjson::Value* config)
{
    if (!config || !config->IsArray())
        return;
    for (const auto& entry : config->GetArray()) {
        if (entry.IsObject())
            m_battleInfo.PushBack(rapidjson::Value(entry, m_battleInfo.GetAllocator()), m_battleInfo.GetAllocator());
    }
    m_battleInfoMap.clear();
    for (const auto& entry : m_battleInfo.GetArray())
        m_battleInfoMap[loose::textAt(entry, "battleID")] = &entry;
}

const rapidjson::Value* BattleTables::getBattleInfoConfig(std::string_view id) const
{
    auto found = m_battleInfoMap.find(id);
    return found == m_battleInfoMap.end() ? nullptr : found->second;
}

void BattleTables::initBuffConfig(const rapidjson::Value* config)
{
    if (!config || !config->IsArray())
        return;
    for (const auto& row : config->GetArray()) {
        // Rows are appended to one array whose elements never move once the array stops growing, so the
        // index is rebuilt after the copy.
        if (row.IsObject())
            m_buffs.PushBack(rapidjson::Value(row, m_buffs.GetAllocator()), m_buffs.GetAllocator());
    }
    m_buffIndex.clear();
    for (const auto& row : m_buffs.GetArray())
        m_buffIndex[loose::intAt(row, "buffId")] = &row;
}

const rapidjson::Value* BattleTables::getBuffConfig(std::int32_t buffId) const
{
    auto found = m_buffIndex.find(buffId);
    return found == m_buffIndex.end() ? nullptr : found->second;
}

void BattleTables::initMonsterConfig(const rapidjson::Value* configList)
{
    if (!configList || !configList->IsArray())
        return;
    for (const auto& row : configList->GetArray()) {
        if (row.IsObject() && loose::boolAt(row, "monsterCode"))
            m_monsters.PushBack(rapidjson::Value(row, m_monsters.GetAllocator()), m_monsters.GetAllocator());
    }
    m_monsterIndex.clear();
    for (const auto& row : m_monsters.GetArray())
        m_monsterIndex[loose::textAt(row, "monsterCode")] = &row;
}

const rapidjson::Value* BattleTables::getMonsterConfig(std::string_view monsterCode) const
{
    auto found = m_monsterIndex.find(monsterCode);
    return found == m_monsterIndex.end() ? nullptr : found->second;
}

} // namespace kv::battle
