/*
 * Checks that installing the icon rules does not by itself set up damage number effect 1, and that
 * starting the game managers afterwards does.
 */
#include "game/misc/IconRules.h"

#include <gtest/gtest.h>

#include "engine/effect/KvEffectManager.h"
#include "game/GameContext.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "ui/effect/NumberEffects.h"

namespace kv::game {
namespace {

TEST(IconRules, TheManagerStartRegistersTheNumbers)
{
    kv::test::UiRun caseRun;
    test::TestRunContext run;
    installIconRules();
    // The cast gives null for an empty pointer as well as for an effect of another class.
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    GameContext::initGameManager();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    clearIconRules();
}

} // namespace
} // namespace kv::game
