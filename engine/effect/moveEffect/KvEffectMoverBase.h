#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/effect/IKvEffectMover.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class DisplayObject;
}

namespace kv::engine {

// Where a projectile flies to: a fixed point, or a display object whose x and y (in its parent) are read at
// every step so the projectile follows it. The object is held weakly: one that is gone mid-flight leaves the
// end point where it was last seen.
struct MoveTarget {
    MoveTarget() = default;
    MoveTarget(scene::Point at)
        : point(at)
    {
    }
    MoveTarget(const std::shared_ptr<scene::DisplayObject>& target)
        : object(target)
    {
    }

    std::optional<scene::Point> point;
    std::weak_ptr<scene::DisplayObject> object;

    // False when the target is neither a point nor a living object.
    bool position(scene::Point& out) const;
};

// Moves its effect from a start point toward a target over a flight time, one step per effect step, and on
// arrival shows an optional end effect where the projectile is and disposes the effect (or, with
// autoDisposeEffect off, only detaches itself and leaves the effect playing where it arrived).
//
// The effect owns its mover (KvEffect::setEffectMover); the mover refers back to it plainly and forgets it in
// destory(), which the effect calls when it is disposed or clears its mover.
class KvEffectMoverBase : public IKvEffectMover, public std::enable_shared_from_this<KvEffectMoverBase> {
public:
    explicit KvEffectMoverBase(std::int32_t moveTime);

    const std::string& endEffectCode() const { return m_endEffectCode; }
    void setEndEffectCode(std::string value) { m_endEffectCode = std::move(value); }
    void setStartPoint(std::int32_t x, std::int32_t y) { m_startPoint = scene::Point{double(x), double(y)}; }
    const std::optional<scene::Point>& startPoint() const { return m_startPoint; }
    KvEffect* ownerEffect() const { return m_ownerEffect; }
    std::int32_t moveTimeLimit() const { return m_moveTimeLimit; }
    std::int32_t currentTime() const { return m_currentTime; }
    // The progress of the last step, 0 to 1.
    double progress() const { return m_progress; }

    void onAddToEffect(KvEffect* eff) override;
    // One step of `timeMS`: t = elapsed / flight time, capped at 1 (1 for a flight time of 0 or less, so no
    // position is ever NaN); arrival on the first step that uses the flight time up.
    void advanTime(std::int32_t timeMS) override;
    void destory() override;

    bool autoDisposeEffect = true;
    // Called on arrival, after the arrival handling, with the arguments it was bound with.
    std::function<void()> onCompleteFun;

protected:
    virtual void doMove(double t, std::int32_t currentTime, std::int32_t moveTimeLimit) = 0;
    virtual void onMoveCompleted();

    KvEffect* m_ownerEffect = nullptr;
    std::int32_t m_moveTimeLimit = 0;
    std::int32_t m_currentTime = 0;
    std::string m_endEffectCode;
    std::optional<scene::Point> m_startPoint;
    double m_progress = 0;
};

} // namespace kv::engine
