#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::hud {
class MainMap;
}
namespace kv::scene {
class Image;
}

namespace kv::net::messages {
class EnterWorldAnswer;
}

namespace kv::app {

// What the main scene always has once the player is in the world: the town map under every window, the head
// panel (with the top bar) and the prompt strip. Made once per run at the managers' initialisation; the
// enter-world answer builds the town once and shows it with the HUD, the way back to the login scene takes
// them off again.
class MainUIManager {
public:
    static constexpr std::string_view MAIN_MAP_CODE = "x00";

    MainUIManager() = delete;

    static void init();
    static std::vector<std::string> uiResList();
    static hud::MainMap* mainMap() { return s_mainMap.get(); }
    static void createMainMap();
    static void showMainUI();
    static void closeMainUI();
    static void onEnterWorld(const net::messages::EnterWorldAnswer& answer);
    // Stands the heroes of the stored default formation on the town's seats, rebuilt from scratch each time:
    // the sites' heroes in site order (sites 0 to 4 only) on seats 0, 1, 2 ... whatever their site numbers.
    // The formation model calls it (through the battle feature's FormationRefresh) whenever the stored formations or
    // the default kind change; the list given is not read.
    static void setMainMapMercenary(const std::vector<std::string>& mercenaryIds = {});
    // Stamina as balls of 20 points drawn in quarters ("sp25" to "sp100" of the common atlas): the balls past
    // the last (partly) filled one are hidden. Null entries are skipped.
    static void setSpBallShow(std::int32_t sp, const std::vector<std::shared_ptr<scene::Image>>& spBallImages);
    static void regCondition();
    static game::ConditionResult uiConditionFun(const std::string& conditionName, const base::JsonValue& checkValue);
    // Back to a fresh run (the town goes with it).
    static void clearAll();

private:
    static void removeMercenaries();

    static std::shared_ptr<hud::MainMap> s_mainMap;
    static net::CommandSubscription s_enterWorld;
};

} // namespace kv::app
