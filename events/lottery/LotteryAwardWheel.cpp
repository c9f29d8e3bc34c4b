/*
 * Scrolls a column of item icons by lowering its own pivot y and adding the reel's height back at
 * the end, where the copies hide the jump. setAwardItems must fill the reel before startScroll can
 * find a target on it. advanceTime then drives the spin frame by frame: status 1 speeds up, 2
 * holds, 3 slows down and 0 stands still. updateRamp moves the status on by the clock; scrollDone
 * ends the spin and calls scrollDoneFun.
 */
#include "events/lottery/LotteryAwardWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/ItemIconKinds.h"

namespace kv::events {

namespace {

std::int64_t zeroClock() { return 0; }

} // namespace

LotteryAwardWheel::LotteryAwardWheel(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(&zeroClock))
{
}

LotteryAwardWheel::~LotteryAwardWheel() = default;

void LotteryAwardWheel::setAwardItems(const std::vector<std::string>& items)
{
    clearAwardItems();
    m_awardItems = items;
    const auto n = static_cast<std::int32_t>(items.size());
    const auto place = [this](const std::string& code, double y) {
        auto icon = ui::getGameItemIcon(code, nullptr);
        // An unknown item leaves a gap and the others keep their places, so a target position
        // worked out from the index still fits.
        if (!icon)
            return icon;
        icon->setX(-itemIconSize / 2.0);
        icon->setY(y);
        addChild(icon);
        return icon;
    };
    for (std::int32_t i = 0; i < n; ++i)
        if (auto icon = place(items[i], -itemIconSize / 2.0 - PITCH * i))
            m_awardIcons.push_back(std::static_pointer_cast<ui::UIIconItemBase>(icon));
    // The wrap: the first two again above the last, the last two again below the first; a short reel has
    // fewer, and a copy of an item that does not exist is left out.
    for (std::int32_t i = 0; i < std::min(n, 2); ++i)
        place(items[i], -itemIconSize / 2.0 - PITCH * (n + i));
    // With 5 items, item 3 is copied to y 170 and item 4 to y 60, just below item 0 at -50.
    // Starting at 2 gives a 3-item reel one copy here, item 2 at y 60.
    for (std::int32_t i = 2; i < n; ++i)
        if (i >= n - 2)
            place(items[i], (n - i) * PITCH - itemIconSize / 2.0);
    m_maxHeight = n * PITCH;
}

void LotteryAwardWheel::clearAwardItems()
{
    m_hold.stop();
    while (numChildren() > 0)
        removeChild(getChildAt(numChildren() - 1), true);
    m_awardIcons.clear();
    m_maxHeight = 0;
    // A spin cut short here ends without a call to scrollDoneFun.
    m_currentStatus = 0;
}

bool LotteryAwardWheel::startScroll(std::int32_t maxSpeed, std::int32_t scrollTime, const std::string& targetItemCode)
{
    m_scrollSpeed = minScrollSpeed;
    m_scrollTimeMS = scrollTime;
    m_scrollMaxSpeed = maxSpeed;
    m_targetItemCode = targetItemCode;
    const auto found = std::find(m_awardItems.begin(), m_awardItems.end(), targetItemCode);
    // clearAwardItems leaves m_awardItems as it was, so the height test is what refuses a spin on
    // an emptied reel.
    if (found == m_awardItems.end() || m_maxHeight <= 0) {
        platform::logWarning("lottery: the target " + targetItemCode + " is not on the reel; the reel stays");
        m_currentStatus = 0;
        return false;
    }
    m_targetItemLocaltion = -static_cast<std::int32_t>(found - m_awardItems.begin()) * PITCH;
    m_currentStatus = 1;
    m_rampFrom = minScrollSpeed;
    m_rampTo = m_scrollMaxSpeed;
    m_rampStart = m_clock();
    if (!m_hold.running())
        m_hold.start(std::dynamic_pointer_cast<scene::IAnimatable>(shared_from_this()));
    return true;
}

void LotteryAwardWheel::updateRamp()
{
    const std::int64_t now = m_clock();
    if (m_currentStatus == 2) {
        if (now < m_holdEnd)
            return;
        // The hold is over: slow down.
        m_currentStatus = 3;
        m_rampFrom = m_scrollSpeed;
        m_rampTo = SLOW_SPEED;
        // Counted from the end of the hold, not from this frame, so a late frame does not lengthen
        // the spin: 200 ms late with a top speed of 1000, the speed is already 860.
        m_rampStart = m_holdEnd;
    }
    if (m_currentStatus != 1 && m_currentStatus != 3)
        return;
    const double part = std::clamp(static_cast<double>(now - m_rampStart) / (scrollChangeSpeedTime * 1000), 0.0, 1.0);
    m_scrollSpeed = static_cast<std::int32_t>(m_rampFrom + (m_rampTo - m_rampFrom) * part);
    if (m_currentStatus == 1 && part >= 1) {
        m_currentStatus = 2;
        m_holdEnd = m_rampStart + static_cast<std::int64_t>(scrollChangeSpeedTime * 1000) + m_scrollTimeMS;
    }
}

void LotteryAwardWheel::advanceTime(double time)
{
    if (m_currentStatus == 0)
        return;
    updateRamp();
    const double step = m_scrollSpeed * time;
    // A reel of 5 wraps from y -558 to -8, so a target at 0 is met just after the wrap, from the
    // other side; hence the absolute distance.
    if (m_currentStatus == 3 && std::abs(pivotY() - m_targetItemLocaltion) < step) {
        scrollDone();
        return;
    }
    double y = pivotY() - step;
    if (y < -m_maxHeight)
        y += m_maxHeight;
    setPivotY(y);
}

void LotteryAwardWheel::scrollDone()
{
    setPivotY(m_targetItemLocaltion);
    // The status must be 0 before the callback, because LotteryUI::onWheelScrollDone asks each
    // reel isScrollDone().
    m_currentStatus = 0;
    if (scrollDoneFun)
        scrollDoneFun();
}

} // namespace kv::events
