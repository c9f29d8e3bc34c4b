/*
 * Answers what the game asks about activities by combining the configuration table, the open
 * states the server reports and the player's counters. initConfig fills the table and its index by
 * code, while init subscribes to the notifies and registers the two conditions. A notify first
 * updates the open states and then refreshes the list window's cards, and the conditions read
 * those same states. The static calls at the end pass to the run's model, or return a neutral
 * value when there is none.
 */
#include "events/activity/ActivityManager.h"

#include <algorithm>
#include <climits>

#include "events/EventServices.h"
#include "game/player/CountDownManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/GameClient.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/player.h"
#include "ui/KvUIManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {

using namespace net::messages;

namespace {

constexpr std::string_view ANY_OPEN = "activityAnyOpen";
constexpr std::string_view ALL_OPEN = "activityOpen";

// Level 0 stands for no local player, so only table rows asking for level 0 or less can match
// then.
std::int32_t playerLevel()
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return info ? static_cast<std::int32_t>(info->level) : 0;
}

// Condition values and table entries name activities by text or number alike.
std::string codeText(const base::JsonValue& value) { return base::JSONUtil::toText(value); }

} // namespace

ActivityModel::ActivityModel()
    : m_slot(&EventServices::activity, this)
{
    // An empty object from the start, so questions asked before initConfig simply find no members.
    m_config.SetObject();
}

ActivityModel::~ActivityModel()
{
    // The registered functions capture this object, so they are replaced with empty ones before it
    // goes. The flag limits that to a model whose init ran; another one leaves the registrations
    // alone.
    if (m_conditions) {
        game::ConditionManager::regConditionFunction(ANY_OPEN, {});
        game::ConditionManager::regConditionFunction(ALL_OPEN, {});
    }
}

ActivityModel* ActivityModel::current() { return base::inRunSlot(&EventServices::activity); }

void ActivityModel::initConfig(const base::JsonValue& config)
{
    // The index points at values inside m_config, so it is emptied before the copy replaces them.
    // Pointers handed out by getActivityConfig or actItems end with the old table too.
    m_activityObj.clear();
    m_config.CopyFrom(config, m_config.GetAllocator());
    if (!m_config.IsObject())
        m_config.SetObject();
    const base::JsonValue* items = actItems();
    if (!items)
        return;
    for (const auto& item : items->GetArray()) {
        if (!item.IsObject())
            continue;
        // A later item of the same code replaces the earlier one.
        m_activityObj[base::JSONUtil::getStr(item, {"actId"})] = &item;
    }
}

void ActivityModel::init(net::GameClient& client)
{
    m_listeners.clear();
    // The challenge answer changes nothing in this model; the open states arrive through the two
    // notifies below.
    m_listeners.push_back(client.on<ActivityChallengeAnswer>([](const ActivityChallengeAnswer&) {}));
    m_listeners.push_back(client.on<ActivityCheckAllNotify>(this, &ActivityModel::activityCheckAll));
    m_listeners.push_back(client.on<ActivityCheckOneNotify>(this, &ActivityModel::activityCheckOne));
    // One function serves both names, and checkCondition tells them apart by the name it is given.
    const auto check = [this](const std::string& name, const base::JsonValue& value) {
        return checkCondition(name, value);
    };
    game::ConditionManager::regConditionFunction(ANY_OPEN, check);
    game::ConditionManager::regConditionFunction(ALL_OPEN, check);
    m_conditions = true;
}

const base::JsonValue* ActivityModel::actItems() const
{
    const base::JsonValue* items = base::JSONUtil::getObject(&m_config, {"actItems"});
    return items && items->IsArray() ? items : nullptr;
}

std::int32_t ActivityModel::restoreTimesEachDay() const
{
    return base::JSONUtil::getInt(&m_config, {"restoreTimesEachDay"}, 0);
}

std::int32_t ActivityModel::clearCdTimeCost() const { return base::JSONUtil::getInt(&m_config, {"cdTimeCost"}, 0); }

std::vector<std::int32_t> ActivityModel::buyTimesCostCoin() const
{
    std::vector<std::int32_t> prices;
    const base::JsonValue* list = base::JSONUtil::getObject(&m_config, {"buyTimesCostCoin"});
    if (list && list->IsArray())
        for (const auto& price : list->GetArray())
            prices.push_back(base::JSONUtil::getInt(price, {}, 0));
    return prices;
}

