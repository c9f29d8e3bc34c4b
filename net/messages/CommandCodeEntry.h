#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "net/ForEach.h"

namespace kv::net::messages {

// One constant of a command-code class, for code that lists them (checks, debug views).
struct CommandCodeEntry {
    std::string_view name;
    std::int32_t value = 0;
};

} // namespace kv::net::messages

#define KV_COMMAND_CODE_CONSTANT_(name, value) static constexpr std::int32_t name = value;
#define KV_COMMAND_CODE_ENTRY_(name, value) ::kv::net::messages::CommandCodeEntry{#name, value},

// A command-code class: its name, its package and its constants as `(NAME, value)` pairs. Each constant is
// declared once and yields both `Class::NAME` and its entry in `Class::entries()`, in declaration order.
//   KV_COMMAND_CODES(CommandCodeGM, "game.net.GM", (GM_COMMAND_REQUEST, 3840), (GM_COMMAND_ANSWER, 3841));
#define KV_COMMAND_CODES(Class, packagePath, ...)                                                                      \
    struct Class {                                                                                                     \
        static constexpr std::string_view kName = #Class;                                                              \
        static constexpr std::string_view kPackage = packagePath;                                                      \
        KV_FOR_EACH(KV_COMMAND_CODE_CONSTANT_, __VA_ARGS__)                                                            \
        static constexpr auto entries()                                                                                \
        {                                                                                                              \
            return std::to_array<::kv::net::messages::CommandCodeEntry>(                                               \
                {KV_FOR_EACH(KV_COMMAND_CODE_ENTRY_, __VA_ARGS__)});                                                   \
        }                                                                                                              \
    }
