#pragma once

#include <string_view>

#include "scene/events/Event.h"

namespace kv::shell {

// The store adapter asks for the game to be restarted.
class ExitEvent : public scene::Event {
public:
    static constexpr std::string_view TYPE = "PlatformAdapter.event.ExitEvent";

    ExitEvent() : scene::Event(TYPE) {}

protected:
    std::string_view className() const override { return "ExitEvent"; }
};

} // namespace kv::shell
