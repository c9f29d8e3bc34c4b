#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "base/RunSlot.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class ExpeditionCheckNotify;
class TargetPlayerInfo;
class TargetPlayerInfoCheckNotify;
} // namespace kv::net::messages

namespace kv::world {

class WorldServices;

// The client's mirror of the expedition tower: the table (config/expeditionConfig.inf), the floors beaten and
// boxes opened since the last reset, the carried HP of both sides and each floor's target. One instance per
// run; the table outlives a logout, the progress does not.
class ExpeditionManager {
public:
    using HpMap = std::map<std::int32_t, double>;
    using Targets = std::map<std::int32_t, std::shared_ptr<net::messages::TargetPlayerInfo>>;

    ExpeditionManager();
    ~ExpeditionManager();
    ExpeditionManager(const ExpeditionManager&) = delete;
    ExpeditionManager& operator=(const ExpeditionManager&) = delete;

    // The run's instance (in the world services), null outside one.
    static ExpeditionManager* current();

    void initConfig(const rapidjson::Value* config);
    // Listens ahead of every window of the same codes.
    void init(net::GameClient& client);
    // The next account starts with none of this one's progress.
    void clear();

    std::int32_t passMaxIndex() const { return m_passMaxIndex; }
    std::int32_t awardMaxIndex() const { return m_awardMaxIndex; }
    const HpMap* mercHpInfo() const { return m_mercHpInfo ? &*m_mercHpInfo : nullptr; }
    const HpMap* targetHpInfos() const { return m_targetHpInfo ? &*m_targetHpInfo : nullptr; }
    const Targets* targetPlayerInfos() const { return m_targets ? &*m_targets : nullptr; }
    const std::string& expeditionLeader() const { return m_expeditionLeader; }
    void setExpeditionLeader(std::string value) { m_expeditionLeader = std::move(value); }
    // The snapshot of floor `index` (1-based), null without one.
    std::shared_ptr<net::messages::TargetPlayerInfo> gargetInfoByIndex(std::int32_t index) const;

    std::int32_t initialTime() const;
    std::string remark() const;
    const rapidjson::Value* buyTimesCostMoney() const;
    const rapidjson::Value* expeMapList() const;
    std::int32_t expeMaxTier() const;
    // The floor entry at a 0-based position, null past the end.
    const rapidjson::Value* floorEntry(std::int32_t position) const;
    const rapidjson::Value* currExpMapConfig() const { return floorEntry(m_passMaxIndex); }
    const rapidjson::Value* currExpAwardConfig() const { return floorEntry(m_awardMaxIndex); }
    // Resets left today; 0 or negative once spent.
    std::int32_t challengeTimes() const;

    void onExpeCheckNotify(const net::messages::ExpeditionCheckNotify& cmd);
    void onTargetInfoCheckNotify(const net::messages::TargetPlayerInfoCheckNotify& cmd);

private:
    std::int32_t getVipTimesByVipLv() const;

    base::TableDocument m_config;
    std::int32_t m_passMaxIndex = 0;
    std::int32_t m_awardMaxIndex = 0;
    std::optional<HpMap> m_mercHpInfo;
    std::optional<HpMap> m_targetHpInfo;
    std::optional<Targets> m_targets;
    std::string m_expeditionLeader;
    std::vector<net::CommandSubscription> m_subscriptions;
    base::RunSlotFill<WorldServices, ExpeditionManager> m_slot;
};

} // namespace kv::world
