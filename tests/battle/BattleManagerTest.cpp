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
#include "tests/battle/DemoScreenFixture.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/game/TestRoleTables.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TestSupport.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"

namespace kv::battle {
namespace {

constexpr const char* kSeats = R"({"mapWidth":1152,"mapHeight":768,"battle":{
    "leftSeat":[{"x":200,"y":500,"row":0},{"x":300,"y":560,"row":0},{"x":200,"y":620,"row":0}],
    "rightSeat":[{"x":900,"y":500,"row":0},{"x":820,"y":560,"row":0},{"x":900,"y":620,"row":0}]}})";

constexpr const char* kMonsters = R"([
    {"monsterCode":"slime","modelId":"mon_slime","name":"Slime","level":1,"hp":120,"attack":14},
    {"monsterCode":"wolf","modelId":"mon_wolf","name":"Wolf","level":2,"hp":160,"attack":20},
    {"monsterCode":"orc","modelId":"mon_orc","name":"Orc","level":3,"hp":320,"attack":28,"monsterScale":3.5}])";

rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, json), "") << json;
    return doc;
}

std::vector<std::uint8_t> bytesOf(const net::ByteArrayEx& b) { return {b.bytes().begin(), b.bytes().end()}; }

// A battle of the world's resolver: the player against the demo monsters in two waves.
rapidjson::Document worldBattle(std::uint32_t seed = 7)
{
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
    for (std::size_t i = 0; i + 1 < monsters.size(); ++i) {
        monsters[i].id = "m" + std::to_string(i + 1);
        monsters[i].seat = static_cast<std::int32_t>(i);
    }
    monsters.back().id = "boss";
    setup.waves = {{monsters[0], monsters[1]}, {monsters[2]}};
    setup.seed = seed;
    return net::messages::battleConfigOf(*world::resolveBattle(setup));
}

class BattleManagerTest : public ::testing::Test {
protected:
    // The run's battle tables, fresh for each case.
    BattleTables tables;

    BattleManagerTest()
    {
        engine::JugglerManager::initJuggler();
        fixture.addMapConfig("m00", kSeats);
        fixture.addMapConfig("arena", kSeats);
        auto monsters = parse(kMonsters);
        MonsterManager::initConfig(&monsters);
        session = std::make_unique<BattleSession>(environment, nullptr, &fixture.stage.loop);
        roles.buffRows = [](std::int32_t id) { return BuffManager::getBuffConfig(id); };
        roles.monsterRows = [](std::string_view code) { return MonsterManager::getMonsterConfig(code); };
        // The demo skills, as the world serves them: skill steps play their timelines.
        std::ifstream in(test::sourceDir() / "demo/world/content/config/skillConfig.inf", std::ios::binary);
        skills = base::JSONUtil::parseOwned(std::string(std::istreambuf_iterator<char>(in), {}));
        if (skills)
            engine::SkillConfig::init(*skills);
        engine::SkillConfig::installSkillServices();
    }
    ~BattleManagerTest() override
    {
        session.reset();
        engine::SkillConfig::clearAll();
        engine::KvSkillServices::clearAll();
        engine::MapManager::clearAll();
        engine::JugglerManager::clearAll();
        engine::JugglerManager::setTimeMultiple(1);
        run.end();
    }
    // One frame of `ms` milliseconds: timers on the loop, then the named jugglers.
    void frame(std::int32_t ms = 30)
    {
        fixture.stage.loop.advance(ms);
        jugglers.advanceTime(ms / 1000.0);
    }
    // Frames until the condition holds; false after `limitMs` of game time.
    bool runUntil(const std::function<bool()>& done, std::int32_t limitMs = 120000, std::int32_t step = 30)
    {
        for (std::int32_t t = 0; t < limitMs; t += step) {
            if (done())
                return true;
            frame(step);
        }
        return done();
    }
    std::shared_ptr<PlayBattleNotify> record(const std::string& json)
    {
        auto doc = parse(json);
        return BattleRecord::createFromConfig(doc, nullptr);
    }
    static bool playing()
    {
        return BattleManager::currentBattleMap() && BattleManager::currentBattleMap()->battleController()->isPlaying();
    }

    engine::test::MapFixture fixture;
    game::test::TestRunContext run;
    // The roles read buffs and monsters from the session's tables, as the client's do.
    game::test::TestRoleTables roles;
    engine::JugglerManager jugglers;
    std::shared_ptr<rapidjson::Document> skills;
    test::BattleEnvironmentStub environment;
    std::unique_ptr<BattleSession> session;
};

