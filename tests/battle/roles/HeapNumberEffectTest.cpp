#include "battle/roles/HeapNumberEffect.h"

#include <gtest/gtest.h>

#include "engine/core/JugglerManager.h"
#include "scene/display/Sprite.h"
#include "tests/engine/MapTestSupport.h"
#include "ui/font/GameFontManager.h"

namespace kv::battle {
namespace {

class HeapNumberEffectTest : public ::testing::Test {
protected:
    ~HeapNumberEffectTest() override
    {
        HeapTotleNumberEffect::clearAll();
        engine::JugglerManager::clearAll();
    }
    engine::test::MapFixture fixture;
};

TEST_F(HeapNumberEffectTest, ANumberShrinksFromItsStartSizeToNormalInAnEighthOfASecond)
{
    struct Case {
        bool cs;
        double startScale;
        std::string_view font;
    };
    for (const Case& c : {Case{false, 2.0, ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT},
                          Case{true, 2.5, ui::GameFontManager::CS_DAMAGE_NUMBER_FONT}}) {
        auto number = HeapNumberEffect::create(1234, c.cs);
        ASSERT_TRUE(number->numberText());
        EXPECT_EQ(number->numberText()->text(), "1234");
        EXPECT_EQ(number->numberText()->fontName(), c.font);
        EXPECT_DOUBLE_EQ(number->numberText()->scaleX(), c.startScale);
        EXPECT_EQ(number->effectTimeLimit(), 1200);
        number->playEffect(1, 0, nullptr, true);
        number->AdvTimeInv(62, 62);
        EXPECT_GT(number->numberText()->scaleX(), 1.0);
        EXPECT_LT(number->numberText()->scaleX(), c.startScale);
        number->AdvTimeInv(63, 63);
        EXPECT_DOUBLE_EQ(number->numberText()->scaleX(), 1.0);
        number->dispose();
    }
}

TEST_F(HeapNumberEffectTest, DisposingANumberTakesItsRoleOutOfTheShownTableButNotANewerOne)
{
    auto older = HeapNumberEffect::create(10);
    older->setRoleId("r1");
    auto newer = HeapNumberEffect::create(20);
    newer->setRoleId("r1");
    HeapNumberEffect::shown()["r1"] = newer;
    older->dispose();
    EXPECT_EQ(HeapNumberEffect::shown().at("r1"), newer);
    newer->dispose();
    EXPECT_FALSE(HeapNumberEffect::shown().contains("r1"));
}

TEST_F(HeapNumberEffectTest, TextFieldsOfGoneNumbersAreReused)
{
    auto first = HeapNumberEffect::create(10);
    const scene::TextField* text = first->numberText().get();
    first->dispose();
    auto second = HeapNumberEffect::create(99, true);
    EXPECT_EQ(second->numberText().get(), text);
    EXPECT_EQ(second->numberText()->text(), "99");
    EXPECT_DOUBLE_EQ(second->numberText()->scaleX(), 2.5);
    second->dispose();
}

TEST_F(HeapNumberEffectTest, ACriticalTotalSitsHigherAndEndsFurtherLeft)
{
    struct Case {
        bool cs;
        double startY, endX;
    };
    for (const Case& c : {Case{false, -220, -180}, Case{true, -260, -230}}) {
        auto total = HeapTotleNumberEffect::create(5000, c.cs);
        EXPECT_DOUBLE_EQ(total->numberPoint().x(), 80);
        EXPECT_DOUBLE_EQ(total->numberPoint().y(), c.startY);
        EXPECT_EQ(total->numberText()->text(), "5000");
        total->playEffect(1, 0, nullptr, true);
        for (int i = 0; i < 30; ++i)
            total->AdvTimeInv(16, 16);
        EXPECT_DOUBLE_EQ(total->numberPoint().x(), c.endX);
        total->dispose();
    }
}

} // namespace
} // namespace kv::battle
