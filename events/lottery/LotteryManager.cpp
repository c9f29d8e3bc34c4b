/*
 * Answers price and point questions from one JSON table. initConfig copies the table and builds a
 * sorted index of its level brackets; the getters pick the bracket for the player's level and read
 * the entry of the chosen lottery level in it. The index points into the copied table, so both are
 * replaced together.
 */
#include "events/lottery/LotteryManager.h"

#include <algorithm>

#include "base/LooseJson.h"
#include "base/Numbers.h"
#include "events/EventServices.h"
#include "game/player/PeriodCounterManager.h"

namespace kv::events {

LotteryManager::LotteryManager()
    : m_slot(&EventServices::lottery, this)
{
    m_config.SetObject();
}

LotteryManager::~LotteryManager() = default;

LotteryManager* LotteryManager::current() { return base::inRunSlot(&EventServices::lottery); }

void LotteryManager::initConfig(const base::JsonValue* table)
{
    // These pointers lead into m_config, so they go before its content is replaced. A bracket
    // handed out earlier is likewise valid only until the next initConfig.
    m_levels.clear();
    m_config.SetObject();
    if (table && table->IsObject())
        m_config.CopyFrom(*table, m_config.GetAllocator());
    const base::JsonValue* brackets = base::JSONUtil::getObject(&m_config, {"playerLevels"}, nullptr);
    if (!brackets || !brackets->IsArray())
        return;
    for (const auto& bracket : brackets->GetArray()) {
        const std::int32_t level = base::loose::intAt(bracket, "level");
        if (level > 0)
            m_levels.emplace_back(level, &bracket);
    }
    // Stable, so of two brackets with the same level the one earlier in the table is found first.
    std::stable_sort(m_levels.begin(), m_levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::int32_t LotteryManager::openLevel() const { return base::JSONUtil::getInt(&m_config, {"openLevel"}, 0); }

const base::JsonValue* LotteryManager::getLotteryLevelConfig(std::int32_t playerLevel) const
{
    if (m_levels.empty())
        return nullptr;
    for (const auto& [level, bracket] : m_levels)
        if (level >= playerLevel)
            return bracket;
    // With levels 10, 20 and 30, a player of level 15 gets the bracket 20 and one of level 35 ends
    // here with 30.
    return m_levels.back().second;
}

std::int32_t LotteryManager::getGoldCost(std::int32_t levelIndex, std::int32_t playerLevel) const
{
    if (levelIndex < 0)
        return 0;
    return base::JSONUtil::getInt(getLotteryLevelConfig(playerLevel), {"lotteryLevel", levelIndex, "goldCost"}, 0);
}

std::int32_t LotteryManager::getCoinCost(std::int32_t levelIndex, std::int32_t playerLevel) const
{
    if (levelIndex < 0)
        return 0;
    const base::JsonValue* costs = base::JSONUtil::getObject(getLotteryLevelConfig(playerLevel),
                                                             {"lotteryLevel", levelIndex, "coinCost"}, nullptr);
    // An empty list must stop here, since Size() - 1 below would wrap round to a huge index.
    if (!costs || !costs->IsArray() || costs->Empty())
        return 0;
    // A negative count would turn into a huge unsigned number and pick the last price, so it is
    // raised to 0. With costs 5, 10, 20, one spin made gives 10 and seven give 20.
    const auto spins = static_cast<std::size_t>(std::max(0, game::PeriodCounterManager::getCounterNumOfDay(COUNTER)));
    const std::size_t at = std::min<std::size_t>(spins, costs->Size() - 1);
    return base::loose::toInt(&(*costs)[static_cast<rapidjson::SizeType>(at)]);
}

std::int32_t LotteryManager::getGainIntegral(std::int32_t levelIndex, std::int32_t playerLevel) const
{
    if (levelIndex < 0)
        return 0;
    return base::JSONUtil::getInt(getLotteryLevelConfig(playerLevel), {"lotteryLevel", levelIndex, "addIntegral"}, 0);
}

} // namespace kv::events
