#pragma once

#include "engine/effect/numberEffect/KvNumberEffect.h"

namespace kv::ui {

// The battle's floating numbers, one class per kind; CommonEffect::init registers them with the effect
// manager. Each text is 500 × 100, white, in the kind's bitmap number font, and shows the number as it is.

// Rises 120 and fades to 0.8 over its 300 ms.
class NormalDamageNumberEffect : public engine::KvNumberEffect {
public:
    static constexpr std::int32_t TIME_LIMIT = 300;
    NormalDamageNumberEffect() { m_timeLimit = TIME_LIMIT; }

protected:
    void createNumberText(std::int32_t number) override;
    void createNumberTween() override;
};

// Grows from half size to 1.8 times while its bottom centre rises from 27 below the role to 120 above it.
class CSDamageNumberEffect : public engine::KvNumberEffect {
public:
    static constexpr std::int32_t TIME_LIMIT = 200;
    CSDamageNumberEffect() { m_timeLimit = TIME_LIMIT; }

protected:
    void createNumberText(std::int32_t number) override;
    void createNumberTween() override;
};

// Rises 50, slowly at first, over its second.
class HealthNumberEffect : public engine::KvNumberEffect {
public:
    static constexpr std::int32_t TIME_LIMIT = 1000;
    HealthNumberEffect() { m_timeLimit = TIME_LIMIT; }

protected:
    void createNumberText(std::int32_t number) override;
    void createNumberTween() override;
};

} // namespace kv::ui
