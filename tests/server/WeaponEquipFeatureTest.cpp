/*
 * Runs a game server and its clients on one manual loop and checks the weapon equip rules through
 * the messages the clients record. A test makes its clients with player(), which logs in and
 * enters the world, then uses ask() where an answer is expected and send() where the request may
 * be refused. Bag contents are rebuilt from recorded notifications, while role records are read
 * straight from state. A startWorld() inside a test replaces both server and state over the same
 * directory, so what a client hears afterwards was loaded from storage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/bag/equip.h"
#include "net/messages/bag/equipWeaponEquip.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/playerBag.h"
#include "net/messages/shop/GM.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The world's weapon equips and fragments: a new character holds the fragments of one equip, assembling takes
// them, a held equip is worn, and fragments are robbed from accounts holding them or from robots, one attempt
// at a time, the records kept for both sides and the wars replayed by their ids.
class WeaponEquipFeatureTest : public WorldFeatureFixture {
protected:
    // send() waits for the answer to a GM line, so an account whose client is passed to it has to
    // be listed here; bob only logs in.
    WeaponEquipFeatureTest()
        : WorldFeatureFixture({.gameMasters = {"ann"}})
    {
    }
    // A new player starts at the demo's robbing level (robSetting.openLevel), then `record` changes it.
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        // count(), last() and ask() see only recorded classes, so a message class that a new test
        // waits for belongs in this list unless the client records it anyway.
        auto c = client<WeaponCheckNotify, AssembleWeaponEquipAnswer, UseWeaponEquipAnswer, RobFragmentListCheckNotify,
                        RobFragmentInfoCheckNotify, RobTimesCheckNotify, PlayerCounterCheckNotify,
                        PlayerMoneyChangeNotify, PlayBattleNotify, PlayerWarViewAnswer, GM_CommandAnswer>();
        // Read before enter(), which creates the role: afterwards every user would look like a
        // returning one. A new ann gets the role "Rann"; a returning one passes an empty name, so
        // no second role is made.
        const bool fresh = !state->roleOf(user, "1");
        enter<WeaponCheckNotify, RobFragmentInfoCheckNotify>(*c, user, fresh ? "R" + user : "",
                                                             [&](LocalPlayerInfo& info) {
                                                                 // A returning player keeps the stored level; only a
                                                                 // new role is lifted to kRobLevel.
                                                                 if (fresh)
                                                                     info.level = kRobLevel;
                                                                 // The default is an empty std::function, and calling
                                                                 // one throws.
                                                                 if (record)
                                                                     record(info);
                                                             });
        return c;
    }
    static constexpr std::uint32_t kRobLevel = 14;
    // The last cells sent of a bag, by cell.
    static std::map<std::uint32_t, std::shared_ptr<GameItemInfo>> bag(const WorldTestClient& c, std::uint32_t index)
    {
        // Replays the notifications in order of arrival, so a later one overwrites the cell and
        // the map ends at the newest contents. A cell sent without an item stays in the map as a
        // null pointer: it still counts in size(), and readers must test it.
        std::map<std::uint32_t, std::shared_ptr<GameItemInfo>> cells;
        for (const auto& cmd : c.received)
            if (auto notify = std::dynamic_pointer_cast<PlayerBagItemCheckNotify>(cmd);
                notify && notify->bagIndex == index)
                for (const auto& e : notify->items)
                    cells[e->bagIndex] = e->itemInfo;
        return cells;
    }
    static std::int32_t fragments(const WorldTestClient& c, const std::string& code)
    {
        // Sums over cells, as one code may lie in several stacks; the result is signed to compare
        // with plain integer expectations.
        std::int32_t n = 0;
        for (const auto& [cell, item] : bag(c, 2))
            if (item && item->itemCode == code)
                n += static_cast<std::int32_t>(item->itemCount);
        return n;
    }
    // Sends the request; a refusal sends nothing, so a GM answer behind it closes the turn.
    void send(WorldTestClient& c, net::NetCommandPtr request)
    {
        // The request goes out before the GM line, so once that answer is in, an unchanged count
        // of the expected answer shows the refusal.
        c.client.sendNetComamnd(std::move(request));
        auto gm = std::make_shared<GM_CommandRequest>();
        gm->cmdLine = "help";
        ask<GM_CommandAnswer>(c, gm);
    }
    std::shared_ptr<AssembleWeaponEquipRequest> assemble(const std::string& code)
    {
        auto r = std::make_shared<AssembleWeaponEquipRequest>();
        r->assembleItemCode = code;
        return r;
    }
    // The target is either a player id taken from state or a robot's id such as "robber1"; the
    // request has the same form for both.
    std::shared_ptr<RobFragmentRequest> rob(const std::string& who, const std::string& code)
    {
        auto r = std::make_shared<RobFragmentRequest>();
        r->robPlayerId = who;
        r->robItemCode = code;
        return r;
    }
};

TEST_F(WeaponEquipFeatureTest, AssembleTakesTheFragmentsAndAHeldEquipIsWornAcrossARestart)
{
    auto c = player("ann");
    // A new character's ten fragments are exactly what one wpJuFu takes, so one assembly brings
    // the count to 0 and a second is refused.
    EXPECT_EQ(fragments(*c, "fgJuFu"), 10);
    EXPECT_TRUE(bag(*c, 3).empty());

    send(*c, assemble("wpFaZhang"));
    EXPECT_EQ(c->count<AssembleWeaponEquipAnswer>(), 0u) << "no fragments of it";
    const auto made = ask<AssembleWeaponEquipAnswer>(*c, assemble("wpJuFu"));
    EXPECT_EQ(made->assembleItemCode, "wpJuFu");
    EXPECT_EQ(fragments(*c, "fgJuFu"), 0);
    // The world chooses the item id, so it is read back from the bag to be worn and to be
    // recognised after the restart.
    const auto equips = bag(*c, 3);
    ASSERT_EQ(equips.size(), 1u);
    const std::string id = equips.begin()->second->itemId;
    EXPECT_EQ(equips.begin()->second->itemCode, "wpJuFu");
    send(*c, assemble("wpJuFu"));
    EXPECT_EQ(c->count<AssembleWeaponEquipAnswer>(), 1u) << "the fragments are spent";

    auto wear = std::make_shared<UseWeaponEquipRequest>();
    // An id that is not in the player's bag is refused without an answer, so the count stays at 0.
    wear->weaponEquipId = "someone-elses";
    send(*c, wear);
    EXPECT_EQ(c->count<UseWeaponEquipAnswer>(), 0u);
    wear = std::make_shared<UseWeaponEquipRequest>();
    wear->weaponEquipId = id;
    const auto worn = ask<UseWeaponEquipAnswer>(*c, wear);
    ASSERT_TRUE(worn->weaponInfo);
    EXPECT_EQ(worn->weaponInfo->weaponId, "JuFu");
    EXPECT_EQ(worn->weaponInfo->weaponEquipItemId, id);

    // The client is dropped first because startWorld() destroys the server it is connected to;
    // player() then connects to the new server's port.
    c.reset();
    startWorld();
    auto again = player("ann");
    const auto weapons = again->last<WeaponCheckNotify>();
    ASSERT_EQ(weapons->hasWeaponList.size(), 2u);
    EXPECT_EQ(weapons->hasWeaponList[1]->weaponEquipItemId, id);
    EXPECT_EQ(bag(*again, 3).size(), 1u);
    EXPECT_EQ(fragments(*again, "fgJuFu"), 0);
}

TEST_F(WeaponEquipFeatureTest, CandidatesAreHoldersThenRobotsFiveAtMost)
{
    // Both levels lie below kRobLevel, yet the list is still sent: the level gate is checked on
    // the rob itself.
    auto bob = player("bob", [](LocalPlayerInfo& info) { info.level = 12; });
    // Bob is offline from here on, so a holder need not be connected to be a candidate.
    bob.reset();
    auto ann = player("ann", [](LocalPlayerInfo& info) { info.level = 10; });
    const auto list = ask<RobFragmentListCheckNotify>(*ann, std::make_shared<RefreshRobFragmentListRequest>());
    ASSERT_EQ(list->robList.size(), 5u);
    EXPECT_EQ(list->robList[0]->name, "Rbob");
    EXPECT_FALSE(list->robList[0]->isRobot);
    EXPECT_EQ(list->robList[0]->level, 12u);
    // One holder leaves four of the five places, indices 1 to 4, to robots.
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_TRUE(list->robList[i]->isRobot) << i;
    for (const auto& c : list->robList)
        EXPECT_NE(c->playerId, state->roleOf("ann", "1")->info.playerId) << "never the player";
}

TEST_F(WeaponEquipFeatureTest, AttemptsAreBoughtForMoneyUpToTheFreeOnes)
{
    // 15 covers the first price of 10 and leaves 5, too little for the second price of 20.
    auto c = player("ann", [](LocalPlayerInfo& info) { info.money = 15; });
    // The demo's robSetting: five free attempts, purchases at 10 and 20.
    EXPECT_EQ(c->last<RobTimesCheckNotify>()->robTimes, 5);
    send(*c, std::make_shared<BuyRobFragmentCountRequest>());
    EXPECT_EQ(c->count<PlayerMoneyChangeNotify>(), 0u) << "the attempts are full";

    const std::string robot = "robber1";
    // The rob takes the attempts from 5 to 4, which makes room for the purchase that was refused
    // before.
    ask<RobFragmentInfoCheckNotify>(*c, rob(robot, "fgDaJian"));
    EXPECT_EQ(c->last<RobTimesCheckNotify>()->robTimes, 4);
    ask<RobTimesCheckNotify>(*c, std::make_shared<BuyRobFragmentCountRequest>());
    EXPECT_EQ(c->last<RobTimesCheckNotify>()->robTimes, 5);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, 5);
    const auto counter = c->last<PlayerCounterCheckNotify>();
    ASSERT_EQ(counter->counterItems.size(), 1u);
    EXPECT_EQ(counter->counterItems[0]->itemFlag, "$robBuyTimes");
    EXPECT_EQ(counter->counterItems[0]->numOfTiming, 1u);

    // Spends an attempt again, so the next refusal comes from the price and not from full
    // attempts.
    ask<RobFragmentInfoCheckNotify>(*c, rob(robot, "fgDaJian"));
    send(*c, std::make_shared<BuyRobFragmentCountRequest>());
    EXPECT_EQ(c->count<PlayerMoneyChangeNotify>(), 1u) << "20 money needed, 5 held";
    EXPECT_EQ(state->roleOf("ann", "1")->info.money, 5);
}

// Below the robbing level a rob is refused before anything is spent; at the level the same rob is fought.
TEST_F(WeaponEquipFeatureTest, RobbingOpensAtItsLevel)
{
    auto c = player("ann", [](LocalPlayerInfo& info) { info.level = kRobLevel - 1; });
    // Taken at entry, so the test compares with whatever number of free attempts the content
    // gives.
    const std::int32_t attempts = c->last<RobTimesCheckNotify>()->robTimes;
    send(*c, rob("robber1", "fgDaJian"));
    EXPECT_EQ(c->count<PlayBattleNotify>(), 0u);
    EXPECT_EQ(c->last<RobTimesCheckNotify>()->robTimes, attempts);
    // Changes the record under the running server: the next rob must see the new level without a
    // new login.
    state->updateRecord(state->roleOf("ann", "1")->info.playerId,
                        [](LocalPlayerInfo& info) { info.level = kRobLevel; });
    ask<RobFragmentInfoCheckNotify>(*c, rob("robber1", "fgDaJian"));
    EXPECT_EQ(c->count<PlayBattleNotify>(), 1u);
    EXPECT_EQ(c->last<RobTimesCheckNotify>()->robTimes, attempts - 1);
}

TEST_F(WeaponEquipFeatureTest, ARobIsFoughtRecordedForBothSidesAndReplayedByItsWar)
{
    auto bob = player("bob");
    bob.reset();
    const std::string bobId = state->roleOf("bob", "1")->info.playerId;
    auto ann = player("ann");
    // The fragment must be in the target's bag: bob, a new character, holds fgJuFu but no
    // fgDaJian.
    send(*ann, rob(bobId, "fgDaJian"));
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 0u) << "bob holds no such fragment";

    // Entering already brought one such message, so the rob is measured against this count.
    const std::size_t records = ann->count<RobFragmentInfoCheckNotify>();
    const auto info = ask<RobFragmentInfoCheckNotify>(*ann, rob(bobId, "fgJuFu"));
    EXPECT_EQ(ann->count<RobFragmentInfoCheckNotify>(), records + 1);
    ASSERT_EQ(ann->count<PlayBattleNotify>(), 1u);
    EXPECT_EQ(ann->last<PlayBattleNotify>()->battleType, 4u);
    ASSERT_EQ(info->robInfo.size(), 1u);
    const auto record = info->robInfo[0];
    EXPECT_EQ(record->robPlayerName, "Rann");
    EXPECT_EQ(record->robedPlayerName, "Rbob");
    EXPECT_EQ(record->robItemCode, "fgJuFu");
    // The fight may end either way, so the expectation follows the record: a won rob moves one
    // fragment, 10 to 11 here and 10 to 9 in bob's bag below, and a lost one moves none.
    EXPECT_EQ(fragments(*ann, "fgJuFu"), record->isSuccessed ? 11 : 10);

    auto view = std::make_shared<PlayerWarViewRequest>();
    view->warId = record->warId;
    const auto war = ask<PlayerWarViewAnswer>(*ann, view);
    EXPECT_FALSE(war->warInfo.empty());
    // Ties the stored war to the battle just shown, as its text must contain the same battle id.
    EXPECT_NE(war->warInfo.find(ann->last<PlayBattleNotify>()->battleID), std::string::npos);
    ann.reset();

    startWorld();
    bob = player("bob");
    const auto theirs = bob->last<RobFragmentInfoCheckNotify>();
    ASSERT_EQ(theirs->robInfo.size(), 1u) << "the robbed side reads the record too, after a restart";
    EXPECT_EQ(theirs->robInfo[0]->warId, record->warId);
    EXPECT_EQ(fragments(*bob, "fgJuFu"), record->isSuccessed ? 9 : 10);
}

TEST_F(WeaponEquipFeatureTest, RecordsAreFiveNewestFirst)
{
    auto c = player("ann", [](LocalPlayerInfo& info) { info.level = 20; });
    // Each ask() waits for one more record message, so the five robs run one after another and use
    // up the five attempts.
    for (int i = 0; i < 5; ++i)
        ask<RobFragmentInfoCheckNotify>(*c, rob("robber2", "fgDaJian"));
    send(*c, rob("robber2", "fgDaJian"));
    EXPECT_EQ(c->count<PlayBattleNotify>(), 5u) << "five attempts a day";
    c.reset();
    // The role exists by now, so its level stays 20 and the records come with the entry message.
    c = player("ann");
    const auto records = c->last<RobFragmentInfoCheckNotify>();
    ASSERT_EQ(records->robInfo.size(), 5u);
    // Cuts the war id from its last dash to the end; "-5" marks the fifth war, so the newest
    // stands first. An id without a dash would make substr throw.
    EXPECT_EQ(records->robInfo[0]->warId.substr(records->robInfo[0]->warId.rfind('-')), "-5");
}

} // namespace
