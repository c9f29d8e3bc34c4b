#include "game/misc/IconRules.h"

#include <gtest/gtest.h>

#include "engine/effect/KvEffectManager.h"
#include "game/GameContext.h"
#include "ui/effect/NumberEffects.h"
#include "ui/icon/IconServices.h"

namespace kv::game {
namespace {

TEST(IconRules, TheManagerStartRegistersTheNumbersAndTheRunEndDropsTheHooks)
{
    GameContext::clearAll();
    installIconRules();
    ui::IconServices& hooks = ui::IconServices::current();
    ASSERT_TRUE(hooks.equipAbsorbExpRate && hooks.localPlayerLevel && hooks.sendNetComamnd);
    EXPECT_EQ(hooks.equipAbsorbExpRate(), 1); // the setting's default
    EXPECT_EQ(hooks.localPlayerLevel(), 0);   // nobody in the world yet
    hooks.sendNetComamnd(nullptr);           // no connection: nothing to send on, nothing breaks
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    GameContext::initGameManager();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    clearIconRules();
    EXPECT_FALSE(hooks.equipAbsorbExpRate);
    engine::KvEffectManager::clearAll();
    GameContext::clearAll();
}

} // namespace
} // namespace kv::game
