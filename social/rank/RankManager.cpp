#include "social/rank/RankManager.h"

#include "base/JSONUtil.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/mail/rank.h"
#include "social/SocialServices.h"
#include "ui/text/DiversityManager.h"

namespace kv::social {

using namespace net::messages;

namespace {

std::int32_t setting(const char* key)
{
    return base::JSONUtil::getInt(game::NumberSetting::configObj(), {"rankingSetting", key});
}

} // namespace

std::string RankingListType::getRankName(std::int32_t index)
{
    return ui::DiversityManager::getString("rankUI", std::to_string(index)) +
           ui::DiversityManager::getString("rankUI", "rank");
}

std::string RankingListType::getRankRightButName(std::int32_t index)
{
    std::string name = ui::DiversityManager::getString("rankUI", std::to_string(index) + "_1");
    return name.empty() ? ui::DiversityManager::getString("rankUI", std::to_string(index)) : name;
}

RankManager::RankManager()
    : m_slot(&SocialServices::rank, this)
{
    // A record for each kind there is, so the first notice (at the end of the first battle) makes none.
    constexpr std::size_t kinds = RankingListType::MAX_TYPE - RankingListType::MIN_TYPE + 1;
    m_spareRanks.prepare(kinds);
}

RankManager::~RankManager()
{
    // The conditions call back into this instance: they go with it, unless a newer run's instance took them.
    if (!m_conditionsRegistered || (current() && current() != this))
        return;
    for (const std::string_view name : {RANK_GE, RANK_LE})
        game::ConditionManager::regConditionFunction(name, {});
}

RankManager* RankManager::current() { return base::inRunSlot(&SocialServices::rank); }

void RankManager::init(net::GameClient& client)
{
    client.regNetCommand<RankingListViewAnswer, SelfRankInfoNotify>();
    // Priority 0: ahead of every other listener of the code.
    m_subscription = client.on<SelfRankInfoNotify>(this, &RankManager::selfRankInfoNotify, 0);
    regCondition();
}

void RankManager::regCondition()
{
    m_conditionsRegistered = true;
    for (const std::string_view name : {RANK_GE, RANK_LE})
        game::ConditionManager::regConditionFunction(
            name, [this](const std::string& conditionName, const base::JsonValue& checkValue) {
                return LocalPlayerConditionFun(conditionName, checkValue);
            });
}

void RankManager::selfRankInfoNotify(const SelfRankInfoNotify& cmd)
{
    // The notice comes at the end of every battle: the ranks are filed in the records of the last one.
    if (m_selfRankObj) {
        while (!m_selfRankObj->empty())
            m_spareRanks.release(*m_selfRankObj, m_selfRankObj->begin());
    }
    std::map<std::int32_t, std::int32_t> ranks;
    // A kind named twice keeps its last rank.
    for (const auto& [kind, rank] : cmd.selfRankInfo)
        m_spareRanks.insertOrAssign(ranks, base::JSONUtil::parseIntValue(kind), rank);
    m_selfRankObj = std::move(ranks);
}

bool RankManager::rankIsOpen()
{
    return base::JSONUtil::getBoolean(game::NumberSetting::configObj(), {"functionSwitch", "useRanking"});
}

std::int32_t RankManager::rankOpenLv() { return setting("openLevel"); }

std::int32_t RankManager::arenaRankOpenLv() { return setting("arenaRankingOpenLevel"); }

std::int32_t RankManager::rankMaxNum() { return setting("maxRankingSize"); }

game::ConditionResult RankManager::LocalPlayerConditionFun(const std::string& conditionName,
                                                           const base::JsonValue& checkValue) const
{
    // The registry calls the test by the name it was registered under: that name chooses the test.
    game::ConditionResult result(false, "");
    const bool atLeast = conditionName == RANK_GE;
    if ((!atLeast && conditionName != RANK_LE) || !m_selfRankObj)
        return result;
    result.result = true;
    if (!checkValue.IsObject())
        return result;
    for (const auto& entry : checkValue.GetObject()) {
        const auto found = m_selfRankObj->find(base::JSONUtil::parseIntValue(entry.name.GetString()));
        const std::int32_t rank = found == m_selfRankObj->end() ? 0 : found->second;
        const double wanted = base::JSONUtil::toNumber(entry.value);
        if (rank == 0 || (atLeast ? rank < wanted : wanted < rank)) {
            result.result = false;
            break;
        }
    }
    return result;
}

} // namespace kv::social
