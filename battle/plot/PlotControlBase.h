#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "scene/animation/IAnimatable.h"
#include "scene_events/EventDispatcher.h"

namespace kv::scene {
class DelayedCall;
class Tween;
} // namespace kv::scene

namespace kv::battle {

// One point of a playing plot. The manager starts it, and it completes exactly once: inside
// startPlotControl, or later through complete() from a delayed call, a tween or a tap. Each start takes a
// new generation; a completion made for an older generation, for a control that is not the manager's
// current one, or after the control completed, is ignored, so a late call of a stopped point can never
// move another point or another plot on.
class PlotControlBase : public scene::EventDispatcher,
                        public scene::IAnimatable,
                        public std::enable_shared_from_this<PlotControlBase> {
public:
    // The point object is copied: the control does not depend on the plot table's lifetime.
    explicit PlotControlBase(const base::JsonValue& config);
    ~PlotControlBase() override;

    virtual bool startPlotControl();
    // Undoes what the control still shows; also cancels its delayed calls.
    virtual void stopPlotControl();
    void advanceTime(double) override { }
    virtual void dispose();

    bool isStarted() const { return m_isStarted; }
    bool isCompleted() const { return m_completed; }
    std::uint64_t generation() const { return m_generation; }
    const base::JsonValue* plotPointConfig() const;

    // Moves the plot on when this control is still the current one of its generation.
    void complete();
    // A completion that is valid only for the generation it was made in.
    void completeFor(std::uint64_t generation);

protected:
    // The object under `key` of the point, or null.
    const base::JsonValue* object(std::string_view key) const;
    // Completes after `ms` milliseconds of plot time (on the next advance when 0 or less).
    void completeAfter(double ms);
    // Every delayed call and tween made by this control goes on the plot juggler and is removed on stop.
    void keepAnimation(std::shared_ptr<scene::DelayedCall> call);
    void cancelAnimations();

private:
    std::unique_ptr<rapidjson::Document> m_plotPointConfig;
    bool m_isStarted = false;
    bool m_completed = false;
    std::uint64_t m_generation = 0;
    std::vector<std::shared_ptr<scene::DelayedCall>> m_calls;
};

// Readers of point keys: "integer text" (text parsed as an integer, 0 when absent or not a number), plain
// integers and numbers (0 when absent or not numeric), Booleans by truth and strings as they stand.
namespace plotkeys {
std::int32_t intText(const base::JsonValue* obj, std::string_view key, std::int32_t defValue = 0);
std::int32_t intOf(const base::JsonValue* obj, std::string_view key, std::int32_t defValue = 0);
double numberOf(const base::JsonValue* obj, std::string_view key, double defValue = 0);
bool boolOf(const base::JsonValue* obj, std::string_view key);
std::string strOf(const base::JsonValue* obj, std::string_view key);
bool has(const base::JsonValue* obj, std::string_view key);
} // namespace plotkeys

// The scene's design size the plot screens lay out on; before the engine starts, the game's own 1152 x 768.
double designWidth();
double designHeight();

} // namespace kv::battle
