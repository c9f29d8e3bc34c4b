#include "battle/screens/BattleUIHpBar.h"

#include <algorithm>

#include "battle/screens/BattleScreenRes.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"

namespace kv::battle {

BattleUIHpBar::BattleUIHpBar()
    : TrailingBar(Percent::Whole)
{
    m_barBG = ui::WindowKit::image(BattleScreenRes::HUD, "hpBarBG");
    m_bleed = ui::WindowKit::image(BattleScreenRes::HUD, "hpBarBleed");
    m_hpBar = ui::WindowKit::image(BattleScreenRes::HUD, "hpBar");
    for (const auto& image : {m_barBG, m_bleed, m_hpBar}) {
        if (image != m_barBG) {
            image->setPivotX(image->texture()->width());
            image->setX(BAR_RIGHT);
            image->setY(BAR_TOP);
        }
        addChild(image);
    }
}

std::shared_ptr<BattleUIHpBar> BattleUIHpBar::create()
{
    auto bar = std::make_shared<BattleUIHpBar>();
    bar->m_ticker.start(bar);
    return bar;
}

BattleUIHpBar::~BattleUIHpBar() = default;

void BattleUIHpBar::cut(scene::Image* image, double per)
{
    if (!image)
        return;
    const double fraction = std::clamp(per, 0.0, 100.0) / 100.0;
    // One view per image: the texture coordinates pick the right-hand part, the scale shortens it from the
    // left about the pivot at its right edge.
    const double u = 1.0 - fraction;
    image->setTexCoordsTo(0, u, 0);
    image->setTexCoordsTo(2, u, 1);
    image->setTexCoordsTo(1, 1, 0);
    image->setTexCoordsTo(3, 1, 1);
    image->setScaleX(fraction);
}

} // namespace kv::battle
