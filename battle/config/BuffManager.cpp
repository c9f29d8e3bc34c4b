/*
 * Passes buff rows to the current BattleTables and reads them back; without one, a load is dropped
 * with a logged warning and a lookup returns null.
 */
#include "battle/config/BuffManager.h"

#include "battle/config/BattleTables.h"
#include "platform/Log.h"

namespace kv::battle {

void BuffManager::initConfig(const rapidjson::Value* config)
{
    if (BattleTables* tables = BattleTables::current())
        tables->initBuffConfig(config);
    else
        platform::logWarning("buffs: no battle tables to hold the buff table");
}

const rapidjson::Value* BuffManager::getBuffConfig(std::int32_t buffId)
{
    const BattleTables* tables = BattleTables::current();
    return tables ? tables->getBuffConfig(buffId) : nullptr;
}

} // namespace kv::battle
