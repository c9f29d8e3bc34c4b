#include "app/WindowRegistries.h"

#include "hud/right/RightShowUI.h"
#include "ui/KvUIManager.h"

namespace kv::app {

void WindowRegistries::initAll(const std::vector<FeatureWindow>& windows)
{
    for (const FeatureWindow& window : windows) {
        if (!window.make || ui::KvUIManager::isRegUI(window.name))
            continue;
        if (auto made = window.make())
            ui::KvUIManager::regUI(window.name, made);
    }
    hud::RightShowUI::regCondition();
}

} // namespace kv::app
