#include "game/player/PeriodCounterManager.h"

namespace kv::game {

std::optional<std::unordered_map<std::string, PeriodCounterManager::ItemPtr>> PeriodCounterManager::s_counterObject;

void PeriodCounterManager::setCounterMap(const std::vector<ItemPtr>& counterList)
{
    std::unordered_map<std::string, ItemPtr> map;
    map.reserve(counterList.size());
    for (const ItemPtr& item : counterList) {
        if (item)
            map[item->itemFlag] = item;
    }
    s_counterObject = std::move(map);
}

void PeriodCounterManager::setOneCounter(const ItemPtr& info)
{
    if (!s_counterObject || !info)
        return;
    (*s_counterObject)[info->itemFlag] = info;
}

PeriodCounterManager::ItemPtr PeriodCounterManager::getCounter(std::string_view flag)
{
    if (!s_counterObject)
        return nullptr;
    const auto it = s_counterObject->find(std::string(flag));
    return it == s_counterObject->end() ? nullptr : it->second;
}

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
