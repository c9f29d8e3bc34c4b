#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class MercCopyCheckNotify;
class MercCopyRecord;
} // namespace kv::net::messages

namespace kv::game {

// The hero trials as the client mirrors them: the trial table, the server's progress records in the order
// their codes first arrived, and the attempts arithmetic over the period counters. One per run, in its
// slot of the game context, which the class-wide calls reach. Every index the table or the server hands in
// is checked here, so the screens read a missing row as nothing to show.
class MercenaryCopyManager {
public:
    using JsonValue = rapidjson::Value;
    using Record = net::messages::MercCopyRecord;
    using RecordPtr = std::shared_ptr<Record>;

    static constexpr std::string_view CHALLENGE_FLAG = "$challenge_";
    static constexpr std::string_view BUY_FLAG = "$buy_";
    // What the detail screen has room for.
    static constexpr std::size_t AWARD_SLOTS = 7;
    static constexpr std::size_t MARKERS_PER_ROW = 5;

    struct Wave {
        std::vector<std::string> front;
        std::vector<std::string> middle;
        std::vector<std::string> back;
    };

    MercenaryCopyManager();
    ~MercenaryCopyManager();
    MercenaryCopyManager(const MercenaryCopyManager&) = delete;
    MercenaryCopyManager& operator=(const MercenaryCopyManager&) = delete;

    static MercenaryCopyManager* current();

    // Keeps a copy of the table and adds its rows to the map (a later row of a code replaces the earlier).
    void init(const JsonValue* config);
    const JsonValue* config() const { return m_configs.empty() ? nullptr : m_configs.back().get(); }
    // Merges the record notices ahead of every window listening to them.
    void initListener(net::GameClient& client);
    void onMercenaryCopyCheckNotify(const net::messages::MercCopyCheckNotify& cmd);
    const std::vector<RecordPtr>& mercenaryRecord() const { return m_records; }
    RecordPtr getRecordByType(std::int32_t mType) const;
    const JsonValue* getMercenaryConfigByType(std::int32_t mType) const;
    // The trial rows in table order.
    std::vector<const JsonValue*> rows() const;
    // The player left: the records go, the table stays.
    void clearAll();

    std::int32_t getOpenLevel() const;
    std::int32_t totalChallengeTimes() const;
    std::int32_t challengedTimes(std::int32_t mType) const;
    std::int32_t buyedTimes(std::int32_t mType) const;
    // Not clamped: the server's counters may say more were used than allowed.
    std::int32_t leftChallengeTimes(std::int32_t mType) const;
    // The VIP level a sweep asks for.
    static std::int32_t clearVipLevel();

    // Checked look-ups of a trial row.
    static const JsonValue* difficulty(const JsonValue* row, std::int64_t rank);
    // Stamina of an attempt at that difficulty; 0 for a difficulty the row does not have.
    static std::int32_t spCost(const JsonValue* row, std::int64_t rank);
    // The monsters of a wave (counted from 0), at most five a row; empty for a wave the row does not have.
    static Wave wave(const JsonValue* row, std::int64_t index);
    // The shown rewards as code and count in document order, at most seven.
    static std::vector<std::pair<std::string, std::int32_t>> awardItems(const JsonValue* row);
    // Progress of the whole trial in percent; 0 when the row has no total.
    static double totalPercentage(const JsonValue* row, const Record* record);
    // Progress within the highest difficulty reached, in percent, not clamped; 0 without a span.
    static double rankPercentage(const JsonValue* row, const Record* record);

private:
    std::vector<std::shared_ptr<rapidjson::Document>> m_configs;
    std::unordered_map<std::string, const JsonValue*> m_rowMap;
    std::vector<const JsonValue*> m_rowOrder;
    std::vector<RecordPtr> m_records;
    net::CommandSubscription m_listener;
};

} // namespace kv::game
