/*
 * Passes configuration tables straight to BattleConfig, which needs no session, and reads the
 * battle type from the session, falling back to NORMAL when there is none.
 */
#include "battle/playback/BattleManager.h"

#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTypeEnum.h"

namespace kv::battle {

void BattleManager::initConfig(const rapidjson::Value* cfg) { BattleConfig::initConfig(cfg); }

void BattleManager::initBattleInfoConfig(const rapidjson::Value* config) { BattleConfig::initBattleInfoConfig(config); }

std::int32_t BattleManager::currentBattleType()
{
    return session() ? session()->currentBattleType() : BattleTypeEnum::NORMAL;
}

} // namespace kv::battle
