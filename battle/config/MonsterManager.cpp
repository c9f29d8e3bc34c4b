/*
 * Loads and looks up monster rows through the current BattleTables, and turns two row fields into
 * plain values so callers need no JSON checks. Both field readers go through getMonsterConfig, so
 * a missing table and a missing row end alike, in empty text or 0.
 */
#include "battle/config/MonsterManager.h"

#include <cmath>

#include "base/LooseJson.h"
#include "battle/config/BattleTables.h"
#include "platform/Log.h"

namespace kv::battle {

namespace loose = base::loose;

void MonsterManager::initConfig(const rapidjson::Value* configList)
{
    if (BattleTables* tables = BattleTables::current())
        tables->initMonsterConfig(configList);
    else
        platform::logWarning("monsters: no battle tables to hold the monster table");
}

const rapidjson::Value* MonsterManager::getMonsterConfig(std::string_view monsterCode)
{
    const BattleTables* tables = BattleTables::current();
    return tables ? tables->getMonsterConfig(monsterCode) : nullptr;
}

std::string MonsterManager::getMonsterModelId(std::string_view monsterCode)
{
    const rapidjson::Value* row = getMonsterConfig(monsterCode);
    if (!row || !loose::member(*row, "modelId"))
        return {};
    return loose::textAt(*row, "modelId");
}

double MonsterManager::getMonsterScale(std::string_view monsterCode)
{
    const rapidjson::Value* row = getMonsterConfig(monsterCode);
    if (!row)
        return 0;
    const rapidjson::Value* scale = loose::member(*row, "monsterScale");
    if (!loose::truthy(scale) || !scale->IsNumber())
        return 0;
    // Infinity and NaN become 0 as well, so the result is a finite number that can go into size
    // arithmetic.
    const double value = scale->GetDouble();
    return std::isfinite(value) ? value : 0;
}

} // namespace kv::battle