TEST_F(BattleManagerTest, AWorldBattleRoundTripsAndPlaysToItsResult)
{
    rapidjson::Document war = worldBattle();
    std::shared_ptr<PlayBattleNotify> built = PlayBattleNotify::createFromConfig(war);
    ASSERT_TRUE(built);
    const net::ByteArrayEx bytes = built->toBytes();
    net::ByteArrayEx wire(bytesOf(bytes));
    auto decoded = std::make_shared<PlayBattleNotify>();
    decoded->fromBytes(wire);
    ASSERT_EQ(bytesOf(decoded->toBytes()), bytesOf(bytes));
    std::set<std::uint32_t> types;
    for (const auto& step : decoded->battleInfo)
        types.insert(step->battlePointType);
    EXPECT_EQ(types, (std::set<std::uint32_t>{1, 3, 4, 6, 7, 15, 16, 25})) << "every step type the world resolves";
    ASSERT_TRUE(decoded->battleWin);

    struct End {
        std::int64_t leftHP = -1, rightHP = -1, hudRight = -1, hudRightMax = -1;
    } end;
    session->onBattleCompleteFun = [&end] {
        end = {BattleManager::leftTeamHP(), BattleManager::rightTeamHP(), BattleManager::defaultHud().right().hp,
               BattleManager::defaultHud().right().maxHp};
    };
    BattleManager::onPlayBattle(decoded);
    EXPECT_TRUE(BattleManager::isInBattle());
    EXPECT_EQ(BattleManager::battleResReadyStatus(), 1);
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 2000));
    ASSERT_TRUE(BattleManager::currentBattleMap());
    EXPECT_EQ(BattleManager::defaultHud().left().maxHp, 440) << "the HUD's bars are set on the first battle";
    EXPECT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 0; }, 1100));
    EXPECT_TRUE(runUntil([] { return playing(); }, 2100));
    ASSERT_TRUE(runUntil([&end] { return end.rightHP >= 0; }));

    // The team totals follow every number of the record; the boss that joined in the second wave counts.
    std::int32_t leftHP = 440, rightHP = 120 + 160 + 320;
    for (const auto& step : decoded->battleInfo) {
        if (step->battlePointType == 1) {
            for (const auto& t : step->skillInfo->targets) {
                const bool left = t->skillTarget == "P1";
                (left ? leftHP : rightHP) += t->healthNumber - t->damageNumber;
            }
        } else if (step->battlePointType == 3) {
            rightHP -= step->immDamageNumber;
        }
    }
    EXPECT_EQ(end.leftHP, leftHP);
    EXPECT_EQ(end.rightHP, 0);
    EXPECT_EQ(rightHP, 0);
    EXPECT_EQ(end.hudRight, 0);
    EXPECT_EQ(end.hudRightMax, 600);
    EXPECT_EQ(engine::JugglerManager::timeMultiple(), 1.0) << "the pace goes back to x1 at the end";
}

// Every battle loads the effects and sounds any battle may show (links, dodges, blocks, suck blood, energy, coins)
// before those of its own skills.
TEST_F(BattleManagerTest, PreparationLoadsTheCommonBattleEffectsAndSoundsFirst)
{
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    const std::vector<std::string>& codes = BattleManager::battleEffectCodeList();
    const auto& common = ui::CommonEffect::BATTLE_COMMON_EFFECT_LIST;
    ASSERT_GE(codes.size(), common.size());
    EXPECT_TRUE(std::equal(common.begin(), common.end(), codes.begin()));
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() != 1; }, 2000));
    const std::vector<std::string>& sounds = BattleManager::battleResList();
    const auto& commonSounds = ui::CommonEffect::BATTLE_COMMON_SOUND_LIST;
    ASSERT_GE(sounds.size(), commonSounds.size());
    EXPECT_TRUE(std::equal(commonSounds.begin(), commonSounds.end(), sounds.end() - commonSounds.size()))
        << "the skills' sounds, then the common ones";
}

// The skills of the record bring their own effects (each skill once) and sounds (every skill step, in order).
TEST_F(BattleManagerTest, PreparationLoadsTheEffectsAndSoundsOfTheRecordsSkills)
{
    auto war = PlayBattleNotify::createFromConfig(worldBattle(3));
    std::vector<std::string> skillEffects;
    std::vector<std::string> sounds;
    for (const auto& step : war->battleInfo) {
        if (step->battlePointType != 1 || !step->skillInfo)
            continue;
        const std::string& code = step->skillInfo->skillCode;
        for (const std::string& effect :
             engine::SkillConfig::getSkillEffectList(code).value_or(std::vector<std::string>()))
            skillEffects.push_back(effect);
        for (const std::string& sound :
             engine::SkillConfig::getSkillSoundResList(code).value_or(std::vector<std::string>()))
            sounds.push_back(sound);
    }
    ASSERT_FALSE(skillEffects.empty()) << "the world's skills show effects";
    ASSERT_FALSE(sounds.empty()) << "and play sounds";
    sounds.insert(sounds.end(), ui::CommonEffect::BATTLE_COMMON_SOUND_LIST.begin(),
                  ui::CommonEffect::BATTLE_COMMON_SOUND_LIST.end());
    BattleManager::onPlayBattle(war);
    const std::vector<std::string> codes = BattleManager::battleEffectCodeList();
    for (const std::string& effect : skillEffects)
        EXPECT_NE(std::find(codes.begin() + ui::CommonEffect::BATTLE_COMMON_EFFECT_LIST.size(), codes.end(), effect),
                  codes.end())
            << effect;
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() != 1; }, 2000));
    EXPECT_EQ(BattleManager::battleResList(), sounds);
}

