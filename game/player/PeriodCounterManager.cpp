/*
 * Keeps period counters in a map keyed by itemFlag and answers lookups by flag. The static calls
 * find the current local player and pass the work to the PeriodCounters it holds, so without a
 * player writes are dropped and reads give null, false or 0. A complete list has to come first: it
 * creates the map that single updates and lookups need.
 */
#include "game/player/PeriodCounterManager.h"

#include "game/player/LocalPlayer.h"

namespace kv::game {

// Builds the new map aside and then replaces the old one whole, so flags absent from the list are
// gone. Null entries are skipped, the last of two equal flags wins, and an empty list still counts
// as a complete one.
void PeriodCounters::setCounterMap(const std::vector<ItemPtr>& counterList)
{
    std::unordered_map<std::string, ItemPtr> map;
    map.reserve(counterList.size());
    for (const ItemPtr& item : counterList) {
        if (item)
            map[item->itemFlag] = item;
    }
    m_counterObject = std::move(map);
}

void PeriodCounters::setOneCounter(const ItemPtr& info)
{
    if (!m_counterObject || !info)
        return;
    (*m_counterObject)[info->itemFlag] = info;
}

PeriodCounters::ItemPtr PeriodCounters::getCounter(std::string_view flag) const
{
    if (!m_counterObject)
        return nullptr;
    // The map's default hash takes std::string keys only, hence the copy of the view.
    const auto it = m_counterObject->find(std::string(flag));
    return it == m_counterObject->end() ? nullptr : it->second;
}

void PeriodCounterManager::setCounterMap(const std::vector<ItemPtr>& counterList)
{
    if (LocalPlayer* player = LocalPlayer::current())
        player->counters().setCounterMap(counterList);
}

void PeriodCounterManager::setOneCounter(const ItemPtr& info)
{
    if (LocalPlayer* player = LocalPlayer::current())
        player->counters().setOneCounter(info);
}

PeriodCounterManager::ItemPtr PeriodCounterManager::getCounter(std::string_view flag)
{
    const LocalPlayer* player = LocalPlayer::current();
    return player ? player->counters().getCounter(flag) : nullptr;
}

bool PeriodCounterManager::hasCounterMap()
{
    const LocalPlayer* player = LocalPlayer::current();
    return player && player->counters().hasCounterMap();
}

void PeriodCounterManager::clearAll()
{
    if (LocalPlayer* player = LocalPlayer::current())
        player->counters().clear();
}

// Gives 0 both for a missing counter and for a count of zero; hasCounterMap tells whether a list
// has arrived.
std::int32_t PeriodCounterManager::getCounterNumOfTiming(std::string_view flag)
{
    const ItemPtr item = getCounter(flag);
    return item ? static_cast<std::int32_t>(item->numOfTiming) : 0;
}

std::int32_t PeriodCounterManager::getCounterNumOfDay(std::string_view flag)
{
    const ItemPtr item = getCounter(flag);
    return item ? static_cast<std::int32_t>(item->numOfDay) : 0;
}

std::int32_t PeriodCounterManager::getCounterNumOfWeek(std::string_view flag)
{
    const ItemPtr item = getCounter(flag);
    return item ? static_cast<std::int32_t>(item->numOfWeek) : 0;
}

std::int32_t PeriodCounterManager::getCounterNumOfMonth(std::string_view flag)
{
    const ItemPtr item = getCounter(flag);
    return item ? static_cast<std::int32_t>(item->numOfMonth) : 0;
}

} // namespace kv::game