// `bought` is the index into the price list. With prices 10, 20, 50, a count of 0 gives 10, 2
// gives 50, and 3 or a negative count gives 0.
std::int32_t ActivityModel::buyTimesCost(std::int32_t bought) const
{
    const std::vector<std::int32_t> prices = buyTimesCostCoin();
    if (bought < 0 || static_cast<std::size_t>(bought) >= prices.size())
        return 0;
    return prices[static_cast<std::size_t>(bought)];
}

const base::JsonValue* ActivityModel::getActivityConfig(std::string_view code) const
{
    const auto found = m_activityObj.find(code);
    return found == m_activityObj.end() ? nullptr : found->second;
}

// Returns the position of the first item with that code, while getActivityConfig returns the last.
// With the same code at positions 1 and 3, the index is 1 but the configuration is that of
// position 3.
std::int32_t ActivityModel::getActivityIndex(std::string_view code) const
{
    const base::JsonValue* items = actItems();
    if (!items)
        return -1;
    std::int32_t i = 0;
    for (const auto& item : items->GetArray()) {
        if (base::JSONUtil::getStr(item, {"actId"}) == code)
            return i;
        ++i;
    }
    return -1;
}

std::string ActivityModel::getActivityName(std::string_view code) const
{
    return base::JSONUtil::getStr(getActivityConfig(code), {"actName"}, "");
}

std::int32_t ActivityModel::useTimes() const
{
    return game::PeriodCounterManager::getCounterNumOfTiming(ACTIVITY_CHALLENGE_TIMES);
}

std::int32_t ActivityModel::buyTimes() const
{
    return game::PeriodCounterManager::getCounterNumOfTiming(ACTIVITY_BUY_TIMES);
}

// With 3 a day, 2 bought, 1 from the VIP row and 4 used, 2 are left; without a VIP row the extra
// is 0. The result can be negative when more were used than granted, so callers must not test for
// 0 alone. The sum is taken in 64 bits and clamped so that large counters cannot overflow.
std::int32_t ActivityModel::remainTimes() const
{
    std::int64_t vip = 0;
    if (const base::JsonValue* row = game::NumberSetting::curVipLevelObj())
        vip = base::JSONUtil::getInt(row, {"addEveDayAvtTime"}, 0);
    const std::int64_t left = std::int64_t{restoreTimesEachDay()} + buyTimes() + vip - useTimes();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
}

std::int64_t ActivityModel::ActivityCountDwon() const
{
    return game::CountDownManager::getItemCDLeftTime(game::CountDownCDCodeEnemy::ACTIVITY_CD_TIME);
}

// A code the server has not reported counts as closed.
bool ActivityModel::activityIsOpen(std::string_view code) const
{
    const auto found = m_activities.find(code);
    return found != m_activities.end() && found->second;
}

bool ActivityModel::activityOnesOpen(const base::JsonValue* act) const
{
    // A value that is not a list sets no requirement, just like an empty one.
    if (!act || !act->IsArray() || act->Empty())
        return true;
    for (const auto& code : act->GetArray())
        if (activityIsOpen(codeText(code)))
            return true;
    return false;
}

// Picks the map of the row whose level equals openLv exactly; there is no fallback to a lower row.
// With rows for 10 and 20, an openLv of 15 matches neither, and since the old choice was cleared
// first, activityCurrMap falls back to DEFAULT_MAP. When several rows match, the last one naming a
// map wins.
void ActivityModel::setActivityDifficulty(std::string_view actId, std::int32_t openLv)
{
    m_activityDifMap.clear();
    const base::JsonValue* rows = base::JSONUtil::getObject(getActivityConfig(actId), {"monsterLevelList"});
    if (!rows || !rows->IsArray())
        return;
    for (const auto& row : rows->GetArray()) {
        if (base::JSONUtil::getInt(row, {"atPlayerLevel"}, 0) != openLv)
            continue;
        const std::string map = base::JSONUtil::getStr(row, {"diffMapCode"});
        if (!map.empty())
            m_activityDifMap = map;
    }
}

