// A role's motion: the skill points that move it, its walks, jumps, parabolas, floats, falls and hits.
#include <algorithm>
#include <cmath>

#include "base/LooseJson.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/skill/SkillController.h"
#include "engine/sound/GameSoundManager.h"
#include "game/map/GameRole.h"
#include "game/map/GameRoleInternal.h"
#include "ui/KvUIManager.h"
#include "ui/effect/CommonEffect.h"

namespace kv::game {

namespace loose = base::loose;
using role_detail::member;

namespace {

// Shortest distance still walked. Steps of 12 across and 16 down make exactly 20 and walk, while
// 12 and 15 make about 19.2 and land at once.
constexpr double kWalkJumpDistance = 20;
// Milliseconds in one frame of about 60 per second. Parabola speeds are pixels per such frame, so
// a step of 33 ms counts as about 1.98 frames.
constexpr double kFrameMS = 16.66;

// A role's scratch list lent to one call, handed back cleared with its capacity. A nested call on the same role
// finds the list lent and makes its own. The role itself is held till the list is back: clearing the list may
// drop the last other reference.
struct LentRoles {
    // Moves the lent vector out of its home, which leaves the role with an empty one until the
    // destructor runs.
    LentRoles(std::vector<std::shared_ptr<GameRole>>& home, std::shared_ptr<GameRole> owner)
        : owner(std::move(owner))
        , home(home)
        , list(std::move(home))
    {
        list.clear();
    }
    ~LentRoles()
    {
        list.clear();
        // A nested call may have handed its own list back by now, so the larger capacity of the
        // two is kept.
        if (list.capacity() > home.capacity())
            home = std::move(list);
    }
    LentRoles(const LentRoles&) = delete;
    LentRoles& operator=(const LentRoles&) = delete;

