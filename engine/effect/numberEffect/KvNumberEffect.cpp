#include "engine/effect/numberEffect/KvNumberEffect.h"

#include <string>

#include "scene/animation/Transitions.h"

namespace kv::engine {

void KvNumberEffect::initNumber(std::int32_t number)
{
    if (m_timeLimit == 0)
        m_timeLimit = 1000;
    m_loop = 1;
    createNumberText(number);
    m_numberTweenList.clear();
    createNumberTween();
}

void KvNumberEffect::AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    KvEffect::AdvTimeInv(timeMS, timeInv);
    if (isDisposed())
        return;
    if (!m_numberTween && !m_numberTweenList.empty()) {
        m_numberTween = std::move(m_numberTweenList.front());
        m_numberTweenList.pop_front();
    }
    if (m_numberTween) {
        m_numberTween->advanceTime(timeInv / 1000.0);
        if (m_numberTween->isComplete())
            m_numberTween.reset();
    }
}

void KvNumberEffect::dispose()
{
    m_numberTween.reset();
    m_numberTweenList.clear();
    if (m_numberText) {
        m_numberText->dispose();
        m_numberText.reset();
    }
    KvEffect::dispose();
}

void KvDamageNumberEffect::createNumberText(std::int32_t number)
{
    m_numberText =
        std::make_shared<scene::TextField>(500, 100, std::to_string(number), "Verdana", fontSize(), 0xFF0000, false);
    m_numberText->setX(-250);
    m_numberText->setY(-150);
    addChild(m_numberText);
}

void KvDamageNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween =
        std::make_shared<scene::Tween>(m_numberText, m_timeLimit / 1000.0, scene::Transitions::EASE_OUT_BACK);
    m_numberTween->moveTo(-250, -300);
}

} // namespace kv::engine
