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
    static void regCondition();
    static game::ConditionResult uiConditionFun(const std::string& conditionName, const base::JsonValue& checkValue);
    // Back to a fresh run (the town goes with it).
    static void clearAll();

private:
    static std::shared_ptr<hud::MainMap> s_mainMap;
    static net::CommandSubscription s_enterWorld;
};

} // namespace kv::app
