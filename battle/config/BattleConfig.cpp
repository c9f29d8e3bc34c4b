#include "battle/config/BattleConfig.h"

#include <algorithm>
#include <charconv>

#include "base/LooseJson.h"
#include "game/player/ConditionManager.h"
#include "platform/Log.h"
#include "ui/box/MessageManager.h"

namespace kv::battle {

namespace loose = base::loose;

rapidjson::Document BattleConfig::s_battleConfig;
bool BattleConfig::s_hasConfig = false;
std::vector<std::int32_t> BattleConfig::s_battleMapLevels;
std::vector<BattleConfig::HitGold> BattleConfig::s_battleHitGoldList;
std::map<std::int32_t, const rapidjson::Value*> BattleConfig::s_fixBattleTargetConfigMap;
rapidjson::Document BattleConfig::s_battleInfo(rapidjson::kArrayType);
std::map<std::string, const rapidjson::Value*, std::less<>> BattleConfig::s_battleInfoMap;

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

void BattleConfig::initConfig(const rapidjson::Value* cfg)
{
    s_battleConfig.SetObject();
    s_hasConfig = cfg && cfg->IsObject();
    s_fixBattleTargetConfigMap.clear();
    s_battleMapLevels.clear();
    s_battleHitGoldList.clear();
    if (!s_hasConfig)
        return;
    s_battleConfig.CopyFrom(*cfg, s_battleConfig.GetAllocator());
    if (const auto* fixed = loose::member(s_battleConfig, "fixBattleTarget"); fixed && fixed->IsArray()) {
        for (const auto& entry : fixed->GetArray()) {
            if (entry.IsObject())
                s_fixBattleTargetConfigMap[loose::intAt(entry, "battleTimes")] = &entry;
        }
    }
    if (const auto* maps = loose::member(s_battleConfig, "battleMap"); maps && maps->IsObject()) {
        for (const auto& entry : maps->GetObject()) {
            std::int32_t level = 0;
            if (plainLevel({entry.name.GetString(), entry.name.GetStringLength()}, level))
                s_battleMapLevels.push_back(level);
        }
        std::sort(s_battleMapLevels.begin(), s_battleMapLevels.end());
    }
    if (const auto* gold = loose::member(s_battleConfig, "battleHitGold"); gold && gold->IsArray()) {
        for (const auto& entry : gold->GetArray()) {
            if (entry.IsObject())
                s_battleHitGoldList.push_back({loose::intAt(entry, "hit"), loose::intAt(entry, "goldThrow")});
        }
        std::stable_sort(s_battleHitGoldList.begin(), s_battleHitGoldList.end(),
                         [](const HitGold& a, const HitGold& b) { return a.hit < b.hit; });
    }
}

const rapidjson::Value* BattleConfig::battleConfig() { return s_hasConfig ? &s_battleConfig : nullptr; }

std::vector<std::string> BattleConfig::getBattleMapListByLevel(std::int32_t lv)
{
    std::vector<std::string> list;
    const auto* maps = s_hasConfig ? loose::member(s_battleConfig, "battleMap") : nullptr;
    for (std::int32_t level : s_battleMapLevels) {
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

std::int32_t BattleConfig::getHitGoldCount(std::int32_t hit)
{
    if (s_battleHitGoldList.empty() || hit < s_battleHitGoldList.front().hit)
        return 0;
    if (hit > s_battleHitGoldList.back().hit)
        return s_battleHitGoldList.back().goldThrow;
    std::int32_t result = 0;
    for (const HitGold& entry : s_battleHitGoldList) {
        if (entry.hit > hit)
            break;
        result = entry.goldThrow;
    }
    return result;
}

bool BattleConfig::checkFixBattleTarget(std::int32_t battleTimes, bool showPrompt)
{
    auto found = s_fixBattleTargetConfigMap.find(battleTimes);
    if (found == s_fixBattleTargetConfigMap.end())
        return true;
    const game::ConditionResult result =
        game::ConditionManager::checkConditionMap(loose::member(*found->second, "battleCondition"));
    if (!result.result && showPrompt && !result.failDetail.empty())
        ui::MessageManager::showLiteMessage(result.failDetail);
    return result.result;
}

void BattleConfig::initBattleInfoConfig(const rapidjson::Value* config)
{
    if (!config || !config->IsArray())
        return;
    for (const auto& entry : config->GetArray()) {
        if (entry.IsObject())
            s_battleInfo.PushBack(rapidjson::Value(entry, s_battleInfo.GetAllocator()), s_battleInfo.GetAllocator());
    }
    s_battleInfoMap.clear();
    for (const auto& entry : s_battleInfo.GetArray())
        s_battleInfoMap[loose::textAt(entry, "battleID")] = &entry;
}

const rapidjson::Value* BattleConfig::getBattleInfoConfig(std::string_view id)
{
    auto found = s_battleInfoMap.find(id);
    return found == s_battleInfoMap.end() ? nullptr : found->second;
}

void BattleConfig::clearAll()
{
    s_battleConfig.SetObject();
    s_hasConfig = false;
    s_battleMapLevels.clear();
    s_battleHitGoldList.clear();
    s_fixBattleTargetConfigMap.clear();
    s_battleInfoMap.clear();
    s_battleInfo.SetArray();
}

} // namespace kv::battle
