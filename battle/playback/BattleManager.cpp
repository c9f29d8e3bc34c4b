#include "battle/playback/BattleManager.h"

#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTypeEnum.h"
#include "engine/core/JugglerManager.h"

namespace kv::battle {

void BattleManager::initConfig(const rapidjson::Value* cfg) { BattleConfig::initConfig(cfg); }

void BattleManager::initBattleInfoConfig(const rapidjson::Value* config) { BattleConfig::initBattleInfoConfig(config); }

void BattleManager::setBattleSpeed(std::int32_t s)
{
    engine::JugglerManager::setTimeMultiple(s == 2 ? 2.0 : s == -1 ? 1.0 : 1.3);
}

std::int32_t BattleManager::currentBattleType()
{
    return session() ? session()->currentBattleType() : BattleTypeEnum::NORMAL;
}

} // namespace kv::battle
