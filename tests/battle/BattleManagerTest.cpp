/*
 * Plays battle records through BattleManager and checks the whole course of a battle: loading,
 * start, steps, result, replay and teardown, along with the records that must be refused. After
 * onPlayBattle the ready status goes from 1 to -1 when the battle is loaded and to 0 when it
 * starts; the steps begin some time later. Time passes through frame and runUntil, so checks
 * placed right after a call see its immediate effect, while anything that loads or animates has to
 * be waited for. BattleManager is asked through static calls, and each test relies on the fixture
 * for a new session.
 */
#include "tests/battle/BattleManagerFixture.h"

namespace kv::battle {
namespace {

// Copies the bytes into a vector, which gives gtest whole contents to compare and the decoder a
// buffer of its own.
std::vector<std::uint8_t> bytesOf(const net::ByteArrayEx& b) { return {b.bytes().begin(), b.bytes().end()}; }

TEST_F(BattleManagerTest, AWorldBattleRoundTripsAndPlaysToItsResult)
{
    rapidjson::Document war = worldBattle();
    std::shared_ptr<PlayBattleNotify> built = PlayBattleNotify::createFromConfig(war);
    ASSERT_TRUE(built);
    const net::ByteArrayEx bytes = built->toBytes();
    // Decoding reads from this copy, so "bytes" stays as written for the comparison below.
    net::ByteArrayEx wire(bytesOf(bytes));
    auto decoded = std::make_shared<PlayBattleNotify>();
    decoded->fromBytes(wire);
    // Encoding the decoded record again must give the same bytes. This covers every field that is
    // written without listing them here.
    ASSERT_EQ(bytesOf(decoded->toBytes()), bytesOf(bytes));
    std::set<std::uint32_t> types;
    for (const auto& step : decoded->battleInfo)
        types.insert(step->battlePointType);
    EXPECT_EQ(types, (std::set<std::uint32_t>{1, 3, 4, 6, 7, 15, 16, 25})) << "every step type the world resolves";
    ASSERT_TRUE(decoded->battleWin);

    // The -1 means "not captured yet": the wait further down ends once rightHP is 0 or more, which
    // the completion callback alone can bring about.
    struct End {
        std::int64_t leftHP = -1, rightHP = -1, hudRight = -1, hudRightMax = -1;
    } end;
    // The totals are taken inside the callback, at the moment of completion, so they don't depend
    // on what later frames do to the battle. It writes to the local "end", which must stay in
    // scope while the battle runs.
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
    // The status is 0 as soon as the battle has started, but steps are not playing yet, hence the
    // separate wait after this one.
    EXPECT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 0; }, 1100));
    EXPECT_TRUE(runUntil([] { return playing(); }, 2100));
    ASSERT_TRUE(runUntil([&end] { return end.rightHP >= 0; }));

    // The team totals follow every number of the record; the boss that joined in the second wave counts.
    std::int32_t leftHP = 440, rightHP = 120 + 160 + 320;
    // Recomputes the outcome from the record alone, independently of the playback. Skill steps
    // (type 1) change a target by health minus damage, so 20 healed and 50 lost is -30; type 3
    // steps take immDamageNumber from the right team. The latter would need a side check if the
    // left team could suffer them here.
    for (const auto& step : decoded->battleInfo) {
        if (step->battlePointType == 1) {
            for (const auto& t : step->skillInfo->targets) {
                // "P1" is the hero's id from worldBattle and the sole member on the left, so any
                // other target belongs to the right.
                const bool left = t->skillTarget == "P1";
                (left ? leftHP : rightHP) += t->healthNumber - t->damageNumber;
            }
        } else if (step->battlePointType == 3) {
            rightHP -= step->immDamageNumber;
        }
    }
    EXPECT_EQ(end.leftHP, leftHP);
    EXPECT_EQ(end.rightHP, 0);
    // Checks the tally itself: the hero wins this battle, so the recorded numbers must bring 600
    // down to exactly 0.
    EXPECT_EQ(rightHP, 0);
    EXPECT_EQ(end.hudRight, 0);
    EXPECT_EQ(end.hudRightMax, 600);
    EXPECT_EQ(engine::JugglerManager::timeMultiple(), 1.0) << "the pace goes back to x1 at the end";
}

