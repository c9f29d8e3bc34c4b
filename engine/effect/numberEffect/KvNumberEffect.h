#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

#include "engine/effect/KvEffect.h"
#include "scene/animation/Tween.h"
#include "scene/text/TextField.h"

namespace kv::engine {

// A floating number: an effect without layers holding one text field moved by frame-time tweens that run one
// after another with the frame step (stretching the effect does not stretch them). It ends with its pass.
//
// Build it with make<T>(number): the subclass constructor sets its pass length, then the hooks run.
class KvNumberEffect : public KvEffect {
public:
    static constexpr std::string_view DAMAGE_NUMBER = "DamageNumber";
    static constexpr std::string_view DAMAGE_NUMBER_CS = "DamageNumberCS";
    static constexpr std::string_view HEALTH_NUMBER = "HealthNumber";

    KvNumberEffect() = default;

    template <class T>
    static std::shared_ptr<T> make(std::int32_t number)
    {
        auto effect = std::make_shared<T>();
        effect->init(nullptr, 3, nullptr);
        effect->initNumber(number);
        return effect;
    }

    const std::shared_ptr<scene::TextField>& numberText() const { return m_numberText; }
    const std::shared_ptr<scene::Tween>& numberTween() const { return m_numberTween; }

    void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) override;
    void dispose() override;

protected:
    virtual void createNumberText(std::int32_t) { }
    virtual void createNumberTween() { }
    void initNumber(std::int32_t number);

    std::shared_ptr<scene::TextField> m_numberText;
    std::shared_ptr<scene::Tween> m_numberTween;
    std::deque<std::shared_ptr<scene::Tween>> m_numberTweenList;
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
