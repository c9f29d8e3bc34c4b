/*
 * Makes the windows that come with a maker and registers them, then gives the right menu a way to
 * find the top bar.
 */
#include "app/WindowRegistries.h"

#include "hud/right/RightShowUI.h"
#include "hud/top/CommonTopSprite.h"
#include "ui/KvUIManager.h"

namespace kv::app {

void WindowRegistries::initAll(const std::vector<FeatureWindow>& windows)
{
    for (const FeatureWindow& window : windows) {
        // The name is checked before make(), so no window is built just to be thrown away.
        if (!window.make || ui::KvUIManager::isRegUI(window.name))
            continue;
        if (auto made = window.make())
            ui::KvUIManager::regUI(window.name, made);
    }
    // The top bar is looked up at each call, so it may appear later.
    hud::RightShowUI::regCondition([] {
        hud::CommonTopSprite* top = hud::CommonTopSprite::inc();
        return top ? top->right() : nullptr;
    });
}

} // namespace kv::app