// What a battle shows is built behind its loading screen: each skill's effects wait on the battle's textures, as
// many as the skill strikes at once and one more, before the first step plays; the next battle shows the same
// effects again on its own textures, out of every scene of the one before.
TEST_F(BattleManagerTest, PreparationBuildsTheEffectsOfTheRecordsSkillsOnTheBattlesTextures)
{
    std::ifstream in(test::sourceDir() / "demo/world/content/config/effectConfig.inf", std::ios::binary);
    auto effects = base::JSONUtil::parseOwned(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(effects);
    engine::KvEffectManager::init(*effects);
    auto war = PlayBattleNotify::createFromConfig(worldBattle(3));
    std::map<std::string, std::size_t> wanted;
    for (const auto& step : war->battleInfo) {
        if (step->battlePointType != 1 || !step->skillInfo)
            continue;
        for (const std::string& effect :
             engine::SkillConfig::getSkillEffectList(step->skillInfo->skillCode).value_or(std::vector<std::string>())) {
            if (!engine::KvEffectManager::getEffectConfig(effect))
                continue;
            std::size_t& count = wanted[effect];
            count =
                std::max(count, std::min(step->skillInfo->targets.size() + 1, engine::KvEffectManager::RECYCLE_LIMIT));
        }
    }
    ASSERT_FALSE(wanted.empty()) << "the world's skills show configured effects";
    const auto kept = [](const std::string& code) -> const std::vector<std::shared_ptr<engine::KvEffect>>& {
        return engine::KvEng::instance().effects().effects().find(code)->second.recycled;
    };
    const auto onBattleTextures = [&](const engine::KvEffect& effect) {
        for (const auto& layer : effect.effectImages()) {
            const engine::KvTexture* texture = layer->kvTexture().get();
            if (!texture || texture->ownerTextureManager() != session->battleTextureManager() || !texture->loader())
                return false;
        }
        return true;
    };
    std::map<std::string, std::vector<const engine::KvEffect*>> first;
    BattleManager::onPlayBattle(war);
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    for (const auto& [code, count] : wanted) {
        std::size_t ready = 0;
        for (const auto& effect : kept(code)) {
            if (onBattleTextures(*effect)) {
                ++ready;
                first[code].push_back(effect.get());
            }
        }
        EXPECT_EQ(ready, count) << code;
    }
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    session->clearAndDisposeBattle();

    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    for (const auto& [code, count] : wanted) {
        std::size_t again = 0;
        for (const auto& effect : kept(code)) {
            EXPECT_EQ(effect->parent(), nullptr) << code << ": in no scene";
            EXPECT_FALSE(effect->isDisposed()) << code;
            if (!onBattleTextures(*effect))
                continue;
            const auto& before = first[code];
            again += std::find(before.begin(), before.end(), effect.get()) != before.end() ? 1 : 0;
        }
        EXPECT_GE(again, 1u) << code << ": shown again, on the new battle's textures";
    }
    session->clearAndDisposeBattle();
    engine::KvEffectManager::clearAll();
}

// The effects a preparation keeps on the shared effect textures (junctions, blocks, the coins' glow) give those
// textures back at the battle's close, live or buffered, while the ones kept on the battle's own textures (which
// their manager destroyed) stay; the next battle builds the shared ones again and shows them loaded.
TEST_F(BattleManagerTest, ABattlesCloseReleasesTheSharedEffectTexturesItKept)
{
    std::ifstream in(test::sourceDir() / "demo/world/content/config/effectConfig.inf", std::ios::binary);
    auto effects = base::JSONUtil::parseOwned(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(effects);
    engine::KvEffectManager::init(*effects);
    engine::KvTextureManager& shared = engine::KvEffect::effectKvTextureManager();
    const std::vector<std::string_view> codes = {ui::CommonEffect::JUNCTION_SKILL_EFFECT_CODE,
                                                 ui::CommonEffect::BLOCK_EFFECT_CODE,
                                                 ui::CommonEffect::SUCK_EFFECT_CODE};
    const auto sharedTextures = [&] {
        std::set<std::string> ids;
        for (const std::string_view code : codes) {
            auto entry = engine::KvEng::instance().effects().effects().find(code);
            if (entry == engine::KvEng::instance().effects().effects().end())
                continue;
            for (const auto& effect : entry->second.recycled)
                for (const auto& layer : effect->effectImages())
                    if (layer->kvTexture() && layer->kvTexture()->ownerTextureManager() == &shared)
                        ids.insert(layer->kvTexture()->id());
        }
        return ids;
    };
    std::size_t keptOnTheBattlesTextures = 0;
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
        ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
        const std::set<std::string> ids = sharedTextures();
        ASSERT_FALSE(ids.empty()) << "the battle keeps effects on the shared textures";
        ASSERT_TRUE(runUntil([] { return !playing(); }));
        for (const std::string& id : ids) {
            EXPECT_GT(shared.useCount(id), 0) << id;
            ASSERT_NE(engine::KvTexture::sharedLoader(id), nullptr) << id;
            EXPECT_TRUE(engine::KvTexture::sharedLoader(id)->textureLoaded()) << id;
        }
        session->clearAndDisposeBattle();
        EXPECT_TRUE(sharedTextures().empty());
        for (const std::string& id : ids) {
            EXPECT_FALSE(shared.hasKvTexture(id)) << id;
            EXPECT_EQ(engine::KvTexture::sharedLoader(id), nullptr) << id << ": its GPU texture went";
        }
        EXPECT_TRUE(shared.bufferedIds().empty());
        std::size_t kept = 0;
        for (const auto& [code, entry] : engine::KvEng::instance().effects().effects())
            kept += entry.recycled.size();
        EXPECT_GT(kept, 0u) << "effects on the battle's own textures stay for the next battle";
        if (battle == 1) {
            EXPECT_EQ(kept, keptOnTheBattlesTextures);
        }
        keptOnTheBattlesTextures = kept;
    }
    engine::KvEffectManager::clearAll();
}

// What a battle freed is given back to the system once the town's screens stand after it, not in the frame of
// the tap that closed it.
TEST_F(BattleManagerTest, TheHeapIsTrimmedOnceTheTownStandsAfterABattle)
{
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    const std::uint64_t before = base::heapTrims();
    session->clearAndDisposeBattle();
    EXPECT_EQ(base::heapTrims(), before);
    frame(BattleSession::kTrimAfterMs - 1);
    EXPECT_EQ(base::heapTrims(), before);
    frame(1);
    EXPECT_EQ(base::heapTrims(), before + 1);
    frame(BattleSession::kTrimAfterMs);
    EXPECT_EQ(base::heapTrims(), before + 1) << "once a battle";
}

// The link list shows the heroes' heads from a hero screen's atlas: a battle with heroes loads it.
TEST_F(BattleManagerTest, PreparationLoadsTheHeroesHeadAtlas)
{
    rapidjson::Document heroes = parse(R"([{"id":"h1","type":1,"headIconRes":"ui/heroHeads/heads.atf#head1"}])");
    game::MercenaryManager::initConfig(&heroes);
    // The resource table lists the atlas, as the world's does.
    for (const char* res : {"ui/heroHeads/heads.atf", "ui/heroHeads/heads.atf.xml"}) {
        auto entry = std::make_shared<base::ResourceRecord>();
        entry->id = entry->url = res;
        entry->type = "bin";
        base::ResourceManager::instance()->addResource(entry);
    }
    BattleManager::onPlayBattle(record(R"({"battleMap":"m00",
        "leftTeam":{"teamMember":[{"id":"a","roleId":"h1","roleType":1,"maxHp":10,"hp":10,"seat":0}]},
        "rightTeam":{"teamMember":[{"id":"b","roleId":"slime","roleType":2,"maxHp":10,"hp":10,"seat":0}]}})"));
    ASSERT_TRUE(BattleManager::isInBattle());
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 2; }, 2000));
    const std::vector<std::string>& prepared = BattleManager::preparedResources();
    for (const char* res : {"ui/heroHeads/heads.atf", "ui/heroHeads/heads.atf.xml"})
        EXPECT_NE(std::find(prepared.begin(), prepared.end(), res), prepared.end()) << res;
    game::MercenaryManager::clearAll();
}

