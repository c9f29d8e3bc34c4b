/*
 * Keeps the running state of the two draw boxes and the figures read from a copied table: prices,
 * guarantee texts and the daily free allowance. initConfig fills that table, so it has to run
 * before the free draws left can be worked out from a server message. makeRequest queues the box
 * of a request, and onBuyGemAnswer takes it off the front when the reply comes. Draw answers and
 * counter pushes both recompute the same free-draw count, from different sources. The named
 * conditions ask the panels at the moment of the check, so their results are not stored here.
 */
#include "game/item/GemManager.h"

#include <algorithm>
#include <memory>

#include "game/RunContext.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/gem.h"
#include "net/messages/login/player.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

using net::messages::BuyGemAnswer;
using net::messages::BuyGemRequest;

namespace {

// A section whose anonConfig is not an array gives no tiers, and entries in it that are not
// objects are dropped.
std::vector<GemManager::Tier> sortedTiers(const base::JsonValue* section)
{
    std::vector<GemManager::Tier> tiers;
    const base::JsonValue* list = base::JSONUtil::getObject(section, {"anonConfig"});
    if (!list || !list->IsArray())
        return tiers;
    for (const auto& row : list->GetArray()) {
        if (!row.IsObject())
            continue;
        GemManager::Tier tier;
        tier.times = base::JSONUtil::getInt(row, {"times"});
        tier.txtHtml = base::JSONUtil::getStr(row, {"txtHtml"});
        tiers.push_back(std::move(tier));
    }
    // tierText takes the first tier that fits, so it depends on this ascending order. Tiers with
    // equal times are tried in table order.
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const GemManager::Tier& a, const GemManager::Tier& b) { return a.times < b.times; });
    return tiers;
}

} // namespace

GemManager::GemManager()
{
    m_config.SetNull();
    RunContext::join(&RunContext::setGems, this);
}

GemManager::~GemManager()
{
    RunContext::leave(&RunContext::gems, &RunContext::setGems, this);
    // The conditions answer from this instance: they go with it.
    if (!m_listeners.empty()) {
        // init fills the listener list and registers both names, so a filled list means there is
        // something to take back. An instance that never ran init leaves the names alone.
        ConditionManager::regConditionFunction(GOLD_BOX_IS_FREE, {});
        ConditionManager::regConditionFunction(GEM_BOX_IS_FREE, {});
    }
}

GemManager* GemManager::current() { return RunContext::slot(&RunContext::gems); }

void GemManager::initConfig(const base::JsonValue* config)
{
    m_config.SetNull();
    m_hasConfig = config && config->IsObject();
    if (m_hasConfig)
        m_config.CopyFrom(*config, m_config.GetAllocator());
    // goldConfig and gemConfig depend on m_hasConfig and on the copy, so both are set before the
    // tiers are built.
    m_goldTiers = sortedTiers(goldConfig());
    m_gemTiers = sortedTiers(gemConfig());
}

void GemManager::init(net::GameClient& client)
{
    client.regNetCommand<BuyGemAnswer>();
    m_listeners.clear();
    // First in the list: the panels, the results and the town read the updated count when they handle it.
    m_listeners.push_back(client.on<BuyGemAnswer>([this](const BuyGemAnswer& answer) { onBuyGemAnswer(answer); }, 0));
    m_listeners.push_back(client.on<net::messages::PlayerCounterCheckNotify>(
        [this](const net::messages::PlayerCounterCheckNotify&) { onPlayerCountCheckNotify(); }));
    regCondition();
}

void GemManager::clearAll()
{
    m_freeGoldTimes = 0;
    m_isSpendsMoney = false;
    m_boxStateKnown = false;
    // A box left in the queue would be matched to the first answer after the next entry, and the
    // answers after it would be one box off.
    m_pending.clear();
    m_answeredBox = GOLD;
}

const base::JsonValue* GemManager::goldConfig() const
{
    return m_hasConfig ? base::JSONUtil::getObject(&m_config, {"goldConfig"}) : nullptr;
}

const base::JsonValue* GemManager::gemConfig() const
{
    return m_hasConfig ? base::JSONUtil::getObject(&m_config, {"gemConfig"}) : nullptr;
}

const base::JsonValue* GemManager::needTipsConfig() const
{
    return m_hasConfig ? base::JSONUtil::getObject(&m_config, {"needTipsCode"}) : nullptr;
}

