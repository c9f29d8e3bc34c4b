/*
 * Starts battles through BattleManager::onPlayBattle and checks what their preparation loads,
 * keeps and releases. The effect list is read straight after that call, while the sound list is
 * read once battleResReadyStatus has left 1; in these tests 2 means ready and -1 means that the
 * map configuration failed or did not come in time. Time moves only when a test calls runUntil or
 * frame, so each stage can be looked at on its own. The tests share the fixture's session and
 * environment, and those that play a battle through wait for playing() to turn true and then false
 * before they dispose of it.
 */
#include "tests/battle/BattleManagerFixture.h"

namespace kv::battle {
namespace {

// Every battle loads the effects and sounds any battle may show (links, dodges, blocks, suck blood, energy, coins)
// before those of its own skills.
TEST_F(BattleManagerTest, PreparationLoadsTheCommonBattleEffectsAndSoundsFirst)
{
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    // The list is read with no frame in between, so onPlayBattle has to fill it before it returns.
    const std::vector<std::string>& codes = BattleManager::battleEffectCodeList();
    const auto& common = ui::CommonEffect::BATTLE_COMMON_EFFECT_LIST;
    ASSERT_GE(codes.size(), common.size());
    // This form of std::equal takes no end for the second range and would read past a shorter
    // list, which is why the size is asserted first. The same holds for the sounds below.
    EXPECT_TRUE(std::equal(common.begin(), common.end(), codes.begin()));
    // Status 1 means the preparation is still running. Any other value ends the wait, so this test
    // does not ask whether the preparation succeeded.
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() != 1; }, 2000));
    const std::vector<std::string>& sounds = BattleManager::battleResList();
    const auto& commonSounds = ui::CommonEffect::BATTLE_COMMON_SOUND_LIST;
    ASSERT_GE(sounds.size(), commonSounds.size());
    // The common sounds are matched against the tail of the list: with 10 sounds of which 4 are
    // common, the comparison starts at index 6.
    EXPECT_TRUE(std::equal(commonSounds.begin(), commonSounds.end(), sounds.end() - commonSounds.size()))
        << "the skills' sounds, then the common ones";
}

// The skills of the record bring their own effects (each skill once) and sounds (every skill step, in order).
TEST_F(BattleManagerTest, PreparationLoadsTheEffectsAndSoundsOfTheRecordsSkills)
{
    // The expected lists are worked out from the same record object that is played below, so both
    // sides see the same steps.
    auto war = PlayBattleNotify::createFromConfig(worldBattle(3));
    std::vector<std::string> skillEffects;
    std::vector<std::string> sounds;
    for (const auto& step : war->battleInfo) {
        // Only steps of type 1 that carry skill information name a skill; the others add nothing
        // to either list.
        if (step->battlePointType != 1 || !step->skillInfo)
            continue;
        const std::string& code = step->skillInfo->skillCode;
        // A skill without an effect list gives an empty optional, which value_or turns into an
        // empty loop. The sounds are gathered the same way.
        for (const std::string& effect :
             engine::SkillConfig::getSkillEffectList(code).value_or(std::vector<std::string>()))
            skillEffects.push_back(effect);
        for (const std::string& sound :
             engine::SkillConfig::getSkillSoundResList(code).value_or(std::vector<std::string>()))
            sounds.push_back(sound);
    }
    ASSERT_FALSE(skillEffects.empty()) << "the world's skills show effects";
    ASSERT_FALSE(sounds.empty()) << "and play sounds";
    // The expected order is the sounds of each step and then the common ones, so the common list
    // is appended last.
    sounds.insert(sounds.end(), ui::CommonEffect::BATTLE_COMMON_SOUND_LIST.begin(),
                  ui::CommonEffect::BATTLE_COMMON_SOUND_LIST.end());
    BattleManager::onPlayBattle(war);
    const std::vector<std::string> codes = BattleManager::battleEffectCodeList();
    // The search begins behind the common effects, so an effect that is also a common one passes
    // only if the list names it again for the skill. An effect gathered twice just repeats the
    // search.
    for (const std::string& effect : skillEffects)
        EXPECT_NE(std::find(codes.begin() + ui::CommonEffect::BATTLE_COMMON_EFFECT_LIST.size(), codes.end(), effect),
                  codes.end())
            << effect;
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() != 1; }, 2000));
    // Comparing whole lists checks order and repeats too: a skill used in two steps must have its
    // sounds in the list twice.
    EXPECT_EQ(BattleManager::battleResList(), sounds);
}

