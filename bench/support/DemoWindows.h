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

} // namespace kv::bench