TEST_F(BattleManagerTest, WithoutAResultScreenTheBattleEndsItselfAfterASecond)
{
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    EXPECT_TRUE(BattleManager::isInBattle());
    frame(990);
    EXPECT_TRUE(BattleManager::isInBattle());
    frame(30);
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::forenoticeShowBattleUI());
}

TEST_F(BattleManagerTest, StepsStartTwoSecondsOfUiTimeAfterTheStartAndASecondStartIsIgnored)
{
    BattleManager::onPlayBattle(record(R"({"leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":10,"hp":10}]},
        "rightTeam":{"teamMember":[{"id":"b","roleType":2,"roleId":"slime","maxHp":10,"hp":10}]},
        "battleInfo":[{"battlePointType":15,"roundCount":3}]})"));
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 1000, 10));
    // The plain loading screen starts the battle a second after it is ready.
    frame(990);
    EXPECT_EQ(BattleManager::battleResReadyStatus(), -1);
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 0; }, 20, 10));
    BattleManager::startBattle();
    EXPECT_EQ(BattleManager::defaultHud().round(), -1);
    // The UI juggler runs at the battle's pace (x1.3): 2 s of its time is about 1,538 ms, counted from the
    // frame the battle started in.
    frame(1500);
    EXPECT_FALSE(playing());
    frame(30);
    EXPECT_TRUE(playing());
    frame(30);
    EXPECT_EQ(BattleManager::defaultHud().round(), 3);
    BattleManager::currentBattleMap()->battleController()->destroy();
    frame(3000);
    EXPECT_FALSE(playing()) << "the second start scheduled nothing";
}

TEST_F(BattleManagerTest, SpeedLevels)
{
    const std::pair<const char*, double> cases[] = {
        {R"({"battleSpeed":2})", 2.0}, {R"({"battleSpeed":1})", 1.3}, {"{}", 1.3}, {R"({"battleSpeed":"x"})", 1.3}};
    for (const auto& [config, expected] : cases) {
        game::GameContext::userConfig().CopyFrom(parse(config), game::GameContext::userConfig().GetAllocator());
        BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle()));
        ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 0; }, 5000)) << config;
        EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), expected) << config;
        BattleManager::clearAndDisposeBattle();
    }
    // What the HUD's speed buttons set in a running battle: double time, and back.
    BattleManager::setBattleSpeed(2);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 2.0);
    BattleManager::setBattleSpeed(1);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.3);
    BattleManager::setBattleSpeed(-1);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.0);
}

// The HUD's first speed button in a running battle, with no level to reach: double time at once, the second
// speed shown and kept in the user record; the second button brings the first speed back.
TEST_F(BattleManagerTest, TheSpeedButtonsOfARunningBattleSetItsPaceAndKeepTheChoice)
{
    ASSERT_TRUE(test::addDemoLayouts({"BattleUIMC", "BattleUIHpMC", "BattleUIHpItemMC", "BattleEnergyUIMC"}));
    auto hud = ui::KvUIBase::create<BattleUI>();
    ASSERT_TRUE(hud->speedButtonX1() && hud->speedButtonX2());
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle()));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.3);
    hud->speedButtonX1()->dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 2.0);
    EXPECT_TRUE(hud->speedButtonX2()->visible());
    EXPECT_FALSE(hud->speedButtonX1()->visible());
    EXPECT_EQ(base::JSONUtil::getInt(game::GameContext::userConfig(), {"battleSpeed"}, 0), 2);
    hud->speedButtonX2()->dispatchEventWith(scene::Event::TRIGGERED);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.3);
    EXPECT_TRUE(hud->speedButtonX1()->visible());
    EXPECT_EQ(base::JSONUtil::getInt(game::GameContext::userConfig(), {"battleSpeed"}, 0), 1);
    hud->dispose();
}

TEST_F(BattleManagerTest, ARecordWithoutBothTeamsIsNotPlayedAndResetsTheFlags)
{
    auto broken = std::make_shared<PlayBattleNotify>();
    broken->leftTeam = std::make_shared<BattleTeamInfo>();
    broken->_isconfigBa = true;
    BattleManager::setIsConfigBattle(true);
    BattleManager::setIsPlayerWar(true);
    BattleManager::onPlayBattle(broken);
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::isConfigBattle());
    EXPECT_FALSE(BattleManager::isPlayerWar());
    EXPECT_EQ(BattleManager::battleResReadyStatus(), 0);
}

