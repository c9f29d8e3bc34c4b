/*
 * Keeps the arena model current from server notifications and answers questions about rewards,
 * costs and remaining challenges from it. init subscribes the two handlers and registers the named
 * conditions, while initConfig supplies the table that the getters read. The challenges left are
 * not stored: they are computed on demand from the table and the period counters, and both
 * conditions use that same computation.
 */
#include "game/arena/ArenaManager.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "game/RunContext.h"
#include "game/player/CountDownManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/map/arena.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using namespace net::messages;

namespace {

bool readList(const rapidjson::Value& cfg, const char* key, std::vector<double>& into)
{
    // Emptied before the lookup, so a missing key leaves no numbers from an earlier table behind.
    into.clear();
    const auto found = cfg.FindMember(key);
    if (found == cfg.MemberEnd() || !found->value.IsArray())
        return false;
    // An entry that is not a number becomes 0 instead of being skipped, so the entries after it
    // keep their rank positions.
    for (const auto& entry : found->value.GetArray())
        into.push_back(entry.IsNumber() ? entry.GetDouble() : 0.0);
    return true;
}

std::int32_t byRank(const std::vector<double>& list, bool present, std::int32_t fixed)
{
    // Rank 1 reads the first entry; rank 0 and ranks past the list earn nothing.
    if (!present || fixed < 1 || static_cast<std::size_t>(fixed) > list.size())
        return 0;
    // A table number past the int range earns the most an int holds, never an undefined conversion.
    return base::toInt32Clamped(list[static_cast<std::size_t>(fixed) - 1]);
}

} // namespace

ArenaManager::ArenaManager() { RunContext::join(&RunContext::setArena, this); }

ArenaManager::~ArenaManager()
{
    // Asked before the slot is left, because the answer decides below whether the conditions are
    // withdrawn.
    const bool reached = current() == this;
    RunContext::leave(&RunContext::arena, &RunContext::setArena, this);
    // The conditions answer from this instance: they go with it.
    if (reached || !m_subscriptions.empty()) {
        ConditionManager::regConditionFunction("arenaTimesGE", {});
        ConditionManager::regConditionFunction("arenaTimesLE", {});
    }
}

ArenaManager* ArenaManager::current() { return RunContext::slot(&RunContext::arena); }

void ArenaManager::init(net::GameClient& client)
{
    // Priority 0 puts each at the front of its code's list: the arena's windows read the model updated.
    m_subscriptions.clear();
    m_subscriptions.push_back(client.on<PlayerArenaMsgNotify>(this, &ArenaManager::onArenaMsg, 0));
    m_subscriptions.push_back(client.on<PlayerArenaRankNotify>(this, &ArenaManager::onArenaRank, 0));
    regCondition();
}

void ArenaManager::initConfig(const rapidjson::Value* cfg)
{
    // Starts from an empty object because readList calls FindMember, which needs an object even
    // when cfg is null or of another type.
    m_config.SetObject();
    m_configured = cfg && cfg->IsObject();
    if (m_configured)
        m_config.CopyFrom(*cfg, m_config.GetAllocator());
    m_hasGainGolds = readList(m_config, "gainGolds", m_gainGoldsArr);
    m_hasGainExps = readList(m_config, "gainExps", m_gainExpsArr);
    m_hasBuyNumCost = readList(m_config, "buyNumCost", m_buyNumCostArr);
}

// Leaves the table, the lists read from it and the subscriptions in place. Zeroing lastRank
// matters: onArenaRank takes 0 to mean that no rank has been recorded yet.
void ArenaManager::clear()
{
    nowRank = 0;
    lastRank = 0;
    nowArenaAward = 0;
    nextAwardTime = 0;
    m_msgList.clear();
}

std::int32_t ArenaManager::configInt(const char* key, std::int32_t defValue) const
{
    return base::JSONUtil::getInt(arenaConfig(), {key}, defValue);
}

std::int32_t ArenaManager::getChallengeNum() const { return configInt("challengeNum"); }

std::int32_t ArenaManager::getOpenLevel() const { return configInt("openArenaLevel"); }

std::int32_t ArenaManager::getArenaLeftTimes() const
{
    using Flag = SystemCounterFlag;
    // Starting with a double makes the whole sum a double, so it cannot overflow an int on the
    // way. With 10 challenges, 2 bought, 1 granted and 5 used, 8 are left.
    const double left = static_cast<double>(getChallengeNum()) +
                        PeriodCounterManager::getCounterNumOfTiming(Flag::BUY_ARENA_COUNT) +
                        PeriodCounterManager::getCounterNumOfTiming(Flag::ARENA_COUNT_INACT) -
                        PeriodCounterManager::getCounterNumOfTiming(Flag::ARENA_COUNT);
    return base::toInt32Clamped(std::trunc(left));
}

