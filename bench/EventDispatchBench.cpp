// Dispatch of one event to 1, 10 and 100 listeners, and a bubbling dispatch through a 20-deep chain.
// "allocs/dispatch" must stay 0: dispatch is on the per-frame path.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "scene_events/EventDispatcher.h"

using namespace kv::scene;

namespace {

// Times event dispatch in a loop and reports the heap allocations per iteration against a limit of
// 0. Each benchmark builds what it needs first, reads the allocation count just before the loop
// and hands that reading to reportAllocations afterwards, so setup stays out of the figure.
// Listeners are plain counters registered by address, so they must not move while events are sent.
struct Counter {
    void onEvent(Event&) { ++calls; }
    std::int64_t calls = 0;
};

class Node : public EventDispatcher {
public:
    EventDispatcher* bubbleParent() const override { return parent; }
    Node* parent = nullptr;
};

// Call it after the loop, when the iteration count is final. 5 allocations in 1000 dispatches give
// 0.005, already over the limit.
void reportAllocations(benchmark::State& state, std::uint64_t before)
{
    kv::bench::atMost(state, "allocs/dispatch", kv::bench::Kind::Count, 0,
                      static_cast<double>(kv::bench::allocationCount() - before) /
                          static_cast<double>(state.iterations()));
}

void DispatchToListeners(benchmark::State& state)
{
    EventDispatcher dispatcher;
    // Sized once and not grown afterwards, because the dispatcher is given the address of each
    // element.
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (auto& c : counters)
        dispatcher.addEventListener("tick", &c, &Counter::onEvent);
    Event event("tick");
    const auto before = kv::bench::allocationCount();
    for (auto _ : state)
        dispatcher.dispatchEvent(event);
    reportAllocations(state, before);
}
BENCHMARK(DispatchToListeners)->Arg(1)->Arg(10)->Arg(100);

void DispatchWithPooledEvent(benchmark::State& state)
{
    EventDispatcher dispatcher;
    Counter counter;
    dispatcher.addEventListener("tick", &counter, &Counter::onEvent);
    dispatcher.dispatchEventWith("tick", false, 1.5); // warms the pool
    const auto before = kv::bench::allocationCount();
    for (auto _ : state)
        dispatcher.dispatchEventWith("tick", false, 1.5);
    reportAllocations(state, before);
}
BENCHMARK(DispatchWithPooledEvent);

void DispatchWithoutListener(benchmark::State& state)
{
    EventDispatcher dispatcher;
    const auto before = kv::bench::allocationCount();
    // There is no warm-up here, so the first dispatch counts too. The type name has 23 characters,
    // more than common small-string buffers hold, so building a std::string from it would show up
    // as an allocation.
    for (auto _ : state)
        dispatcher.dispatchEventWith("nobodyListensToThisType");
    reportAllocations(state, before);
}
BENCHMARK(DispatchWithoutListener);

void BubbleThroughChain(benchmark::State& state)
{
    std::vector<std::unique_ptr<Node>> chain;
    for (int i = 0; i < 20; ++i) {
        chain.push_back(std::make_unique<Node>());
        // Node 0 is the top and has no parent; node 19 is the deepest. An event sent at node 19
        // climbs 19 parent links to reach the listener on node 0.
        if (i > 0)
            chain[static_cast<std::size_t>(i)]->parent = chain[static_cast<std::size_t>(i - 1)].get();
    }
    Counter top;
    chain.front()->addEventListener("touch", &top, &Counter::onEvent);
    Event event("touch", true);
    chain.back()->dispatchEvent(event); // warms the chain pool
    const auto before = kv::bench::allocationCount();
    for (auto _ : state)
        chain.back()->dispatchEvent(event);
    reportAllocations(state, before);
}
BENCHMARK(BubbleThroughChain);

} // namespace
