/*
 * Builds the text and the motion of three kinds of floating battle number. Each createNumberText
 * gets its field from setNumberText, which makes it once per effect and later only rewrites it,
 * and then places it. Each createNumberTween sets up a tween on that same field, so the text has
 * to exist first. The tweens change the field itself, so a reused effect needs its text step again
 * before its next tween.
 */
#include "ui/effect/NumberEffects.h"

#include <charconv>
#include <string>

#include "scene/animation/Transitions.h"
#include "ui/font/GameFontManager.h"

namespace kv::ui {

namespace {

// The number's text field: made on first use, given the new number when the effect comes back from its pool,
// with what the tweens change put back.
void setNumberText(std::shared_ptr<scene::TextField>& text, scene::Sprite& effect, std::int32_t number,
                   std::string_view font, double size)
{
    // The longest int32, -2147483648, takes 11 characters, so 16 are enough. to_chars writes no
    // terminating zero, which is why the text is taken by length.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    const std::string_view shown(digits, static_cast<std::size_t>(end - digits));
    if (!text) {
        text = std::make_shared<scene::TextField>(500, 100, std::string(shown), font, size, 0xFFFFFF, false);
        effect.addChild(text);
    } else {
        text->setText(shown);
    }
    // A reused field still has its last tween's end values, such as alpha 0.8 or scale 1.8.
    // Position is left to the caller, which sets it after this call.
    text->setAlpha(1);
    text->setScaleX(1);
    text->setScaleY(1);
}

} // namespace

void NormalDamageNumberEffect::createNumberText(std::int32_t number)
{
    setNumberText(m_numberText, *this, number, GameFontManager::NORMAL_DAMAGE_NUMBER_FONT, 14);
    // Half the field's width of 500 to the left puts the field's middle at the effect's x of 0.
    m_numberText->setX(-250);
    m_numberText->setY(-130);
}

void NormalDamageNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    // The 0.3 seconds repeat the 300 ms of TIME_LIMIT, so the two have to change together.
    m_numberTween = numberTweenOf(m_numberText, 0.3, scene::Transitions::LINEAR);
    m_numberTween->animate("y", -250);
    m_numberTween->fadeTo(0.8);
}

void CSDamageNumberEffect::createNumberText(std::int32_t number)
{
    setNumberText(m_numberText, *this, number, GameFontManager::CS_DAMAGE_NUMBER_FONT, 10);
    m_numberText->setHAlign("center");
    // The pivot is the bottom centre of the 500 × 100 field: x and y below place that point, and
    // scaling grows the text upwards and to both sides from it.
    m_numberText->setPivotX(250);
    m_numberText->setPivotY(100);
    m_numberText->setX(0);
    m_numberText->setY(27);
    // Has to follow setNumberText, which sets the scale to 1; the tween then grows from 0.5.
    m_numberText->setScaleX(0.5);
    m_numberText->setScaleY(0.5);
}

void CSDamageNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = numberTweenOf(m_numberText, 0.2, scene::Transitions::LINEAR);
    m_numberTween->animate("y", -120);
    m_numberTween->scaleTo(1.8);
    m_numberTween->fadeTo(0.8);
}

void HealthNumberEffect::createNumberText(std::int32_t number)
{
    setNumberText(m_numberText, *this, number, GameFontManager::HEALTH_NUMBER_FONT, 14);
    m_numberText->setX(-250);
    m_numberText->setY(-150);
}

void HealthNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    // The length follows m_timeLimit: 1000 ms gives 1 second.
    m_numberTween = numberTweenOf(m_numberText, m_timeLimit / 1000.0, scene::Transitions::EASE_IN);
    m_numberTween->moveTo(-250, -200);
}

} // namespace kv::ui
