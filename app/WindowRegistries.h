#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"

namespace kv::app {

// The four window registries: each makes one window of each of its classes and registers it under the class's
// name, in table order. A feature adds its window with one line in its registry's table; a name whose window
// is not built yet stays listed without a maker: it is logged as an error at start, once, and the window system
// knows it as not built (asking for it is logged once and answers null).
// The game calls the tables by their developers' names; here they are named by what they hold:
//   battleHeroesAndItems      MoxUIManager     battle, heroes, bag and items, plot, campaign map, chat, mail
//   rewardsSocialAndSettings  UbikUIManager    rewards, shop, friends, top bar, ranking, trials, settings
//   gmAndGiftCode             GorvUIManager    the GM console and the gift-code dialog
//   arenaAndEvents            JopUIManager     arena, activities, draw box, world map, opening events
class WindowRegistries {
public:
    struct Entry {
        std::string_view name;
        std::function<std::shared_ptr<ui::KvUIBase>()> make;
        // Made and registered by the run's setups (battle, mail) with their collaborators, after the registries.
        bool madeByTheRun = false;
    };

    WindowRegistries() = delete;

    static const std::vector<Entry>& gmAndGiftCode();
    static const std::vector<Entry>& rewardsSocialAndSettings();
    static const std::vector<Entry>& battleHeroesAndItems();
    static const std::vector<Entry>& arenaAndEvents();

    // Registers a registry's windows in table order (a window already registered under the name stays).
    static void initUI(const std::vector<Entry>& registry);
    // Battle and heroes, rewards and settings (then its listeners), GM and gift code, arena and events.
    static void initAll();
    // The names listed without a window yet (those the run makes are not among them).
    static std::vector<std::string_view> missing();

    // The atlases each registry preloads, each as the image and its frame list.
    static std::vector<std::string> gmAndGiftCodeResList();
    static std::vector<std::string> rewardsSocialAndSettingsResList();
    static std::vector<std::string> battleHeroesAndItemsResList();
    static std::vector<std::string> arenaAndEventsResList();
};

} // namespace kv::app
