/*
 * Mirrors the server's bag notifications into cells and keeps two indexes by item code beside
 * them, one of totals and one of cell numbers. apply changes a cell and both indexes together, and
 * the lookups and conditions then read those indexes or the cells. The empty count is recomputed
 * at the end of apply, while setEnabledBagCount sets it straight from the server's count.
 */
#include "items/equip/EquipBagContents.h"

#include <algorithm>
#include <span>

#include "base/Debugger.h"
#include "game/item/GameItemManager.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

namespace {

std::string conditionText(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString("Condition", key, args);
}

// Drops the fraction towards zero: 5.9 is shown as "5".
std::string wholeNumber(double value) { return std::to_string(static_cast<std::int64_t>(value)); }

} // namespace

std::vector<std::int32_t> EquipBagContents::apply(const net::messages::PlayerBagItemCheckNotify& notify)
{
    std::vector<std::int32_t> changed;
    if (notify.bagIndex != PLAYER_MAIN_BAG)
        return changed;
    for (const auto& entry : notify.items) {
        if (!entry)
            continue;
        if (entry->bagIndex >= static_cast<std::uint32_t>(BAG_SIZE)) {
            base::Debugger::log("equipment bag: cell " + std::to_string(entry->bagIndex) +
                                " is past the screen's sixty; entry skipped");
            continue;
        }
        const auto index = static_cast<std::int32_t>(entry->bagIndex);
        Cell& cell = m_cells[static_cast<std::size_t>(index)];
        if (!cell.itemCode.empty()) {
            // The old content leaves the total before the cell is overwritten. A cell going from 5
            // to 8 of a code whose total is 12 gives 12 - 5 + 8 = 15.
            m_bagItemMap[cell.itemCode] -= cell.itemCount;
            // When the code stays the same the cell keeps its place in the code's list, which
            // preserves the order of filling.
            if (!entry->itemInfo || entry->itemInfo->itemCode != cell.itemCode) {
                auto& cells = m_bagItemAnchorageMap[cell.itemCode];
                cells.erase(std::remove(cells.begin(), cells.end(), index), cells.end());
            }
        }
        // Reset first, so an entry without item info leaves the cell empty.
        cell = Cell{};
        if (const auto& info = entry->itemInfo) {
            cell = Cell{info, info->itemId, info->itemCode, static_cast<std::int32_t>(info->itemCount)};
            m_bagItemMap[info->itemCode] += info->itemCount;
            auto& cells = m_bagItemAnchorageMap[info->itemCode];
            if (std::find(cells.begin(), cells.end(), index) == cells.end())
                cells.push_back(index);
        }
        changed.push_back(index);
    }
    // One recount after the whole batch, when the cells have their final content.
    recountEmpty();
    return changed;
}

std::vector<std::int32_t> EquipBagContents::setEnabledBagCount(std::int32_t count)
{
    std::vector<std::int32_t> opened;
    const std::int32_t open = std::clamp(count, 0, BAG_SIZE);
    // With 12 cells opened before, a count of 24 returns cells 12 to 23, and a count of 6 returns
    // none.
    for (std::int32_t i = m_openedCells; i < open; ++i)
        opened.push_back(i);
    m_openedCells = std::max(m_openedCells, open);
    // The server's count as it comes, a smaller one too; the cells it opened before stay open.
    m_enabledBagCount = count;
    // Until the next bag notification recounts, every open cell counts as empty.
    m_emptyBagCount = std::max(count, 0);
    return opened;
}

void EquipBagContents::recountEmpty()
{
    m_emptyBagCount = 0;
    // Items in cells past the enabled count do not matter here, and a negative count leaves 0.
    for (std::int32_t i = 0; i < std::min(m_enabledBagCount, BAG_SIZE); ++i)
        if (!m_cells[static_cast<std::size_t>(i)].info)
            ++m_emptyBagCount;
}

EquipBagContents::ItemInfoPtr EquipBagContents::itemAt(std::int32_t bagIndex) const
{
    if (bagIndex < 0 || bagIndex >= BAG_SIZE)
        return nullptr;
    return m_cells[static_cast<std::size_t>(bagIndex)].info;
}

const std::string& EquipBagContents::codeAt(std::int32_t bagIndex) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (bagIndex < 0 || bagIndex >= BAG_SIZE)
        return none;
    return m_cells[static_cast<std::size_t>(bagIndex)].itemCode;
}

std::int32_t EquipBagContents::getBagItemCount(std::string_view itemCode) const
{
    const auto found = m_bagItemMap.find(itemCode);
    return found == m_bagItemMap.end() ? 0 : std::max(found->second, 0);
}

std::int32_t EquipBagContents::firstIndexOfCode(std::string_view itemCode) const
{
    // The check on info keeps an empty cell, whose code is empty too, from matching an empty
    // search text.
    for (std::int32_t i = 0; i < BAG_SIZE; ++i)
        if (const Cell& cell = m_cells[static_cast<std::size_t>(i)]; cell.info && cell.itemCode == itemCode)
            return i;
    return -1;
}

