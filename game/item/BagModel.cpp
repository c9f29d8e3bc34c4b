/*
 * Keeps the main bag's bookkeeping: the cells are the source, and the totals, the lists of
 * receiving cells and the free count are derived from them. A notification runs through apply,
 * which corrects the totals cell by cell, then sweeps the lists, recounts the free cells and tells
 * the listeners last, so that they read finished numbers. setEnabledBagCount and clear end in the
 * same tell. The queries change nothing, and checkInvariants rebuilds the derived numbers from the
 * cells to compare them.
 */
#include "game/item/BagModel.h"

#include "base/Debugger.h"
#include "game/RunContext.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"

#include <algorithm>

namespace kv::game {

namespace {
// itemAt returns a reference, so an index outside the bag needs a null pointer that outlives the
// call.
const BagModel::ItemInfoPtr kNone;
constexpr std::string_view kBagChange = "bagChange";
} // namespace

BagModel::BagModel() { RunContext::join(&RunContext::setBag, this); }

BagModel::~BagModel() { RunContext::leave(&RunContext::bag, &RunContext::setBag, this); }

// An empty function yields an empty subscription. The cells in a Change are a view of the vector
// inside apply, so a listener that needs them after its call must copy them.
scene::Subscription BagModel::subscribe(std::function<void(const Change&)> listener) const
{
    if (!listener)
        return {};
    return m_changes.subscribe(kBagChange, [listener = std::move(listener)](scene::Event& event) {
        if (const Change* change = event.dataAs<Change>())
            listener(*change);
    });
}

void BagModel::tell(const Change& change)
{
    if (m_changes.hasEventListener(kBagChange))
        m_changes.dispatchEventWith(kBagChange, false, change);
}

std::vector<std::int32_t> BagModel::apply(const net::messages::PlayerBagItemCheckNotify& notify)
{
    // Stays empty for another bag, and that early return tells the listeners nothing.
    std::vector<std::int32_t> changed;
    if (notify.bagIndex != PLAYER_MAIN_BAG)
        return changed;
    changed.reserve(notify.items.size());
    for (const auto& entry : notify.items) {
        if (!entry)
            continue;
        if (entry->bagIndex >= static_cast<std::uint32_t>(BAG_SIZE)) {
            base::Debugger::log("bag: cell " + std::to_string(entry->bagIndex) + " is past the bag; entry skipped");
            continue;
        }
        const auto index = static_cast<std::int32_t>(entry->bagIndex);
        Cell& cell = m_cells[entry->bagIndex];
        const ItemInfoPtr& item = entry->itemInfo;
        // The amount booked in the cell is taken off, not the record's present count. Booked 5,
        // record already updated to 8: the total goes 5 - 5 + 8 = 8, while subtracting the
        // record's 8 would end at 5.
        if (cell.info)
            m_bagItemMap[cell.itemCode] -= cell.itemCount;
        // A code seen for the first time starts at 0 here. When its last cell is emptied the entry
        // stays with total 0, which is why hasEntry and getBagItemCount can differ.
        if (item) {
            m_bagItemMap[item->itemCode] += static_cast<std::int32_t>(item->itemCount);
            m_bagItemAnchorageMap[item->itemCode].push_back(index);
        } else if (cell.info) {
            // Takes out one listing of the cell; if it was listed more than once, the sweep after
            // the loop removes the rest, since the cell is empty by then.
            auto& slots = m_bagItemAnchorageMap[cell.itemCode];
            if (const auto at = std::find(slots.begin(), slots.end(), index); at != slots.end())
                slots.erase(at);
        }
        // Overwritten only now, because the steps above still need the old code and count.
        cell = item ? Cell{item, item->itemId, item->itemCode, static_cast<std::int32_t>(item->itemCount)} : Cell{};
        changed.push_back(index);
    }
    // A cell leaves the list of a code it no longer holds; the others keep their order.
    for (auto& entry : m_bagItemAnchorageMap) {
        const std::string& code = entry.first;
        std::erase_if(entry.second, [this, &code](std::int32_t i) {
            const Cell& held = m_cells[static_cast<std::size_t>(i)];
            return !held.info || held.itemCode != code;
        });
    }
    // Must come before tell: a listener may ask for emptyBagCount at once.
    recountEmpty();
    tell({.cells = changed});
    return changed;
}

void BagModel::setEnabledBagCount(std::int32_t count)
{
    // Out-of-range counts are pulled in: -5 opens no cell, 200 opens 96. Cells past the open count
    // keep their contents.
    m_enabledBagCount = std::clamp(count, 0, BAG_SIZE);
    // Counted against what the open cells hold: a count taken on trust would let a grant pass into a full bag.
    recountEmpty();
    tell({.capacity = true});
}

// Looks at open cells only: with 20 open and 18 of them filled the result is 2, whatever lies in
// cell 20 and beyond.
void BagModel::recountEmpty()
{
    std::int32_t empty = 0;
    for (std::int32_t i = 0; i < std::min(m_enabledBagCount, BAG_SIZE); ++i)
        empty += m_cells[static_cast<std::size_t>(i)].info ? 0 : 1;
    m_emptyBagCount = empty;
}

// The reference is to the cell's own pointer, so a later apply or clear changes what it shows;
// copy the pointer to keep the item.
const BagModel::ItemInfoPtr& BagModel::itemAt(std::int32_t bagIndex) const
{
    if (bagIndex < 0 || bagIndex >= BAG_SIZE)
        return kNone;
    return m_cells[static_cast<std::size_t>(bagIndex)].info;
}

std::int32_t BagModel::getBagItemCount(std::string_view itemCode) const
{
    const auto found = m_bagItemMap.find(itemCode);
    return found == m_bagItemMap.end() ? 0 : std::max(found->second, 0);
}

bool BagModel::hasEntry(std::string_view itemCode) const { return m_bagItemMap.contains(itemCode); }

// Scans the cells instead of using the code's list, whose order is that of arrival and whose first
// element need not be the lowest cell.
std::int32_t BagModel::firstIndexOfCode(std::string_view itemCode) const
{
    for (std::int32_t i = 0; i < BAG_SIZE; ++i)
        if (const Cell& cell = m_cells[static_cast<std::size_t>(i)]; cell.info && cell.itemCode == itemCode)
            return i;
    return -1;
}

std::int32_t BagModel::firstIndexOfId(std::string_view itemId) const
{
    for (std::int32_t i = 0; i < BAG_SIZE; ++i)
        if (const Cell& cell = m_cells[static_cast<std::size_t>(i)]; cell.info && cell.itemId == itemId)
            return i;
    return -1;
}

// Drops the totals' entries too, so hasEntry turns false for every code, unlike after an apply
// that merely empties the cells.
void BagModel::clear()
{
    std::fill(m_cells.begin(), m_cells.end(), Cell{});
    m_bagItemMap.clear();
    m_bagItemAnchorageMap.clear();
    m_enabledBagCount = 0;
    m_emptyBagCount = 0;
    tell({.capacity = true, .cleared = true});
}

std::string BagModel::checkInvariants() const
{
    // Summed afresh in 64 bits, so this sum cannot wrap where the stored 32-bit total might.
    std::map<std::string, std::int64_t, std::less<>> totals;
    for (const Cell& cell : m_cells)
        if (cell.info)
            totals[cell.itemCode] += cell.itemCount;
    // A stored total without any holding cell is accepted if it is 0, the state apply leaves
    // behind for a used-up code.
    for (const auto& [code, total] : m_bagItemMap)
        if (total != (totals.contains(code) ? totals[code] : 0))
            return "the total of " + code + " is " + std::to_string(total);
    for (const auto& [code, total] : totals)
        if (!m_bagItemMap.contains(code))
            return "no total for " + code;
    // Checks one direction: each listed cell must hold the code. Repeated listings pass.
    for (const auto& [code, slots] : m_bagItemAnchorageMap)
        for (const std::int32_t i : slots)
            if (!m_cells[static_cast<std::size_t>(i)].info || m_cells[static_cast<std::size_t>(i)].itemCode != code)
                return "cell " + std::to_string(i) + " listed under " + code;
    std::int32_t empty = 0;
    for (std::int32_t i = 0; i < m_enabledBagCount; ++i)
        empty += m_cells[static_cast<std::size_t>(i)].info ? 0 : 1;
    if (empty != m_emptyBagCount)
        return "free count " + std::to_string(m_emptyBagCount) + ", " + std::to_string(empty) + " free";
    return {};
}

} // namespace kv::game
