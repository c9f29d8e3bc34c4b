#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/BaseServices.h"
#include "base/CryptoUtil.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "net/messages/SsKey.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "net/messages/records/battleInfo.h"
#include "net/messages/social/friend.h"
#include "platform/EventLoop.h"
#include "server/GameServer.h"
#include "server/PasswordHash.h"
#include "server/WorldState.h"
#include "server/features/FighterFigures.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv::world::test {

// The demo content, whose tables the world's features read their rules from.
inline std::filesystem::path demoContent() { return kv::test::sourceDir() / "demo" / "world" / "content"; }

// The hero of that id in a hero list the world sent; null when it is not there.
inline std::shared_ptr<net::messages::MercenaryInfo> heroIn(const net::messages::MercenaryCheckNotify& notify,
                                                            const std::string& id)
{
    for (const auto& info : notify.mercenaryList)
        if (info && info->mercenaryId == id)
            return info;
    return nullptr;
}

// The second the server's clock reads when a test's world starts, unless its settings say otherwise.
inline constexpr std::int64_t kWorldClockStart = 1700000000;

// How many members of a battle's side belong to the role `who` (its leader and its heroes), each checked to
// fight with the life the world shows for it.
inline std::size_t expectShownLives(const net::messages::BattleTeamInfo& team, const WorldState::Player& who)
{
    const std::string& id = who.info.playerId;
    std::size_t checked = 0;
    for (const auto& member : team.teamMember) {
        if (!member || (member->id != id && !member->id.starts_with(id + "_")))
            continue;
        SCOPED_TRACE(member->id);
        const auto figures = member->id == id ? std::optional(FighterFigures::ofKeptRole(demoContent(), who))
                                              : FighterFigures::ofKept(demoContent(), who, member->roleId);
        EXPECT_TRUE(figures) << "not a hero of the role";
        if (figures)
            EXPECT_EQ(member->maxHp, std::max(1, figures->hp));
        ++checked;
    }
    return checked;
}

// The life a robot of `level` fights with: a role of its level that wears nothing.
inline std::int32_t robotLife(std::int32_t level) { return FighterFigures::ofRole(demoContent(), level, 0, {}).hp; }

// How a test's world differs from the usual one.
struct WorldSettings {
    // The demo content, for features whose rules read its tables.
    bool content = true;
    // Where the server's clock (WorldFeatureFixture::now) starts.
    std::int64_t clockStart = kWorldClockStart;
    // The accounts whose GM lines the world answers.
    std::vector<std::string> gameMasters = {};
};

// A local world on the test's manual loop, the development digest keys installed, and its players as
// net-library clients. A test's fixture says how its world differs (WorldSettings) and makes its players with
// client<messages it records...>() and enter<messages that end the entry...>().
class WorldFeatureFixture : public ::testing::Test {
protected:
    // The base run of the world and its players: their session keys' source.
    base::BaseServices m_base;
    // Few rounds of the key derivation: the tests check the scheme, not its cost.
    static constexpr std::int32_t kIterations = 64;
    static constexpr std::int64_t kServerTime = kWorldClockStart;

    explicit WorldFeatureFixture(WorldSettings settings = {})
        : now(settings.clockStart)
        , m_settings(settings)
    {
        installKeySource();
    }
    ~WorldFeatureFixture() override = default;

    void SetUp() override
    {
        // Again into the newest base run: a fixture's own run (made after this one's) is the current one.
        installKeySource();
        installDigestKeys();
        if (!HasFatalFailure())
            startWorld();
    }

    // Each login of a test draws a key of its own: the world refuses a key it saw from the account minutes ago as
    // a copied frame, and a random draw repeats a test's earlier one now and then.
    static void installKeySource()
    {
        net::messages::SsKey::setSource([next = 0]() mutable {
            return (static_cast<double>(next++ % net::messages::SsKey::RANGE) + 0.5) / net::messages::SsKey::RANGE;
        });
    }

    // The keys the client digests its login with, read from the settings file as the world reads them.
    static void installDigestKeys()
    {
        ASSERT_EQ(base::Settings::load(kv::test::fixturePath("settings.dev.json")), "");
        net::DigestSettings digest;
        ASSERT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
        net::DigestSettings::install(std::move(digest));
    }

    // Game masters of these accounts, each with the credential of the password the fixture logs in with.
    static std::vector<GameServer::Config::GameMaster> gameMastersOf(const std::vector<std::string>& accounts,
                                                                     const std::string& password = "pw")
    {
        std::vector<GameServer::Config::GameMaster> masters;
        for (const std::string& account : accounts)
            masters.push_back({account, PasswordHash::credential(base::CryptoUtil::md5Str(password), 1)});
        return masters;
    }

    // A new server over the state file (a restart when one runs), `tweak` changing the settings of this start.
    void startWorld(const std::function<void(GameServer::Config&)>& tweak = {})
    {
        server.reset();
        state = std::make_unique<WorldState>(dir.path(), kIterations);
        ASSERT_EQ(state->load(), "");
        GameServer::Config config;
        if (m_settings.content)
            config.content = demoContent();
        config.clockSeconds = [this] { return now; };
        config.gameMasters = gameMastersOf(m_settings.gameMasters);
        if (tweak)
            tweak(config);
        server = std::make_unique<GameServer>(loop, *state, config);
        server->onLog = [this](const std::string& line) { log.push_back(line); };
        ASSERT_TRUE(server->start()) << server->error();
    }

