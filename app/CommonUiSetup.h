#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene_events/Subscription.h"

namespace kv::kit {
class KitMobileTheme;
}

namespace kv::platform {
class Timer;
}

namespace kv::scene {
class Sprite;
}

namespace kv::ui {
class CommonSkins;
class SlotSkins;
class TouchTips;
} // namespace kv::ui

namespace kv::app {

class RunIconPlayer;
class RunIconRoutes;
class RunIconTables;
class RunUiEnvironment;
class WindowSetup;

// The window system's shared parts that need art: the common skins of the common atlases, the UI layer under
// the kit's theme (which applies those skins by style name), the bitmap number fonts and the press-and-hold
// tips. Their atlases come with the configuration bag (preloadList); one that is missing is logged, and windows
// then draw without it. What each step starts ends with the run (base::RunScope), which its owner ends before
// this goes.
class CommonUiSetup {
public:
    // How long after the last window closed the heap is trimmed.
    static constexpr std::int64_t kTrimAfterCloseMs = 1000;

    CommonUiSetup();
    ~CommonUiSetup();
    CommonUiSetup(const CommonUiSetup&) = delete;
    CommonUiSetup& operator=(const CommonUiSetup&) = delete;

    // The common atlases and the font atlases, each image followed by its frame list.
    static std::vector<std::string> preloadList();
    // Installs the steps "skins", "initUI", "fonts" and "touchTips".
    void install(WindowSetup& setup);

    // Null until the step "initUI" ran (the theme also stays null when no GPU context was there for it).
    scene::Sprite* uiLayer() const { return m_uiLayer.get(); }
    kit::KitMobileTheme* theme() const { return m_theme.get(); }

private:
    void skins(WindowSetup& setup);
    void initUI(WindowSetup& setup);
    void fonts();
    void touchTips();

    std::unique_ptr<RunUiEnvironment> m_environment;
    // What the icons read and lead to, lent to the window system made before this.
    std::unique_ptr<RunIconTables> m_iconTables;
    std::unique_ptr<RunIconPlayer> m_iconPlayer;
    std::unique_ptr<RunIconRoutes> m_iconRoutes;
    std::unique_ptr<ui::CommonSkins> m_skins;
    std::unique_ptr<ui::SlotSkins> m_slotSkins;
    std::shared_ptr<scene::Sprite> m_uiLayer;
    std::unique_ptr<kit::KitMobileTheme> m_theme;
    std::unique_ptr<ui::TouchTips> m_touchTips;
    std::unique_ptr<platform::Timer> m_trimTimer;
    scene::Subscription m_windowClosed;
};

} // namespace kv::app
