#include "ui/effect/NumberEffects.h"

#include <string>

#include "scene/animation/Transitions.h"
#include "ui/font/GameFontManager.h"

namespace kv::ui {

namespace {
std::shared_ptr<scene::TextField> makeNumberText(std::int32_t number, std::string_view font, double size)
{
    return std::make_shared<scene::TextField>(500, 100, std::to_string(number), font, size, 0xFFFFFF, false);
}
} // namespace

void NormalDamageNumberEffect::createNumberText(std::int32_t number)
{
    m_numberText = makeNumberText(number, GameFontManager::NORMAL_DAMAGE_NUMBER_FONT, 14);
    m_numberText->setX(-250);
    m_numberText->setY(-130);
    addChild(m_numberText);
}

void NormalDamageNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = std::make_shared<scene::Tween>(m_numberText, 0.3, scene::Transitions::LINEAR);
    m_numberTween->animate("y", -250);
    m_numberTween->fadeTo(0.8);
}

void CSDamageNumberEffect::createNumberText(std::int32_t number)
{
    m_numberText = makeNumberText(number, GameFontManager::CS_DAMAGE_NUMBER_FONT, 10);
    m_numberText->setHAlign("center");
    m_numberText->setPivotX(250);
    m_numberText->setPivotY(100);
    m_numberText->setX(0);
    m_numberText->setY(27);
    m_numberText->setScaleX(0.5);
    m_numberText->setScaleY(0.5);
    addChild(m_numberText);
}

void CSDamageNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = std::make_shared<scene::Tween>(m_numberText, 0.2, scene::Transitions::LINEAR);
    m_numberTween->animate("y", -120);
    m_numberTween->scaleTo(1.8);
    m_numberTween->fadeTo(0.8);
}

void HealthNumberEffect::createNumberText(std::int32_t number)
{
    m_numberText = makeNumberText(number, GameFontManager::HEALTH_NUMBER_FONT, 14);
    m_numberText->setX(-250);
    m_numberText->setY(-150);
    addChild(m_numberText);
}

void HealthNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = std::make_shared<scene::Tween>(m_numberText, m_timeLimit / 1000.0, scene::Transitions::EASE_IN);
    m_numberTween->moveTo(-250, -200);
}

} // namespace kv::ui
