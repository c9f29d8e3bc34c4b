#include "platform/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <asio.hpp>

#include "platform/Log.h"

namespace kv::platform {

EventLoop::EventLoop()
    : m_io(std::make_unique<asio::io_context>(1))
{
}

EventLoop::~EventLoop() = default;

TimerId EventLoop::setTimeout(TimeMs delayMs, std::function<void()> fn)
{
    Timer timer;
    timer.fn = std::move(fn);
    timer.start = now();
    timer.due = timer.start + std::max<TimeMs>(delayMs, 0);
    return schedule(std::move(timer));
}

TimerId EventLoop::setInterval(double periodMs, std::function<void()> fn)
{
    Timer timer;
    timer.fn = std::move(fn);
    timer.start = now();
    timer.period = std::isfinite(periodMs) ? std::max(periodMs, 1.0) : 1.0;
    timer.due = timer.start + static_cast<TimeMs>(timer.period);
    return schedule(std::move(timer));
}

TimerId EventLoop::schedule(Timer timer)
{
    const TimerId id = m_nextId++;
    timer.sequence = m_nextSequence++;
    m_queue.push({timer.due, timer.sequence, id});
    m_spareTimers.insertOrAssign(m_timers, id, std::move(timer));
    timersChanged();
    return id;
}

bool EventLoop::cancel(TimerId id)
{
    // The queue entry stays behind and is skipped when it comes up.
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    release(it);
    timersChanged();
    return true;
}

void EventLoop::release(TimerMap::iterator it)
{
    // Dropped after the record is put away: what the function held may cancel or set timers as it goes.
    const Timer dropped = m_spareTimers.release(m_timers, it);
}

void EventLoop::pruneCancelled()
{
    while (!m_queue.empty()) {
        const QueueEntry& top = m_queue.top();
        auto it = m_timers.find(top.id);
        if (it != m_timers.end() && it->second.sequence == top.sequence)
            return;
        m_queue.pop();
    }
}

TimeMs EventLoop::nextDue()
{
    pruneCancelled();
    return m_queue.empty() ? -1 : m_queue.top().due;
}

bool EventLoop::fireNextDue(TimeMs limit, std::uint64_t sequenceLimit)
{
    pruneCancelled();
    if (m_queue.empty() || m_queue.top().due > limit || m_queue.top().sequence >= sequenceLimit)
        return false;
    const QueueEntry entry = m_queue.top();
    m_queue.pop();
    auto it = m_timers.find(entry.id);
    Timer& timer = it->second;

    std::function<void()> fn;
    if (timer.period > 0) {
        ++timer.fired;
        const auto dueOf = [&timer](std::uint64_t k) {
            return timer.start + static_cast<TimeMs>(std::floor(timer.period * static_cast<double>(k)));
        };
        // A late firing counts as the last period it missed: the next one is the first still ahead.
        const TimeMs current = now();
        if (dueOf(timer.fired + 1) <= current) {
            timer.fired = std::max(timer.fired, static_cast<std::uint64_t>((current - timer.start) / timer.period));
            while (dueOf(timer.fired + 1) <= current)
                ++timer.fired;
        }
        timer.due = dueOf(timer.fired + 1);
        timer.sequence = m_nextSequence++;
        m_queue.push({timer.due, timer.sequence, entry.id});
        fn = timer.fn; // the callback may cancel its own timer, which destroys timer.fn
    } else {
        fn = std::move(timer.fn);
        release(it);
    }
    timersChanged();
    runTurn("timer", fn);
    return true;
}

void EventLoop::post(std::function<void()> fn)
{
    // The io_context is the loop's own, so its handlers never outlive `this`.
    asio::post(*m_io, [this, fn = std::move(fn)] { runTurn("posted task", fn); });
}

void EventLoop::turnFailed(const char* what, std::exception_ptr error)
{
    if (m_rethrow)
        std::rethrow_exception(error);
    std::string text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "an exception that is not a std::exception";
    }
    logError(std::string("the loop caught a failure in a ") + what + " callback and goes on: " + text);
}

