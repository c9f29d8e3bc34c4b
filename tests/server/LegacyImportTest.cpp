#include <gtest/gtest.h>

#include <filesystem>

#include "net/messages/bag/playerBag.h"
#include "net/messages/records/playerBag.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::WorldState;
using kv::world::test::WorldFeatureFixture;

namespace {

// A data folder as the world before the store left it: one JSON file, written by that world with three
// accounts (ann with a player who sold from her bag and saved feature states, ben with players on two servers,
// cid with none).
class LegacyImportTest : public WorldFeatureFixture {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(kv::test::fixturePath("world/legacy-state/world-state.json"),
                                   dir.path() / WorldState::kLegacyFileName);
        WorldFeatureFixture::SetUp();
    }
};

TEST_F(LegacyImportTest, TheOldStateFileIsImportedOnceAndItsPlayersGoOn)
{
    EXPECT_NE(state->imported().find("imported 3 accounts and 3 players"), std::string::npos) << state->imported();
    EXPECT_EQ(state->accountCount(), 3u);
    EXPECT_EQ(state->playerCount(), 3u);

    auto ann = client();
    enter<EnterWorldAnswer>(*ann, "ann", "");
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerBagItemCheckNotify>() > 0; }));
    const auto entered = ann->last<EnterWorldAnswer>();
    ASSERT_TRUE(entered && entered->playerInfo);
    EXPECT_EQ(entered->failureReason, "");
    EXPECT_EQ(entered->playerInfo->playerName, "Ann");
    EXPECT_EQ(entered->playerInfo->playerId, "100001");
    EXPECT_EQ(entered->playerInfo->level, 3u);
    EXPECT_EQ(entered->playerInfo->exp, 40);
    EXPECT_EQ(entered->playerInfo->gold, 600);
    EXPECT_EQ(entered->playerInfo->currHeadIndex, 2);
    EXPECT_EQ(entered->clientConfig, "music=0;zoom=2");
    // Her bag as she left it: three potions after selling two, the iron ore sold whole.
    const auto bag = ann->lastBag();
    ASSERT_TRUE(bag);
    std::map<std::uint32_t, std::uint32_t> counts;
    for (const auto& cell : bag->items)
        if (cell && cell->itemInfo)
            counts[cell->bagIndex] = cell->itemInfo->itemCount;
    EXPECT_EQ(counts.size(), 8u);
    EXPECT_EQ(counts[0], 3u);
    EXPECT_FALSE(counts.contains(3));
    const WorldState::Player* player = state->roleOf("ann", "1");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->features.at("skills"), R"({"learnt":[{"id":"s1","level":2}]})");

    // The other accounts log in with their old passwords; a wrong one is still refused.
    auto ben = client();
    enter<EnterWorldAnswer>(*ben, "ben", "");
    ASSERT_TRUE(ben->last<EnterWorldAnswer>()->playerInfo);
    EXPECT_EQ(ben->last<EnterWorldAnswer>()->playerInfo->playerName, "Ben");
    ASSERT_TRUE(state->roleOf("ben", "2"));
    EXPECT_EQ(state->roleOf("ben", "2")->info.playerName, "Benny");
    EXPECT_EQ(state->login("cid", base::CryptoUtil::md5Str("pw"), false), WorldState::Login::Accepted);
    EXPECT_EQ(state->login("cid", base::CryptoUtil::md5Str("other"), false), WorldState::Login::WrongPassword);
    // New players do not take the old ones' ids.
    auto cid = client();
    enter<EnterWorldAnswer>(*cid, "cid", "Cid");
    ASSERT_TRUE(cid->last<EnterWorldAnswer>()->playerInfo);
    EXPECT_EQ(cid->last<EnterWorldAnswer>()->playerInfo->playerId, "100004");

    // Started again, the world reads its store and leaves the old file alone.
    std::filesystem::remove(dir.path() / WorldState::kLegacyFileName);
    std::filesystem::copy_file(kv::test::fixturePath("world/legacy-state/world-state.json"),
                               dir.path() / WorldState::kLegacyFileName);
    ann.reset();
    ben.reset();
    cid.reset();
    startWorld();
    EXPECT_EQ(state->imported(), "");
    EXPECT_EQ(state->playerCount(), 4u);
    EXPECT_EQ(state->roleOf("ann", "1")->info.gold, 600);
}

} // namespace