std::int32_t ArenaManager::getBuyNumCost(std::int32_t times) const
{
    if (!m_hasBuyNumCost || m_buyNumCostArr.empty())
        return 0;
    // Past the end of the list the last cost applies, and a negative count reads the first: with
    // costs {10, 20, 50}, times = 7 costs 50.
    const std::size_t at = times < 0 ? 0 : std::min(static_cast<std::size_t>(times), m_buyNumCostArr.size() - 1);
    return base::toInt32Clamped(m_buyNumCostArr[at]);
}

std::int32_t ArenaManager::getGainGoldsByfixed(std::int32_t fixed) const
{
    return byRank(m_gainGoldsArr, m_hasGainGolds, fixed);
}

std::int32_t ArenaManager::getGainExpsByfixed(std::int32_t fixed) const
{
    return byRank(m_gainExpsArr, m_hasGainExps, fixed);
}

std::int32_t ArenaManager::getGainCoinByfixed(std::int32_t fixed) const
{
    // The coin list is not kept by initConfig as the gold and experience lists are; each call
    // reads it from the table again.
    std::vector<double> coins;
    const bool present = readList(m_config, "gainCoins", coins);
    return byRank(coins, present, fixed);
}

std::int64_t ArenaManager::ArenaCountDwon()
{
    return CountDownManager::getItemCDLeftTime(CountDownCDCodeEnemy::ARENA_CD_TIME);
}

ConditionResult ArenaManager::arenaConditionFun(const std::string& conditionName,
                                                const base::JsonValue& checkValue) const
{
    ConditionResult result(false, "");
    const std::int32_t left = getArenaLeftTimes();
    // A check value that is not a number is compared as 0.
    const double value = checkValue.IsNumber() ? checkValue.GetDouble() : 0.0;
    if (conditionName == "arenaTimesGE")
        result.result = left >= value;
    else if (conditionName == "arenaTimesLE")
        result.result = left <= value;
    else
        return result;
    // Only a known condition that failed gets a detail text. An unknown name has already returned
    // above, failed and with an empty detail.
    if (!result.result) {
        const std::string args[] = {base::JSONUtil::toText(checkValue)};
        result.failDetail = ui::DiversityManager::getString("Condition", conditionName, args);
    }
    return result;
}

void ArenaManager::regCondition()
{
    // The lambda captures this, so a registration must not outlive the instance; the destructor
    // replaces both with empty functions.
    for (const std::string_view name : {"arenaTimesGE", "arenaTimesLE"})
        ConditionManager::regConditionFunction(
            name, [this](const std::string& conditionName, const base::JsonValue& checkValue) {
                return arenaConditionFun(conditionName, checkValue);
            });
}

void ArenaManager::onArenaMsg(const PlayerArenaMsgNotify& cmd)
{
    // Walks the batch from its end, so its first message is stored last and survives the limit
    // longest: A to G arriving together leave E, D, C, B, A.
    for (auto it = cmd.arenaMsgs.rbegin(); it != cmd.arenaMsgs.rend(); ++it) {
        const Msg& msg = *it;
        if (!msg)
            continue;
        // At most one message of this kind is kept, so the stored one goes before its successor is
        // added.
        if (msg->msgType == WarMsgType::ARENA_FIRST_CHANGE)
            deleteMsgType(WarMsgType::ARENA_FIRST_CHANGE);
        m_msgList.push_back(msg);
        while (m_msgList.size() > MAX_REPORT_NUMBER)
            m_msgList.erase(m_msgList.begin());
    }
}

void ArenaManager::onArenaRank(const PlayerArenaRankNotify& cmd)
{
    nowRank = cmd.arenaRanking;
    nowArenaAward = cmd.arenaAwardRanking;
    // Keeps the first non-zero rank received: rank 40 followed by 35 leaves lastRank at 40 and
    // nowRank at 35.
    if (lastRank == 0)
        lastRank = cmd.arenaRanking;
    nextAwardTime = cmd.nextGettime;
}

void ArenaManager::deleteMsgType(std::uint32_t type)
{
    std::erase_if(m_msgList, [type](const Msg& msg) { return msg && msg->msgType == type; });
}

} // namespace kv::game