// What a new account sees before character creation, as the demo content configures it: a story battle of the
// player against the slimes, whose record goes with its map once the story ends.
TEST_F(BattleManagerTest, TheDemoOpeningBattleIsAStoryBattleAgainstTheSlimesThatGoesWithItsMap)
{
    std::ifstream in(test::sourceDir() / "demo/world/content/config/battleInfo.inf", std::ios::binary);
    const auto configured = base::JSONUtil::parseOwned(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(configured);
    BattleConfig::initBattleInfoConfig(configured.get());
    ASSERT_TRUE(BattleManager::playBattleInfoConfig(game::CreateRolePlotScene::OPENING_BATTLE));
    ASSERT_TRUE(runUntil([] { return BattleManager::currentBattleMap() != nullptr; }, 2000));
    EXPECT_TRUE(BattleManager::isConfigBattle());
    EXPECT_EQ(BattleManager::currentBattleType(), BattleTypeEnum::PLOT);
    EXPECT_NE(BattleManager::getBattleRoleById("s1"), nullptr) << "the first slime";
    BattleManager::recoveryToClear();
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_EQ(BattleManager::currentBattleMap(), nullptr);
}

TEST_F(BattleManagerTest, AStoredWarThatIsNotJsonPlaysNothingAndClearsThePlayerWar)
{
    EXPECT_NO_THROW(session->onPlayerWarViewAnswer("w9", "{\"leftTeam\":"));
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::isPlayerWar());

    rapidjson::Document war = worldBattle();
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    war.Accept(writer);
    session->onPlayerWarViewAnswer("w1", text.GetString());
    EXPECT_TRUE(BattleManager::isInBattle());
    EXPECT_TRUE(BattleManager::isPlayerWar());
    EXPECT_FALSE(BattleManager::isConfigBattle());
    EXPECT_EQ(BattleManager::curtWarID(), "w1");
    BattleManager::recoveryToClear();
    EXPECT_FALSE(BattleManager::isPlayerWar()) << "every teardown ends the stored war";
}

TEST_F(BattleManagerTest, TheNewestRecordWinsAndTheOldBattleIsTornDown)
{
    std::vector<int> results;
    BattleResultScreens screens;
    screens.showBattleWinLose = [&results](const PlayBattleNotify& r, std::int32_t, std::int32_t) {
        results.push_back(static_cast<int>(r.gold));
    };
    session->setResultScreens(screens);
    auto first = PlayBattleNotify::createFromConfig(worldBattle(1));
    first->gold = 1;
    BattleManager::onPlayBattle(first);
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    std::weak_ptr<battle::BattleMap> oldMap =
        std::static_pointer_cast<battle::BattleMap>(BattleManager::currentBattleMap()->shared_from_this());
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    // The first battle's result is due in a second; a new record arrives before it.
    auto second = PlayBattleNotify::createFromConfig(worldBattle(2));
    second->gold = 2;
    BattleManager::onPlayBattle(second);
    EXPECT_TRUE(oldMap.expired() || !oldMap.lock()->battleController()->battleMap()) << "the old map is destroyed";
    frame(2000);
    EXPECT_TRUE(results.empty()) << "the old battle's pending result was cancelled";
    EXPECT_EQ(BattleManager::currentBattle(), second);
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{2});

    // The result screen is up: the battle replays from its first step and ends on the result again.
    ASSERT_TRUE(BattleManager::canReplayBattle());
    BattleManager::replayBattle();
    EXPECT_TRUE(BattleManager::isRePlayBattle());
    EXPECT_TRUE(playing());
    ASSERT_TRUE(runUntil([&results] { return results.size() == 2; }));
}

TEST_F(BattleManagerTest, AMapWhoseConfigurationFailsIsAMapWithoutConfiguration)
{
    environment.eliteMap = [] { return std::string("far_away"); };
    auto elite = PlayBattleNotify::createFromConfig(worldBattle());
    elite->battleType = BattleTypeEnum::ELITE;
    BattleManager::onPlayBattle(elite);
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "far_away");
    // Its download fails (the test's loader has no HTTP client): the battle is built on a map without seats,
    // both sides still placed.
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 1000));
    ASSERT_NE(BattleManager::currentBattleMap(), nullptr);
    EXPECT_TRUE(BattleManager::currentBattleMap()->leftSeatList().empty());
    EXPECT_LT(BattleManager::getBattleRoleById("P1")->rootPX(), BattleManager::getBattleRoleById("m1")->rootPX());
}

TEST_F(BattleManagerTest, PreparationGivesUpWaitingAndPlaysOnTheDefaultMap)
{
    kv::test::StalledListener stalled;
    ASSERT_TRUE(stalled.ok());
    // A host that takes the connection and never answers: the configuration neither comes nor fails.
    auto http = std::make_shared<platform::HttpClient>(fixture.stage.loop);
    base::ResourceManager::instance()->context()->setPlatform(fixture.stage.loop, http);
    base::ResourceManager::instance()->context()->setBrowserEnvironment(
        "http://127.0.0.1:" + std::to_string(stalled.port()) + "/");
    environment.eliteMap = [] { return std::string("far_away"); };
    auto elite = PlayBattleNotify::createFromConfig(worldBattle());
    elite->battleType = BattleTypeEnum::ELITE;
    BattleManager::onPlayBattle(elite);
    frame(1000);
    EXPECT_EQ(BattleManager::battleResReadyStatus(), 1) << "the map configuration does not come";
    frame(BattleManager::PREPARE_TIMEOUT_MS - 1000);
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "m00");
    EXPECT_EQ(BattleManager::battleResReadyStatus(), -1);
    ASSERT_NE(BattleManager::currentBattleMap(), nullptr);
    EXPECT_FALSE(BattleManager::currentBattleMap()->leftSeatList().empty());
}

