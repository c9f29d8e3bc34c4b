/*
 * Checks that the life, attack and defence figures sent in player and hero records are real
 * values, that a stage battle uses the same life, and that the figures rise with a summons, level
 * and equipment rank. Each case enters through player, keeps the records received at entry and
 * compares them with what a later battle, answer or new entry brings. The last case changes the
 * kept record between two entries, so its second figures must come from the world's own state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/battleInfo.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The figures the world sends in its hero and player records are what its battles fight with, and they grow
// with the hero's level, stars and equipment rank.
class FighterFiguresTest : public WorldFeatureFixture {
protected:
    // An empty record function leaves the new role with its default values. Entry is awaited up to
    // the heroes' equipment notify, and the tests read the roster and the entry answer right after
    // it.
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c = client<EnterWorldAnswer, MercenaryCheckNotify, MercenaryEquipmentCheckNotify,
                        MercenaryUpgradeStarAnswer, PlayBattleNotify, PassActMapAnswer, PlayerAttributeCheckNotify>();
        enter<MercenaryEquipmentCheckNotify>(*c, user, user, record);
        return c;
    }
};

// The trace names the hero, since the same checks run over a whole roster and a bare failure would
// not tell which one broke.
void expectEveryFigure(const MercenaryInfo& info)
{
    SCOPED_TRACE(info.mercenaryId);
    EXPECT_GT(info.hp, 0);
    EXPECT_GT(info.physicalAttack, 0);
    EXPECT_GT(info.magicAttack, 0);
    EXPECT_GT(info.physicalDefense, 0);
    EXPECT_GT(info.magicDefense, 0);
    EXPECT_GT(info.treatmentValue, 0);
}

TEST_F(FighterFiguresTest, TheRecordsCarryTheFiguresTheStageBattleFightsWith)
{
    auto c = player("ann");
    const auto entry = c->last<EnterWorldAnswer>();
    ASSERT_TRUE(entry && entry->playerInfo);
    EXPECT_GT(entry->playerInfo->hp, 0);
    EXPECT_GT(entry->playerInfo->minDamage, 0);
    // Strictly greater, so a damage range shrunk to a single value fails.
    EXPECT_GT(entry->playerInfo->maxDamage, entry->playerInfo->minDamage);
    EXPECT_GT(entry->playerInfo->defense, 0);
    const auto roster = c->last<MercenaryCheckNotify>();
    for (const auto& info : roster->mercenaryList)
        expectEveryFigure(*info);

    auto pass = std::make_shared<PassActMapRequest>();
    pass->actMapCode = "a0101";
    c->client.sendNetComamnd(pass);
    // Waits for the stage's answer and then reads the battle, which therefore has to arrive no
    // later than that answer.
    ASSERT_TRUE(waitFor([&] { return c->count<PassActMapAnswer>() == 1; }));
    const auto battle = c->last<PlayBattleNotify>();
    ASSERT_TRUE(battle && battle->leftTeam);
    std::size_t heroes = 0;
    for (const auto& member : battle->leftTeam->teamMember) {
        if (member->roleType == 0) {
            EXPECT_EQ(member->maxHp, entry->playerInfo->hp) << "the player fights with its record's life";
            continue;
        }
        // Each fighting hero is looked up in the roster sent at entry, so the battle is compared
        // with what the client was shown and not with a fresh calculation.
        const auto record = world::test::heroIn(*roster, member->roleId);
        ASSERT_TRUE(record) << member->roleId;
        EXPECT_EQ(member->maxHp, record->hp) << member->roleId;
        ++heroes;
    }
    // Makes sure the loop compared at least one hero and not the player alone.
    EXPECT_GE(heroes, 1u);
}

TEST_F(FighterFiguresTest, ASummonsBeforeAndAfterDiffer)
{
    auto c = player("bob", [](LocalPlayerInfo& info) { info.gold = 5000; });
    std::shared_ptr<MercenaryInfo> ready;
    // Looks for a hero with no star yet and growth of at least 50. If several fit, the last one
    // listed is taken.
    for (const auto& info : c->last<MercenaryCheckNotify>()->mercenaryList)
        if (info->starNum == 0 && info->growth >= 50)
            ready = info;
    ASSERT_TRUE(ready);
    auto request = std::make_shared<MercenaryUpgradeStarReq>();
    request->mercenaryId = ready->mercenaryId;
    const auto answer = ask<MercenaryUpgradeStarAnswer>(*c, request);
    // The new record comes first: the roster compares the answer's old record with the one it holds then.
    const auto after = c->last<MercenaryCheckNotify>();
    // After the summons the notify holds just the changed hero, so index 0 below is that hero and
    // not the first of the roster.
    ASSERT_EQ(after->mercenaryList.size(), 1u);
    ASSERT_TRUE(answer && answer->oldInfo);
    const MercenaryInfo& before = *answer->oldInfo;
    const MercenaryInfo& now = *after->mercenaryList[0];
    expectEveryFigure(before);
    expectEveryFigure(now);
    // A summoned hero stands on its first star and puts on its starting set.
    EXPECT_GT(now.hp, before.hp);
    // The two attacks are added up, so the check holds whichever kind of attack the hero gains in.
    EXPECT_GT(now.physicalAttack + now.magicAttack, before.physicalAttack + before.magicAttack);
    EXPECT_GT(now.physicalDefense, before.physicalDefense);
}

// Each thing a figure counts raises it, the world's record read back after a restart.
TEST_F(FighterFiguresTest, FiguresGrowWithLevelAndEquipmentRankAndAreKept)
{
    std::int32_t lowHp = 0;
    std::int32_t lowDefense = 0;
    {
        auto c = player("cid");
        // Both low figures are copied out, because the client and its messages are gone at the end
        // of this block.
        lowHp = c->last<EnterWorldAnswer>()->playerInfo->hp;
        lowDefense = c->last<EnterWorldAnswer>()->playerInfo->defense;
    }
    startWorld();
    const std::string id = state->roleOf("cid", "1")->info.playerId;
    // The record is changed while nobody has entered, so the higher figures can reach the client
    // only through the entry that follows.
    state->updateRecord(id, [](LocalPlayerInfo& info) {
        info.level = 10;
        info.equipRank = 3;
    });
    auto again = client<EnterWorldAnswer, MercenaryEquipmentCheckNotify>();
    // The empty role name enters the role already stored for cid.
    enter<MercenaryEquipmentCheckNotify>(*again, "cid", "");
    const auto entry = again->last<EnterWorldAnswer>();
    ASSERT_TRUE(entry && entry->playerInfo);
    EXPECT_GT(entry->playerInfo->hp, lowHp);
    EXPECT_GT(entry->playerInfo->defense, lowDefense);
    EXPECT_EQ(state->roleOf("cid", "1")->info.hp, entry->playerInfo->hp) << "the world keeps what it sent";
}

} // namespace
