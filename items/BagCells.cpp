/*
 * Holds the bag rules that work on a BagModel or a BagCellsWorld passed in, so they need no window
 * and keep no state. Buying cells runs in two steps: the price is worked out and asked about
 * first, and the request goes out from the confirm box's callback. The other functions only read
 * the model, to count space, add up materials or make icons.
 */
#include "items/BagCells.h"

#include <any>
#include <string>

#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "ui/box/MessageManager.h"
#include "ui/icon/IconItem.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

namespace {

// Travels inside the confirm box as its std::any parameter, so the callback acts on the very cell
// and price the player was shown.
struct OpenCells {
    std::int32_t toIndex = 0;
    std::int32_t costGold = 0;
};

} // namespace

void askToOpenBagCells(BagCellsWorld& world, std::int32_t enabledCount, std::int32_t bagIndex, std::int32_t bagSize)
{
    if (bagIndex < enabledCount || bagIndex >= bagSize)
        return;
    // Both ends count: with 20 open cells a tap on index 24 buys cells 20 to 24, so 24 - 20 + 1 =
    // 5.
    const std::int32_t count = bagIndex - enabledCount + 1;
    const std::int32_t cost = world.getOpenBagCost(enabledCount, bagIndex);
    const std::string args[] = {std::to_string(count), std::to_string(cost)};
    ui::MessageManager::showConfirmMessage(
        ui::DiversityManager::getString("EquipBagUI", "confirmOpenBag", args), "",
        [&world](ui::ConfirmBoxReturnInfo& info) {
            const auto* open = std::any_cast<OpenCells>(&info.pars);
            // The gold check comes last because it reports a shortage itself; a player who cancels
            // must not see that message.
            if (!info.confirm || !open || !world.checkPlayerGold(open->costGold))
                return;
            auto request = std::make_shared<net::messages::PlayerOpenBagRequest>();
            request->toIndex = static_cast<std::uint32_t>(open->toIndex);
            world.send(request);
        },
        OpenCells{bagIndex, cost}, true);
}

bool checkEmptyBagCount(const game::BagModel& bag, std::int32_t count, bool showPrompt)
{
    if (bag.emptyBagCount() >= count)
        return true;
    if (showPrompt) {
        const std::string shown = std::to_string(count);
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Condition", "bagSpaceGE", {&shown, 1}));
    }
    return false;
}

bool materialsReach(const game::BagModel& bag, const base::JsonValue* codes, std::int32_t enough)
{
    if (!codes || !codes->IsArray())
        return false;
    // The sum is 64 bits wide so that several large stacks can't overflow it. A code listed twice
    // is counted twice, and an empty list fails even when `enough` is 0.
    std::int64_t sum = 0;
    for (const auto& code : codes->GetArray()) {
        sum += bag.getBagItemCount(base::JSONUtil::toText(code));
        if (sum >= enough)
            return true;
    }
    return false;
}

std::shared_ptr<ui::IconItem> bagCellIcon(const game::BagModel& bag, std::int32_t bagIndex)
{
    const game::BagModel::ItemInfoPtr& item = bag.itemAt(bagIndex);
    if (!item)
        return nullptr;
    auto icon = game::GameItemManager::getGameItemIcon(item->itemCode, item, false);
    if (icon)
        icon->setAtBagIndex(bagIndex);
    return icon;
}

std::vector<std::shared_ptr<ui::IconItem>> bagCellIcons(const game::BagModel& bag)
{
    std::vector<std::shared_ptr<ui::IconItem>> icons;
    icons.reserve(game::BagModel::BAG_SIZE);
    // Empty cells are pushed as null, which keeps a vector position equal to its bag index.
    for (std::int32_t i = 0; i < game::BagModel::BAG_SIZE; ++i)
        icons.push_back(bagCellIcon(bag, i));
    return icons;
}

} // namespace kv::items
