#pragma once

#include <memory>

#include "scene/animation/DelayedCall.h"
#include "scene/display/DisplayObject.h"
#include "ui/kit/WindowKit.h"

namespace kv::items {

// Restarts `caller` to run the window's upgrade scan (`checkAndPromptEquipUpgrade(true)`) `delay` seconds from
// now: a burst of changes to what is worn or held makes one scan, after its last change. The call holds the
// window weakly, so a window gone by then scans nothing.
template <class Window>
void scanAfterBurst(const std::shared_ptr<scene::DelayedCall>& caller, Window& window, double delay)
{
    ui::WindowKit::stopOnUiJuggler(caller);
    std::weak_ptr<scene::DisplayObject> weak = window.weak_from_this();
    caller->reset(
        [weak] {
            if (auto self = std::static_pointer_cast<Window>(weak.lock()))
                self->checkAndPromptEquipUpgrade(true);
        },
        delay);
    ui::WindowKit::startOnUiJuggler(caller);
}

} // namespace kv::items
