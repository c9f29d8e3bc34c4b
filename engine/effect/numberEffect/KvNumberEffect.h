#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/effect/KvEffect.h"
#include "scene/animation/Tween.h"
#include "scene/text/TextField.h"

namespace kv::engine {

// A floating number: an effect without layers holding one text field moved by frame-time tweens that run one
// after another with the frame step (stretching the effect does not stretch them). It ends with its pass.
//
// Build it with make<T>(number): the subclass constructor sets its pass length, then the hooks run.
//
// Numbers fly by the hundred in a battle, so one that ends its pass by itself (auto-dispose) is not disposed:
// it leaves its juggler and its parent and waits in the run's pool (KvEng, at most POOL_LIMIT) until make asks
// for one of its class, which then gets its new number in the same text field and tween, allocating nothing.
// One disposed from outside is gone for good. The hooks must therefore set every property their tween
// changes (createNumberText is called again on a pooled number, with its text field still there).
class KvNumberEffect : public KvEffect {
public:
    static constexpr std::string_view DAMAGE_NUMBER = "DamageNumber";
    static constexpr std::string_view DAMAGE_NUMBER_CS = "DamageNumberCS";
    static constexpr std::string_view HEALTH_NUMBER = "HealthNumber";
    static constexpr std::size_t POOL_LIMIT = 128;

    KvNumberEffect() = default;

    template <class T>
    static std::shared_ptr<T> make(std::int32_t number)
    {
        if (std::shared_ptr<KvNumberEffect> pooled = fromPool(typeid(T))) {
            pooled->initNumber(number);
            return std::static_pointer_cast<T>(pooled);
        }
        auto effect = std::make_shared<T>();
        effect->init(nullptr, 3, nullptr);
        effect->initNumber(number);
        return effect;
    }
    static std::size_t poolSize();
    // Tests and the effect tables' end: the pooled numbers are disposed.
    static void clearPool();

    const std::shared_ptr<scene::TextField>& numberText() const { return m_numberText; }
    const std::shared_ptr<scene::Tween>& numberTween() const { return m_numberTween; }

    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void dispose() override;

protected:
    virtual void createNumberText(std::int32_t) { }
    virtual void createNumberTween() { }
    void initNumber(std::int32_t number);
    void completeEffect() override;
    // The tween of the number text: the one this number had before, started over, or a new one.
    std::shared_ptr<scene::Tween> numberTweenOf(std::shared_ptr<scene::DisplayObject> target, double time,
                                                std::string_view transition);
    // The running tween is kept for the next number (a subclass that keeps its numbers for reuse).
    void parkNumberTween();

    std::shared_ptr<scene::TextField> m_numberText;
    std::shared_ptr<scene::Tween> m_numberTween;
    std::deque<std::shared_ptr<scene::Tween>> m_numberTweenList;

private:
    static std::shared_ptr<KvNumberEffect> fromPool(const std::type_info& type);
    void toPool();

    // The finished tween, kept for the next number.
    std::shared_ptr<scene::Tween> m_spareTween;
};

// Red 24-point text rising 150 pixels over 0.8 s.
class KvDamageNumberEffect : public KvNumberEffect {
public:
    KvDamageNumberEffect() { m_timeLimit = 800; }

protected:
    void createNumberText(std::int32_t number) override;
    void createNumberTween() override;
    virtual std::int32_t fontSize() const { return 24; }
};

// The same at 48 points over 1 s.
class KvCSDamageNumberEffect : public KvDamageNumberEffect {
public:
    KvCSDamageNumberEffect() { m_timeLimit = 1000; }

protected:
    std::int32_t fontSize() const override { return 48; }
};

} // namespace kv::engine
