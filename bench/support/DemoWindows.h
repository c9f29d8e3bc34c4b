#pragma once

#include <initializer_list>
#include <memory>

#include "bench/support/DemoTexts.h"
#include "engine/core/JugglerManager.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIManager.h"

namespace kv::bench {

// What a window of the demo is built on: its language pack and the named layouts, a UI root, and the UI juggler
// (kept when one runs already).
inline void openDemoWindows(std::initializer_list<const char*> layouts)
{
    loadDemoTexts(layouts);
    ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
    if (!engine::JugglerManager::uiJuggler())
        engine::JugglerManager::initJuggler();
}

// Undoes openDemoWindows() but for the juggler (a benchmark may share it): the windows go before the layouts and
// the texts they were made from.
inline void closeDemoWindows()
{
    ui::KvUIManager::clearAll();
    ui::LayoutLibrary::clearAll();
    ui::DiversityManager::clearAll();
}

} // namespace kv::bench
