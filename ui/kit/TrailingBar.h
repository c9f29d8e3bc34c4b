#pragma once

#include <cstdint>

namespace kv::ui {

// A bar's value shown at once and a trailing mark that follows it down over time (never slower than 5 points a
// second) and jumps up on a rise: the battle panels' HP bars. The value is kept in points of a maximum and
// shown in percent; a bar says how it draws the two percentages.
class TrailingBar {
public:
    // Whole: the percentage truncated to an integer, as the team panel shows it; Exact: fractional.
    enum class Percent { Whole, Exact };

    explicit TrailingBar(Percent percent)
        : m_percent(percent)
    {
    }
    virtual ~TrailingBar() = default;

    void resetHP(std::int32_t maxHP);
    // A signed change of the current value, kept within 0 and the maximum.
    void setHP(std::int32_t hp, bool showBleed = true);
    // Adds to the current value and the maximum (a member joins or leaves); the trailing mark stays.
    void addHP(std::int32_t addHP, std::int32_t addHpMax);
    void setHpPerc(double per, bool showBleed = true);
    void setBleedPerc(double per, bool fastBleed = false);
    void showCurrentBleedPer() { drawBleed(m_currentBleedPer); }
    // The trailing mark's move over `time` seconds.
    void advanceBleed(double time);

    std::int32_t maxHP() const { return m_maxHP; }
    std::int32_t currentHP() const { return m_currentHP; }
    double currentBleedPer() const { return m_currentBleedPer; }
    double targetBleedPer() const { return m_targetBleedPer; }

protected:
    double percent() const { return m_hpPer; }
    virtual void drawHp(double per) = 0;
    virtual void drawBleed(double per) = 0;

private:
    Percent m_percent;
    std::int32_t m_maxHP = 0;
    std::int32_t m_currentHP = 0;
    double m_hpPer = 100;
    double m_currentBleedPer = 100;
    double m_targetBleedPer = 100;
};

} // namespace kv::ui