TEST_F(BattleManagerTest, WithoutAResultScreenTheBattleEndsItselfAfterASecond)
{
    // No result screen is installed in this test, so nothing else is there to close the battle
    // once its steps are done.
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle(3)));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    EXPECT_TRUE(BattleManager::isInBattle());
    // Brackets the delay of one second: still in battle after 990 ms, over after 1,020 ms.
    frame(990);
    EXPECT_TRUE(BattleManager::isInBattle());
    frame(30);
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::forenoticeShowBattleUI());
}

TEST_F(BattleManagerTest, StepsStartTwoSecondsOfUiTimeAfterTheStartAndASecondStartIsIgnored)
{
    // The single step sets the round to 3, so the HUD's round number tells whether it has run: -1
    // before, 3 after.
    BattleManager::onPlayBattle(record(R"({"leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":10,"hp":10}]},
        "rightTeam":{"teamMember":[{"id":"b","roleType":2,"roleId":"slime","maxHp":10,"hp":10}]},
        "battleInfo":[{"battlePointType":15,"roundCount":3}]})"));
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == -1; }, 1000, 10));
    // The plain loading screen starts the battle a second after it is ready.
    frame(990);
    // The last wait allows just 20 ms more, which pins the start to about one second after
    // loading.
    EXPECT_EQ(BattleManager::battleResReadyStatus(), -1);
    ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 0; }, 20, 10));
    // The battle has already started, so this call must change nothing. Were it to schedule the
    // steps again, they would start a second time after the controller is destroyed below.
    BattleManager::startBattle();
    EXPECT_EQ(BattleManager::defaultHud().round(), -1);
    // The UI juggler runs at the battle's pace (x1.3): 2 s of its time is about 1,538 ms, counted from the
    // frame the battle started in.
    frame(1500);
    // 1,500 ms at x1.3 is 1,950 ms of UI time, just short of the 2,000 needed.
    EXPECT_FALSE(playing());
    frame(30);
    EXPECT_TRUE(playing());
    frame(30);
    EXPECT_EQ(BattleManager::defaultHud().round(), 3);
    // Ends the first run so that playing could turn true again only through another scheduled
    // start; 3,000 ms leaves more than enough time for one to show.
    BattleManager::currentBattleMap()->battleController()->destroy();
    frame(3000);
    EXPECT_FALSE(playing()) << "the second start scheduled nothing";
}

TEST_F(BattleManagerTest, SpeedLevels)
{
    // The stored number 2 selects double time. The number 1, a missing entry and a value of the
    // wrong type all give the normal battle pace of 1.3.
    const std::pair<const char*, double> cases[] = {
        {R"({"battleSpeed":2})", 2.0}, {R"({"battleSpeed":1})", 1.3}, {"{}", 1.3}, {R"({"battleSpeed":"x"})", 1.3}};
    for (const auto& [config, expected] : cases) {
        // The parsed document is a temporary that dies with this statement, so its content is
        // deep-copied with the user configuration's own allocator. It replaces the whole
        // configuration, so no speed is left over from the previous row.
        game::GameContext::userConfig().CopyFrom(parse(config), game::GameContext::userConfig().GetAllocator());
        BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle()));
        ASSERT_TRUE(runUntil([] { return BattleManager::battleResReadyStatus() == 0; }, 5000)) << config;
        EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), expected) << config;
        // Removes the battle so that the next row starts from nothing and reads its own setting.
        BattleManager::clearAndDisposeBattle();
    }
    // What the HUD's speed buttons set in a running battle: double time, and back.
    BattleManager::setBattleSpeed(2);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 2.0);
    BattleManager::setBattleSpeed(1);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.3);
    // The argument is a level, not a factor: 2 gives x2.0, 1 gives x1.3, and -1 brings back the
    // ordinary pace of x1.0 used outside battles.
    BattleManager::setBattleSpeed(-1);
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.0);
}