// What a battle shows is built behind its loading screen: each skill's effects wait on the battle's textures, as
// many as the skill strikes at once and one more, before the first step plays; the next battle shows the same
// effects again on its own textures, out of every scene of the one before.
TEST_F(BattleManagerTest, PreparationBuildsTheEffectsOfTheRecordsSkillsOnTheBattlesTextures)
{
    // The effect configuration has to be in place before the expected counts are worked out,
    // because effects without one are left out of them.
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
            // A new map entry starts at zero and then keeps the largest need of any step. If one
            // step strikes 1 target and a later one 3, the count goes from 2 to 4, provided
            // RECYCLE_LIMIT is at least 4; a lower limit caps it.
            std::size_t& count = wanted[effect];
            count =
                std::max(count, std::min(step->skillInfo->targets.size() + 1, engine::KvEffectManager::RECYCLE_LIMIT));
        }
    }
    ASSERT_FALSE(wanted.empty()) << "the world's skills show configured effects";
    // Gives a reference to the live list of waiting effects, so it is fetched anew at each use.
    // The code must already have an entry, since the result of find is used directly.
    const auto kept = [](const std::string& code) -> const std::vector<std::shared_ptr<engine::KvEffect>>& {
        return engine::KvEng::instance().effects().effects().find(code)->second.recycled;
    };
    // Every layer must have a texture that belongs to the session's current battle manager and has
    // a loader; one layer that fails rules the effect out. The manager is asked for at each call,
    // so the same check serves the second battle.
    const auto onBattleTextures = [&](const engine::KvEffect& effect) {
        for (const auto& layer : effect.effectImages()) {
            const engine::KvTexture* texture = layer->kvTexture().get();
            if (!texture || texture->ownerTextureManager() != session->battleTextureManager() || !texture->loader())
                return false;
        }
        return true;
    };
    // These pointers record which objects the first battle used. They are only compared by address
    // later, never followed.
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
        // The number must match exactly, so building too many effects fails as well as building
        // too few. Waiting effects on other textures are not counted.
        EXPECT_EQ(ready, count) << code;
    }
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    session->clearAndDisposeBattle();

    // The same configured battle is played again, so the counts in wanted name the same effects
    // for it.
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    for (const auto& [code, count] : wanted) {
        std::size_t again = 0;
        for (const auto& effect : kept(code)) {
            // This is checked for every waiting effect, also those that are not on the battle's
            // textures: one still attached to a scene, or disposed of, could not be shown again.
            EXPECT_EQ(effect->parent(), nullptr) << code << ": in no scene";
            EXPECT_FALSE(effect->isDisposed()) << code;
            if (!onBattleTextures(*effect))
                continue;
            const auto& before = first[code];
            // Counts the effects that are the very objects seen in the first battle. One is
            // enough, as the test asks for reuse and not for all of them to return.
            again += std::find(before.begin(), before.end(), effect.get()) != before.end() ? 1 : 0;
        }
        EXPECT_GE(again, 1u) << code << ": shown again, on the new battle's textures";
    }
    session->clearAndDisposeBattle();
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
    // Gathers the ids of the shared textures that waiting effects hold at the moment of the call.
    // A set is used because several layers or effects can show the same texture, and a code
    // without an entry counts as holding none.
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
    // The second round shows that the shared effects are built again after a close and that the
    // number of effects left behind does not grow.
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
        ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
        const std::set<std::string> ids = sharedTextures();
        ASSERT_FALSE(ids.empty()) << "the battle keeps effects on the shared textures";
        ASSERT_TRUE(runUntil([] { return !playing(); }));
        // The ids were noted during play and are checked again before the close. With the textures
        // known to be in use and loaded here, their absence further down can be put down to the
        // close itself.
        for (const std::string& id : ids) {
            EXPECT_GT(shared.useCount(id), 0) << id;
            ASSERT_NE(engine::KvTexture::sharedLoader(id), nullptr) << id;
            EXPECT_TRUE(engine::KvTexture::sharedLoader(id)->textureLoaded()) << id;
        }
        session->clearAndDisposeBattle();
        // No waiting effect may still hold a shared texture. The checks after it make sure that
        // the textures are also gone from the manager, from the shared loaders and from the
        // buffer.
        EXPECT_TRUE(sharedTextures().empty());
        for (const std::string& id : ids) {
            EXPECT_FALSE(shared.hasKvTexture(id)) << id;
            EXPECT_EQ(engine::KvTexture::sharedLoader(id), nullptr) << id << ": its GPU texture went";
        }
        EXPECT_TRUE(shared.bufferedIds().empty());
        // Counts the waiting effects of all codes, not just the three above, since those on the
        // battle's own textures are meant to survive.
        std::size_t kept = 0;
        for (const auto& [code, entry] : engine::KvEng::instance().effects().effects())
            kept += entry.recycled.size();
        EXPECT_GT(kept, 0u) << "effects on the battle's own textures stay for the next battle";
        // The first round has nothing to compare with and only stores its count; the second must
        // end with the same number.
        if (battle == 1) {
            EXPECT_EQ(kept, keptOnTheBattlesTextures);
        }
        keptOnTheBattlesTextures = kept;
    }
}

