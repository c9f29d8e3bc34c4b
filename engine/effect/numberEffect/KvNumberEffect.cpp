/*
 * Runs floating numbers and recycles them through a pool held by the engine. A new or pooled
 * number gets its text and then its tween from the subclass hooks; the frame step advances the
 * effect first and the tween after it. When the pass ends, the number leaves the juggler and its
 * parent and is parked with its text field and one spare tween, or completes in the ordinary way
 * if the pool is full or auto-dispose is off.
 */
#include "engine/effect/numberEffect/KvNumberEffect.h"

#include <charconv>
#include <iterator>
#include <string>

#include "engine/basic/KvEng.h"
#include "scene/animation/Transitions.h"
#include "scene_events/Event.h"

namespace kv::engine {

std::shared_ptr<KvNumberEffect> KvNumberEffect::fromPool(const std::type_info& type)
{
    KvEng* engine = KvEng::current();
    if (!engine)
        return nullptr;
    auto& pool = engine->numberEffectPool();
    for (auto it = pool.rbegin(); it != pool.rend(); ++it) {
        const KvNumberEffect& pooled = **it; // a plain reference: typeid reads the dynamic type and calls nothing
        // The type must match exactly: a subclass object would pass for its base in a cast but
        // draw with its own font size and pass length. The static cast in make relies on this
        // match.
        if (typeid(pooled) != type)
            continue;
        std::shared_ptr<KvNumberEffect> effect = std::move(*it);
        // A reverse iterator's base() is one element further on, so next(it).base() is the element
        // it stands on. With three entries and it on the last, that is index 2, not end().
        pool.erase(std::next(it).base());
        return effect;
    }
    return nullptr;
}

std::size_t KvNumberEffect::poolSize()
{
    KvEng* engine = KvEng::current();
    return engine ? engine->numberEffectPool().size() : 0;
}

void KvNumberEffect::clearPool()
{
    KvEng* engine = KvEng::current();
    if (!engine)
        return;
    // The list is moved out first, so a dispose that touches the pool cannot disturb this loop.
    auto pooled = std::move(engine->numberEffectPool());
    engine->numberEffectPool().clear();
    for (const auto& effect : pooled)
        effect->dispose();
}

void KvNumberEffect::completeEffect()
{
    if (!m_completeAutoDispose || poolSize() >= POOL_LIMIT) {
        KvEffect::completeEffect();
        return;
    }
    toPool();
}

void KvNumberEffect::toPool()
{
    // The parent's list or the juggler may hold the last reference.
    std::shared_ptr<KvNumberEffect> self = std::static_pointer_cast<KvNumberEffect>(shared_from_this());
    // The number has to be off the juggler and out of its parent before it is parked, or it would
    // still be stepped or drawn while waiting.
    m_atJuggler = nullptr;
    dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
    if (parent())
        removeFromParent(false);
    parkNumberTween();
    clearEffectMover();
    m_atObject.reset();
    KvEng::instance().numberEffectPool().push_back(std::move(self));
}

std::shared_ptr<scene::Tween> KvNumberEffect::numberTweenOf(std::shared_ptr<scene::DisplayObject> target, double time,
                                                            std::string_view transition)
{
    if (!m_spareTween)
        return std::make_shared<scene::Tween>(target, time, transition);
    // The move empties the spare slot, so a hook that asks for a second tween gets a new one
    // instead of the same one twice.
    std::shared_ptr<scene::Tween> tween = std::move(m_spareTween);
    tween->reset(target, time, transition);
    return tween;
}

void KvNumberEffect::parkNumberTween()
{
    if (m_numberTween)
        m_spareTween = std::move(m_numberTween);
    m_numberTweenList.clear();
}

void KvNumberEffect::initNumber(std::int32_t number)
{
    if (m_timeLimit == 0)
        m_timeLimit = 1000;
    m_loop = 1;
    createNumberText(number);
    // Tweens left from an earlier number are dropped before the hook may queue its own. The text
    // comes first because the tween needs it as its target.
    m_numberTweenList.clear();
    createNumberTween();
}

void KvNumberEffect::AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv)
{
    // The pass may end in this call. If the number was pooled there, parkNumberTween has left no
    // tween and an empty list, so the rest of the step does nothing.
    KvEffect::AdvTimeInv(timeMS, timeInv);
    if (isDisposed())
        return;
    // One queued tween is started per step, so the next one begins on the step after the last has
    // finished.
    if (!m_numberTween && !m_numberTweenList.empty()) {
        m_numberTween = std::move(m_numberTweenList.front());
        m_numberTweenList.pop_front();
    }
    if (m_numberTween) {
        m_numberTween->advanceTime(timeInv / 1000.0);
        if (m_numberTween->isComplete())
            m_spareTween = std::move(m_numberTween);
    }
}

void KvNumberEffect::dispose()
{
    m_numberTween.reset();
    m_spareTween.reset();
    m_numberTweenList.clear();
    if (m_numberText) {
        m_numberText->dispose();
        m_numberText.reset();
    }
    KvEffect::dispose();
}

void KvDamageNumberEffect::createNumberText(std::int32_t number)
{
    // The longest 32-bit number, -2147483648, takes 11 characters, so the buffer cannot run out
    // and error needs no check.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    const std::string_view text(digits, static_cast<std::size_t>(end - digits));
    if (!m_numberText) {
        m_numberText =
            std::make_shared<scene::TextField>(500, 100, std::string(text), "Verdana", fontSize(), 0xFF0000, false);
        // It waits in the pool for its next number, drawn at once into the same texture (the pool is bounded).
        m_numberText->setKeepsTextureOffStage(true);
        addChild(m_numberText);
    } else {
        m_numberText->setText(text);
    }
    // The field is 500 wide, so x = -250 centres it on the effect's origin. Setting y again
    // matters for a pooled number, whose last flight left the text near -300.
    m_numberText->setX(-250);
    m_numberText->setY(-150);
}

void KvDamageNumberEffect::createNumberTween()
{
    if (!m_numberText)
        return;
    m_numberTween = numberTweenOf(m_numberText, m_timeLimit / 1000.0, scene::Transitions::EASE_OUT_BACK);
    m_numberTween->moveTo(-250, -300);
}

} // namespace kv::engine
