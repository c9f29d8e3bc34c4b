#pragma once

#include <memory>
#include <vector>

namespace kv::scene {

class Event;
class EventDispatcher;

// The pooled events and the bubble chains kept for reuse (a nested bubbling dispatch takes its own list). One for
// the process: a pooled event was reset when it came back, and a chain holds nothing between dispatches.
struct EventPools {
    std::vector<std::unique_ptr<Event>> events;
    std::vector<std::vector<EventDispatcher*>> bubbleChains;
};

EventPools& eventPools();

} // namespace kv::scene
