#include "items/BagCells.h"

#include <any>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

namespace {

struct OpenCells {
    std::int32_t toIndex = 0;
    std::int32_t costGold = 0;
};

} // namespace

void askToOpenBagCells(BagCellsWorld& world, std::int32_t enabledCount, std::int32_t bagIndex, std::int32_t bagSize)
{
    if (bagIndex < enabledCount || bagIndex >= bagSize)
        return;
    const std::int32_t count = bagIndex - enabledCount + 1;
    const std::int32_t cost = world.getOpenBagCost(enabledCount, bagIndex);
    const std::string args[] = {std::to_string(count), std::to_string(cost)};
    ui::MessageManager::showConfirmMessage(
        ui::DiversityManager::getString("EquipBagUI", "confirmOpenBag", args), "",
        [&world](ui::ConfirmBoxReturnInfo& info) {
            const auto* open = std::any_cast<OpenCells>(&info.pars);
            if (!info.confirm || !open || !world.checkPlayerGold(open->costGold))
                return;
            auto request = std::make_shared<net::messages::PlayerOpenBagRequest>();
            request->toIndex = static_cast<std::uint32_t>(open->toIndex);
            world.send(request);
        },
        OpenCells{bagIndex, cost}, true);
}

} // namespace kv::items
