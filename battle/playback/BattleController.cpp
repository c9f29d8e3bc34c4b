/*
 * Drives a queue of step controls from the tick. startBattlePlay turns the records into controls
 * but starts none; the next updateManager does that through checkNextBattleControl. A tick frees
 * the controls released earlier, advances the current one, and moves on when it is done. An empty
 * queue or doBattleComplete leads to onBattlePlayCompleted, which tells the map and disposes what
 * is left.
 */
#include "battle/playback/BattleController.h"

#include "battle/playback/BattleMap.h"
#include "battle/playback/BattlePointControlBase.h"
#include "net/messages/records/battleInfo.h"

namespace kv::battle {

namespace {

constexpr std::uint32_t SKILL = 1;
constexpr std::uint32_t MEMBER = 25;

} // namespace

BattleController::BattleController(BattleMap* map, Host* host)
    : m_map(map)
    , m_host(host)
{
}

BattleController::~BattleController() { destroy(); }

BattlePointControlBase* BattleController::nextBattleControl() const
{
    return m_battleControls.empty() ? nullptr : m_battleControls.front().get();
}

void BattleController::disposeQueue()
{
    // A step's dispose may reach back into the controller; the queue is taken first, by a swap into the kept
    // one (a deque moved from or made anew allocates). A dispose reached from a dispose takes its own.
    if (m_disposingQueue) {
        auto queue = std::move(m_battleControls);
        m_battleControls.clear();
        for (auto& control : queue) {
            control->dispose();
            m_released.push_back(std::move(control));
        }
        return;
    }
    m_disposingQueue = true;
    m_disposing.swap(m_battleControls);
    for (auto& control : m_disposing) {
        control->dispose();
        m_released.push_back(std::move(control));
    }
    m_disposing.clear();
    m_disposingQueue = false;
}

void BattleController::startBattlePlay(const std::vector<std::shared_ptr<net::messages::BattlePointInfo>>& infos)
{
    disposeQueue();
    // Every control leaves the controller once at most (and the current one): with room for all of them, a
    // step that ends never grows the list in the middle of the battle.
    m_released.reserve(m_released.size() + infos.size() + 1);
    m_playing = true;
    // The counts start from the host's numbers and grow while the queue is built, so they include
    // members who join later: 3 on the left plus two left MEMBER steps read 5 before the first
    // tick.
    m_leftMemberCount = m_host ? m_host->leftStartMemberCount() : 0;
    m_rightMemberCount = m_host ? m_host->rightStartMemberCount() : 0;
    BattlePointControlBase* prevSkill = nullptr;
    for (const auto& info : infos) {
        if (!info)
            continue;
        std::shared_ptr<BattlePointControlBase> control = m_host ? m_host->makeControl(info) : nullptr;
        if (!control)
            continue;
        if (info->battlePointType == SKILL) {
            // Skills are chained across the steps between them: for skill A, a member step and
            // skill B, A gets B as its next. The link is a raw pointer; the queue holds the
            // control itself.
            if (prevSkill)
                prevSkill->setNextSkillControlPoint(control.get());
            m_lastBattleControl = control;
            prevSkill = control.get();
        } else if (info->battlePointType == MEMBER) {
            if (info->addOrRemoveToLeft)
                ++m_leftMemberCount;
            else
                ++m_rightMemberCount;
        }
        m_battleControls.push_back(std::move(control));
    }
    if (m_currentBattleControl)
        m_released.push_back(std::move(m_currentBattleControl));
    m_currentBattleControl = nullptr;
}

void BattleController::updateManager(std::int32_t timeMS)
{
    // This has to come before a control runs: one released during this tick may still be on the
    // call stack and must last until the next call.
    m_released.clear();
    if (m_currentBattleControl)
        m_currentBattleControl->advTimeMS(timeMS);
    checkNextBattleControl();
}

void BattleController::checkNextBattleControl()
{
    if (!m_playing)
        return;
    // A current control can be unstarted when addActivityCount ran through the queue without
    // meeting a wave step.
    if (m_currentBattleControl && !m_currentBattleControl->isStarted())
        m_currentBattleControl->start(this);
    if (!m_currentBattleControl || m_currentBattleControl->isDone())
        doNextBattleControl();
}

void BattleController::doNextBattleControl()
{
    if (m_currentBattleControl) {
        m_currentBattleControl->dispose();
        m_released.push_back(std::move(m_currentBattleControl));
        m_currentBattleControl = nullptr;
    }
    if (!m_battleControls.empty()) {
        m_currentBattleControl = std::move(m_battleControls.front());
        m_battleControls.pop_front();
        // The local pointer holds the control for the whole of start, even if start makes the
        // controller replace its current step.
        std::shared_ptr<BattlePointControlBase> keep = m_currentBattleControl;
        keep->start(this);
        return;
    }
    onBattlePlayCompleted();
    if (m_currentBattleControl)
        m_released.push_back(std::move(m_currentBattleControl));
    m_currentBattleControl = nullptr;
}

void BattleController::onBattlePlayCompleted()
{
    // Cleared before the map is told, so a doBattleComplete or addActivityCount called from that
    // callback returns at once.
    m_playing = false;
    if (m_map)
        m_map->onBattleCompleted();
    disposeQueue();
}

void BattleController::releaseCurrent()
{
    if (!m_currentBattleControl)
        return;
    // The member is emptied before dispose, so a dispose that calls back finds no current control
    // and cannot dispose this one twice.
    std::shared_ptr<BattlePointControlBase> current = std::move(m_currentBattleControl);
    m_currentBattleControl = nullptr;
    current->dispose();
    m_released.push_back(std::move(current));
}

void BattleController::doBattleComplete()
{
    if (!m_playing)
        return;
    // The step being played goes too: a plot it started stops, its listeners leave.
    releaseCurrent();
    onBattlePlayCompleted();
}

void BattleController::addActivityCount()
{
    if (!m_playing)
        return;
    const bool hadCurrent = m_currentBattleControl != nullptr;
    if (m_currentBattleControl) {
        m_currentBattleControl->dispose();
        m_released.push_back(std::move(m_currentBattleControl));
        m_currentBattleControl = nullptr;
    }
    if (!m_battleControls.empty()) {
        // With a member step, a skill and a wave step queued, the first two are passed over and
        // the wave step starts, after the host has removed the right member.
        while (!m_battleControls.empty()) {
            if (m_currentBattleControl)
                m_released.push_back(std::move(m_currentBattleControl));
            m_currentBattleControl = std::move(m_battleControls.front());
            m_battleControls.pop_front();
            if (m_currentBattleControl->isWaveCount()) {
                if (m_host)
                    m_host->removeRightMember();
                std::shared_ptr<BattlePointControlBase> keep = m_currentBattleControl;
                keep->start(this);
                return;
            }
        }
        return;
    }
    // The member is already null here, so hadCurrent tells whether a step was cut short; only then
    // is the end reported.
    if (hadCurrent)
        onBattlePlayCompleted();
    m_currentBattleControl = nullptr;
}

void BattleController::onSkillNumber(GameRole* numberTarget, std::int32_t damageNumber, std::int32_t healthNumber)
{
    if (m_host)
        m_host->onBattlePointNumber(*this, numberTarget, damageNumber, healthNumber);
}

void BattleController::destroy()
{
    // With the map cleared first, the end is not reported to it even if a dispose calls back while
    // m_playing is still true. A second call, as from the destructor, finds nothing left to
    // dispose.
    m_map = nullptr;
    disposeQueue();
    m_playing = false;
    releaseCurrent();
    m_lastBattleControl = nullptr;
}

} // namespace kv::battle
