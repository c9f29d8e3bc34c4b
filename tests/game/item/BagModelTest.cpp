/*
 * Drives the bag model with hand-built server notifications and checks the totals per code, the
 * list of cells per code, the free-cell count and the changes it reports. Most cases feed a local
 * model directly through apply, setting the capacity first. The last one goes through the player
 * manager to the bag registered in the run's context, and listens to it. The model's own
 * checkInvariants returns an empty string when totals, lists and cells agree, so it closes several
 * cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"

namespace kv::game {
namespace {

using namespace net::messages;

// One cell of a notification. A null code builds an entry without an item record, and the count is
// then ignored.
struct Entry {
    std::uint32_t cell;
    const char* code; // null: the cell empties
    std::uint32_t count = 1;
};

// Builds the message the server would send. The entry's bagIndex is the cell within the bag, while
// the message's bagIndex names the bag itself.
PlayerBagItemCheckNotify notify(std::initializer_list<Entry> entries, std::uint32_t bag = BagModel::PLAYER_MAIN_BAG)
{
    PlayerBagItemCheckNotify n;
    n.bagIndex = bag;
    for (const Entry& e : entries) {
        auto info = std::make_shared<BagItemInfo>();
        info->bagIndex = e.cell;
        if (e.code) {
            info->itemInfo = std::make_shared<GameItemInfo>();
            // The id joins code and cell, as in "A@5". The same code in two cells gives two ids,
            // and sending a code to the same cell again gives the same id.
            info->itemInfo->itemId = std::string(e.code) + "@" + std::to_string(e.cell);
            info->itemInfo->itemCode = e.code;
            info->itemInfo->itemCount = e.count;
        }
        n.items.push_back(info);
    }
    return n;
}

// Returns a copy, empty for a code the map has no list for, so a test can compare without telling
// "no list" from "empty list".
std::vector<std::int32_t> slotsOf(const BagModel& bag, const std::string& code)
{
    const auto found = bag.bagItemAnchorageMap().find(code);
    return found == bag.bagItemAnchorageMap().end() ? std::vector<std::int32_t>{} : found->second;
}

TEST(BagModel, ACellThatReceivesItsCodeAgainIsListedTwiceAndTotalledOnce)
{
    BagModel bag;
    bag.setEnabledBagCount(40);
    bag.apply(notify({{5, "A", 3}}));
    bag.apply(notify({{5, "A", 7}}));
    // The second count replaces the first: 7, not 3 + 7 = 10. The cell list below does take a
    // second 5.
    EXPECT_EQ(bag.getBagItemCount("A"), 7);
    EXPECT_EQ(slotsOf(bag, "A"), (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(bag.checkInvariants(), "");
}

TEST(BagModel, ReplacingAndEmptyingCellsMovesTotalsAndLists)
{
    BagModel bag;
    bag.setEnabledBagCount(40);
    bag.apply(notify({{5, "A", 3}, {6, "A", 1}, {7, "A", 2}, {8, "A", 1}}));
    bag.apply(notify({{5, "B", 2}}));
    // A starts at 3 + 1 + 2 + 1 = 7 and loses the 3 that cell 5 held, which leaves 4.
    EXPECT_EQ(bag.getBagItemCount("A"), 4);
    EXPECT_EQ(bag.getBagItemCount("B"), 2);
    EXPECT_EQ(slotsOf(bag, "A"), (std::vector<std::int32_t>{6, 7, 8}));
    // Two neighbours of A's list stop holding A in one notification: both go.
    bag.apply(notify({{6, "C", 1}, {7, nullptr}}));
    EXPECT_EQ(slotsOf(bag, "A"), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(bag.getBagItemCount("A"), 1);
    EXPECT_EQ(bag.firstIndexOfCode("C"), 6);
    EXPECT_EQ(bag.firstIndexOfId("A@8"), 8);
    EXPECT_EQ(bag.firstIndexOfCode("Z"), -1);
    EXPECT_EQ(bag.checkInvariants(), "");
    // An empty entry for an empty cell only empties it.
    bag.apply(notify({{30, nullptr}}));
    EXPECT_EQ(bag.checkInvariants(), "");
}

TEST(BagModel, FreeCellsAreCountedAgainstHeldItemsEvenOnACapacityChange)
{
    BagModel bag;
    bag.setEnabledBagCount(30);
    std::vector<std::int32_t> cells;
    // Entries for cells 0 to 9 are gathered into one message. Each is a shared pointer, so it
    // outlives the temporary notification it is taken from.
    PlayerBagItemCheckNotify ten = notify({});
    for (std::uint32_t i = 0; i < 10; ++i)
        ten.items.push_back(notify({{i, "A", 1}}).items[0]);
    bag.apply(ten);
    EXPECT_EQ(bag.emptyBagCount(), 20);
    bag.setEnabledBagCount(40);
    // Free cells are capacity less held items, so the change must recount: 30 - 10 = 20 becomes 40
    // - 10 = 30.
    EXPECT_EQ(bag.emptyBagCount(), 30);
    bag.setEnabledBagCount(200);
    // A capacity above the bag's size is cut to it, and the free count uses the cut value: 96 - 10
    // = 86.
    EXPECT_EQ(bag.enabledBagCount(), BagModel::BAG_SIZE);
    EXPECT_EQ(bag.emptyBagCount(), 86);
}

// The registry hears a notification first and updates its stored record, which a cell may hold, in place.
TEST(BagModel, ARecordUpdatedInPlaceBeforeItsNotificationKeepsTheTotalsRight)
{
    BagModel bag;
    bag.setEnabledBagCount(40);
    const PlayerBagItemCheckNotify first = notify({{5, "A", 3}});
    bag.apply(first);
    PlayerBagItemCheckNotify second = notify({{5, "B", 7}});
    // Gives the new record the old id, so both describe one item whose code changes from A to B.
    // The copy below then overwrites the first record before the bag hears of it.
    second.items[0]->itemInfo->itemId = first.items[0]->itemInfo->itemId;
    *first.items[0]->itemInfo = *second.items[0]->itemInfo;
    bag.apply(second);
    // The first record now says B and 7. Subtracting what it says at this point would leave A's
    // old 3 in the totals.
    EXPECT_EQ(bag.getBagItemCount("A"), 0);
    EXPECT_EQ(bag.getBagItemCount("B"), 7);
    EXPECT_TRUE(slotsOf(bag, "A").empty());
    EXPECT_EQ(bag.checkInvariants(), "");
}

TEST(BagModel, CellsPastTheBagAndOtherBagsAreLeftOut)
{
    BagModel bag;
    bag.setEnabledBagCount(40);
    // Valid cells run from 0 to 95, so 96 is the first one outside. Entries out of range are
    // dropped one by one, and the valid entry between them still applies.
    const auto changed = bag.apply(notify({{96, "A", 3}, {2, "B", 1}, {255, "A", 1}}));
    EXPECT_EQ(changed, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(bag.getBagItemCount("A"), 0);
    EXPECT_EQ(bag.getBagItemCount("B"), 1);
    EXPECT_EQ(bag.itemAt(96), nullptr);
    EXPECT_EQ(bag.itemAt(-1), nullptr);
    // A message for another bag reports no changed cells and leaves the total of B at 1.
    EXPECT_TRUE(bag.apply(notify({{3, "B", 1}}, 2)).empty());
    EXPECT_EQ(bag.getBagItemCount("B"), 1);
    EXPECT_EQ(bag.getBagItemCount("never"), 0);
    bag.clear();
    EXPECT_EQ(bag.getBagItemCount("B"), 0);
    EXPECT_EQ(bag.enabledBagCount(), 0);
    EXPECT_EQ(bag.itemAt(2), nullptr);
}

// The run's bag is the one the server's notifications reach, and it tells the screens that draw it each change.
TEST(BagModel, TheRunsBagHearsTheServerAndTellsItsListeners)
{
    // A context of its own: the bag fills its slot.
    RunContext run;
    // Declared outside the inner block because the listener writes to it by reference and it is
    // read while the bag still lives.
    std::vector<std::string> heard;
    {
        // The inner block ends the bag's life before the context's, so the slot can be checked
        // afterwards.
        BagModel bag;
        ASSERT_EQ(RunContext::slot(&RunContext::bag), &bag);
        // The returned handle keeps the subscription alive. Dropping it ends the listening.
        auto listening = bag.subscribe([&heard](const BagModel::Change& change) {
            std::string line = change.cleared ? "cleared" : change.capacity ? "capacity" : "cells";
            for (const std::int32_t cell : change.cells)
                line += " " + std::to_string(cell);
            heard.push_back(line);
        });
        PlayerBagCapacityCheckNotify capacity;
        capacity.enabledCount = 20;
        LocalPlayerManager::onPlayerBagCommand(capacity);
        // Cell 120 is left out, but cell 7 is reported although it was already empty, which gives
        // "cells 4 7".
        LocalPlayerManager::onPlayerBagCommand(notify({{4, "A", 2}, {120, "A", 1}, {7, nullptr}}));
        EXPECT_EQ(bag.enabledBagCount(), 20);
        EXPECT_EQ(bag.getBagItemCount("A"), 2);
        bag.clear();
        // Released before the last apply, so no "cells 1" line joins the three expected ones.
        listening.reset();
        bag.apply(notify({{1, "B", 1}}));
        EXPECT_EQ(heard, (std::vector<std::string>{"capacity", "cells 4 7", "cleared"}));
    }
    // Gone, it leaves the slot; a notification then changes nothing and breaks nothing.
    EXPECT_EQ(RunContext::slot(&RunContext::bag), nullptr);
    LocalPlayerManager::onPlayerBagCommand(notify({{1, "B", 1}}));
}

} // namespace
} // namespace kv::game
