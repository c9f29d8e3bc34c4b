/*
 * Plays number effects on a juggler that the cases step by hand, then reads the text field each
 * effect moves. Effects come from KvNumberEffect::make and, once finished, go back to a pool
 * reached through static calls, so a count of the pool depends on what earlier cases left there.
 */
#include "ui/effect/NumberEffects.h"

#include <gtest/gtest.h>

#include "scene/animation/Juggler.h"

namespace kv::ui {
namespace {

using engine::KvNumberEffect;

TEST(NumberEffects, NumbersShowAsTheyAre)
{
    struct Case {
        std::int32_t number;
        const char* text;
    };
    for (const Case& c : {Case{-42, "-42"}, Case{0, "0"}, Case{17, "17"}}) {
        auto effect = KvNumberEffect::make<HealthNumberEffect>(c.number);
        EXPECT_EQ(effect->numberText()->text(), c.text);
        EXPECT_EQ(effect->numberText()->color(), 0xFFFFFFu);
    }
}

TEST(NumberEffects, TheCriticalNumberGrowsAndRisesThenGoes)
{
    auto effect = KvNumberEffect::make<CSDamageNumberEffect>(999);
    auto text = effect->numberText();
    EXPECT_EQ(text->y(), 27);
    EXPECT_EQ(text->scaleX(), 0.5);
    EXPECT_EQ(text->pivotX(), 250);
    EXPECT_EQ(text->pivotY(), 100);
    scene::Juggler juggler;
    effect->playEffect(1, 0, &juggler, true);
    // Four steps of 0.05 s make 0.2 s, which takes the text from y 27 to -120 and from scale 0.5
    // to 1.8; the fifth step below takes the effect off the juggler.
    for (int i = 0; i < 4; ++i)
        juggler.advanceTime(0.05);
    EXPECT_NEAR(text->y(), -120, 1e-9);
    EXPECT_NEAR(text->scaleX(), 1.8, 1e-9);
    EXPECT_NEAR(text->scaleY(), 1.8, 1e-9);
    EXPECT_NEAR(text->alpha(), 0.8, 1e-9);
    juggler.advanceTime(0.05);
    EXPECT_FALSE(juggler.contains(effect));
    // Holds if the pool was empty before this case: the effect that just ended is its one entry.
    EXPECT_EQ(KvNumberEffect::poolSize(), 1u);
    // The next critical number is this one again, back at its start with its new text.
    auto next = KvNumberEffect::make<CSDamageNumberEffect>(5);
    EXPECT_EQ(next, effect);
    // The text field is reused as well, so the old `text` pointer reads the new number's state
    // below.
    EXPECT_EQ(next->numberText(), text);
    EXPECT_EQ(text->text(), "5");
    EXPECT_EQ(text->y(), 27);
    EXPECT_EQ(text->scaleX(), 0.5);
    EXPECT_EQ(text->scaleY(), 0.5);
    EXPECT_EQ(text->alpha(), 1);
    // Played to its end again so that the effect lies in the pool when clearPool() disposes it.
    next->playEffect(1, 0, &juggler, true);
    for (int i = 0; i < 5; ++i)
        juggler.advanceTime(0.05);
    KvNumberEffect::clearPool();
    EXPECT_TRUE(effect->isDisposed());
    EXPECT_EQ(effect->numberText(), nullptr);
}

TEST(NumberEffects, NumberKindsMoveByTheirTables)
{
    struct Case {
        const char* what;
        std::shared_ptr<KvNumberEffect> effect;
        double steps; // of 10 ms until the tween ends
        double x0, y0, x1, y1, alpha1;
    };
    const Case cases[] = {
        {"normal", KvNumberEffect::make<NormalDamageNumberEffect>(1), 30, -250, -130, -250, -250, 0.8},
        {"health", KvNumberEffect::make<HealthNumberEffect>(1), 100, -250, -150, -250, -200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = c.effect->numberText();
        EXPECT_EQ(text->x(), c.x0);
        EXPECT_EQ(text->y(), c.y0);
        scene::Juggler juggler;
        c.effect->playEffect(1, 0, &juggler, true);
        for (int i = 0; i < c.steps; ++i)
            juggler.advanceTime(0.01);
        // A hundred additions of 0.01 need not land exactly on 1, hence the tolerance.
        EXPECT_NEAR(text->x(), c.x1, 1e-6);
        EXPECT_NEAR(text->y(), c.y1, 1e-6);
        EXPECT_NEAR(text->alpha(), c.alpha1, 1e-6);
    }
}

} // namespace
} // namespace kv::ui
