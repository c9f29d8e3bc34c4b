/*
 * Keeps the expedition's state for the windows: progress, HP carried by both sides, the opponents
 * by floor and the configured floor table. The server's two notifications replace their parts of
 * the state as a whole, while the configuration comes in through initConfig. Until a notification
 * arrives, its tables are absent rather than empty, and the lookups return null. Config getters
 * hand out pointers into the stored document, so these last only until the next initConfig.
 */
#include "world/expedition/ExpeditionManager.h"

#include <cmath>

#include "base/JSONUtil.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/map/expedition.h"
#include "world/WorldServices.h"

namespace kv::world {

using namespace net::messages;

namespace {

// The wire uses text keys, the model numbers: "12" becomes 12. If two keys parse to the same
// number, the later one wins.
ExpeditionManager::HpMap hpOf(const net::KeyedMap<double>& wire)
{
    ExpeditionManager::HpMap out;
    for (const auto& [key, hp] : wire)
        out[base::JSONUtil::parseIntValue(key)] = hp;
    return out;
}

} // namespace

ExpeditionManager::ExpeditionManager()
    : m_slot(&WorldServices::expedition, this)
{
    // Starts as an empty object, so the getters can search it before any configuration is loaded.
    m_config.SetObject();
}

ExpeditionManager::~ExpeditionManager() = default;

ExpeditionManager* ExpeditionManager::current() { return base::inRunSlot(&WorldServices::expedition); }

// Makes a deep copy, so the caller may release its document afterwards. Null or a non-object
// leaves an empty configuration.
void ExpeditionManager::initConfig(const rapidjson::Value* config)
{
    m_config.SetObject();
    if (config && config->IsObject())
        m_config.CopyFrom(*config, m_config.GetAllocator());
}

// Dropping the old subscriptions first means a second call does not handle each notification
// twice.
void ExpeditionManager::init(net::GameClient& client)
{
    // Priority 0 puts each at the front of its code's list: the windows read the model updated.
    m_subscriptions.clear();
    m_subscriptions.push_back(client.on<ExpeditionCheckNotify>(this, &ExpeditionManager::onExpeCheckNotify, 0));
    m_subscriptions.push_back(
        client.on<TargetPlayerInfoCheckNotify>(this, &ExpeditionManager::onTargetInfoCheckNotify, 0));
}

// Forgets the player's state but keeps the configuration and the subscriptions, so later
// notifications can fill it again.
void ExpeditionManager::clear()
{
    m_passMaxIndex = m_awardMaxIndex = 0;
    m_mercHpInfo.reset();
    m_targetHpInfo.reset();
    m_targets.reset();
    m_expeditionLeader.clear();
}

// Null before the opponents arrive and for an unknown index. The shared pointer keeps the entry
// alive even if a new notification replaces the table.
std::shared_ptr<TargetPlayerInfo> ExpeditionManager::gargetInfoByIndex(std::int32_t index) const
{
    if (!m_targets)
        return nullptr;
    const auto found = m_targets->find(index);
    return found == m_targets->end() ? nullptr : found->second;
}

std::int32_t ExpeditionManager::initialTime() const
{
    return base::JSONUtil::getInt(&m_config, {"restoreTimesEachDay"});
}

std::string ExpeditionManager::remark() const { return base::JSONUtil::getStr(&m_config, {"remark"}); }

const rapidjson::Value* ExpeditionManager::buyTimesCostMoney() const
{
    const auto* costs = base::JSONUtil::getObject(&m_config, {"buyTimesCostMoney"});
    return costs && costs->IsArray() ? costs : nullptr;
}

// Null unless the entry is an array, so callers can take its size and index it without another
// type check.
const rapidjson::Value* ExpeditionManager::expeMapList() const
{
    const auto* list = base::JSONUtil::getObject(&m_config, {"expeMapList"});
    return list && list->IsArray() ? list : nullptr;
}

// A table without floors is an empty tower.
std::int32_t ExpeditionManager::expeMaxTier() const
{
    const auto* list = expeMapList();
    return list ? static_cast<std::int32_t>(list->Size()) : 0;
}

// The position counts from 0, and with 15 floors the last valid one is 14; anything outside gives
// null.
const rapidjson::Value* ExpeditionManager::floorEntry(std::int32_t position) const
{
    const auto* list = expeMapList();
    if (!list || position < 0 || position >= static_cast<std::int32_t>(list->Size()))
        return nullptr;
    return &(*list)[static_cast<rapidjson::SizeType>(position)];
}

std::int32_t ExpeditionManager::getVipTimesByVipLv() const
{
    const auto* row = game::NumberSetting::curVipLevelObj();
    return row ? base::JSONUtil::getInt(row, {"addExpeResetTime"}) : 0;
}

// Daily attempts plus VIP extras plus bought ones, minus those used: 1 + 2 + 1 - 3 leaves 1.
std::int32_t ExpeditionManager::challengeTimes() const
{
    const double sum =
        static_cast<double>(initialTime()) + getVipTimesByVipLv() +
        game::PeriodCounterManager::getCounterNumOfTiming(game::SystemCounterFlag::EXPEDITION_CHALLENGE_BUY_TIMES) -
        game::PeriodCounterManager::getCounterNumOfTiming(game::SystemCounterFlag::EXPEDITION_CHALLENGE_TIMES);
    return static_cast<std::int32_t>(std::trunc(sum));
}

// Both HP tables are replaced, not merged, so heroes missing from the new message lose their old
// values.
void ExpeditionManager::onExpeCheckNotify(const ExpeditionCheckNotify& cmd)
{
    m_passMaxIndex = static_cast<std::int32_t>(cmd.passMaxIndex);
    m_awardMaxIndex = static_cast<std::int32_t>(cmd.awardMaxIndex);
    m_mercHpInfo = hpOf(cmd.mercHpInfo);
    m_targetHpInfo = hpOf(cmd.targetMercHpInfo);
}

// Null entries are dropped here, so an entry found by gargetInfoByIndex is never null. The table
// is built aside and then moved in, replacing all earlier opponents.
void ExpeditionManager::onTargetInfoCheckNotify(const TargetPlayerInfoCheckNotify& cmd)
{
    Targets targets;
    for (const auto& [key, info] : cmd.targetPlayerInfos)
        if (info)
            targets[base::JSONUtil::parseIntValue(key)] = info;
    m_targets = std::move(targets);
}

} // namespace kv::world
