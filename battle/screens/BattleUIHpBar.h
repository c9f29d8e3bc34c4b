#pragma once

#include <cstdint>
#include <memory>

#include "scene/animation/IAnimatable.h"
#include "scene/display/Sprite.h"
#include "ui/kit/TrailingBar.h"
#include "ui/kit/WindowKit.h"

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::battle {

// One side's total HP on the team panel: the HP image cut to the percentage at once, and a trailing image
// that follows it down over time (never slower than 5 points a second) and jumps up on a rise. Both images
// keep one view of their frame and only move its texture coordinates, so a redraw allocates nothing.
class BattleUIHpBar : public scene::Sprite, public scene::IAnimatable, public ui::TrailingBar {
public:
    // Where the bars' right edge and top lie inside the bar's own frame.
    static constexpr double BAR_RIGHT = 416;
    static constexpr double BAR_TOP = 4;

    // A bar that the UI juggler advances (the trailing image moves on its time).
    static std::shared_ptr<BattleUIHpBar> create();
    BattleUIHpBar();
    ~BattleUIHpBar() override;

    void advanceTime(double time) override { advanceBleed(time); }

    std::int32_t hpPer() const { return static_cast<std::int32_t>(percent()); }
    scene::Image* hpBar() const { return m_hpBar.get(); }
    scene::Image* bleed() const { return m_bleed.get(); }

private:
    void drawHp(double per) override { cut(m_hpBar.get(), per); }
    void drawBleed(double per) override { cut(m_bleed.get(), per); }
    // Shows the right-hand `per` percent of the image's frame, its right edge kept in place.
    static void cut(scene::Image* image, double per);

    std::shared_ptr<scene::Image> m_barBG;
    std::shared_ptr<scene::Image> m_bleed;
    std::shared_ptr<scene::Image> m_hpBar;
    ui::UiJugglerHold m_ticker;
};

} // namespace kv::battle
