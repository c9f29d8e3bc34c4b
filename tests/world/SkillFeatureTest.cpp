#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/bag/playerUpgrade.h"
#include "net/messages/login/player.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"
#include "tools/world/GameServer.h"
#include "tools/world/WorldState.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::GameServer;
using kv::world::WorldState;
using kv::world::test::WorldTestClient;

namespace {

// The world's skill records: the starting skills on entry, upgrades answered with the skill's new state, and
// the state kept per account across a restart.
class SkillFeatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
        startWorld();
    }
    void startWorld()
    {
        server.reset();
        state = std::make_unique<WorldState>(dir.path(), 64);
        ASSERT_EQ(state->load(), "");
        GameServer::Config config;
        config.clockSeconds = [] { return std::int64_t{1700000000}; };
        config.content = kv::test::sourceDir() / "demo" / "world" / "content";
        server = std::make_unique<GameServer>(loop, *state, config);
        ASSERT_TRUE(server->start()) << server->error();
    }
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create)
    {
        auto c = std::make_unique<WorldTestClient>(loop, server->port());
        c->client.regNetCommand<PlayerLearnedSkillsCheckNotify, PlayerLearnedSkillNotify>();
        for (const std::int32_t code :
             {CommandCodePlayer::PLAYER_LEARNED_SKILLS_CHECK_NOTIFY, CommandCodePlayer::PLAYER_LEARNED_SKILL_NOTIFY})
            c->client.addCommandEventListener(
                code, [raw = c.get()](const net::NetCommandPtr& cmd) { raw->received.push_back(cmd); });
        c->client.connect(user, base::CryptoUtil::md5Str("pw"));
        EXPECT_TRUE(loop.runUntil([&] { return c->count<LoginAnswer>() == 1; }));
        if (create) {
            c->createRole(user);
            EXPECT_TRUE(loop.runUntil([&] { return c->count<CreateRoleAnswer>() == 1; }));
        }
        c->enterWorld();
        EXPECT_TRUE(loop.runUntil([&] { return c->count<PlayerLearnedSkillsCheckNotify>() == 1; }));
        return c;
    }
    std::shared_ptr<PlayerLearnedSkillNotify> upgrade(WorldTestClient& c, const std::string& code, std::uint32_t items)
    {
        const std::size_t before = c.count<PlayerLearnedSkillNotify>();
        auto request = std::make_shared<PlayerSkillUpgradeRequest>();
        request->skillCode = code;
        request->items.set("book", items);
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(loop.runUntil([&] { return c.count<PlayerLearnedSkillNotify>() > before; }));
        return c.last<PlayerLearnedSkillNotify>();
    }

    kv::test::TempDir dir;
    platform::ManualLoop loop;
    std::unique_ptr<WorldState> state;
    std::unique_ptr<GameServer> server;
};

TEST_F(SkillFeatureTest, UpgradesAreAnsweredAndKeptPerAccountAcrossARestart)
{
    {
        const auto c = player("learner", true);
        const auto start = c->last<PlayerLearnedSkillsCheckNotify>();
        ASSERT_TRUE(start);
        ASSERT_NE(start->learnedSkills.find("10013"), nullptr);
        EXPECT_EQ(*start->learnedSkills.find("10013"), 1u);
        auto answer = upgrade(*c, "10013", 13);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->skillCode, "10013");
        EXPECT_EQ(answer->skillLevel, 2u);
        EXPECT_EQ(answer->skillExp, 30u);
        answer = upgrade(*c, "99999", 5);
        EXPECT_EQ(answer->skillLevel, 0u) << "a skill not learned does not grow";
    }
    const auto other = player("other", true);
    EXPECT_EQ(*other->last<PlayerLearnedSkillsCheckNotify>()->learnedSkills.find("10013"), 1u);
    startWorld();
    const auto again = player("learner", false);
    const auto kept = again->last<PlayerLearnedSkillsCheckNotify>();
    EXPECT_EQ(*kept->learnedSkills.find("10013"), 2u);
    EXPECT_EQ(*kept->skillExps.find("10013"), 30u);
}

} // namespace
