/*
 * Keeps the assemble rules as a copy of the config table with two indexes over it, both keyed by
 * rule id: one points at the rule objects, the other holds the item codes of their four item sets.
 * initConfig fills both together, and the getters read single values through getConfig or code
 * lists through m_lists. assembleRuleCanbe combines them with the local player's purse and the bag
 * count callback. Until initConfig has run, lookups find no rule.
 */
#include "items/assemble/AssembleManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/assemble.h"
#include "net/messages/records/player.h"

namespace kv::items {

using base::JSONUtil;

namespace {

// The range of a signed 16-bit integer, which a rule id has to fit to be sent in the request.
constexpr std::int32_t kShortMin = -32768;
constexpr std::int32_t kShortMax = 32767;

// The rule id by its decimal value; a rule whose id the request's short cannot carry has none.
std::optional<std::int32_t> ruleIdOf(const rapidjson::Value& rule)
{
    const auto found = rule.FindMember("ruleIndex");
    if (found == rule.MemberEnd())
        return std::nullopt;
    const rapidjson::Value* index = &found->value;
    double value = 0;
    if (index->IsNumber())
        value = index->GetDouble();
    else if (index->IsString()) {
        const std::string text = index->GetString();
        // Six characters are enough for the longest id in range, \"-32768\". The limit also keeps
        // the later stod call from meeting a number too large for it.
        if (text.empty() || text.size() > 6)
            return std::nullopt;
        std::size_t i = text[0] == '-' ? 1 : 0;
        // A lone minus sign has no digits and is refused here, since the digit loop below would
        // not run for it and stod would throw.
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
        value = std::stod(text);
    } else
        return std::nullopt;
    // Checked before the cast, because converting a double that does not fit the integer is
    // undefined. 3.0 passes as 3, while 3.5 and 40000 give no id.
    if (!std::isfinite(value) || value != std::trunc(value) || value < kShortMin || value > kShortMax)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Collects the member names of one item set; the counts stay in the table, where countIn reads
// them. A missing set or one that is not an object gives an empty list.
AssembleManager::Codes keysOf(const rapidjson::Value& rule, const char* set)
{
    AssembleManager::Codes out;
    const rapidjson::Value* items = JSONUtil::getObject(&rule, {set});
    if (items && items->IsObject())
        for (const auto& m : items->GetObject())
            out.emplace_back(m.name.GetString(), m.name.GetStringLength());
    return out;
}

} // namespace

AssembleManager::AssembleManager(BagCount bagCount)
    : m_bagCount(std::move(bagCount))
{
    m_table.SetArray();
}

void AssembleManager::init(net::GameClient& client)
{
    client.regNetCommand<net::messages::AssembleItemAnswer, net::messages::AssembleItemRequest>();
}

void AssembleManager::initConfig(const rapidjson::Value* configArr)
{
    // The index holds pointers into m_table, so it is emptied before the table is reset; otherwise
    // its entries would dangle, also on the early return below.
    m_configByIndex.clear();
    m_lists.clear();
    m_table.SetArray();
    if (!configArr || !configArr->IsArray()) {
        if (configArr)
            base::Debugger::log("AssembleManager: the rule table is not an array; no rule");
        return;
    }
    // The rules are copied so that the index can point into memory the manager owns, whatever the
    // caller does with its table afterwards.
    m_table.CopyFrom(*configArr, m_table.GetAllocator());
    for (const auto& rule : m_table.GetArray()) {
        if (!rule.IsObject())
            continue;
        const auto id = ruleIdOf(rule);
        if (!id) {
            base::Debugger::log("AssembleManager: a rule without a short ruleIndex is left out");
            continue;
        }
        // Both maps get the same key in the same pass, which assembleRuleCanbe relies on. If two
        // rules share an id, the later one in the table replaces the earlier in both.
        m_configByIndex[*id] = &rule;
        m_lists[*id] = Lists{keysOf(rule, "targetItems"), keysOf(rule, "baseItems"), keysOf(rule, "materials"),
                             keysOf(rule, "addedItems")};
    }
}

const rapidjson::Value* AssembleManager::getConfig(std::int32_t index) const
{
    const auto it = m_configByIndex.find(index);
    return it == m_configByIndex.end() ? nullptr : it->second;
}

std::int32_t AssembleManager::getCostGold(std::int32_t index) const
{
    return JSONUtil::getInt(getConfig(index), {"costGold"});
}

std::int32_t AssembleManager::getCostCoin(std::int32_t index) const
{
    return JSONUtil::getInt(getConfig(index), {"costCoin"});
}

std::string AssembleManager::getMainTargetItem(std::int32_t index) const
{
    return JSONUtil::getStr(getConfig(index), {"mainTargetItem"});
}

double AssembleManager::getBaseChance(std::int32_t index) const
{
    return JSONUtil::getNumber(getConfig(index), {"baseChance"});
}

std::int32_t AssembleManager::getMaxAddedItemNumber(std::int32_t index) const
{
    return JSONUtil::getInt(getConfig(index), {"maxAddedItemNumber"});
}

std::string AssembleManager::getRemark(std::int32_t index) const
{
    return JSONUtil::getStr(getConfig(index), {"remark"});
}

bool AssembleManager::getIsMaxlevelBass(std::int32_t index) const
{
    return JSONUtil::getBoolean(getConfig(index), {"baseItemNeedMaxLevel"});
}

bool AssembleManager::getIsMaxlevelMaterial(std::int32_t index) const
{
    return JSONUtil::getBoolean(getConfig(index), {"materialNeedMaxLevel"});
}

const AssembleManager::Codes* AssembleManager::getTargetItems(std::int32_t index) const
{
    const auto it = m_lists.find(index);
    return it == m_lists.end() ? nullptr : &it->second.targets;
}

const AssembleManager::Codes* AssembleManager::getBassItems(std::int32_t index) const
{
    const auto it = m_lists.find(index);
    return it == m_lists.end() ? nullptr : &it->second.bases;
}

const AssembleManager::Codes* AssembleManager::getMaterialItems(std::int32_t index) const
{
    const auto it = m_lists.find(index);
    return it == m_lists.end() ? nullptr : &it->second.materials;
}

const AssembleManager::Codes* AssembleManager::getAddedItems(std::int32_t index) const
{
    const auto it = m_lists.find(index);
    return it == m_lists.end() ? nullptr : &it->second.lucky;
}

std::int32_t AssembleManager::countIn(std::int32_t index, const char* set, std::string_view itemCode) const
{
    const rapidjson::Value* items = JSONUtil::getObject(getConfig(index), {set});
    if (!items || !items->IsObject())
        return 0;
    // The key only refers to the caller's characters and carries their length, so the code is
    // neither copied nor required to end in a null character.
    const auto it = items->FindMember(rapidjson::Value(rapidjson::StringRef(itemCode.data(), itemCode.size())));
    return it == items->MemberEnd() ? 0 : JSONUtil::getInt(&it->value, {});
}

std::int32_t AssembleManager::getTargetItemNum(std::int32_t index, std::string_view itemCode) const
{
    return countIn(index, "targetItems", itemCode);
}

std::int32_t AssembleManager::getBassItemNum(std::int32_t index, std::string_view itemCode) const
{
    return countIn(index, "baseItems", itemCode);
}

std::int32_t AssembleManager::getMaterialItemNum(std::int32_t index, std::string_view itemCode) const
{
    return countIn(index, "materials", itemCode);
}

std::int32_t AssembleManager::getAddedItemNum(std::int32_t index, std::string_view itemCode) const
{
    return countIn(index, "addedItems", itemCode);
}

// Goes from the cheap checks to the bag: player, rule, gold, money, hero level, then materials.
// The base items are not looked at. merLv defaults to 0, so a caller that leaves it out gets false
// for a rule with a mercLevel of 1 or more.
bool AssembleManager::assembleRuleCanbe(std::int32_t ruleId, bool checkMaterials, const Codes* hasItems,
                                        std::int32_t merLv) const
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return false;
    const rapidjson::Value* rule = getConfig(ruleId);
    if (!rule)
        return false;
    const std::int32_t gold = getCostGold(ruleId);
    // A cost of zero skips the comparison, so a free rule does not depend on the balance at all.
    if (gold != 0 && player->gold < gold)
        return false;
    const std::int32_t coin = getCostCoin(ruleId);
    if (coin != 0 && player->money < coin)
        return false;
    if (merLv < JSONUtil::getInt(rule, {"mercLevel"}))
        return false;
    if (!checkMaterials)
        return true;
    // No end check is needed: getConfig found the rule, and initConfig enters each id in both
    // maps.
    const auto lists = m_lists.find(ruleId);
    for (const std::string& code : lists->second.materials) {
        // Being named is enough, whatever the amount: if the rule needs 3 of a material and
        // hasItems lists it once, the bag is not asked for it.
        if (hasItems && std::find(hasItems->begin(), hasItems->end(), code) != hasItems->end())
            continue;
        // Without a count callback the bag counts as empty, so a material needing at least 1 fails
        // unless hasItems names it.
        const std::int32_t have = m_bagCount ? m_bagCount(code) : 0;
        if (have < getMaterialItemNum(ruleId, code))
            return false;
    }
    return true;
}

} // namespace kv::items
