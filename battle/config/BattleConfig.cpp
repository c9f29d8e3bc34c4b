/*
 * Passes each call on to the battle tables of the current run, which are looked up anew every
 * time, so no pointer is kept from one run to the next. Without tables the loads log a warning and
 * drop their data, and the plain getters answer null, an empty list or 0. The fixed-target check
 * does more than forward: it fetches a row from the tables and has the condition manager judge it.
 */
#include "battle/config/BattleConfig.h"

#include "base/LooseJson.h"
#include "battle/config/BattleTables.h"
#include "game/player/ConditionManager.h"
#include "platform/Log.h"
#include "ui/box/MessageManager.h"

namespace kv::battle {

namespace {

BattleTables* tables() { return BattleTables::current(); }

} // namespace

void BattleConfig::initConfig(const rapidjson::Value* cfg)
{
    if (BattleTables* t = tables())
        t->initConfig(cfg);
    else
        platform::logWarning("battle config: no battle tables to hold the configuration");
}

const rapidjson::Value* BattleConfig::battleConfig()
{
    const BattleTables* t = tables();
    return t ? t->battleConfig() : nullptr;
}

std::vector<std::string> BattleConfig::getBattleMapListByLevel(std::int32_t lv)
{
    const BattleTables* t = tables();
    return t ? t->getBattleMapListByLevel(lv) : std::vector<std::string>();
}

std::int32_t BattleConfig::getHitGoldCount(std::int32_t hit)
{
    const BattleTables* t = tables();
    return t ? t->getHitGoldCount(hit) : 0;
}

bool BattleConfig::checkFixBattleTarget(std::int32_t battleTimes, bool showPrompt)
{
    const BattleTables* t = tables();
    // Missing tables and a missing row both end as null here, so either way the check passes. The
    // row is borrowed from the tables and is used only within this call.
    const rapidjson::Value* target = t ? t->fixBattleTarget(battleTimes) : nullptr;
    if (!target)
        return true;
    const game::ConditionResult result =
        game::ConditionManager::checkConditionMap(base::loose::member(*target, "battleCondition"));
    // The prompt needs a failure, the caller's wish and a text to show; the returned result is the
    // same with or without it.
    if (!result.result && showPrompt && !result.failDetail.empty())
        ui::MessageManager::showLiteMessage(result.failDetail);
    return result.result;
}

void BattleConfig::initBattleInfoConfig(const rapidjson::Value* config)
{
    if (BattleTables* t = tables())
        t->initBattleInfoConfig(config);
    else
        platform::logWarning("battle config: no battle tables to hold the configured battles");
}

const rapidjson::Value* BattleConfig::getBattleInfoConfig(std::string_view id)
{
    const BattleTables* t = tables();
    return t ? t->getBattleInfoConfig(id) : nullptr;
}

} // namespace kv::battle