std::string ActivityModel::activityCurrMap() const
{
    return m_activityDifMap.empty() ? std::string(DEFAULT_MAP) : m_activityDifMap;
}

// Counts the monster codes in the row that fits the player's level; a level below every row gives
// 0.
std::int32_t ActivityModel::getActivityMaxTimes(std::string_view code) const
{
    if (code.empty())
        return 0;
    // The last item of that code, as the table lists them.
    const base::JsonValue* rows = nullptr;
    if (const base::JsonValue* items = actItems())
        for (const auto& item : items->GetArray())
            if (base::JSONUtil::getStr(item, {"actId"}) == code)
                rows = base::JSONUtil::getObject(item, {"monsterLevelList"});
    if (!rows || !rows->IsArray())
        return 0;
    const std::int32_t level = playerLevel();
    // Walks from the end and stops at the first row the player's level reaches, so the rows must
    // be listed by rising level. With rows at 1, 20 and 40, level 25 fails 40 and takes 20. The
    // index is unsigned, hence the loop runs on n down to 1 and reads n - 1.
    for (rapidjson::SizeType n = rows->Size(); n >= 1; --n) {
        const base::JsonValue& row = (*rows)[n - 1];
        if (level >= base::JSONUtil::getInt(row, {"atPlayerLevel"}, 0)) {
            const base::JsonValue* codes = base::JSONUtil::getObject(row, {"monsterCodes"});
            return codes && codes->IsArray() ? static_cast<std::int32_t>(codes->Size()) : 0;
        }
    }
    return 0;
}

void ActivityModel::activityCheckAll(const ActivityCheckAllNotify& notify)
{
    // Merged: codes the notify does not name keep their state.
    for (const auto& [code, open] : notify.activities)
        m_activities[code] = open;
    refreshCards("");
}

void ActivityModel::activityCheckOne(const ActivityCheckOneNotify& notify)
{
    m_activities[notify.activityCode] = notify.isActive;
    refreshCards(notify.activityCode);
}

void ActivityModel::refreshCards(const std::string& code) const
{
    // Without a registered list window, or with one that lacks the interface, nothing is
    // refreshed; the state is already stored in m_activities.
    if (auto* cards = dynamic_cast<ActivityCardRefresh*>(ui::KvUIManager::getRegedUIInstance(LIST_WINDOW).get()))
        cards->showActivityToll(code);
}

game::ConditionResult ActivityModel::checkCondition(const std::string& conditionName,
                                                    const base::JsonValue& checkValue) const
{
    // Starts as failed, so a name other than the two known ones is refused. For a list of two
    // codes with one open, ANY_OPEN passes and ALL_OPEN fails; an empty list passes both.
    game::ConditionResult result(false);
    if (conditionName == ANY_OPEN) {
        result.result = activityOnesOpen(&checkValue);
    } else if (conditionName == ALL_OPEN) {
        result.result = true;
        if (checkValue.IsArray())
            for (const auto& code : checkValue.GetArray())
                if (!activityIsOpen(codeText(code))) {
                    result.result = false;
                    break;
                }
    }
    // The condition's own name is the key of the failure text, so renaming a condition also needs
    // its entry in the "Condition" strings.
    if (!result.result)
        result.failDetail = ui::DiversityManager::getString("Condition", conditionName);
    return result;
}

void ActivityModel::clearPlayer()
{
    // Only the player's part goes; the table, its index, the subscriptions and the conditions stay
    // for the next account.
    m_activities.clear();
    m_activityCode.clear();
    m_activityDifMap.clear();
}

std::string ActivityManager::activityCurrMap()
{
    return ActivityModel::current() ? ActivityModel::current()->activityCurrMap()
                                    : std::string(ActivityModel::DEFAULT_MAP);
}

std::int32_t ActivityManager::getActivityMaxTimes(std::string_view code)
{
    return ActivityModel::current() ? ActivityModel::current()->getActivityMaxTimes(code) : 0;
}

std::int32_t ActivityManager::remainTimes()
{
    return ActivityModel::current() ? ActivityModel::current()->remainTimes() : 0;
}

std::string ActivityManager::activityCode()
{
    return ActivityModel::current() ? ActivityModel::current()->activityCode() : std::string();
}

} // namespace kv::events
