/*
 * Drives the bag through move, sort, open and use requests and judges the result mainly by what a
 * client can see. The cell messages a client has received are replayed in order into a map, and
 * tests compare such maps from before and after a request. Refused requests are answered as well,
 * which lets every step wait for a message before it checks that nothing changed. Restarting the
 * world and entering again shows what was stored, because a new client starts without any
 * messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "net/messages/bag/items.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"
#include "server/features/BagFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::BagFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

using Cells = std::map<std::uint32_t, std::pair<std::string, std::uint32_t>>;

// The world's bag over the demo content: moves, sorting, unlocking for gold and using items, every answer a
// set of cell, capacity, record and gold notifications, kept per account across restarts.
class BagFeatureTest : public WorldFeatureFixture {
protected:
    // Gold and level apply to a new role only, so entering again after a restart shows the stored
    // values. The cells are awaited separately from the capacity, since tests replay them at once.
    // EXPECT is used because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold = 1000, std::uint32_t level = 1)
    {
        auto c = client<PlayerBagItemCheckNotify, PlayerBagCapacityCheckNotify, PlayerItemAddedNotify,
                        ItemInfoCheckNotify, PlayerBagItemUseAnswer, PlayerGoldCheckNotify>();
        const bool created = state->roleOf(user, "1") != nullptr;
        enter<PlayerBagCapacityCheckNotify>(*c, user, created ? "" : user, [&](LocalPlayerInfo& info) {
            if (!created) {
                info.gold = gold;
                info.level = level;
            }
        });
        EXPECT_TRUE(waitFor([&] { return c->count<PlayerBagItemCheckNotify>() > 0; })) << user;
        return c;
    }
    // The bag as the client sees it: every cell notification applied in order; no cell is ever past the bag.
    static Cells cells(const WorldTestClient& c)
    {
        // A message may cover just a few cells, so the bag is the sum of all of them: an entry
        // with an item overwrites its cell, and one without an item empties it. Replaying only the
        // last message would lose the rest.
        Cells bag;
        for (const auto& message : c.received)
            if (const auto* n = dynamic_cast<const PlayerBagItemCheckNotify*>(message.get());
                n && n->bagIndex == BagFeature::MAIN_BAG)
                for (const auto& entry : n->items) {
                    EXPECT_LT(entry->bagIndex, BagFeature::BAG_SIZE);
                    if (entry->itemInfo)
                        bag[entry->bagIndex] = {entry->itemInfo->itemCode, entry->itemInfo->itemCount};
                    else
                        bag.erase(entry->bagIndex);
                }
        return bag;
    }
    // Answer names the message that marks the request as handled, and the caller has to pick one
    // that is sent for a refusal too. The reply itself is dropped; tests read it from the client.
    template <class Answer>
    void send(WorldTestClient& c, net::NetCommandPtr request)
    {
        ask<Answer>(c, std::move(request));
    }
    static net::NetCommandPtr move(std::uint32_t from, std::uint32_t to)
    {
        auto r = std::make_shared<PlayerBagItemMoveRequest>();
        r->formIndex = from;
        r->toIndex = to;
        return r;
    }
    // toIndex is the last cell to open, not a number of cells: everything from the first locked
    // cell up to it is paid for together.
    static net::NetCommandPtr open(std::uint32_t to)
    {
        auto r = std::make_shared<PlayerOpenBagRequest>();
        r->toIndex = to;
        return r;
    }
    static net::NetCommandPtr use(std::uint32_t cell)
    {
        auto r = std::make_shared<PlayerBagItemUseRequest>();
        r->bagIndex = cell;
        return r;
    }
};

TEST_F(BagFeatureTest, MovesSwapOrStackAndSortingPacksTheBag)
{
    auto c = player("mover");
    EXPECT_EQ(c->last<PlayerBagCapacityCheckNotify>()->enabledCount, 40u);
    Cells bag = cells(*c);
    ASSERT_EQ(bag[0].first, "potionRed");
    send<PlayerBagItemCheckNotify>(*c, move(0, 20));
    bag = cells(*c);
    // Uses contains because operator[] would add a blank cell 0 to the map.
    EXPECT_FALSE(bag.contains(0));
    EXPECT_EQ(bag[20], (std::pair<std::string, std::uint32_t>{"potionRed", 5}));
    send<PlayerBagItemCheckNotify>(*c, move(1, 20)); // different items swap
    bag = cells(*c);
    // Cells 1 and 20 are both filled, so these lookups add nothing, and the map can serve as the
    // expected state for the refused moves below.
    EXPECT_EQ(bag[1].first, "potionRed");
    EXPECT_EQ(bag[20].first, "potionBlue");
    // Past the open cells, or past the bag: refused, nothing moves.
    send<PlayerBagItemCheckNotify>(*c, move(1, 40));
    send<PlayerBagItemCheckNotify>(*c, move(1, 200));
    EXPECT_EQ(cells(*c), bag);
    send<PlayerBagItemCheckNotify>(*c, std::make_shared<PlayerBagSortRequest>());
    bag = cells(*c);
    ASSERT_FALSE(bag.empty());
    // The keys are distinct and start at 0 or above, so a highest key of size - 1 leaves no room
    // for gaps: five items must sit in cells 0 to 4.
    EXPECT_EQ(bag.rbegin()->first, bag.size() - 1) << "cells 0..n-1 hold the items";
    // Compares neighbours by item code. std::next(begin()) needs at least one element, which the
    // assertion above ensures.
    for (auto it = bag.begin(); std::next(it) != bag.end(); ++it)
        EXPECT_LE(it->second.first, std::next(it)->second.first);

    // A restart keeps what the player did.
    startWorld();
    auto again = player("mover");
    EXPECT_EQ(cells(*again), bag);
}

TEST_F(BagFeatureTest, LockedCellsOpenForTheirGoldOnlyAndStayOpen)
{
    auto c = player("opener", 500);
    // 40..45: 50 + 60 + 80 + 100 + 100 + 100.
    EXPECT_EQ(BagFeature::openCost(world::test::demoContent(), 40, 45), 490);
    // Opening up to cell 45 makes 46 cells, 0 to 45, and leaves 500 - 490 = 10 gold.
    send<PlayerGoldCheckNotify>(*c, open(45));
    EXPECT_EQ(c->last<PlayerBagCapacityCheckNotify>()->enabledCount, 46u);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, 10);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->goldChange, -490);
    send<PlayerGoldCheckNotify>(*c, open(46)); // 100 asked, 10 held
    EXPECT_EQ(c->last<PlayerBagCapacityCheckNotify>()->enabledCount, 46u);
    EXPECT_EQ(state->roleOf("opener", "1")->info.gold, 10);
    // Cell 30 is already open and must be neither charged nor used to shrink the bag. These
    // refusals are awaited through the capacity message.
    for (std::uint32_t refused : {30u, 96u, 255u})
        send<PlayerBagCapacityCheckNotify>(*c, open(refused));
    EXPECT_EQ(c->last<PlayerBagCapacityCheckNotify>()->enabledCount, 46u);
    startWorld();
    auto again = player("opener");
    EXPECT_EQ(again->last<PlayerBagCapacityCheckNotify>()->enabledCount, 46u);
    // A second account has its own bag.
    auto other = player("other");
    EXPECT_EQ(other->last<PlayerBagCapacityCheckNotify>()->enabledCount, 40u);
}

TEST_F(BagFeatureTest, AGiftBoxGrantsItsContentsAndGatesAreCheckedByTheWorld)
{
    // The default level 1 is what makes the item in cell 9 unusable later on.
    auto c = player("user");
    Cells before = cells(*c);
    ASSERT_EQ(before[8].first, "giftBag");
    send<PlayerBagItemUseAnswer>(*c, use(8));
    EXPECT_TRUE(c->last<PlayerBagItemUseAnswer>()->useDone);
    Cells after = cells(*c);
    // One box of the stack is used up and one stays in the cell.
    EXPECT_EQ(after[8].second, 1u);
    EXPECT_EQ(after[0].second, before[0].second + 2) << "the potions join their stack";
    EXPECT_EQ(after[3].second, before[3].second + 1);
    const auto added = c->last<PlayerItemAddedNotify>();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->fromType, BagFeature::FROM_EXPENDABLE);
    EXPECT_EQ(added->itemsAdded.size(), 2u);
    // The count covers everything this client has received, entry included, so the gift led to
    // exactly one record message.
    EXPECT_EQ(c->count<ItemInfoCheckNotify>(), 1u);

    struct Refused {
        const char* what;
        std::uint32_t cell;
    };
    // A hero card is the hero's business (HeroFitFeatureTest).
    for (const Refused& r :
         {Refused{"level 30 needed", 9}, Refused{"an empty cell", 30}, Refused{"past the bag", 120}}) {
        SCOPED_TRACE(r.what);
        // Taken again for each case, so a failure points to the request that changed the bag.
        const Cells held = cells(*c);
        send<PlayerBagItemUseAnswer>(*c, use(r.cell));
        EXPECT_FALSE(c->last<PlayerBagItemUseAnswer>()->useDone);
        EXPECT_EQ(cells(*c), held);
    }
}

} // namespace
