#include "battle/screens/BattleUIHpBar.h"

#include <algorithm>

#include "battle/screens/BattleScreenRes.h"
#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "ui/texture/UITextureCache.h"

namespace kv::battle {

namespace {

std::shared_ptr<scene::Image> frameImage(std::string_view frame)
{
    std::shared_ptr<scene::Texture> texture = ui::UITextureCache::getSubUITextureByRes(BattleScreenRes::HUD, frame);
    if (!texture)
        texture = ui::UITextureCache::emptyTexture();
    return texture ? std::make_shared<scene::Image>(texture) : nullptr;
}

} // namespace

BattleUIHpBar::BattleUIHpBar()
{
    m_barBG = frameImage("hpBarBG");
    m_bleed = frameImage("hpBarBleed");
    m_hpBar = frameImage("hpBar");
    for (const auto& image : {m_barBG, m_bleed, m_hpBar}) {
        if (!image)
            continue;
        if (image != m_barBG) {
            image->setPivotX(image->texture()->width());
            image->setX(BAR_RIGHT);
            image->setY(BAR_TOP);
        }
        addChild(image);
    }
}

namespace {

// The UI juggler's hold on a bar: weak, so a bar that goes is simply skipped.
class BarTicker : public scene::IAnimatable {
public:
    explicit BarTicker(std::weak_ptr<BattleUIHpBar> bar)
        : m_bar(std::move(bar))
    {
    }
    void advanceTime(double time) override
    {
        if (auto bar = m_bar.lock())
            bar->advanceTime(time);
    }

private:
    std::weak_ptr<BattleUIHpBar> m_bar;
};

} // namespace

std::shared_ptr<BattleUIHpBar> BattleUIHpBar::create()
{
    auto bar = std::make_shared<BattleUIHpBar>();
    bar->m_ticker = std::make_shared<BarTicker>(bar);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->add(bar->m_ticker);
    return bar;
}

BattleUIHpBar::~BattleUIHpBar()
{
    if (!m_ticker)
        return;
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler())
        juggler->remove(m_ticker.get());
}

void BattleUIHpBar::resetHP(std::int32_t maxHP)
{
    m_currentBleedPer = m_targetBleedPer = 100;
    m_currentHP = m_maxHP = maxHP;
    setHpPerc(100, false);
    showCurrentBleedPer();
}

namespace {

std::int32_t percentOf(std::int32_t current, std::int32_t max)
{
    if (max <= 0)
        return 0;
    return static_cast<std::int32_t>(static_cast<double>(current) / static_cast<double>(max) * 100.0);
}

std::int32_t clampAdd(std::int32_t value, std::int32_t change, std::int32_t max)
{
    const std::int64_t sum = static_cast<std::int64_t>(value) + change;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(max, sum)));
}

} // namespace

void BattleUIHpBar::setHP(std::int32_t hp, bool showBleed)
{
    m_currentHP = clampAdd(m_currentHP, hp, m_maxHP);
    setHpPerc(percentOf(m_currentHP, m_maxHP), showBleed);
}

void BattleUIHpBar::addHP(std::int32_t addHP, std::int32_t addHpMax)
{
    m_maxHP = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(m_maxHP) + addHpMax, 0, INT32_MAX));
    m_currentHP = clampAdd(m_currentHP, addHP, m_maxHP);
    if (m_maxHP > 0)
        setHpPerc(percentOf(m_currentHP, m_maxHP), false);
}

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

void BattleUIHpBar::setHpPerc(std::int32_t per, bool showBleed)
{
    m_hpPer = per;
    cut(m_hpBar.get(), per);
    if (showBleed)
        setBleedPerc(per, false);
}

void BattleUIHpBar::setBleedPerc(double per, bool fastBleed)
{
    m_targetBleedPer = per;
    if (fastBleed || per > m_currentBleedPer) {
        m_currentBleedPer = per;
        showCurrentBleedPer();
    }
}

void BattleUIHpBar::showCurrentBleedPer() { cut(m_bleed.get(), m_currentBleedPer); }

void BattleUIHpBar::advanceTime(double time)
{
    if (m_currentBleedPer <= m_targetBleedPer)
        return;
    m_currentBleedPer -= time * 5 * std::max((m_currentBleedPer - m_targetBleedPer) / 5, 1.0);
    showCurrentBleedPer();
}

} // namespace kv::battle
