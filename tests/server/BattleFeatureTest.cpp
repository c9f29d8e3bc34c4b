/*
 * Drives a running world through test clients and checks the battles it resolves, by asking for
 * them with the GM line "fight" or with a stage pass. The fixture class logs an account in and
 * sends the command; the tests then read the last PlayBattleNotify step by step. The two
 * persistence tests close the client, call startWorld() again and look at what was saved for the
 * account. Reads through last() come after a wait or an ask, because the messages arrive
 * asynchronously.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/map/actMap.h"
#include "net/messages/shop/GM.h"
#include "server/WorldState.h"
#include "server/features/BattleFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::WorldState;
using kv::world::test::demoContent;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class BattleFeatureTest : public WorldFeatureFixture {
protected:
    // The tests that send a GM line log in as one of these accounts, so a new test with its own
    // account has to be added here first.
    BattleFeatureTest()
        : WorldFeatureFixture({.gameMasters = {"ann", "sue", "bob", "cid"}})
    {
    }
    // A logged-in player in the world that decodes the battle messages.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = client<PlayBattleNotify, GM_CommandAnswer, PlayerWarViewAnswer, PassActMapAnswer>();
        // An empty name goes with create == false, for an account whose character was made before
        // a restart; otherwise "ann" becomes "Braveann".
        enter<PlayerVipCheckNotify>(*c, user, create ? "Brave" + user : "");
        return c;
    }
    // Waits for the battle alone. Callers read the GM answer right afterwards with no wait of
    // their own, so they rely on it having arrived by then.
    void fight(WorldTestClient& c)
    {
        auto request = std::make_shared<GM_CommandRequest>();
        request->cmdLine = "fight";
        ask<PlayBattleNotify>(c, request);
    }
};

TEST_F(BattleFeatureTest, AFightIsAResolvedBattleOfThePlayerAgainstTheDemoMonsters)
{
    auto c = player("ann", true);
    fight(*c);
    auto battle = c->last<PlayBattleNotify>();
    ASSERT_TRUE(battle->leftTeam && battle->rightTeam);
    ASSERT_GE(battle->leftTeam->teamMember.size(), 2u) << "the default formation's heroes fight beside the player";
    EXPECT_EQ(battle->leftTeam->teamMember[0]->name, "Braveann");
    EXPECT_EQ(battle->leftTeam->teamMember[0]->roleType, 0u);
    // Member 0 is the player with role type 0, so the heroes are checked from index 1; the size
    // check above ensures there is at least one.
    for (std::size_t i = 1; i < battle->leftTeam->teamMember.size(); ++i)
        EXPECT_EQ(battle->leftTeam->teamMember[i]->roleType, 1u);
    EXPECT_EQ(battle->rightTeam->teamMember.size(), 2u) << "the boss comes in the second wave";
    std::set<std::uint32_t> types;
    std::set<std::string> ids;
    for (const auto& m : battle->leftTeam->teamMember)
        ids.insert(m->id);
    for (const auto& m : battle->rightTeam->teamMember)
        ids.insert(m->id);
    // The id set grows while the steps are walked in order, so a skill that names a second-wave
    // monster before the step that adds it fails here.
    for (const auto& step : battle->battleInfo) {
        types.insert(step->battlePointType);
        if (step->addMember)
            ids.insert(step->addMember->id);
        if (step->battlePointType == 1) {
            EXPECT_TRUE(ids.contains(step->pointTarget)) << step->pointTarget;
            for (const auto& t : step->skillInfo->targets)
                EXPECT_TRUE(ids.contains(t->skillTarget)) << t->skillTarget;
        }
    }
    // Compared as a whole set: a kind of step that stops appearing fails as much as a new one.
    EXPECT_EQ(types, (std::set<std::uint32_t>{1, 3, 4, 6, 7, 15, 16, 25}));
    EXPECT_EQ(c->last<GM_CommandAnswer>()->result, "ok w1");
}

std::shared_ptr<rapidjson::Document> contentTable(const char* name)
{
    // The extra {} is the end-of-stream iterator, so the whole file is read. Callers check the
    // returned pointer and its type before using it.
    std::ifstream in(demoContent() / "config" / name);
    return base::JSONUtil::parseOwned(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The leader opens a fight with the shield of the skill table and puts on the buff that skill's point names,
// a buff whose row shows an icon; the buff goes at the end.
TEST_F(BattleFeatureTest, TheLeaderOpensAFightShieldingItselfWithTheShieldsBuff)
{
    auto skills = contentTable("skillConfig.inf");
    auto buffs = contentTable("buffConfig.inf");
    ASSERT_TRUE(skills && skills->IsArray() && buffs && buffs->IsArray());
    // Zero stands for "not found" and is caught by the assertion after the loop. The expected id
    // comes from the content, so the test follows the table when the buff is renumbered.
    std::int32_t shieldBuff = 0;
    for (const auto& row : skills->GetArray()) {
        // Follows visual, cast, the first element, addBuff, buffId. A row with
        // "cast":[{"addBuff":{"buffId":7}}] would give 7.
        if (base::JSONUtil::getStr(&row, {"skillCode"}) == "10011")
            shieldBuff = base::JSONUtil::getInt(&row, {"visual", "cast", 0, "addBuff", "buffId"});
    }
    ASSERT_GT(shieldBuff, 0) << "the shield's point names its buff";
    std::string icon;
    for (const auto& row : buffs->GetArray()) {
        if (base::JSONUtil::getInt(&row, {"buffId"}) == shieldBuff)
            icon = base::JSONUtil::getStr(&row, {"iconRes"});
    }
    EXPECT_FALSE(icon.empty()) << "the shield's buff shows an icon";

    auto c = player("sue", true);
    fight(*c);
    auto battle = c->last<PlayBattleNotify>();
    ASSERT_TRUE(battle->leftTeam && !battle->leftTeam->teamMember.empty());
    const std::string leader = battle->leftTeam->teamMember[0]->id;
    const auto& steps = battle->battleInfo;
    // Steps of other types may come before the first skill and are skipped.
    const auto first = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s->battlePointType == 1; });
    ASSERT_NE(first, steps.end());
    ASSERT_TRUE((*first)->skillInfo);
    EXPECT_EQ((*first)->skillInfo->skillCode, "10011") << "the first skill of the fight is the shield";
    EXPECT_EQ((*first)->pointTarget, leader);
    ASSERT_EQ((*first)->skillInfo->targets.size(), 1u);
    EXPECT_EQ((*first)->skillInfo->targets[0]->skillTarget, leader) << "on the leader itself";
    // Keeps the reads of the following step inside the list.
    ASSERT_NE(first + 1, steps.end());
    EXPECT_EQ((*(first + 1))->battlePointType, 6u);
    EXPECT_EQ((*(first + 1))->pointTarget, leader);
    // A positive id puts a buff on and a negative one takes it off: with buff 7 this step holds
    // {7} and the leader's last change holds {-7}.
    EXPECT_EQ((*(first + 1))->changeBuffs, std::vector<std::int32_t>{shieldBuff});
    std::vector<std::int32_t> lastChange;
    // Each buff change of the leader overwrites the one before, so the last one remains. If the
    // shield were never taken off, this would still hold the positive id and fail.
    for (const auto& s : steps) {
        if (s->battlePointType == 6 && s->pointTarget == leader)
            lastChange = s->changeBuffs;
    }
    EXPECT_EQ(lastChange, std::vector<std::int32_t>{-shieldBuff}) << "the shield fades at the end";
}

TEST_F(BattleFeatureTest, TheLastBattleIsKeptPerAccountAndReplayedAsAStoredWar)
{
    // Declared outside the block so the bytes outlive both the client and the first world.
    std::vector<std::uint8_t> played;
    {
        auto c = player("bob", true);
        fight(*c);
        // Fights are numbered per account from w1, so this second one is w2, the id asked for
        // after the restart.
        fight(*c);
        EXPECT_EQ(c->last<GM_CommandAnswer>()->result, "ok w2");
        const auto bytes = c->last<PlayBattleNotify>()->toBytes();
        played.assign(bytes.bytes().begin(), bytes.bytes().end());
    }
    // After the restart the battle can only come from what was saved.
    startWorld();
    auto again = player("bob", false);
    auto view = std::make_shared<PlayerWarViewRequest>();
    view->warId = "w2";
    again->client.sendNetComamnd(view);
    ASSERT_TRUE(waitFor([&] { return again->count<PlayerWarViewAnswer>() == 1; }));
    rapidjson::Document war;
    // parse returns an error text, and an empty one means success.
    ASSERT_EQ(base::JSONUtil::parse(war, again->last<PlayerWarViewAnswer>()->warInfo), "");
    auto stored = PlayBattleNotify::createFromConfig(war);
    ASSERT_TRUE(stored);
    // Both battles are compared in their wire form, which covers the fields a message sends
    // without listing them here.
    const auto bytes = stored->toBytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes().begin(), bytes.bytes().end()), played)
        << "the stored war is the battle that was played";

    auto unknown = std::make_shared<GM_CommandRequest>();
    unknown->cmdLine = "fly";
    again->client.sendNetComamnd(unknown);
    // This client was made after the restart and has had no GM answer yet, so the count to wait
    // for is 1.
    ASSERT_TRUE(waitFor([&] { return again->count<GM_CommandAnswer>() == 1; }));
    EXPECT_EQ(again->last<GM_CommandAnswer>()->result, "unknown command: fly");
}

// A stage's pass request is fought by the player and the heroes of the saved default formation; the battle goes
// out before the pass answer, a first win of the stage after the player's is a new pass, and the account keeps
// the stage, the count and the gold across a restart of the world.
TEST_F(BattleFeatureTest, AStagePassIsFoughtByTheSavedFormationAndKeptPerAccount)
{
    std::uint32_t goldBefore = 0;
    {
        auto c = player("cid", true);
        goldBefore = static_cast<std::uint32_t>(state->roleOf("cid", "1")->info.gold);
        std::vector<std::int32_t> order;
        // The code is captured by value because it changes with each round, while the list is
        // captured by reference so both listeners append to one sequence.
        for (std::int32_t code : {CommandCodeBattle::PLAY_BATTLE_NOTIFY, CommandCodeActMap::PASS_ACT_MAP_ANSWER})
            c->client.addCommandEventListener(code,
                                              [&order, code](const net::NetCommandPtr&) { order.push_back(code); });
        auto pass = std::make_shared<PassActMapRequest>();
        // A new character starts with the first act, a0101, open, which makes a0102 the next one
        // it may pass.
        pass->actMapCode = "a0102";
        c->client.sendNetComamnd(pass);
        ASSERT_TRUE(waitFor([&] { return c->count<PassActMapAnswer>() == 1; }));
        EXPECT_EQ(order, (std::vector<std::int32_t>{CommandCodeBattle::PLAY_BATTLE_NOTIFY,
                                                    CommandCodeActMap::PASS_ACT_MAP_ANSWER}));
        const auto battle = c->last<PlayBattleNotify>();
        ASSERT_TRUE(battle->leftTeam);
        // The player and the three heroes of the starting formation (types 1, 2, 3), leader first.
        std::vector<std::string> roles;
        // Each member becomes "type:id", so hero m02 reads "1:m02"; the player has an empty role
        // id and reads "0:".
        for (const auto& m : battle->leftTeam->teamMember)
            roles.push_back(std::to_string(m->roleType) + ":" + m->roleId);
        EXPECT_EQ(roles, (std::vector<std::string>{"0:", "1:m01", "1:m02", "1:m03"}));
        const auto answer = c->last<PassActMapAnswer>();
        EXPECT_EQ(answer->actMapCode, "a0102");
        EXPECT_EQ(answer->isPassed, battle->battleWin);
        EXPECT_EQ(answer->isNewPass, battle->battleWin);
        // Fatal, because a replay and an open index of 1 below make sense only after a win.
        ASSERT_TRUE(battle->battleWin) << "the starting heroes win the first stage";
        c->client.sendNetComamnd(pass);
        ASSERT_TRUE(waitFor([&] { return c->count<PassActMapAnswer>() == 2; }));
        EXPECT_FALSE(c->last<PassActMapAnswer>()->isNewPass) << "the stage was passed before";
    }
    startWorld();
    const WorldState::Player* role = state->roleOf("cid", "1");
    ASSERT_NE(role, nullptr);
    const std::string& saved = role->features.at("battle");
    // Both fights count as battles, yet the open index in the campaign record stays at 1, since
    // the second pass was a replay. The searches match the saved text exactly, including its key
    // order and lack of spaces.
    EXPECT_NE(saved.find(R"("battles":2)"), std::string::npos);
    EXPECT_NE(role->features.at("campaign").find(R"("open":1,"at":"a0102")"), std::string::npos);
    EXPECT_GT(static_cast<std::uint32_t>(role->info.gold), goldBefore);
}

} // namespace
