/*
 * Computes where a projectile stands at progress t for three kinds of flight: a straight line, an
 * arc and a quadratic Bezier curve. The base class's time step calls doMove with t capped at 1;
 * the mover then reads its target again, blends from the start point and writes x and y straight
 * to the owner effect. The end point stays in m_tar between steps, so the line and the arc can fly
 * on to it after the target is gone. Without an owner effect a step does nothing.
 */
#include "engine/effect/moveEffect/EffectMovers.h"

#include <cmath>
#include <string>

#include "engine/effect/KvEffect.h"
#include "engine/effect/effectControl/KvTransitions.h"
#include "platform/Log.h"

namespace kv::engine {

namespace {

// The end point of this step: the target's position plus the offset; the previous end point when the target
// has no position.
void updateTar(const MoveTarget& target, const std::optional<scene::Point>& offset, scene::Point& tar)
{
    scene::Point at;
    if (!target.position(at))
        return;
    // Starting again from the fresh position keeps the offset from adding up over the steps.
    tar = at;
    if (offset) {
        tar.x += offset->x;
        tar.y += offset->y;
    }
}

} // namespace

// --- line

LineEffectMover::LineEffectMover(std::int32_t moveTime, MoveTarget target, std::optional<scene::Point> offset,
                                 std::string_view tran)
    : KvEffectMoverBase(moveTime)
    , m_target(std::move(target))
    , m_offset(offset)
{
    // An empty name means linear and logs nothing; the warning below is for names the table does
    // not know.
    if (tran.empty())
        tran = KvTransitions::LINEAR;
    m_transitionFunc = KvTransitions::getTransition(tran);
    if (!m_transitionFunc) {
        platform::logWarning("[LineEffectMover] unknown transition \"" + std::string(tran) + "\", flying linearly");
        m_transitionFunc = KvTransitions::getTransition(KvTransitions::LINEAR);
    }
}

void LineEffectMover::doMove(double t, std::int32_t, std::int32_t)
{
    if (!m_ownerEffect)
        return;
    updateTar(m_target, m_offset, m_tar);
    const scene::Point s = m_startPoint.value_or(scene::Point{});
    // Nothing clamps p, so an easing that leaves 0 to 1 carries the effect past the ends of the
    // line for a while.
    const double p = m_transitionFunc ? m_transitionFunc(t) : t;
    m_ownerEffect->setX(s.x + p * (m_tar.x - s.x));
    m_ownerEffect->setY(s.y + p * (m_tar.y - s.y));
}

void LineEffectMover::destory()
{
    m_target = MoveTarget{};
    m_offset.reset();
    m_transitionFunc = nullptr;
    KvEffectMoverBase::destory();
}

// --- parabola

ParabolaEffectMover::ParabolaEffectMover(std::int32_t moveTime, MoveTarget target, std::int32_t parabolaHeight,
                                         std::optional<scene::Point> offset)
    : KvEffectMoverBase(moveTime)
    , m_target(std::move(target))
    , m_offset(offset)
    , m_h(parabolaHeight == 0 ? 1 : parabolaHeight)
{
    getParabolaABC();
}

void ParabolaEffectMover::getParabolaABC()
{
    // Through (A, C), (B, C) and (D, h) with A = 0, B = d, C = 0, D = d / 2.
    const double A = 0;
    const double B = m_d;
    const double C = 0;
    const double D = m_d * 0.5;
    const double E = A * A - D * D;
    const double F = A * A - B * B;
    // With A = 0, B = 1 and D = 0.5, E is -0.25 and F is -1, so h = 100 gives b = -100 / -0.25 =
    // 400 and a = (-100 + 200) / -0.25 = -400.
    m_b = ((C - 0) * E - (C - m_h) * F) / ((A - B) * E - (A - D) * F);
    m_a = (C - m_h - m_b * (A - D)) / (A * A - D * D);
    m_c = C - m_a * A * A - m_b * A;
}

void ParabolaEffectMover::doMove(double t, std::int32_t, std::int32_t)
{
    if (!m_ownerEffect)
        return;
    updateTar(m_target, m_offset, m_tar);
    const scene::Point s = m_startPoint.value_or(scene::Point{});
    double a = m_a;
    double b = m_b;
    double c = m_c;
    // Solves a·x² + b·x + c = rise for x, where rise is s.y - m_tar.y; under is the term below the
    // root. With a = -400, b = 400 and a target 75 higher, under = -0.1875 + 0.25 = 0.0625.
    double under = (s.y - m_tar.y) / a - c / a + (b / (2 * a)) * (b / (2 * a));
    if (under < 0) {
        // The target is above the arc's top: raise the arc to the target's height, whose top it then ends on.
        const double h = s.y - m_tar.y;
        // These are locals, so m_a and m_b keep the normal arc for the next step. A rise of 200
        // gives a = -800 and b = 800, whose top at x = 0.5 is 200.
        a = -4 * h;
        b = 4 * h;
        c = 0;
        under = 0;
    }
    // The root beyond the top is taken, here 0.5 + 0.25 = 0.75, where the arc is 75 high. Scaling
    // f to J * t makes t = 1 land on the target's y.
    const double J = -b / (2 * a) + std::sqrt(under);
    const double f = std::isnan(J) ? t * 0.5 : J * t;
    m_ownerEffect->setX(s.x + (m_tar.x - s.x) * t);
    m_ownerEffect->setY(s.y - (b * f + a * f * f + c));
}

void ParabolaEffectMover::destory()
{
    m_target = MoveTarget{};
    m_offset.reset();
    KvEffectMoverBase::destory();
}

// --- Bezier

BezierEffectMover::BezierEffectMover(std::int32_t moveTime, MoveTarget target, scene::Point control,
                                     std::optional<scene::Point> offset)
    : KvEffectMoverBase(moveTime)
    , m_target(std::move(target))
    , m_offset(offset)
    , m_controlPoint(control)
{
}

void BezierEffectMover::doMove(double t, std::int32_t, std::int32_t)
{
    if (!m_ownerEffect)
        return;
    scene::Point at;
    // Unlike the line and the arc, this flight stands still once its target has no position; time
    // runs on in the base, so it still arrives, at the place it had reached.
    if (!m_target.position(at))
        return;
    updateTar(m_target, m_offset, m_tar);
    const scene::Point s = m_startPoint.value_or(scene::Point{});
    const double u = 1 - t;
    // The weights u², 2tu and t² add up to 1. At t = 0.5 the control point counts half and the
    // start and end a quarter each.
    m_ownerEffect->setX(2 * m_controlPoint.x * t * u + s.x * u * u + m_tar.x * t * t);
    m_ownerEffect->setY(2 * m_controlPoint.y * t * u + s.y * u * u + m_tar.y * t * t);
}

} // namespace kv::engine
