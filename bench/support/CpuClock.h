#pragma once

#include <chrono>
#include <ctime>

// The calling thread's CPU time as a std::chrono clock. Ratio targets time the project and its peer turn about
// in one loop; on a machine shared with other builds the wall clock also counts the slices the scheduler gives
// to others, which land on either side at random, while the thread's CPU time counts only the work (page
// faults and other kernel time it causes included).
namespace kv::bench {

template <clockid_t Id>
struct CpuClockOf {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClockOf>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec ts{};
        clock_gettime(Id, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec));
    }
};

using CpuClock = CpuClockOf<CLOCK_THREAD_CPUTIME_ID>;
// Every thread of the process: what a step costs with the work it hands to helper threads (a driver's
// rasterizer threads) while the calling thread waits for them.
using ProcessCpuClock = CpuClockOf<CLOCK_PROCESS_CPUTIME_ID>;

} // namespace kv::bench