// The HUD's first speed button in a running battle, with no level to reach: double time at once, the second
// speed shown and kept in the user record; the second button brings the first speed back.
TEST_F(BattleManagerTest, TheSpeedButtonsOfARunningBattleSetItsPaceAndKeepTheChoice)
{
    // The layouts must be registered before the HUD is created, since its buttons come from them.
    // The next assertion stops the test before a missing button is dereferenced.
    ASSERT_TRUE(test::addDemoLayouts({"BattleUIMC", "BattleUIHpMC", "BattleUIHpItemMC", "BattleEnergyUIMC"}));
    auto hud = ui::KvUIBase::create<BattleUI>();
    ASSERT_TRUE(hud->speedButtonX1() && hud->speedButtonX2());
    BattleManager::onPlayBattle(PlayBattleNotify::createFromConfig(worldBattle()));
    ASSERT_TRUE(runUntil([] { return playing(); }, 5000));
    EXPECT_DOUBLE_EQ(engine::JugglerManager::timeMultiple(), 1.3);
    // Dispatching the event takes the place of a tap. Pace, button visibility and the stored value
    // are then checked without running a frame, so the handler has to do it all at once.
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
    // Has a left team but no right one. Both flags are raised beforehand, because a flag that was
    // false from the start would not show that the refusal resets it.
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
    // The document is held by "configured" until the test ends, so it outlives every use of the
    // configuration below.
    BattleConfig::initBattleInfoConfig(configured.get());
    ASSERT_TRUE(BattleManager::playBattleInfoConfig(game::CreateRolePlotScene::OPENING_BATTLE));
    // Accepting the battle doesn't create its map at once; that takes some frames, so the type and
    // roles are looked at after this wait.
    ASSERT_TRUE(runUntil([] { return BattleManager::currentBattleMap() != nullptr; }, 2000));
    EXPECT_TRUE(BattleManager::isConfigBattle());
    EXPECT_EQ(BattleManager::currentBattleType(), BattleTypeEnum::PLOT);
    EXPECT_NE(BattleManager::getBattleRoleById("s1"), nullptr) << "the first slime";
    BattleManager::recoveryToClear();
    // No frame runs after recoveryToClear: both the battle and its map must be gone when the call
    // returns.
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_EQ(BattleManager::currentBattleMap(), nullptr);
}

TEST_F(BattleManagerTest, AStoredWarThatIsNotJsonPlaysNothingAndClearsThePlayerWar)
{
    // The text breaks off after the key. The answer must be dropped without an exception and
    // without leaving the stored-war flag set.
    EXPECT_NO_THROW(session->onPlayerWarViewAnswer("w9", "{\"leftTeam\":"));
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::isPlayerWar());

    // The counterpart to the broken text: a resolver battle written out as JSON, which must parse
    // back and play under the id it was asked for.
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
    // Collects the gold of each result shown. Gold serves as a label here: the first battle
    // carries 1 and the second 2, so the list tells which battles reached their result and in what
    // order.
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
    // A weak pointer, so that the test doesn't itself keep the old map alive and spoil the check
    // for its removal. The cast is needed because shared_from_this returns a pointer to a base
    // type.
    std::weak_ptr<battle::BattleMap> oldMap =
        std::static_pointer_cast<battle::BattleMap>(BattleManager::currentBattleMap()->shared_from_this());
    ASSERT_TRUE(runUntil([] { return !playing(); }));
    // The first battle's result is due in a second; a new record arrives before it.
    auto second = PlayBattleNotify::createFromConfig(worldBattle(2));
    second->gold = 2;
    BattleManager::onPlayBattle(second);
    // Something may still hold the old map for a while, so either outcome counts: the object is
    // gone, or its controller has let go of the map. The "or" stops at expired, so an empty
    // pointer is not dereferenced.
    EXPECT_TRUE(oldMap.expired() || !oldMap.lock()->battleController()->battleMap()) << "the old map is destroyed";
    // Twice the delay of the first battle's result, so a result still pending would have been
    // shown by now.
    frame(2000);
    EXPECT_TRUE(results.empty()) << "the old battle's pending result was cancelled";
    EXPECT_EQ(BattleManager::currentBattle(), second);
    ASSERT_TRUE(runUntil([&results] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{2});

    // The result screen is up: the battle replays from its first step and ends on the result again.
    ASSERT_TRUE(BattleManager::canReplayBattle());
    // The replay is playing as soon as the call returns, with no loading phase to wait for, and it
    // must report a second result.
    BattleManager::replayBattle();
    EXPECT_TRUE(BattleManager::isRePlayBattle());
    EXPECT_TRUE(playing());
    ASSERT_TRUE(runUntil([&results] { return results.size() == 2; }));
}

