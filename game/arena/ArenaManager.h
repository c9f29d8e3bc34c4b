#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/RecordDocument.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "net/messages/records/arena.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class PlayerArenaMsgNotify;
class PlayerArenaRankNotify;
} // namespace kv::net::messages

namespace kv::game {

// The kinds of arena battle messages.
struct WarMsgType {
    static constexpr std::uint32_t SELF_WIN = 1;
    static constexpr std::uint32_t SELF_FAIL = 2;
    static constexpr std::uint32_t TARGET_WIN = 3;
    static constexpr std::uint32_t TARGET_FAIL = 4;
    static constexpr std::uint32_t ARENA_FIRST_CHANGE = 5;
};

// The client's mirror of the player's arena: ranks, the last battle messages, the arena table and the
// challenges left this period. One instance per run, in its slot of the game context: `current()` is what
// the arena's windows and the other features read. The table outlives a logout; the ranks and messages do
// not (`clear`).
class ArenaManager {
public:
    using Msg = std::shared_ptr<net::messages::WarMsg>;
    static constexpr std::size_t MAX_REPORT_NUMBER = 5;

    ArenaManager();
    ~ArenaManager();
    ArenaManager(const ArenaManager&) = delete;
    ArenaManager& operator=(const ArenaManager&) = delete;

    // The run's instance, null outside one.
    static ArenaManager* current();

    // Listens to the message and rank notifications ahead of every window of the same codes, and
    // registers the two named conditions.
    void init(net::GameClient& client);
    void initConfig(const rapidjson::Value* cfg);
    // The next account starts without this one's ranks and messages.
    void clear();

    const rapidjson::Value* arenaConfig() const { return m_configured ? &m_config : nullptr; }
    std::int32_t getChallengeNum() const;
    std::int32_t getOpenLevel() const;
    std::int32_t configInt(const char* key, std::int32_t defValue = 0) const;
    // challengeNum + bought + granted - used; may be negative.
    std::int32_t getArenaLeftTimes() const;
    std::int32_t getBuyNumCost(std::int32_t times) const;
    std::int32_t getGainGoldsByfixed(std::int32_t fixed) const;
    std::int32_t getGainExpsByfixed(std::int32_t fixed) const;
    std::int32_t getGainCoinByfixed(std::int32_t fixed) const;
    // Milliseconds left of the challenge cool-down; 0 or less when none runs.
    static std::int64_t ArenaCountDwon();
    // The reward is paid by the award rank once one is fixed, else by the current rank.
    std::int32_t awardRank() const { return nowArenaAward >= 1 ? nowArenaAward : nowRank; }

    ConditionResult arenaConditionFun(const std::string& conditionName, const base::JsonValue& checkValue) const;
    void regCondition();

    void onArenaMsg(const net::messages::PlayerArenaMsgNotify& cmd);
    void onArenaRank(const net::messages::PlayerArenaRankNotify& cmd);
    void deleteMsgType(std::uint32_t type);

    const std::vector<Msg>& msgList() const { return m_msgList; }

    std::int32_t nowRank = 0;
    std::int32_t lastRank = 0;
    std::int32_t nowArenaAward = 0;
    std::int32_t nextAwardTime = 0;

private:
    std::vector<double> m_gainGoldsArr, m_gainExpsArr, m_buyNumCostArr;
    bool m_hasGainGolds = false, m_hasGainExps = false, m_hasBuyNumCost = false;
    base::TableDocument m_config;
    bool m_configured = false;
    std::vector<Msg> m_msgList;
    std::vector<net::CommandSubscription> m_subscriptions;
};

} // namespace kv::game
