#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "platform/gpu/GpuContext.h"
#include "platform/stage/Signal.h"

namespace kv::platform {

// The GPU surface of a native stage: the place a context is asked for with a render mode and a profile. The
// answer arrives later, on the loop: onContextCreated, or onError with an error number and a text (3702: no
// context available). A request the platform refuses outright throws instead.
//
// A loss (loseContext) leaves the context reading "Disposed"; restoreContext brings it back and raises
// onContextCreated again, as a suspended application sees it.
class NativeSurface {
public:
    static constexpr std::int32_t NO_CONTEXT_ERROR = 3702;

    struct Answer {
        std::unique_ptr<GpuContext> context; // null: the request failed with the error below
        std::int32_t errorId = NO_CONTEXT_ERROR;
        std::string errorText = "Context3D not available";
    };
    // Makes the context for a profile; may throw to refuse the request at once.
    using ContextFactory = std::function<Answer(const std::string& renderMode, const std::string& profile)>;

    NativeSurface(EventLoop& loop, ContextFactory factory);
    ~NativeSurface();
    NativeSurface(const NativeSurface&) = delete;
    NativeSurface& operator=(const NativeSurface&) = delete;

    GpuContext* context() const { return m_context.get(); }
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double value) { m_x = value; }
    void setY(double value) { m_y = value; }

    void requestContext(const std::string& renderMode, const std::string& profile);
    void loseContext();
    void restoreContext();
    // Drops the context for good.
    void disposeContext();
    // Answers arrive this many milliseconds after the request (0: with the next turn of the loop).
    void setLatency(TimeMs value) { m_latency = value; }
    // The profiles asked for so far, in order; for tests.
    const std::vector<std::string>& requestedProfiles() const { return m_requested; }

    Signal<> onContextCreated;
    Signal<std::int32_t, const std::string&> onError;

private:
    EventLoop& m_loop;
    ContextFactory m_factory;
    std::unique_ptr<GpuContext> m_context;
    std::vector<std::string> m_requested;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    TimeMs m_latency = 0;
    double m_x = 0;
    double m_y = 0;
};

} // namespace kv::platform
