#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/SpareNodes.h"

namespace asio {
class io_context;
}

namespace kv::platform {

using TimeMs = std::int64_t;
using TimerId = std::uint64_t;

// The one loop of the game thread: it owns time, timers and I/O. Everything the game does arrives as a
// callback on it (frames, timers, socket data, HTTP replies, posted work); platform code that works on other
// threads hands its results back through post().
//
// Timers fire in the order of their due time; timers due at the same millisecond fire in the order they were
// scheduled. A periodic timer's k-th firing is due at start + k * period (no drift from late callbacks); a firing
// that comes late skips the periods it missed, so a slow frame callback is followed by one frame, never a burst.
// Cancelling a timer, even from inside its own or another callback, means its function never runs again.
//
// Each callback is one turn of the loop. An exception that leaves a turn (a timer, a posted task, a socket's
// event, an HTTP reply) is logged as an error naming what ran and the exception's text, and the loop goes on
// with the next turn: one failing callback never ends the client. Both loops do this by default; a test that
// wants the exception itself calls setRethrowCallbackErrors(true).
class EventLoop {
public:
    EventLoop();
    virtual ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Milliseconds since the loop was created.
    virtual TimeMs now() const = 0;

    TimerId setTimeout(TimeMs delayMs, std::function<void()> fn);
    // periodMs may be fractional (a 60 Hz frame signal is 16.666... ms); it is at least 1 ms.
    TimerId setInterval(double periodMs, std::function<void()> fn);
    // True when the timer was pending.
    bool cancel(TimerId id);
    bool isPending(TimerId id) const { return m_timers.contains(id); }
    std::size_t pendingTimers() const { return m_timers.size(); }

    // Runs fn on the loop thread after the current callback returns. Safe to call from any thread.
    void post(std::function<void()> fn);

    // The I/O context that sockets and transfers of the platform layer register with.
    asio::io_context& io() { return *m_io; }

    // Runs one turn's callback under the rule above; `what` names it in the log ("timer", "tcp read", ...).
    // Code that calls handlers from its own asio work (sockets, transfers) runs them through this.
    template <class F>
    void runTurn(const char* what, F&& fn)
    {
        try {
            fn();
        } catch (...) {
            turnFailed(what, std::current_exception());
        }
    }
    void setRethrowCallbackErrors(bool rethrow) { m_rethrow = rethrow; }

protected:
    // The due time of the earliest pending timer, or -1.
    TimeMs nextDue();
    // Fires the earliest timer if it is due at or before `limit` and was scheduled before `sequenceLimit` was
    // taken (see sequenceMark()); returns false when none is.
    bool fireNextDue(TimeMs limit, std::uint64_t sequenceLimit = UINT64_MAX);
    // Timers scheduled or rescheduled from now on have a sequence at or past this mark.
    std::uint64_t sequenceMark() const { return m_nextSequence; }
    // Called whenever the earliest due time may have changed (RealLoop re-arms its wake-up).
    virtual void timersChanged() { }

    // Logs the exception, or rethrows it when asked to.
    void turnFailed(const char* what, std::exception_ptr error);

    std::unique_ptr<asio::io_context> m_io;

private:
    struct Timer {
        std::function<void()> fn;
        TimeMs start = 0;
        double period = 0; // 0 for one-shot
        std::uint64_t fired = 0;
        TimeMs due = 0;
        std::uint64_t sequence = 0;
    };
    struct QueueEntry {
        TimeMs due;
        std::uint64_t sequence;
        TimerId id;
        bool operator>(const QueueEntry& other) const
        {
            return due != other.due ? due > other.due : sequence > other.sequence;
        }
    };

    using TimerMap = std::unordered_map<TimerId, Timer>;

    TimerId schedule(Timer timer);
    void pruneCancelled();
    // Takes the timer out of the table, its function dropped, and keeps its record for the next schedule.
    void release(TimerMap::iterator it);

    // Records of timers that fired or were cancelled: a timer set in the middle of play reuses one instead of
    // allocating. Never more than the most timers that were pending at once; declared first, so that it outlives
    // the table.
    SpareNodes<TimerMap> m_spareTimers;
    TimerMap m_timers;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> m_queue;
    TimerId m_nextId = 1;
    std::uint64_t m_nextSequence = 0;
    bool m_rethrow = false;
};

// A timer owned by an object: stopping or destroying it cancels it, so no callback reaches a dead owner.
class Timer {
public:
    explicit Timer(EventLoop& loop)
        : m_loop(&loop)
    {
    }
    ~Timer() { stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void startOnce(TimeMs delayMs, std::function<void()> fn);
    void startRepeating(double periodMs, std::function<void()> fn);
    void stop();
    bool running() const { return m_id != 0 && m_loop->isPending(m_id); }

private:
    EventLoop* m_loop;
    TimerId m_id = 0;
};

// The production loop: asio's steady clock, run() blocks until stop().
class RealLoop final : public EventLoop {
public:
    RealLoop();
    ~RealLoop() override;

    TimeMs now() const override;
    void run();
    void stop();

private:
    void timersChanged() override;
    void onWake();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The loop of tests: time moves only when the test says so. I/O is real (loopback sockets, HTTP on
// 127.0.0.1), polled whenever the loop runs.
class ManualLoop final : public EventLoop {
public:
    ManualLoop() = default;

    TimeMs now() const override { return m_now; }

    // Moves the clock forward by ms, firing every timer due on the way in time order, with now() set to each
    // timer's due time while it runs; posted work and ready I/O run before each timer and at the end.
    void advance(TimeMs ms);
    // Fires the one earliest timer due at or before the time `limit`, with the clock moved to its due time,
    // then runs posted work and ready I/O; returns false, with the clock unmoved, when none is due by then.
    bool fireNext(TimeMs limit);
    // Runs posted work and ready I/O handlers without moving the clock.
    void poll();
    // Waits on real I/O (never on the manual clock) until done() holds or realTimeoutMs of wall time pass.
    // For loopback tests; returns done().
    bool runUntil(const std::function<bool()>& done, int realTimeoutMs = 5000);

private:
    // Polls the I/O context; an exception from a handler that did not run through runTurn ends only that turn.
    void pollOnce();

    TimeMs m_now = 0;
};

} // namespace kv::platform
