/*
 * Appends reported ids to a list for screens made later and passes each report to the listeners as
 * an event.
 */
#include "items/equip/EarnedTitles.h"

#include <string_view>
#include <utility>

#include "scene_events/Event.h"

namespace kv::items {

namespace {
constexpr std::string_view kTitlesChange = "earnedTitlesChange";
}

void EarnedTitles::report(const std::vector<std::int32_t>& doneIds)
{
    // Stored before the listeners are told, so one that reads earned() meanwhile finds the new
    // ids.
    m_earned.insert(m_earned.end(), doneIds.begin(), doneIds.end());
    // The report holds a span over the caller's vector; a listener that needs the ids later must
    // copy them.
    tell({.ids = doneIds});
}

void EarnedTitles::clear()
{
    m_earned.clear();
    tell({.cleared = true});
}

scene::Subscription EarnedTitles::subscribe(Listener listener) const
{
    if (!listener)
        return {};
    return m_changes.subscribe(kTitlesChange, [listener = std::move(listener)](scene::Event& event) {
        if (const Report* report = event.dataAs<Report>())
            listener(report->ids, report->cleared);
    });
}

void EarnedTitles::tell(const Report& report)
{
    if (m_changes.hasEventListener(kTitlesChange))
        m_changes.dispatchEventWith(kTitlesChange, false, report);
}

} // namespace kv::items