TEST_F(BattleManagerTest, AnUnconfiguredBattleIdPlaysNothingAndReleasesTheForenotice)
{
    auto fixed = PlayBattleNotify::createFromConfig(worldBattle());
    // A record with a fixBattleId stands for the configured battle of that id, and its own teams
    // are not played when the id is unknown, although they are complete here.
    fixed->fixBattleId = "nope";
    // Starts as true, so the later false can have come only from the callback.
    bool forenotice = true;
    environment.forenotice = [&forenotice](bool v) { forenotice = v; };
    BattleManager::onPlayBattle(fixed);
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(BattleManager::forenoticeShowBattleUI());
    EXPECT_FALSE(forenotice);

    auto configured = parse(R"([{"battleID":"T1","battleType":90,"leftTeam":{"teamMember":[]},"rightTeam":{}}])");
    BattleConfig::initBattleInfoConfig(&configured);
    // Same record, but the id is now configured. The earlier attempt left the forenotice at false,
    // so the true expected below needs a fresh call, and the type comes from the configured row.
    fixed->fixBattleId = "T1";
    BattleManager::onPlayBattle(fixed);
    ASSERT_TRUE(BattleManager::isInBattle());
    EXPECT_TRUE(BattleManager::isConfigBattle());
    EXPECT_EQ(BattleManager::currentBattleType(), BattleTypeEnum::PLOT);
    EXPECT_TRUE(forenotice);
}

TEST_F(BattleManagerTest, ADuplicateMemberIdReplacesTheEarlierRole)
{
    // Two members of the right team share the id "m", a slime with 100 HP and then a wolf with 30.
    // The later one must take the earlier one's place in every total.
    BattleManager::onPlayBattle(record(R"({"leftTeam":{"teamMember":[{"id":"a","roleType":0,"maxHp":50,"hp":50}]},
        "rightTeam":{"teamMember":[{"id":"m","roleType":2,"roleId":"slime","maxHp":100,"hp":100},
                                   {"id":"m","roleType":2,"roleId":"wolf","maxHp":30,"hp":20,"seat":1}]}})"));
    ASSERT_TRUE(runUntil([] { return BattleManager::currentBattleMap() != nullptr; }, 1000));
    battle::BattleMap& map = *BattleManager::currentBattleMap();
    std::int32_t roles = 0;
    // Adds 1 for each match, since the comparison converts to 0 or 1. The whole map is walked so
    // that a leftover entry would be counted too.
    for (const auto& [id, creature] : map.allObjectMap())
        roles += id == "m";
    EXPECT_EQ(roles, 1);
    // The two children are "a" and the remaining "m"; a slime still on the layer would make three.
    EXPECT_EQ(map.roleLayer()->numChildren(), 2) << "the earlier role left the map";
    EXPECT_EQ(BattleManager::getBattleRoleById("m")->maxHp(), 30);
    // Had the replaced slime stayed in the sum, this would be 130.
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
    // The int64_t makes the product 64-bit: 2 x 2,147,483,647 = 4,294,967,294 doesn't fit in 32
    // bits.
    EXPECT_EQ(BattleManager::leftTeamMaxHP(), 2 * std::int64_t{INT32_MAX});
    EXPECT_EQ(BattleManager::leftTeamHP(), 2 * std::int64_t{INT32_MAX});
    EXPECT_EQ(BattleManager::rightTeamHP(), 0) << "a negative HP counts as none";
    // The HUD's numbers stop at the 32-bit maximum, while the team totals above keep the exact
    // sum. The two therefore differ on purpose for such teams.
    EXPECT_EQ(BattleManager::defaultHud().left().maxHp, INT32_MAX);
    EXPECT_EQ(BattleManager::defaultHud().left().hp, INT32_MAX);
    EXPECT_EQ(BattleManager::defaultHud().right().hp, 0);
    // The negative HP is raised to 0 on the role itself and not just when the team is summed.
    EXPECT_EQ(BattleManager::getBattleRoleById("m")->hp(), 0);
}

