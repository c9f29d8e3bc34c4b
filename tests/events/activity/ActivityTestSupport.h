#pragma once
// What the activity tests tell the run as the world would: today's challenge counters and the activities' states.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/activity/ActivityManager.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/counter.h"

namespace kv::events::testkit {

struct ActivityRecords {
    // The challenges used and the challenges bought today.
    static void counters(std::uint32_t used, std::uint32_t bought)
    {
        std::vector<std::shared_ptr<net::messages::PeriodCounterItemInfo>> list;
        for (const auto& [flag, n] : {std::pair{ActivityModel::ACTIVITY_CHALLENGE_TIMES, used},
                                      std::pair{ActivityModel::ACTIVITY_BUY_TIMES, bought}}) {
            auto item = std::make_shared<net::messages::PeriodCounterItemInfo>();
            item->itemFlag = std::string(flag);
            item->numOfTiming = n;
            list.push_back(item);
        }
        game::PeriodCounterManager::setCounterMap(list);
    }
    // Which activities are open, as the world's check of them all says.
    static void applyStates(ActivityModel& model, std::initializer_list<std::pair<const char*, bool>> open)
    {
        net::messages::ActivityCheckAllNotify notify;
        for (const auto& [code, isOpen] : open)
            notify.activities.set(code, isOpen);
        model.activityCheckAll(notify);
    }
};

} // namespace kv::events::testkit