std::string GemManager::tierText(const std::vector<Tier>& tiers, std::int32_t d)
{
    for (const Tier& tier : tiers) {
        // A tier fits while d is at most its times, and the mark becomes the draws left, counting
        // the current one. With tiers at 10 and 50, d = 3 shows 8, d = 10 shows 1, and d = 11
        // moves on to the second tier and shows 40. The 64-bit sums keep the arithmetic from
        // overflowing at the ends of the int range.
        if (static_cast<std::int64_t>(d) >= static_cast<std::int64_t>(tier.times) + 1 || tier.txtHtml.empty())
            continue;
        std::string text = tier.txtHtml;
        static constexpr std::string_view MARK = "$number$";
        if (const auto at = text.find(MARK); at != std::string::npos)
            text.replace(at, MARK.size(), std::to_string(static_cast<std::int64_t>(tier.times) - d + 1));
        return text;
    }
    return {};
}

std::int32_t GemManager::freeTimes() const { return base::JSONUtil::getInt(goldConfig(), {"freeTimes"}); }

std::int32_t GemManager::price(Box box, bool ten) const
{
    if (box == PREMIUM)
        return base::JSONUtil::getInt(gemConfig(), {ten ? "tengemNum" : "gemNum"});
    return base::JSONUtil::getInt(goldConfig(), {ten ? "tenGoldNum" : "goldNum"});
}

bool GemManager::isNeedTips(std::string_view itemCode) const
{
    const base::JsonValue* tips = needTipsConfig();
    if (!tips)
        return false;
    // Codes are compared as text, so the type of the table's value does not have to be a string.
    const auto same = [itemCode](const base::JsonValue& value) { return base::JSONUtil::toText(value) == itemCode; };
    if (tips->IsArray())
        return std::any_of(tips->Begin(), tips->End(), same);
    // In an object only the member values count as codes; the keys are ignored.
    if (tips->IsObject())
        for (const auto& member : tips->GetObject())
            if (same(member.value))
                return true;
    return false;
}

std::shared_ptr<BuyGemRequest> GemManager::makeRequest(Box box, std::uint32_t buyTimes, bool isFree)
{
    m_isSpendsMoney = box == PREMIUM;
    auto request = std::make_shared<BuyGemRequest>();
    request->buyType = box;
    request->buyTimes = buyTimes;
    request->isFree = isFree;
    // Queued when the request is made, not when it is sent: a request that is made and then
    // dropped would shift the box of the answers that follow.
    m_pending.push_back(box);
    return request;
}

void GemManager::onBuyGemAnswer(const BuyGemAnswer& answer)
{
    m_boxStateKnown = true;
    // The world answers every draw request once, in order; the state sent at the entry answers none.
    if (!m_pending.empty()) {
        m_answeredBox = m_pending.front();
        m_pending.pop_front();
    }
    // The result may be negative: an allowance of 3 with 5 used gives -2, which isDayFreeTimes
    // still reads as none left.
    m_freeGoldTimes = freeTimes() - static_cast<std::int32_t>(answer.usedFreeTimes);
}

void GemManager::onPlayerCountCheckNotify()
{
    // The used count comes from PeriodCounterManager and not from the notification, so that
    // manager must already hold the new value.
    m_freeGoldTimes = freeTimes() - PeriodCounterManager::getCounterNumOfTiming(SystemCounterFlag::USED_FREE_GEM_TIMES);
}

void GemManager::regCondition()
{
    for (const std::string_view name : {GOLD_BOX_IS_FREE, GEM_BOX_IS_FREE})
        ConditionManager::regConditionFunction(
            name, [this](const std::string& conditionName, const base::JsonValue& checkValue) {
                return checkCondition(conditionName, checkValue);
            });
}

ConditionResult GemManager::checkCondition(std::string_view conditionName, const base::JsonValue& checkValue) const
{
    ConditionResult result(false, "");
    const bool wanted = base::JSONUtil::toBoolean(checkValue);
    // Without panels a box counts as not free, so a check that wants false passes and one that
    // wants true fails. An unknown name fails with an empty detail.
    if (conditionName == GOLD_BOX_IS_FREE)
        result.result = (m_panels && m_panels->isGoldFree()) == wanted;
    else if (conditionName == GEM_BOX_IS_FREE)
        result.result = (m_panels && m_panels->isGemFree()) == wanted;
    else
        return result;
    if (!result.result) {
        const std::string word[] = {ui::DiversityManager::getString("Condition", wanted ? "need" : "not")};
        result.failDetail = ui::DiversityManager::getString("Condition", conditionName, word);
    }
    return result;
}

} // namespace kv::game