TEST_F(BattleManagerTest, ARecordWithMoreStepsThanAnyBattleIsRefusedFromTheWireAndTheConfiguration)
{
    auto tooLong = PlayBattleNotify::createFromConfig(worldBattle());
    ASSERT_TRUE(tooLong && !tooLong->battleInfo.empty());
    // One step over the limit, the smallest record that must be refused. The added entries are
    // copies of one shared pointer, so they all refer to the same step and cost little memory.
    tooLong->battleInfo.resize(BattleRecord::MAX_STEPS + 1, tooLong->battleInfo.front());
    EXPECT_FALSE(session->onPlayBattle(tooLong));
    EXPECT_FALSE(BattleManager::isInBattle());

    // The opening battle of a new account: refused, so its scene goes on as without one.
    std::string steps;
    // The "<=" yields MAX_STEPS + 1 empty steps, and the comma goes in front of all but the first
    // to keep the JSON valid.
    for (std::size_t i = 0; i <= BattleRecord::MAX_STEPS; ++i)
        steps += i ? ",{}" : "{}";
    auto configured = parse(R"([{"battleID":"T1","battleType":90,"leftTeam":{"teamMember":[]},"rightTeam":{},
        "battleInfo":[)" + steps +
                            "]}]");
    BattleConfig::initBattleInfoConfig(&configured);
    bool forenotice = true;
    environment.forenotice = [&forenotice](bool v) { forenotice = v; };
    // A refused opening battle has to return false and also release the forenotice, as the waiting
    // scene would otherwise get no sign to go on.
    EXPECT_FALSE(BattleManager::playBattleInfoConfig("T1"));
    EXPECT_FALSE(BattleManager::isInBattle());
    EXPECT_FALSE(forenotice);
}

TEST_F(BattleManagerTest, StatisticsOfLinkedSkillChains)
{
    // The hits come from the skills' configuration: a "hits" that is no number, or no configuration, counts 0.
    auto configured = parse(R"([{"skillCode":"1","hits":1},{"skillCode":"2","hits":2},{"skillCode":"3","hits":3},
        {"skillCode":"4","hits":4},{"skillCode":"odd","hits":"many"}])");
    // Loaded before the battles are played, because the hit counts come from this table and not
    // from the record.
    engine::SkillConfig::init(configured);
    BattleManager::onPlayBattle(record(R"({"leftTeam":{},"rightTeam":{},"battleInfo":[
        {"battlePointType":1,"skillInfo":{"skillCode":"2","junctionIndex":0,"targets":[{"skillDamageNumber":60},{"skillDamageNumber":40}]}},
        {"battlePointType":6},
        {"battlePointType":1,"skillInfo":{"skillCode":"3","junctionIndex":-1,"targets":[{"skillDamageNumber":50}]}},
        {"battlePointType":1,"skillInfo":{"skillCode":"1","targets":[{"skillDamageNumber":400}]}},
        {"battlePointType":1,"skillInfo":{"skillCode":"4","junctionIndex":0,"targets":[{"skillDamageNumber":900}]}}]})"));
    // A junctionIndex of 0 opens a chain and -1 closes it. Skills 2 and 3 make one chain of 2 + 3
    // = 5 hits, 100 + 50 = 150 damage and 2 links; the type 6 step between them doesn't break it.
    // Skill 1 stands alone with 400 damage, so the highest damage and the most hits come from
    // different entries. The last chain is not closed and doesn't count, or the damage would be
    // 900.
    auto stats = BattleManager::getCurrentBattleInfoObject();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->maxRoundHit, 5);
    EXPECT_EQ(stats->maxRoundDamage, 400);
    EXPECT_EQ(stats->maxRoundJun, 2);
    BattleManager::onPlayBattle(record(R"({"leftTeam":{},"rightTeam":{},"battleInfo":[
        {"battlePointType":1,"skillInfo":{"skillCode":"odd","junctionIndex":0}},
        {"battlePointType":1,"skillInfo":{"skillCode":"unknown","junctionIndex":0}},
        {"battlePointType":1,"skillInfo":{"skillCode":"1","junctionIndex":-1}}]})"));
    // "odd" and "unknown" add no hits but are still links of the chain, so it has 0 + 0 + 1 = 1
    // hit and 3 links. The figures are those of the new record, without the 5 hits of the previous
    // one.
    stats = BattleManager::getCurrentBattleInfoObject();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->maxRoundHit, 1);
    EXPECT_EQ(stats->maxRoundJun, 3);
    // The statistics belong to the current battle, so once it is cleared there is no object at
    // all, not one filled with zeros.
    BattleManager::clearAndDisposeBattle();
    EXPECT_FALSE(BattleManager::getCurrentBattleInfoObject());
}

} // namespace
} // namespace kv::battle
