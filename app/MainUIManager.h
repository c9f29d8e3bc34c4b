#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/ConditionManager.h"
#include "hud/HudServices.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"

namespace kv::scene {
class Event;
class Image;
} // namespace kv::scene

namespace kv::net::messages {
class EnterWorldAnswer;
}

namespace kv::app {

// The run's town: the map under every window and the enter-world listener that builds and shows it. The HUD
// setup makes it with the run and drops it at its end; while it lives it fills the town slot of the HUD's run
// services, which current() and MainUIManager's class-wide calls read.
class MainTown : public hud::Town {
public:
    // `onCampaignPrompt` gets the town map's campaign prompts (CAMPAIGN_PROMPT); none drops them.
    explicit MainTown(std::function<void(scene::Event&)> onCampaignPrompt = {});
    ~MainTown() override;
    MainTown(const MainTown&) = delete;
    MainTown& operator=(const MainTown&) = delete;

    static MainTown* current();

    // Listens for the enter-world answer on the game connection (logged when there is none).
    void listen();
    hud::MainMap* mainMap() const override { return m_mainMap.get(); }
    void createMainMap();
    void setMainMapMercenary();
    // Puts the town under everything on the root scene, or takes it off.
    void showMap();
    void hideMap();
    void onEnterWorld(const net::messages::EnterWorldAnswer& answer);
    // The town and the listener go; the next login builds them anew.
    void clear();

private:
    void removeMercenaries();

    std::function<void(scene::Event&)> m_onCampaignPrompt;
    std::shared_ptr<hud::MainMap> m_mainMap;
    net::CommandSubscription m_enterWorld;
};

// What the main scene always has once the player is in the world: the town map under every window, the head
// panel (with the top bar) and the prompt strip. Made once per run at the managers' initialisation; the
// enter-world answer builds the town once and shows it with the HUD, the way back to the login scene takes
// them off again. The town calls forward to the run's MainTown and do nothing without one.
class MainUIManager {
public:
    static constexpr std::string_view MAIN_MAP_CODE = "x00";

    MainUIManager() = delete;

    static void init();
    static std::vector<std::string> uiResList();
    static hud::MainMap* mainMap();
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
};

} // namespace kv::app