TEST_F(BattleManagerTest, MapCodesThatAreNotPlainNamesNeverBecomePaths)
{
    for (const char* code : {"../../etc/passwd", "a/b", "m%00", "x y"}) {
        environment.activityMap = [code] { return std::string(code); };
        auto activity = PlayBattleNotify::createFromConfig(worldBattle());
        activity->battleType = BattleTypeEnum::ACTIVITY;
        BattleManager::onPlayBattle(activity);
        EXPECT_EQ(BattleManager::currentBattleMapCode(), "m00") << code;
        BattleManager::clearAndDisposeBattle();
    }
    auto configured = parse(R"([{"battleID":"w1","battleMap":"arena"},{"battleID":"w2","battleMap":"../up"}])");
    BattleConfig::initBattleInfoConfig(&configured);
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle()));
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "arena") << "a configured battle's map overrides";
    auto other = PlayBattleNotify::createFromConfig(worldBattle());
    other->battleID = "w2";
    BattleManager::onPlayBattle(other);
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "m00");
}

TEST_F(BattleManagerTest, AnUnconfiguredBattleIdPlaysNothingAndReleasesTheForenotice)
{
    auto fixed = PlayBattleNotify::createFromConfig(worldBattle());
    fixed->fixBattleId = "nope";
    bool forenotice = true;
    environment.forenotice = [&forenotice](bool v) { forenotice = v; };
    BattleManager::onPlayBattle(fixed);
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::forenoticeShowBattleUI());
    EXPECT_FALSE(forenotice);

    auto configured = parse(R"([{"battleID":"T1","battleType":90,"leftTeam":{"teamMember":[]},"rightTeam":{}}])");
    BattleConfig::initBattleInfoConfig(&configured);
    fixed->fixBattleId = "T1";
    BattleManager::onPlayBattle(fixed);
    ASSERT_TRUE(BattleManager::isInBattle());
    EXPECT_TRUE(BattleManager::isConfigBattle());
    EXPECT_EQ(BattleManager::currentBattleType(), BattleTypeEnum::PLOT);
    EXPECT_TRUE(forenotice);
}

TEST_F(BattleManagerTest, ADuplicateMemberIdReplacesTheEarlierRole)
{
    BattleManager::onPlayBattle(record(R"({"leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":50,"hp":50}]},
        "rightTeam":{"teamMember":[{"id":"m","roleType":2,"roleId":"slime","maxHp":100,"hp":100},
                                   {"id":"m","roleType":2,"roleId":"wolf","maxHp":30,"hp":20,"seat":1}]}})"));
    ASSERT_TRUE(runUntil([] { return BattleManager::currentBattleMap() != nullptr; }, 1000));
    battle::BattleMap& map = *BattleManager::currentBattleMap();
    std::int32_t roles = 0;
    for (const auto& [id, creature] : map.allObjectMap())
        roles += id == "m";
    EXPECT_EQ(roles, 1);
    EXPECT_EQ(map.roleLayer()->numChildren(), 2) << "the earlier role left the map";
    EXPECT_EQ(BattleManager::getBattleRoleById("m")->maxHp(), 30);
    EXPECT_EQ(BattleManager::rightTeamMaxHP(), 30);
    EXPECT_EQ(BattleManager::defaultHud().right().maxHp, 30);
    EXPECT_EQ(BattleManager::defaultHud().right().hp, 20);
}

TEST_F(BattleManagerTest, TeamSumsOfExtremeHPStayExactAndTheBarsSaturate)
{
    // Sums and differences of 32-bit server numbers: wrapped (undefined) before they were 64-bit.
    ASSERT_TRUE(session->onPlayBattle(record(R"({"leftTeam":{"teamMember":[
            {"id":"a","roleType":0,"maxHp":2147483647,"hp":2147483647},
            {"id":"b","roleType":0,"maxHp":2147483647,"hp":2147483647,"seat":1}]},
        "rightTeam":{"teamMember":[{"id":"m","roleType":2,"roleId":"slime","maxHp":2147483647,"hp":-2147483648}]}})")));
    ASSERT_TRUE(runUntil([] { return BattleManager::currentBattleMap() != nullptr; }, 1000));
    EXPECT_EQ(BattleManager::leftTeamMaxHP(), 2 * std::int64_t{INT32_MAX});
    EXPECT_EQ(BattleManager::leftTeamHP(), 2 * std::int64_t{INT32_MAX});
    EXPECT_EQ(BattleManager::rightTeamHP(), 0) << "a negative HP counts as none";
    EXPECT_EQ(BattleManager::defaultHud().left().maxHp, INT32_MAX);
    EXPECT_EQ(BattleManager::defaultHud().left().hp, INT32_MAX);
    EXPECT_EQ(BattleManager::defaultHud().right().hp, 0);
    EXPECT_EQ(BattleManager::getBattleRoleById("m")->hp(), 0);
}

TEST_F(BattleManagerTest, ARecordWithMoreStepsThanAnyBattleIsRefusedFromTheWireAndTheConfiguration)
{
    auto tooLong = PlayBattleNotify::createFromConfig(worldBattle());
    ASSERT_TRUE(tooLong && !tooLong->battleInfo.empty());
    tooLong->battleInfo.resize(BattleRecord::MAX_STEPS + 1, tooLong->battleInfo.front());
    EXPECT_FALSE(session->onPlayBattle(tooLong));
    EXPECT_FALSE(BattleManager::isInBattle());

    // The opening battle of a new account: refused, so its scene goes on as without one.
    std::string steps;
    for (std::size_t i = 0; i <= BattleRecord::MAX_STEPS; ++i)
        steps += i ? ",{}" : "{}";
    auto configured = parse(R"([{"battleID":"T1","battleType":90,"leftTeam":{"teamMember":[]},"rightTeam":{},
        "battleInfo":[)" + steps +
                            "]}]");
    BattleConfig::initBattleInfoConfig(&configured);
    bool forenotice = true;
    environment.forenotice = [&forenotice](bool v) { forenotice = v; };
    EXPECT_FALSE(BattleManager::playBattleInfoConfig("T1"));
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(forenotice);
}

