#include "game/misc/IconRules.h"

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/effect/KvEffectManager.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "scene/display/Image.h"
#include "tests/game/TestRunContext.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/ui/TestIconServices.h"
#include "ui/effect/NumberEffects.h"
#include "ui/icon/IconItem.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::game {
namespace {

TEST(IconRules, TheManagerStartRegistersTheNumbers)
{
    test::TestRunContext run;
    installIconRules();
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    GameContext::initGameManager();
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::NormalDamageNumberEffect>(
        engine::KvEffectManager::DAMAGE_NUMBER_EFFECT_CLASS(1)));
    clearIconRules();
    engine::KvEffectManager::clearAll();
}

// The tips window's star bar of an item: the lit stars capped at five, the unreachable ones left out.
TEST(IconRules, AnItemsTipsShowTheStarBarOfWhatItCanReach)
{
    kv::test::HeadlessStageFixture stage{1152, 768};
    engine::KvEng::instance().start(&stage.stage, "host", 1152, 768, {}, "", engine::SceneStageScaleMode::FULL_UI_RATIO,
                                    0);
    stage.loop.advance(0); // the GPU context comes on the loop
    test::TestRunContext run;
    installIconRules();
    kv::test::TestIconTables icons;
    icons.itemRows = [](std::string_view code) { return GameItemManager::getItemConfig(code); };
    rapidjson::Document table;
    ASSERT_EQ(base::JSONUtil::parse(table, R"([{"code":"sevenStars","starNum":7},
        {"code":"twoOfThree","starNum":2,"properties":{"maxStarNum":3}},
        {"code":"noStars","starNum":0}])"),
              "");
    GameItemManager::addItemConfig(&table);
    struct Case {
        const char* code;
        int lit;
        int drawn;
    };
    for (const Case& c : {Case{"sevenStars", 5, 5}, Case{"twoOfThree", 2, 3}, Case{"noStars", 0, 5}}) {
        SCOPED_TRACE(c.code);
        auto bar = std::dynamic_pointer_cast<ui::StarBarUI>(ui::IconItem::create(c.code)->getTopTipsFunctionDisplay());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->starNum(), 5);
        int lit = 0;
        int drawn = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            lit += bar->starLightImgList()[i]->visible() ? 1 : 0;
            drawn += bar->starLightImgList()[i]->visible() || bar->starImgList()[i]->visible() ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(drawn, c.drawn);
    }
    clearIconRules();
    GameItemManager::clearAll();
    run.end();
    engine::KvEng::clearAll();
}

} // namespace
} // namespace kv::game
