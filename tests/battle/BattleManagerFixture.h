/*
 * Sets up what the battle tests share: a session with two maps, the demo monsters and skills, and
 * ready-made battle records. The constructor loads the maps and monsters, starts the session and
 * then adds the skills. Tests obtain a record from worldBattle, which lets the world's resolver
 * fight it out, or from record, which takes handwritten JSON. They hand it to BattleManager and
 * watch playing. The unnamed namespace gives each source file that includes this header its own
 * copy of it all.
 */
#pragma once
// A battle session on a headless stage, with the world's resolver and the demo content's battle tables.

#include "battle/playback/BattleManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <gtest/gtest.h>

#include "base/HeapTrim.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "battle/config/BattleConfig.h"
#include "battle/config/BattleTables.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleMap.h"
#include "battle/playback/BattleSession.h"
#include "battle/playback/steps/BattlePointControls.h"
#include "battle/screens/BattleUI.h"
#include "engine/basic/KvEng.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/EffectStore.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectImageBase.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/map/KvMapLayer.h"
#include "engine/map/KvSkillServices.h"
#include "engine/map/MapManager.h"
#include "engine/skill/SkillConfig.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureLoader.h"
#include "engine/texture/KvTextureManager.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "game/map/GameRole.h"
#include "game/scenes/CreateRolePlotScene.h"
#include "net/ByteArrayEx.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "platform/http/HttpClient.h"
#include "scene/animation/Juggler.h"
#include "server/features/BattleResolver.h"
#include "tests/battle/BattleEnvironmentStub.h"
#include "tests/battle/BattleSessionFixture.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TestRun.h"
#include "tests/support/TestSupport.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"

namespace kv::battle {
namespace {

// Order and HP matter to the tests: worldBattle puts the first two in wave one and the third in
// wave two, and the HP add up to 120 + 160 + 320 = 600, which a test expects as the right team's
// total.
constexpr const char* kMonsters = R"([
    {"monsterCode":"slime","modelId":"mon_slime","name":"Slime","level":1,"hp":120,"attack":14},
    {"monsterCode":"wolf","modelId":"mon_wolf","name":"Wolf","level":2,"hp":160,"attack":20},
    {"monsterCode":"orc","modelId":"mon_orc","name":"Orc","level":3,"hp":320,"attack":28,"monsterScale":3.5}])";

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, json), "") << json;
    return doc;
}

// A battle of the world's resolver: the player against the demo monsters in two waves.
inline rapidjson::Document worldBattle(std::uint32_t seed = 7)
{
    // The table must hold at least three monsters, because the waves below index 0, 1 and 2.
    rapidjson::Document table = parse(kMonsters);
    std::vector<world::BattleFighter> monsters = world::monstersOf(table);
    world::BattleSetup setup;
    setup.battleID = "w1";
    setup.leftName = "Hero";
    world::BattleFighter hero;
    hero.id = "P1";
    hero.name = "Hero";
    hero.maxHp = 440;
    hero.attack = 50;
    setup.left = {hero};
    // Stops before the last monster, which becomes "boss". The others get the ids "m1" and "m2"
    // with seats 0 and 1, while the boss keeps the seat it came with, as it stands in a wave of
    // its own.
    for (std::size_t i = 0; i + 1 < monsters.size(); ++i) {
        monsters[i].id = "m" + std::to_string(i + 1);
        monsters[i].seat = static_cast<std::int32_t>(i);
    }
    monsters.back().id = "boss";
    // The braces copy the fighters, so ids and seats have to be set before this line; later
    // changes to "monsters" would not reach the setup.
    setup.waves = {{monsters[0], monsters[1]}, {monsters[2]}};
    setup.seed = seed;
    return net::messages::battleConfigOf(*world::resolveBattle(setup));
}

class BattleManagerTest : public kv::test::BattleSessionFixture<kv::test::BattleEnvironmentStub> {
protected:
    BattleManagerTest()
        : BattleSessionFixture(30, 120000)
    {
        // Both maps are registered before the session starts, and with the same seats.
        fixture.addMapConfig("m00", kv::test::kBattleSeats);
        fixture.addMapConfig("arena", kv::test::kBattleSeats);
        // The table is kept in a member so that it lives on after the constructor, since the
        // monster configuration is given a plain pointer to it.
        monsters = std::make_shared<rapidjson::Document>(parse(kMonsters));
        MonsterManager::initConfig(monsters.get());
        startSession();
        // The demo skills, as the world serves them: skill steps play their timelines.
        std::ifstream in(kv::test::sourceDir() / "demo/world/content/config/skillConfig.inf", std::ios::binary);
        // A missing file reads as empty text. When parsing yields nothing, init is skipped and the
        // fixture still comes up, so a wrong path shows in the tests that play skills and not
        // here.
        skills = base::JSONUtil::parseOwned(std::string(std::istreambuf_iterator<char>(in), {}));
        if (skills)
            engine::SkillConfig::init(*skills);
        // Runs whether or not the skill table was loaded.
        engine::SkillConfig::installSkillServices();
    }
    // The document is local and gone when this returns, so the record must not refer back into it.
    std::shared_ptr<PlayBattleNotify> record(const std::string& json)
    {
        auto doc = parse(json);
        return BattleRecord::createFromConfig(doc, nullptr);
    }
    // False while no map exists, so it can be polled from the moment a battle is requested. Being
    // static lets it be called from lambdas that capture nothing.
    static bool playing()
    {
        return BattleManager::currentBattleMap() && BattleManager::currentBattleMap()->battleController()->isPlaying();
    }
};

} // namespace
} // namespace kv::battle
