#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/effect/moveEffect/KvEffectMoverBase.h"
#include "scene/animation/Transitions.h"

namespace kv::engine {

// The three flights. Each reads its target (plus the offset, when one is given) at every step into `tar`, so
// the projectile meets a moving target where it is at the last step.

// A straight line eased by a named transition; an unknown name flies linearly (logged once per mover).
class LineEffectMover : public KvEffectMoverBase {
public:
    LineEffectMover(std::int32_t moveTime, MoveTarget target, std::optional<scene::Point> offset = std::nullopt,
                    std::string_view tran = scene::Transitions::LINEAR);
    const scene::Point& tar() const { return m_tar; }
    void destory() override;

protected:
    void doMove(double t, std::int32_t currentTime, std::int32_t moveTimeLimit) override;

private:
    MoveTarget m_target;
    std::optional<scene::Point> m_offset;
    scene::TransitionFunc m_transitionFunc;
    scene::Point m_tar;
};

// An arc of height h above the line from start to target (y grows downwards): y = a·x² + b·x + c through
// (0, 0), (1, 0) and (0.5, h), i.e. a = −4h, b = 4h, c = 0. A target higher than the arc's top raises the arc
// for that step so the flight still ends on it. A height of 0 becomes 1.
class ParabolaEffectMover : public KvEffectMoverBase {
public:
    ParabolaEffectMover(std::int32_t moveTime, MoveTarget target, std::int32_t parabolaHeight,
                        std::optional<scene::Point> offset = std::nullopt);
    const scene::Point& tar() const { return m_tar; }
    double a() const { return m_a; }
    double b() const { return m_b; }
    double c() const { return m_c; }
    std::int32_t h() const { return m_h; }
    void destory() override;

protected:
    void doMove(double t, std::int32_t currentTime, std::int32_t moveTimeLimit) override;

private:
    void getParabolaABC();

    MoveTarget m_target;
    std::optional<scene::Point> m_offset;
    double m_a = 0;
    double m_b = 0;
    double m_c = 0;
    std::int32_t m_h = 1;
    double m_d = 1;
    scene::Point m_tar;
};

// A quadratic curve from the start to the target pulled toward a control point (never through it).
class BezierEffectMover : public KvEffectMoverBase {
public:
    BezierEffectMover(std::int32_t moveTime, MoveTarget target, scene::Point control,
                      std::optional<scene::Point> offset = std::nullopt);
    const scene::Point& tar() const { return m_tar; }
    const scene::Point& controlPoint() const { return m_controlPoint; }

protected:
    void doMove(double t, std::int32_t currentTime, std::int32_t moveTimeLimit) override;

private:
    MoveTarget m_target;
    std::optional<scene::Point> m_offset;
    scene::Point m_controlPoint;
    scene::Point m_tar;
};

} // namespace kv::engine
