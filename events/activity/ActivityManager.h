#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "base/RunSlot.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "ui/WindowName.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class ActivityCheckAllNotify;
class ActivityCheckOneNotify;
} // namespace kv::net::messages

namespace kv::events {

class EventServices;

// What the list window does when the server reports open states: refresh one stage card, or all for "".
class ActivityCardRefresh {
public:
    virtual void showActivityToll(const std::string& aCode) = 0;

protected:
    ~ActivityCardRefresh() = default;
};

// The activities of the run: the configuration table, the open states the server reported, the activity last
// challenged and the battle map of the difficulty on screen, the challenges left today (server counters and the
// VIP row) and the two named conditions "activityAnyOpen" and "activityOpen". One instance per run; the
// player's part (open states, current activity, chosen map) goes at the exit to the login scene.
class ActivityModel {
public:
    static constexpr std::string_view ACTIVITY_CHALLENGE_TIMES = "$actclgtms";
    static constexpr std::string_view ACTIVITY_BUY_TIMES = "$actbuytms";
    static constexpr std::string_view DEFAULT_MAP = "m10";
    // Where the model finds the stage cards to refresh.
    static constexpr std::string_view LIST_WINDOW = ui::WindowName::activityUI;

    ActivityModel();
    ~ActivityModel();
    ActivityModel(const ActivityModel&) = delete;
    ActivityModel& operator=(const ActivityModel&) = delete;
    // The run's instance while it lives (the last made).
    static ActivityModel* current();

    void initConfig(const base::JsonValue& config);
    // Listens to the open-state notifies and registers the named conditions.
    void init(net::GameClient& client);

    // Null without a table or an "actItems" list.
    const base::JsonValue* actItems() const;
    std::int32_t restoreTimesEachDay() const;
    std::int32_t clearCdTimeCost() const;
    // The prices of bought challenges; an empty list without one.
    std::vector<std::int32_t> buyTimesCostCoin() const;
    // The price of the next purchase after `bought`; 0 past the list's end.
    std::int32_t buyTimesCost(std::int32_t bought) const;
    const base::JsonValue* getActivityConfig(std::string_view code) const;
    std::int32_t getActivityIndex(std::string_view code) const;
    std::string getActivityName(std::string_view code) const;

    std::int32_t useTimes() const;
    std::int32_t buyTimes() const;
    // Base + bought + VIP extra - used; below 1 means none left.
    std::int32_t remainTimes() const;
    std::int64_t ActivityCountDwon() const;

    bool activityIsOpen(std::string_view code) const;
    // True for none or an empty list, or when one listed code is open.
    bool activityOnesOpen(const base::JsonValue* act) const;
    void setActivityDifficulty(std::string_view actId, std::int32_t openLv);
    std::string activityCurrMap() const;
    std::int32_t getActivityMaxTimes(std::string_view code) const;

    const std::string& activityCode() const { return m_activityCode; }
    void setActivityCode(std::string code) { m_activityCode = std::move(code); }

    void activityCheckAll(const net::messages::ActivityCheckAllNotify& notify);
    void activityCheckOne(const net::messages::ActivityCheckOneNotify& notify);
    game::ConditionResult checkCondition(const std::string& conditionName, const base::JsonValue& checkValue) const;

    // The player left: the next account starts with no open state, activity or chosen map of this one.
    void clearPlayer();

private:
    void refreshCards(const std::string& code) const;

    base::TableDocument m_config;
    std::map<std::string, const base::JsonValue*, std::less<>> m_activityObj;
    std::map<std::string, bool, std::less<>> m_activities;
    std::string m_activityCode;
    std::string m_activityDifMap;
    std::vector<net::CommandSubscription> m_listeners;
    bool m_conditions = false;
    base::RunSlotFill<EventServices, ActivityModel> m_slot;
};

// The class-wide calls of the other features, forwarded to the run's instance; without one they answer
// "nothing" (no challenge left, the default map, no waves).
class ActivityManager {
public:
    ActivityManager() = delete;
    static std::string activityCurrMap();
    static std::int32_t getActivityMaxTimes(std::string_view code);
    static std::int32_t remainTimes();
    static std::string activityCode();
};

} // namespace kv::events