// What a battle freed is given back to the system once the town's screens stand after it, not in the frame of
// the tap that closed it.
TEST_F(BattleManagerTest, TheHeapIsTrimmedOnceTheTownStandsAfterABattle)
{
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    // The counter is compared with its value before the close, so trims made earlier do not
    // matter.
    const std::uint64_t before = base::heapTrims();
    session->clearAndDisposeBattle();
    EXPECT_EQ(base::heapTrims(), before);
    // Stops one millisecond short of the delay, and the next frame of 1 reaches it exactly. A
    // further full delay then shows that the trim does not repeat.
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
    // The part before the # is the atlas file that has to be loaded; head1 after it does not
    // appear among the expected resources. The atlas comes with an .xml of the same name, so both
    // files are expected.
    rapidjson::Document heroes = parse(R"([{"id":"h1","type":1,"headIconRes":"ui/heroHeads/heads.atf#head1"}])");
    game::MercenaryManager::initConfig(&heroes);
    // The resource table lists the atlas, as the world's does.
    for (const char* res : {"ui/heroHeads/heads.atf", "ui/heroHeads/heads.atf.xml"}) {
        auto entry = std::make_shared<base::ResourceRecord>();
        entry->id = entry->url = res;
        entry->type = "bin";
        base::ResourceManager::instance()->addResource(entry);
    }
    // The left member's roleId h1 matches the configured hero, and this is what leads the
    // preparation to the atlas.
    BattleManager::onPlayBattle(record(R"({"battleMap":"m00",
        "leftTeam":{"teamMember":[{"id":"a","roleId":"h1","roleType":1,"maxHp":10,"hp":10,"seat":0}]},
        "rightTeam":{"teamMember":[{"id":"b","roleId":"slime","roleType":2,"maxHp":10,"hp":10,"seat":0}]}})"));
    ASSERT_TRUE(BattleManager::isInBattle());
    // Waits for 2 itself and not just for the end of 1, so a preparation that ends with -1 fails
    // here.
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 2; }, 2000));
    const std::vector<std::string>& prepared = BattleManager::preparedResources();
    for (const char* res : {"ui/heroHeads/heads.atf", "ui/heroHeads/heads.atf.xml"})
        EXPECT_NE(std::find(prepared.begin(), prepared.end(), res), prepared.end()) << res;
}

