#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene_events/Event.h"

namespace kv::shell {

// A text for the shell's status line, raised by the main module on itself.
class ShellEvent : public scene::Event {
public:
    static constexpr std::string_view SHELL_MESSAGE = "shellMessage";

    explicit ShellEvent(std::string_view type = SHELL_MESSAGE)
        : scene::Event(type)
    {
    }

    // Null until set.
    std::optional<std::string> shellMessage;

protected:
    std::string_view className() const override { return "ShellEvent"; }
};

} // namespace kv::shell
