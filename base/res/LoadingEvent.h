#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/res/ResourceRecord.h"
#include "scene_events/Event.h"

namespace kv::base {

class LoadingState {
public:
    static constexpr std::int32_t WAITING = 0; // created or reset; nothing runs
    static constexpr std::int32_t LOADING = 1; // load was called and the bag is not finished
    static constexpr std::int32_t COMPLETE = 2; // every record was finished, loaded or failed
};

// What a bag loader reports. Item events carry only the record; progress and completion carry the counters.
// Never bubbles.
class LoadingEvent : public scene::Event {
public:
    static constexpr std::string_view ITEM_LOAD = "itemLoad";
    static constexpr std::string_view ITEM_ERROR = "itemError";
    static constexpr std::string_view PROGRESS = "progress";
    static constexpr std::string_view COMPLETE = "complete";

    explicit LoadingEvent(std::string_view type)
        : scene::Event(type, false)
    {
    }

    std::uint32_t bytesLoaded = 0;
    std::uint32_t bytesTotal = 0;
    std::int32_t itemsLoaded = 0;
    std::int32_t itemsError = 0;
    std::int32_t itemsTotal = 0;
    ResourceRecordPtr itemCurrent;
    double loadingPercent = std::numeric_limits<double>::quiet_NaN();

protected:
    std::string_view className() const override { return "LoadingEvent"; }
};

} // namespace kv::base