    // Declared first and so destroyed last: `home` refers into this role and must outlive the
    // hand-back.
    std::shared_ptr<GameRole> owner;
    std::vector<std::shared_ptr<GameRole>>& home;
    std::vector<std::shared_ptr<GameRole>> list;
};

std::int32_t intKey(const base::JsonValue& obj, const char* key) { return loose::intAt(obj, key); }

// Only a real JSON number counts. A missing key, or a number written as text, gives `def`.
double numberKey(const base::JsonValue& obj, const char* key, double def)
{
    const base::JsonValue* v = loose::member(obj, key);
    return v && v->IsNumber() ? v->GetDouble() : def;
}

// A text key read as text: an absent key matches no named case.
std::string textKey(const base::JsonValue& obj, const char* key)
{
    const base::JsonValue* v = loose::member(obj, key);
    return v ? loose::toText(v) : std::string("undefined");
}

bool trueKey(const base::JsonValue* obj, const char* key) { return loose::truthy(member(obj, key)); }

} // namespace

// The base class runs first and may end with the role destroyed, in which case no motion is
// applied. Walk, parabola and fall then advance in that order, so a role that lands in this step
// already spends the step's time on its fall.
void GameRole::advanceTime(double time)
{
    KvCreature::advanceTime(time);
    if (isDestoryed())
        return;
    advanceMove(time);
    // Whole milliseconds, cut rather than rounded: 0.0166 s becomes 16. Only the walk uses the
    // uncut time.
    const auto ms = static_cast<std::int32_t>(time * 1000);
    advanceParabola(ms);
    advanceFall(ms);
}

// Turns one named skill point into calls on roles. Two choices are read from the control object:
// "target" picks the roles acted on, "moveTarget" picks the ones that move, and for both any value
// but "target" means this role itself. An unknown control name does nothing.
void GameRole::onSkillControl(std::string_view controlName, const base::JsonValue& controlObj)
{
    const base::JsonValue* obj = controlObj.IsObject() ? &controlObj : nullptr;
    std::shared_ptr<GameRole> self = std::static_pointer_cast<GameRole>(scene::DisplayObject::weak_from_this().lock());
    // Null when the role has no skill controller of this type. Target lists then stay empty, and a
    // hit checks neither dodge nor block.
    auto* skill = dynamic_cast<engine::SkillController*>(skillController());
    // The skill's living targets that are roles when `onTargets`, else the role itself.
    const auto collect = [&](bool onTargets, std::vector<std::shared_ptr<GameRole>>& list) {
        if (!onTargets) {
            if (self)
                list.push_back(self);
        } else if (skill) {
            // The targets are copied as shared pointers before anything acts on them, so a role
            // that leaves the skill or its map during the loop stays valid.
            skill->forEachSkillTarget([&list](const std::shared_ptr<engine::KvMapObject>& t) {
                if (auto role = std::dynamic_pointer_cast<GameRole>(t))
                    list.push_back(std::move(role));
            });
        }
    };
    LentRoles lentTargets(m_controlTargets, self);
    std::vector<std::shared_ptr<GameRole>>& targets = lentTargets.list;
    collect(obj && loose::toText(member(obj, "target")) == "target", targets);
    static const base::JsonValue kEmpty(rapidjson::kObjectType);
    // Lets the key readers below work on an empty object when the control is not an object.
    const base::JsonValue& o = obj ? *obj : kEmpty;
    // The key's presence decides, not its value: a "setSpeed" of 0 replaces the current speed,
    // while a missing key leaves it to be added to.
    const std::int32_t setSpeed = loose::member(o, "setSpeed") ? intKey(o, "setSpeed") : NOT_GIVEN;
    // Movers: the skill's targets when the point moves them, else the role itself.
    LentRoles lentMovers(m_controlMovers, self);
    auto movers = [&]() -> const std::vector<std::shared_ptr<GameRole>>& {
        lentMovers.list.clear();
        collect(loose::toText(member(obj, "moveTarget")) == "target", lentMovers.list);
        return lentMovers.list;
    };
    if (controlName == "moveToTarget") {
        if (targets.empty())
            return;
        // Every mover heads for the first target only. The raw pointer stays valid because the
        // lent list holds the role.
        GameRole* first = targets.front().get();
        for (const auto& m : movers())
            m->moveToTarget(first, intKey(o, "px"), intKey(o, "py"), textKey(o, "type"), intKey(o, "moveInTime"),
                            textKey(o, "axisBind"), obj);
    } else if (controlName == "moveBack") {
        for (const auto& t : targets)
            t->moveBack(textKey(o, "type"), intKey(o, "moveInTime"));
    } else if (controlName == "stricken") {
        for (const auto& t : targets) {
            // A dodge replaces the hit: the role gets the effect at its own place on the parent,
            // and `continue` skips doStricken().
            if (skill && skill->getDodgeTarget(t->id())) {
                // Only a role standing by plays the dodge. One that is walking, floating or lying
                // keeps its action, which the dodge would cut off.
                if (t->roleFettle() == GameRoleFettle::STAND_BY)
                    t->doAction(RoleAction::DODGE, -1, 1);
                if (auto* parent = t->parent())
                    ui::KvUIManager::showUIEffect(ui::CommonEffect::DODGE_EFFECT_CODE,
                                                  static_cast<std::int32_t>(t->x()), static_cast<std::int32_t>(t->y()),
                                                  nullptr, 1, "", parent);
                continue;
            }
            // A block only adds its effect and sound; the role is still struck below.
            if (skill && skill->getBlockTarget(t->id())) {
                engine::KvEffectManager::showEffectOn(ui::CommonEffect::BLOCK_EFFECT_CODE, t.get(), 1, 0, 1, 0, 0, 3,
                                                      nullptr);
                engine::GameSoundManager::playEffectSound(ui::CommonEffect::BATTLE_BLOCK_SOUND_RES, 0, false, false);
            }
            t->doStricken(textKey(o, "type"), intKey(o, "actTime"), intKey(o, "pSpeed"), setSpeed,
                          numberKey(o, "gravity", 9.8), intKey(o, "xSpeed"), intKey(o, "fallBounce"),
                          intKey(o, "fallTime"));
        }
    } else if (controlName == "parabolaMove") {
        for (const auto& t : targets)
            t->parabolaMove(intKey(o, "speed"), setSpeed, numberKey(o, "gravity", 9.8), numberKey(o, "xSpeed", 0));
    } else if (controlName == "floatToTarget") {
        if (targets.empty())
            return;
        GameRole* first = targets.front().get();
        for (const auto& m : movers())
            m->floatToTarget(first, intKey(o, "offset"));
    } else if (controlName == "doShake") {
        for (const auto& t : targets)
            t->doSnake(intKey(o, "shakeTime"), intKey(o, "rangeX"), intKey(o, "rangeY"));
    }
}

// Begins a timed walk, or places the role at once when the way is short, the type is not "move" or
// the time is not positive. An instant move calls onMoveCompleted() before returning, so callers
// must set their state first.
void GameRole::startMove(const scene::Point& to, std::string_view type, std::int32_t moveInTime, bool walk)
{
    const double dx = to.x - rootPX();
    const double dy = to.y - rootPY();
    const bool jump = std::sqrt(dx * dx + dy * dy) < kWalkJumpDistance || type != "move";
    m_moveTargetPoint = to;
    if (jump || moveInTime <= 0) {
        setRootPX(to.x);
        setRootPY(to.y);
        // Zero means no move is running, so an instant move also ends a walk still under way.
        m_moveTotalMS = 0;
        onMoveCompleted();
        return;
    }
    m_moveFrom = {rootPX(), rootPY()};
    m_moveTotalMS = moveInTime;
    m_moveElapsedMS = 0;
    if (walk)
        doAction(RoleAction::WALK, getActionDefaultTime(RoleAction::WALK), -1);
}

// Places the role between start and goal by the share of time run, not by adding steps, so
// rounding does not pile up. A 500 ms walk from x 100 to 300 stands at 150 after 125 ms. Capping
// the share at 1 keeps a long step from overshooting.
void GameRole::advanceMove(double seconds)
{
    if (m_moveTotalMS <= 0)
        return;
    m_moveElapsedMS += seconds * 1000;
    const double t = std::min(1.0, m_moveElapsedMS / m_moveTotalMS);
    setRootPX(m_moveFrom.x + (m_moveTargetPoint.x - m_moveFrom.x) * t);
    setRootPY(m_moveFrom.y + (m_moveTargetPoint.y - m_moveFrom.y) * t);
    if (t >= 1.0) {
        m_moveTotalMS = 0;
        onMoveCompleted();
    }
}

void GameRole::moveToTarget(GameRole* t, std::int32_t offsetX, std::int32_t offsetY, std::string_view type,
                            std::int32_t moveInTime, std::string_view axisBind, const base::JsonValue* parObj)
{
    // An arc still running goes on, but without the float flag it lands without a bounce or a
    // fall.
    m_isFloat = false;
    // A role lying on the ground leaves its fall action before it travels.
    if (m_currentFettle == GameRoleFettle::FALL)
        doDefaultAction();
    // Set before startMove(), since an instant move finishes inside it and onMoveCompleted() reads
    // this state.
    m_currentFettle = std::string(GameRoleFettle::MOVE_TO_TARGET);
    scene::Point point{rootPX(), rootPY()};
    if (t) {
        // Near mode stops on the side the role comes from. With a target at x 300 and an offset of
        // 50, a role at 100 goes to 250 and one at 500 goes to 350. Otherwise the target's own
        // direction turns the x offset.
        if (trueKey(parObj, "nearMode")) {
            point.x = t->rootPX() < rootPX() ? t->rootPX() + offsetX : t->rootPX() - offsetX;
            point.y = t->rootPY() < rootPY() ? t->rootPY() + offsetY : t->rootPY() - offsetY;
        } else {
            point.x = t->rootPX() + t->getDirOffsetX(offsetX);
            point.y = t->rootPY() + offsetY;
        }
    }
    // Binding to one axis keeps the role's present place on the other.
    if (axisBind == "x")
        point.y = rootPY();
    else if (axisBind == "y")
        point.x = rootPX();
    // A move straight up or down keeps the present facing.
    if (point.x != rootPX() && !trueKey(parObj, "noDirection"))
        setDir(point.x > rootPX() ? 3 : 7);
    startMove(point, type, moveInTime, !trueKey(parObj, "noMoveAction"));
}

// Sends the role home to the seat kept by setBattleSeat(). A dying or destroyed role stays where
// it is.
void GameRole::moveBack(std::string_view type, std::int32_t moveInTime)
{
    if (m_isDying || isDestoryed())
        return;
    if (m_currentFettle == GameRoleFettle::FALL || m_isFloat)
        doDefaultAction();
    m_currentFettle = std::string(GameRoleFettle::MOVE_BACK);
    m_isFloat = false;
    const scene::Point seat{static_cast<double>(m_seatX), static_cast<double>(m_seatY)};
    if (seat.x != rootPX())
        setDir(seat.x > rootPX() ? 3 : 7);
    startMove(seat, type, moveInTime, true);
}

// Shared end of timed and instant moves.
void GameRole::onMoveCompleted()
{
    // Only the walk is ended here; another action begun on the way plays on.
    if (currentAction() == RoleAction::WALK)
        doDefaultAction();
    if (m_currentFettle == GameRoleFettle::MOVE_BACK)
        resetSeat();
    // A knock may have changed the state during the move, and a float or fall state must survive
    // the arrival.
    if (m_currentFettle == GameRoleFettle::MOVE_TO_TARGET || m_currentFettle == GameRoleFettle::MOVE_BACK)
        m_currentFettle = std::string(GameRoleFettle::STAND_BY);
    m_moveTotalMS = 0;
}

void GameRole::parabolaMove(std::int32_t speed, std::int32_t setSpeed, double gravity, double xSpeed)
{
    // Without `setSpeed` the speed adds to that of a running arc: 3 plus a new 4 makes 7. On the
    // ground clearParabola() has left 0, so the launch speed is the given one.
    m_parabolaSpeed = setSpeed == NOT_GIVEN ? m_parabolaSpeed + speed : setSpeed;
    m_parabolaXSpeed = std::isfinite(xSpeed) ? xSpeed : 0;
    // A point without gravity would leave the role rising for ever: it falls as a point that names 9.8.
    m_parabolaGravity = std::isfinite(gravity) ? gravity : 9.8;
    m_isParabola = true;
    // For a floating role doFloat() names the state instead.
    if (!m_isFloat)
        m_currentFettle = std::string(GameRoleFettle::PARABOLA_MOVE);
}

// A negative pivot is height above the ground, so a positive speed lifts the role.
void GameRole::advanceParabola(std::int32_t timeMS)
{
    // An empty step must stop here: a role just launched still has pivot 0 and a speed, which the
    // test below would take for a landing.
    if (!m_isParabola || timeMS == 0)
        return;
    const double f = timeMS / kFrameMS;
    setPivotPY(pivotPY() - m_parabolaSpeed * f);
    // The speed changes in proportion to itself. At speed 5 and gravity 9.8 one frame takes off
    // about 0.82. The minimum of 1 carries it through zero; without it the speed would only shrink
    // and the role would not come down.
    m_parabolaSpeed += std::max(1.0, std::fabs(m_parabolaSpeed)) * m_parabolaGravity * (f / -60);
    setRootPX(rootPX() + (isLeftSide(m_battleDir) ? m_parabolaXSpeed : -m_parabolaXSpeed) * f);
    doFloat();
    // A speed of 0 is no landing.
    if (pivotPY() >= 0 && m_parabolaSpeed != 0) {
        // Saved before clearParabola() zeroes it, for the bounce. doFall() must come after the
        // clearing, because a bounce sets new values that would be wiped.
        m_fallBounceXSpeed = static_cast<std::int32_t>(m_parabolaXSpeed);
        clearParabola();
        doFall();
    }
}

void GameRole::clearParabola()
{
    setPivotPY(0);
    m_parabolaSpeed = 0;
    m_parabolaXSpeed = 0;
    m_parabolaGravity = 0;
    m_isParabola = false;
    if (m_currentFettle == GameRoleFettle::PARABOLA_MOVE)
        m_currentFettle = std::string(GameRoleFettle::STAND_BY);
}

// Lifts the role to the target's height plus `offset`, where a negative offset is higher. Speed
// and gravity stay as they are: after clearParabola() both are 0, and the role hangs there until a
// parabola or a hit moves it.
void GameRole::floatToTarget(GameRole* t, std::int32_t offset)
{
    if (!t)
        return;
    setPivotPY(t->pivotPY() + offset);
    m_isParabola = true;
}

void GameRole::doFloat()
{
    if (!m_isFloat)
        return;
    const bool up = m_parabolaSpeed > 0;
    m_currentFettle = std::string(up ? GameRoleFettle::FLOAT_UP : GameRoleFettle::FLOAT_DOWN);
    const std::string_view act = up ? RoleAction::FLOAT_UP : RoleAction::FLOAT_DOWN;
    // Started only on a change, or the looping action would restart at each step.
    if (currentAction() != act)
        doAction(act, getActionDefaultTime(act), -1);
}

void GameRole::doFall()
{
    if (!m_isFloat)
        return;
    // Each landing uses up one bounce, a small hop of fixed speed 3. With a count of 1 the first
    // landing hops and the second leaves the role lying.
    if (m_fallBounce >= 1) {
        parabolaMove(0, 3, 15.0, m_fallBounceXSpeed);
        --m_fallBounce;
        return;
    }
    doAction(RoleAction::FALL, getActionDefaultTime(RoleAction::FALL), -1);
    m_isFloat = false;
    m_currentFettle = std::string(GameRoleFettle::FALL);
}

// Counts the lying time down, then stands the role up. At 16 ms a step, 500 ms last 32 steps.
void GameRole::advanceFall(std::int32_t timeMS)
{
    if (m_currentFettle != GameRoleFettle::FALL)
        return;
    m_fallTime -= timeMS;
    if (m_fallTime < 1) {
        m_currentFettle = std::string(GameRoleFettle::STAND_BY);
        doDefaultAction();
    }
}

// "normal" depends on the state: a floating role is tossed up again, a lying one shakes and lies
// `actTime` longer, any other flinches. "knock" launches the role. Other types do nothing.
void GameRole::doStricken(std::string_view type, std::int32_t actTime, std::int32_t pSpeed, std::int32_t setSpeed,
                          double gravity, std::int32_t xSpeed, std::int32_t fallBounce, std::int32_t fallTime)
{
    if (type == "normal") {
        if (m_currentFettle == GameRoleFettle::FLOAT_UP || m_currentFettle == GameRoleFettle::FLOAT_DOWN) {
            m_parabolaSpeed = 5;
        } else if (m_currentFettle == GameRoleFettle::FALL) {
            doSnake(200, 10, 0);
            if (actTime > 0)
                m_fallTime += actTime;
        } else {
            doAction(RoleAction::STRICKEN, actTime, 1);
        }
    } else if (type == "knock") {
        // Set before parabolaMove(), which would otherwise mark the state as a plain parabola.
        m_isFloat = true;
        m_fallTime = fallTime;
        m_fallBounce = fallBounce;
        parabolaMove(pSpeed, setSpeed, gravity, xSpeed);
    }
}

} // namespace kv::game