    bool waitFor(const std::function<bool()>& done) { return loop.runUntil(done); }

    // A client on the world that records, besides its own messages, those of the classes given.
    template <class... Recorded>
    std::unique_ptr<WorldTestClient> client()
    {
        auto c = std::make_unique<WorldTestClient>(loop, server->port());
        c->record<Recorded...>();
        return c;
    }

    // Logs `user` in, creates its role named `role` (none when empty), lets the world change the role's record
    // and enters the world: done once the first message of each Ready class arrived.
    template <class... Ready>
    void enter(WorldTestClient& c, const std::string& user, const std::string& role,
               const std::function<void(net::messages::LocalPlayerInfo&)>& record = {},
               const std::string& password = "pw")
    {
        static_assert(sizeof...(Ready) > 0, "an entry ends with a message");
        using namespace net::messages;
        c.client.connect(user, base::CryptoUtil::md5Str(password));
        EXPECT_TRUE(waitFor([&] { return c.count<LoginAnswer>() == 1; })) << user;
        if (!role.empty()) {
            c.createRole(role);
            EXPECT_TRUE(waitFor([&] { return c.count<CreateRoleAnswer>() == 1; })) << role;
        }
        if (record) {
            const WorldState::Player* player = state->roleOf(user, c.client.serverId());
            EXPECT_TRUE(player) << user;
            if (player)
                state->updateRecord(player->info.playerId, record);
        }
        c.enterWorld();
        EXPECT_TRUE(waitFor([&] { return ((c.count<Ready>() == 1) && ...); })) << user;
    }

    // Sends the request and waits for the next Answer: that answer (the last one when it never came).
    template <class Answer>
    std::shared_ptr<Answer> ask(WorldTestClient& c, net::NetCommandPtr request)
    {
        const std::size_t before = c.count<Answer>();
        c.client.sendNetComamnd(std::move(request));
        EXPECT_TRUE(waitFor([&] { return c.count<Answer>() > before; }));
        return c.last<Answer>();
    }

    // Sends the request and waits for a log line of the world's about it, then lets the world send its answers:
    // false when no such line came.
    bool askAndLogged(WorldTestClient& c, net::NetCommandPtr request, const std::string& about)
    {
        const std::size_t before = log.size();
        c.client.sendNetComamnd(std::move(request));
        const bool found = waitFor([&] {
            for (std::size_t i = before; i < log.size(); ++i)
                if (log[i].find(about) != std::string::npos)
                    return true;
            return false;
        });
        loop.poll();
        return found;
    }

    // The record of the role of `user` on the world's server "1".
    const net::messages::LocalPlayerInfo& record(const std::string& user) { return state->roleOf(user, "1")->info; }

    // The player id of the role of `user`.
    std::string idOf(const std::string& user) { return record(user).playerId; }
    // `aUser` (on client `a`) asks `bUser` (on `b`) to be friends and `b` agrees: done once `a` hears its friends
    // again after the agreement.
    void befriend(WorldTestClient& a, WorldTestClient& b, const std::string& aUser, const std::string& bUser)
    {
        using namespace net::messages;
        auto ask = std::make_shared<PlayerAddFriendRequest>();
        ask->targetPlayerId = idOf(bUser);
        a.client.sendNetComamnd(ask);
        ASSERT_TRUE(waitFor([&] { return b.count<PlayerMailNotify>() > 0; }));
        auto agree = std::make_shared<PlayerProcessAddFriendRequestReply>();
        agree->sourcePlayerId = idOf(aUser);
        agree->isAgreed = true;
        const std::size_t before = a.count<PlayerFriendCheckNotify>();
        b.client.sendNetComamnd(agree);
        ASSERT_TRUE(waitFor([&] { return a.count<PlayerFriendCheckNotify>() > before; }));
    }
    // Every item the bag of the role of `user` holds, stacks counted whole.
    std::int64_t bagItems(const std::string& user)
    {
        return state->store()
            .integer("SELECT COALESCE(SUM(count), 0) FROM bag_items WHERE player_id = ?", {record(user).playerId})
            .value_or(0);
    }
    // How many of the item `code` that bag holds.
    std::int64_t bagCount(const std::string& user, const std::string& code)
    {
        return state->store()
            .integer("SELECT COALESCE(SUM(count), 0) FROM bag_items WHERE player_id = ? AND item_code = ?",
                     {record(user).playerId, code})
            .value_or(0);
    }

    // The counter's value in the last counter notification that carried it; -1 when none did.
    static std::int32_t counter(const WorldTestClient& c, const std::string& flag)
    {
        for (auto it = c.received.rbegin(); it != c.received.rend(); ++it)
            if (auto counters = std::dynamic_pointer_cast<net::messages::PlayerCounterCheckNotify>(*it))
                for (const auto& item : counters->counterItems)
                    if (item && item->itemFlag == flag)
                        return static_cast<std::int32_t>(item->numOfTiming);
        return -1;
    }

    // What the server's clock reads: the test moves it, the system's clock never does.
    std::int64_t now;
    kv::test::TempDir dir;
    platform::ManualLoop loop;
    std::unique_ptr<WorldState> state;
    std::unique_ptr<GameServer> server;
    // The server's log lines since the test began.
    std::vector<std::string> log;

private:
    WorldSettings m_settings;
};

} // namespace kv::world::test
