#pragma once

#include <cstdint>
#include <memory>

#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::battle {

// One side's total HP on the team panel: the HP image cut to the percentage at once, and a trailing image
// that follows it down over time (never slower than 5 points a second) and jumps up on a rise. Both images
// keep one view of their frame and only move its texture coordinates, so a redraw allocates nothing.
class BattleUIHpBar : public scene::Sprite, public scene::IAnimatable {
public:
    // Where the bars' right edge and top lie inside the bar's own frame.
    static constexpr double BAR_RIGHT = 416;
    static constexpr double BAR_TOP = 4;

    // A bar that the UI juggler advances (the trailing image moves on its time).
    static std::shared_ptr<BattleUIHpBar> create();
    BattleUIHpBar();
    ~BattleUIHpBar() override;

    void resetHP(std::int32_t maxHP);
    // A signed change of the current value.
    void setHP(std::int32_t hp, bool showBleed = true);
    // Adds to the current value and the maximum (a member joins or leaves); the trailing bar stays.
    void addHP(std::int32_t addHP, std::int32_t addHpMax);
    void setHpPerc(std::int32_t per, bool showBleed = true);
    void setBleedPerc(double per, bool fastBleed = false);
    void showCurrentBleedPer();
    void advanceTime(double time) override;

    std::int32_t maxHP() const { return m_maxHP; }
    std::int32_t currentHP() const { return m_currentHP; }
    std::int32_t hpPer() const { return m_hpPer; }
    double currentBleedPer() const { return m_currentBleedPer; }
    double targetBleedPer() const { return m_targetBleedPer; }
    scene::Image* hpBar() const { return m_hpBar.get(); }
    scene::Image* bleed() const { return m_bleed.get(); }

private:
    // Shows the right-hand `per` percent of the image's frame, its right edge kept in place.
    static void cut(scene::Image* image, double per);

    std::int32_t m_maxHP = 0;
    std::int32_t m_currentHP = 0;
    std::int32_t m_hpPer = 100;
    double m_currentBleedPer = 100;
    double m_targetBleedPer = 100;
    std::shared_ptr<scene::Image> m_barBG;
    std::shared_ptr<scene::Image> m_bleed;
    std::shared_ptr<scene::Image> m_hpBar;
    std::shared_ptr<scene::IAnimatable> m_ticker;
};

} // namespace kv::battle
