#pragma once

#include <string_view>

namespace kv::kit {

// The event names the kit's controls dispatch, beside the scene graph's own ("triggered", "change", ...).
class KitEventType {
public:
    KitEventType() = delete;
    // A control ran its one-time set-up (the first time it joined the stage).
    static constexpr std::string_view INITIALIZE = "initialize";
    // The first validation after set-up finished.
    static constexpr std::string_view CREATION_COMPLETE = "creationComplete";
    // The control's actual size changed.
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view FOCUS_IN = "focusIn";
    static constexpr std::string_view FOCUS_OUT = "focusOut";
    static constexpr std::string_view BEGIN_INTERACTION = "beginInteraction";
    static constexpr std::string_view END_INTERACTION = "endInteraction";
};

} // namespace kv::kit
