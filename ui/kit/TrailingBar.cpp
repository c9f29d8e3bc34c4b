/*
 * Keeps a value in points, turns it into a percentage and has the subclass draw both that and a
 * trailing mark. Changes in points go through setHpPerc, which draws the value and, if asked,
 * hands the trailing mark its new goal. The mark falls only as advanceBleed is called with the
 * time passed.
 */
#include "ui/kit/TrailingBar.h"

#include <algorithm>
#include <cstdint>

namespace kv::ui {

namespace {

std::int32_t clampAdd(std::int32_t value, std::int32_t change, std::int32_t max)
{
    // Summed in 64 bits so that a large change cannot overflow before the clamp: 30 - 50 gives 0,
    // and 90 + 50 with a maximum of 100 gives 100.
    const std::int64_t sum = static_cast<std::int64_t>(value) + change;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(max, sum)));
}

double percentOf(std::int32_t current, std::int32_t max, TrailingBar::Percent kind)
{
    if (max <= 0)
        return 0;
    // 2 of 3 points is 66.67 as Exact and 66 as Whole.
    const double exact = static_cast<double>(current) / static_cast<double>(max) * 100.0;
    // current <= max, so the whole percentage stays within 0..100.
    return kind == TrailingBar::Percent::Whole ? static_cast<double>(static_cast<std::int32_t>(exact)) : exact;
}

} // namespace

void TrailingBar::resetHP(std::int32_t maxHP)
{
    m_currentBleedPer = m_targetBleedPer = 100;
    m_currentHP = m_maxHP = maxHP;
    setHpPerc(100, false);
    showCurrentBleedPer();
}

void TrailingBar::setHP(std::int32_t hp, bool showBleed)
{
    m_currentHP = clampAdd(m_currentHP, hp, m_maxHP);
    setHpPerc(percentOf(m_currentHP, m_maxHP, m_percent), showBleed);
}

void TrailingBar::addHP(std::int32_t addHP, std::int32_t addHpMax)
{
    m_maxHP = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(m_maxHP) + addHpMax, 0, INT32_MAX));
    m_currentHP = clampAdd(m_currentHP, addHP, m_maxHP);
    // With a maximum of 0 there is no percentage to show, so the last one drawn stays.
    if (m_maxHP > 0)
        setHpPerc(percentOf(m_currentHP, m_maxHP, m_percent), false);
}

void TrailingBar::setHpPerc(double per, bool showBleed)
{
    m_hpPer = per;
    drawHp(per);
    if (showBleed)
        setBleedPerc(per, false);
}

void TrailingBar::setBleedPerc(double per, bool fastBleed)
{
    m_targetBleedPer = per;
    if (fastBleed || per > m_currentBleedPer) {
        m_currentBleedPer = per;
        showCurrentBleedPer();
    }
}

void TrailingBar::advanceBleed(double time)
{
    if (m_currentBleedPer <= m_targetBleedPer)
        return;
    // The speed grows with the gap: 50 points apart it is 5 * 10 = 50 points a second, and at 5
    // points or less it stays at 5.
    m_currentBleedPer -= time * 5 * std::max((m_currentBleedPer - m_targetBleedPer) / 5, 1.0);
    showCurrentBleedPer();
}

} // namespace kv::ui
