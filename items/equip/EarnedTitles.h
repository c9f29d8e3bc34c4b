#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "scene_events/EventDispatcher.h"
#include "scene_events/Subscription.h"

namespace kv::items {

// The titles the player earned in this run, in the order the achievement model reported them: the screens that
// draw titles (the equipment-and-bag screen's badges, the title panel) draw what was earned before they were
// made and hear each later report. The run owns one; the next account starts with none (clear).
class EarnedTitles {
public:
    // A report's ids, or none when the player left.
    using Listener = std::function<void(std::span<const std::int32_t> doneIds, bool cleared)>;

    void report(const std::vector<std::int32_t>& doneIds);
    void clear();
    const std::vector<std::int32_t>& earned() const { return m_earned; }
    [[nodiscard]] scene::Subscription subscribe(Listener listener) const;

private:
    struct Report {
        std::span<const std::int32_t> ids{};
        bool cleared = false;
    };
    void tell(const Report& report);

    std::vector<std::int32_t> m_earned;
    // Listening changes nothing of what was earned: the screens that only read it listen too.
    mutable scene::EventDispatcher m_changes;
};

} // namespace kv::items