TEST_F(BattleManagerTest, StatisticsOfLinkedSkillChains)
{
    // The hits come from the skills' configuration: a "hits" that is no number, or no configuration, counts 0.
    auto configured = parse(R"([{"skillCode":"1","hits":1},{"skillCode":"2","hits":2},{"skillCode":"3","hits":3},
        {"skillCode":"4","hits":4},{"skillCode":"odd","hits":"many"}])");
    engine::SkillConfig::init(configured);
    BattleManager::onPlayBattle(record(R"({"leftTeam":{},"rightTeam":{},"battleInfo":[
        {"battlePointType":1,"skillInfo":{"skillCode":"2","junctionIndex":0,"targets":[{"skillDamageNumber":60},{"skillDamageNumber":40}]}},
        {"battlePointType":6},
        {"battlePointType":1,"skillInfo":{"skillCode":"3","junctionIndex":-1,"targets":[{"skillDamageNumber":50}]}},
        {"battlePointType":1,"skillInfo":{"skillCode":"1","targets":[{"skillDamageNumber":400}]}},
        {"battlePointType":1,"skillInfo":{"skillCode":"4","junctionIndex":0,"targets":[{"skillDamageNumber":900}]}}]})"));
    auto stats = BattleManager::getCurrentBattleInfoObject();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->maxRoundHit, 5);
    EXPECT_EQ(stats->maxRoundDamage, 400);
    EXPECT_EQ(stats->maxRoundJun, 2);
    BattleManager::onPlayBattle(record(R"({"leftTeam":{},"rightTeam":{},"battleInfo":[
        {"battlePointType":1,"skillInfo":{"skillCode":"odd","junctionIndex":0}},
        {"battlePointType":1,"skillInfo":{"skillCode":"unknown","junctionIndex":0}},
        {"battlePointType":1,"skillInfo":{"skillCode":"1","junctionIndex":-1}}]})"));
    stats = BattleManager::getCurrentBattleInfoObject();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->maxRoundHit, 1);
    EXPECT_EQ(stats->maxRoundJun, 3);
    BattleManager::clearAndDisposeBattle();
    EXPECT_FALSE(BattleManager::getCurrentBattleInfoObject());
}

class StepTest : public BattleManagerTest {
protected:
    // Builds the battle of the record and starts its steps at once.
    void play(const std::string& json)
    {
        BattleManager::onPlayBattle(record(json));
        ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 1000, 10));
        BattleManager::currentBattleMap()->battleController()->startBattlePlay(
            BattleManager::currentBattle()->battleInfo);
        BattleManager::setBattleSpeed(1);
    }
    static constexpr const char* kTeams =
        R"("leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":100,"hp":100}]},
           "rightTeam":{"teamMember":[{"id":"m","roleType":2,"roleId":"slime","maxHp":80,"hp":80}]})";
};

TEST_F(StepTest, ASkillStepWithoutItsSkillIsDoneAtOnce)
{
    play(std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":1,"pointTarget":"a"},
        {"battlePointType":15,"roundCount":4}]})");
    frame(16);
    frame(16);
    EXPECT_EQ(BattleManager::defaultHud().round(), 4);
}

TEST_F(StepTest, AWaveStepHoldsOneAndAHalfSecondsOfRealTimeAtDoubleSpeed)
{
    play(std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":16,"waveCount":2},
        {"battlePointType":15,"roundCount":9}]})");
    BattleManager::setBattleSpeed(2);
    frame(10);
    ASSERT_EQ(BattleManager::defaultHud().wave(), 2);
    const auto start = fixture.stage.loop.now();
    ASSERT_TRUE(runUntil([] { return BattleManager::defaultHud().round() == 9; }, 3000, 10));
    const auto held = fixture.stage.loop.now() - start;
    EXPECT_GE(held, 1500);
    EXPECT_LE(held, 1530);
}

TEST_F(StepTest, BuffDieEnergyAndImmediateNumbers)
{
    auto buffs = parse(R"([{"buffId":3},{"buffId":5}])");
    BuffManager::initConfig(&buffs);
    play(std::string("{") + kTeams + R"(,"battleInfo":[
        {"battlePointType":6,"pointTarget":"a","changeBuffs":[3,-3,0,5]},
        {"battlePointType":7,"energyAddL":2,"energyRemoveL":2,"energyAddR":3},
        {"battlePointType":3,"immTarget":"m","immDamageNumber":50,"immHealthNumber":20},
        {"battlePointType":4,"pointTarget":"m"}]})");
    for (int i = 0; i < 10; ++i)
        frame(16);
    game::GameRole* a = BattleManager::getBattleRoleById("a");
    game::GameRole* m = BattleManager::getBattleRoleById("m");
    ASSERT_TRUE(a && m);
    EXPECT_EQ(a->buffs(), std::vector<std::int32_t>{5});
    EXPECT_EQ(BattleManager::defaultHud().left().energy, 0);
    EXPECT_EQ(BattleManager::defaultHud().right().energy, 3);
    EXPECT_EQ(BattleManager::rightTeamHP(), 80 - 50 + 20);
    EXPECT_TRUE(m->isDead());
}