void Timer::startOnce(TimeMs delayMs, std::function<void()> fn)
{
    stop();
    m_id = m_loop->setTimeout(delayMs, std::move(fn));
}

void Timer::startRepeating(double periodMs, std::function<void()> fn)
{
    stop();
    m_id = m_loop->setInterval(periodMs, std::move(fn));
}

void Timer::stop()
{
    if (m_id != 0) {
        m_loop->cancel(m_id);
        m_id = 0;
    }
}

// --- RealLoop ---

struct RealLoop::Impl {
    explicit Impl(asio::io_context& io)
        : m_wake(io)
        , m_work(asio::make_work_guard(io))
    {
    }
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    asio::steady_timer m_wake;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    TimeMs m_armedFor = -1;
};

RealLoop::RealLoop()
    : m_impl(std::make_unique<Impl>(*m_io))
{
}

RealLoop::~RealLoop() = default;

TimeMs RealLoop::now() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_impl->m_start)
        .count();
}

void RealLoop::run()
{
    m_io->restart();
    timersChanged();
    for (;;) {
        try {
            m_io->run();
            return;
        } catch (...) {
            // A handler that reached asio without runTurn; the context resumes with the next one.
            turnFailed("I/O", std::current_exception());
        }
    }
}

void RealLoop::stop() { m_io->stop(); }

void RealLoop::timersChanged()
{
    if (!m_impl)
        return; // scheduling from the base constructor's members: nothing to arm yet
    const TimeMs due = nextDue();
    if (due < 0 || due == m_impl->m_armedFor)
        return;
    m_impl->m_armedFor = due;
    m_impl->m_wake.expires_at(m_impl->m_start + std::chrono::milliseconds(due));
    m_impl->m_wake.async_wait([this](const std::error_code& error) {
        if (error)
            return; // re-armed for another time; that wait will fire instead
        onWake();
    });
}

void RealLoop::onWake()
{
    m_impl->m_armedFor = -1;
    // One turn for the timers due now, each at most once, then back to asio so sockets and transfers get theirs:
    // a timer scheduled or rescheduled by these callbacks waits for the next wake.
    const TimeMs limit = now();
    const std::uint64_t mark = sequenceMark();
    while (fireNextDue(limit, mark)) { }
    timersChanged();
}

// --- ManualLoop ---

void ManualLoop::poll()
{
    m_io->restart();
    pollOnce();
}

void ManualLoop::pollOnce()
{
    for (;;) {
        try {
            m_io->poll();
            return;
        } catch (...) {
            turnFailed("I/O", std::current_exception());
            m_io->restart();
        }
    }
}

void ManualLoop::advance(TimeMs ms)
{
    const TimeMs target = m_now + std::max<TimeMs>(ms, 0);
    for (;;) {
        poll();
        const TimeMs due = nextDue();
        if (due < 0 || due > target)
            break;
        m_now = std::max(m_now, due);
        fireNextDue(m_now);
    }
    m_now = target;
    poll();
}

bool ManualLoop::fireNext(TimeMs limit)
{
    poll();
    const TimeMs due = nextDue();
    if (due < 0 || due > limit)
        return false;
    m_now = std::max(m_now, due);
    fireNextDue(m_now);
    poll();
    return true;
}

bool ManualLoop::runUntil(const std::function<bool()>& done, int realTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    poll();
    while (!done()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return done();
        m_io->restart();
        // Keeps the context from returning at once when nothing is registered yet.
        auto work = asio::make_work_guard(*m_io);
        try {
            m_io->run_one_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(50)));
        } catch (...) {
            turnFailed("I/O", std::current_exception());
        }
        work.reset();
        poll();
    }
    return true;
}

} // namespace kv::platform