TEST_F(BattleManagerTest, AMapWhoseConfigurationFailsIsAMapWithoutConfiguration)
{
    // The elite battle takes its map code from this callback. The code is a plain name, so it is
    // accepted, and only the download of its configuration fails.
    environment.eliteMap = [] { return std::string("far_away"); };
    auto elite = PlayBattleNotify::createFromConfig(worldBattle());
    elite->battleType = BattleTypeEnum::ELITE;
    BattleManager::onPlayBattle(elite);
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "far_away");
    // Its download fails (the test's loader has no HTTP client): the battle is built on a map without seats,
    // both sides still placed.
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 1000));
    // Status -1 does not mean that there is no battle: the map and the roles exist and can be
    // asked for their positions.
    ASSERT_NE(BattleManager::currentBattleMap(), nullptr);
    EXPECT_TRUE(BattleManager::currentBattleMap()->leftSeatList().empty());
    EXPECT_LT(BattleManager::getBattleRoleById("P1")->rootPX(), BattleManager::getBattleRoleById("m1")->rootPX());
}

// Unlike a failed download, which keeps the map's code, a configuration that never comes makes the
// preparation change to m00 once PREPARE_TIMEOUT_MS has passed.
TEST_F(BattleManagerTest, PreparationGivesUpWaitingAndPlaysOnTheDefaultMap)
{
    kv::test::StalledListener stalled;
    ASSERT_TRUE(stalled.ok());
    // A host that takes the connection and never answers: the configuration neither comes nor fails.
    auto http = std::make_shared<platform::HttpClient>(fixture.stage.loop);
    base::ResourceManager::instance()->context()->setPlatform(fixture.stage.loop, http);
    // The base address carries the listener's own port, so the request for the map's configuration
    // ends up there.
    base::ResourceManager::instance()->context()->setBrowserEnvironment(
        "http://127.0.0.1:" + std::to_string(stalled.port()) + "/");
    environment.eliteMap = [] { return std::string("far_away"); };
    auto elite = PlayBattleNotify::createFromConfig(worldBattle());
    elite->battleType = BattleTypeEnum::ELITE;
    BattleManager::onPlayBattle(elite);
    frame(1000);
    EXPECT_EQ(BattleManager::battleResReadyStatus(), 1) << "the map configuration does not come";
    // Together with the 1000 above this adds up to exactly PREPARE_TIMEOUT_MS, so giving up must
    // happen at the limit and not a frame later.
    frame(BattleManager::PREPARE_TIMEOUT_MS - 1000);
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "m00");
    EXPECT_EQ(BattleManager::battleResReadyStatus(), -1);
    ASSERT_NE(BattleManager::currentBattleMap(), nullptr);
    // The default map comes with its seats, which tells it apart from a map without configuration.
    EXPECT_FALSE(BattleManager::currentBattleMap()->leftSeatList().empty());
}

TEST_F(BattleManagerTest, MapCodesThatAreNotPlainNamesNeverBecomePaths)
{
    for (const char* code : {"../../etc/passwd", "a/b", "m%00", "x y"}) {
        // The pointer is captured by value because the callback stays in the environment after the
        // loop variable has gone.
        environment.activityMap = [code] { return std::string(code); };
        auto activity = PlayBattleNotify::createFromConfig(worldBattle());
        activity->battleType = BattleTypeEnum::ACTIVITY;
        BattleManager::onPlayBattle(activity);
        EXPECT_EQ(BattleManager::currentBattleMapCode(), "m00") << code;
        // Each battle is closed before the next code is tried, so every pass starts a battle of
        // its own.
        BattleManager::clearAndDisposeBattle();
    }
    // The first row is found by the id that worldBattle() carries, the second by the id set
    // further down. A configured map has to be a plain name too, so ../up ends at m00.
    auto configured = parse(R"([{"battleID":"w1","battleMap":"arena"},{"battleID":"w2","battleMap":"../up"}])");
    BattleConfig::initBattleInfoConfig(&configured);
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle()));
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "arena") << "a configured battle's map overrides";
    auto other = PlayBattleNotify::createFromConfig(worldBattle());
    other->battleID = "w2";
    BattleManager::onPlayBattle(other);
    EXPECT_EQ(BattleManager::currentBattleMapCode(), "m00");
}

} // namespace
} // namespace kv::battle