std::int32_t EquipBagContents::firstIndexOfId(std::string_view itemId) const
{
    for (std::int32_t i = 0; i < BAG_SIZE; ++i)
        if (const Cell& cell = m_cells[static_cast<std::size_t>(i)]; cell.info && cell.itemId == itemId)
            return i;
    return -1;
}

bool EquipBagContents::materialsReach(const base::JsonValue* codes, std::int32_t enough) const
{
    // A missing or non-array list fails even when enough is 0.
    if (!codes || !codes->IsArray())
        return false;
    std::int64_t sum = 0;
    for (const auto& code : codes->GetArray()) {
        sum += getBagItemCount(base::JSONUtil::toText(code));
        // With 5 needed, counts of 3 and 2 reach the sum at the second code and the rest are not
        // read.
        if (sum >= enough)
            return true;
    }
    return false;
}

// Handles three families: free space, counts per code given as an object, and presence of codes
// given as an array. Within the last two, the names that ask for all entries stop at the first
// failure and those that ask for one stop at the first success.
game::ConditionResult EquipBagContents::conditionFun(const std::string& name, const base::JsonValue& value) const
{
    game::ConditionResult result(false, "");
    // Reads the stored total as it is, without the floor of 0 that getBagItemCount applies.
    const auto count = [this](std::string_view code) -> std::int32_t {
        const auto found = m_bagItemMap.find(code);
        return found == m_bagItemMap.end() ? 0 : found->second;
    };
    const auto pass = [&] {
        result.result = true;
        return result;
    };
    const auto fail = [&](std::span<const std::string> args = {}) {
        result.result = false;
        result.failDetail = conditionText(name, args);
        return result;
    };
    if (name == "bagSpaceLE" || name == "bagSpaceGE") {
        const double wanted = value.IsNumber() ? value.GetDouble() : 0;
        if (name == "bagSpaceLE" ? m_emptyBagCount <= wanted : m_emptyBagCount >= wanted)
            return pass();
        const std::string shown = wholeNumber(wanted);
        // The span points at the local text, which outlives the call that formats it.
        return fail({&shown, 1});
    }
    const bool more =
        name == "hasMoreItems" || name == "hasMoreItemAny" || name == "notHasMoreItems" || name == "notHasMoreItemAny";
    const bool items = name == "hasItems" || name == "hasNoItems" || name == "hasAnyItem" || name == "hasNoAnyItem";
    if (more) {
        if (value.IsObject())
            for (const auto& entry : value.GetObject()) {
                const std::string code = entry.name.GetString();
                const double wanted = entry.value.IsNumber() ? entry.value.GetDouble() : 0;
                const std::int32_t held = count(code);
                // With 5 wanted, hasMoreItems needs at least 6 held, while hasMoreItemAny is
                // content with 5. A code held 0 times meets neither, whatever number is wanted.
                if (name == "hasMoreItems" && !(held != 0 && held > wanted)) {
                    const std::string args[] = {game::GameItemManager::getItemName(code), wholeNumber(wanted)};
                    return fail(args);
                }
                if (name == "hasMoreItemAny" && held != 0 && held >= wanted)
                    return pass();
                if (name == "notHasMoreItems" && held != 0 && held >= wanted)
                    return fail();
                if (name == "notHasMoreItemAny" && (held == 0 || held <= wanted))
                    return pass();
            }
        // Reached when no entry decided the matter, or the value is no object: the names that ask
        // for all entries pass, the others fail.
        return name == "hasMoreItems" || name == "notHasMoreItems" ? pass() : fail();
    }
    if (items) {
        if (value.IsArray())
            for (const auto& entry : value.GetArray()) {
                const bool some = count(base::JSONUtil::toText(entry)) > 0;
                if (name == "hasItems" && !some)
                    return fail();
                if (name == "hasNoItems" && some)
                    return fail();
                if (name == "hasAnyItem" && some)
                    return pass();
                if (name == "hasNoAnyItem" && !some)
                    return pass();
            }
        // The same rule as for the counted family: an empty array passes hasItems and hasNoItems
        // and fails the two others.
        return name == "hasItems" || name == "hasNoItems" ? pass() : fail();
    }
    // An unknown name ends here with false and no detail text.
    return result;
}

void EquipBagContents::clear()
{
    // Refilled with blank cells rather than emptied, because the other methods index it up to
    // BAG_SIZE without asking its size.
    m_cells.assign(BAG_SIZE, Cell{});
    m_bagItemMap.clear();
    m_bagItemAnchorageMap.clear();
    m_enabledBagCount = 0;
    m_openedCells = 0;
    m_emptyBagCount = 0;
}

} // namespace kv::items