TEST_F(StepTest, AMemberStepRemovesBeforeItAddsAndAWalkerHoldsTheBattleOneSecond)
{
    play(std::string("{") + kTeams + R"(,"battleInfo":[
        {"battlePointType":25,"addOrRemoveToLeft":false,"removeMemberId":"m","movableAddOrRemove":true,
         "addMember":{"id":"n","roleType":2,"roleId":"wolf","maxHp":60,"hp":60}},
        {"battlePointType":15,"roundCount":2}]})");
    frame(16);
    EXPECT_EQ(BattleManager::getBattleRoleById("m"), nullptr);
    ASSERT_NE(BattleManager::getBattleRoleById("n"), nullptr);
    EXPECT_EQ(BattleManager::defaultHud().right().maxHp, 60);
    EXPECT_EQ(BattleManager::currentBattleMap()->battleController()->rightMemberCount(), 2);
    EXPECT_TRUE(engine::JugglerManager::battleJuggler()->contains(
        static_cast<scene::IAnimatable*>(BattleManager::currentBattleMap())));
    // One second of battle time at x1.3 is about 770 ms.
    frame(700);
    EXPECT_EQ(BattleManager::defaultHud().round(), -1);
    frame(100);
    frame(16);
    EXPECT_EQ(BattleManager::defaultHud().round(), 2);
}

TEST_F(StepTest, AWalkerOfEachBattleComesInFromItsSideAndStopsAtItsSeat)
{
    const std::string battle = std::string("{") + kTeams + R"(,"battleInfo":[
        {"battlePointType":25,"addOrRemoveToLeft":false,"removeMemberId":"m","movableAddOrRemove":true,
         "addMember":{"id":"n","roleType":2,"roleId":"wolf","maxHp":60,"hp":60}},
        {"battlePointType":15,"roundCount":2}]})";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        play(battle);
        frame(16);
        game::GameRole* walker = BattleManager::getBattleRoleById("n");
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(BattleManager::getBattleRoleById("m"), nullptr);
        EXPECT_NE(BattleManager::getBattleRoleById("a"), nullptr);
        const double entering = walker->rootPX();
        EXPECT_GT(entering, engine::KvEng::instance().sceneWidth() / 2) << "from the right-hand side";
        // The walk takes a second of battle time.
        for (int i = 0; i < 15; ++i)
            frame(100);
        const double seated = walker->rootPX();
        EXPECT_LT(seated, entering);
        frame(100);
        EXPECT_EQ(walker->rootPX(), seated) << "the walk is over";
        BattleManager::clearAndDisposeBattle();
    }
}

TEST_F(StepTest, AWaveRoleIsBuiltWithTheMapAndShownOnlyWhenItsStepComes)
{
    const auto waves = [](std::int32_t maxHp) {
        const std::string hp = std::to_string(maxHp);
        return std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":15,"roundCount":2},
            {"battlePointType":25,"addOrRemoveToLeft":false,
             "addMember":{"id":"n","roleType":2,"roleId":"wolf","seat":1,"maxHp":)" +
               hp + R"(,"hp":)" + hp + R"(}},
            {"battlePointType":25,"addOrRemoveToLeft":false,
             "addMember":{"id":"q","roleType":2,"roleId":"unknown monster","maxHp":5,"hp":5}},
            {"battlePointType":15,"roundCount":3}]})";
    };
    for (const std::int32_t maxHp : {60, 70}) {
        SCOPED_TRACE(maxHp);
        play(waves(maxHp));
        // The wolf waits off the map; a member nothing plays has no role to wait.
        EXPECT_EQ(session->preparedRoleCount(), 1u);
        EXPECT_EQ(BattleManager::getBattleRoleById("n"), nullptr);
        EXPECT_EQ(BattleManager::currentBattleMap()->roleLayer()->numChildren(), 2);
        frame(16);
        ASSERT_EQ(BattleManager::defaultHud().round(), 2);
        EXPECT_EQ(BattleManager::getBattleRoleById("n"), nullptr) << "shown before its step";
        ASSERT_TRUE(runUntil([] { return BattleManager::defaultHud().round() == 3; }, 3000, 16));
        game::GameRole* wolf = BattleManager::getBattleRoleById("n");
        ASSERT_NE(wolf, nullptr);
        // The record of this battle, not a role left from the one before.
        EXPECT_EQ(wolf->maxHp(), maxHp);
        EXPECT_EQ(wolf->hp(), maxHp);
        EXPECT_EQ(wolf->parent(), BattleManager::currentBattleMap()->roleLayer().get());
        EXPECT_EQ(BattleManager::defaultHud().right().maxHp, 80 + maxHp);
        EXPECT_EQ(session->preparedRoleCount(), 0u);
        EXPECT_EQ(BattleManager::getBattleRoleById("q"), nullptr);
    }
    // A battle torn down before its wave came leaves nothing waiting for the next.
    play(waves(60));
    EXPECT_EQ(session->preparedRoleCount(), 1u);
    BattleManager::clearAndDisposeBattle();
    EXPECT_EQ(session->preparedRoleCount(), 0u);
}

TEST_F(StepTest, DisposingAPlotStepStopsItsPlotAndTheWaveSkipDoesNot)
{
    std::vector<std::string> plot;
    bool playingPlot = false;
    BattlePlotHooks hooks;
    hooks.startPlot = [&](const std::string& id) {
        plot.push_back("start " + id);
        playingPlot = true;
    };
    hooks.isPlaying = [&] { return playingPlot; };
    hooks.stopAndClearCurrentPlot = [&] {
        plot.push_back("stop");
        playingPlot = false;
    };
    session->setPlotHooks(hooks);
    play(std::string("{") + kTeams + R"(,"battleInfo":[{"battlePointType":21,"plotId":"p1"},
        {"battlePointType":21,"plotId":"p2"},{"battlePointType":16,"waveCount":2}]})");
    frame(16);
    EXPECT_EQ(plot, std::vector<std::string>{"start p1"});
    // The wave skip ends the current plot step and passes over the second without starting or stopping it.
    BattleManager::currentBattleMap()->battleController()->addActivityCount();
    EXPECT_EQ(plot, (std::vector<std::string>{"start p1", "stop"}));
    EXPECT_TRUE(BattleManager::getBattleRoleById("m")->isDead()) << "the right side leaves before the wave";
}

} // namespace
} // namespace kv::battle
