#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kv::game {

// The server states of the server list and their colours.
class ServerTypeList {
public:
    static constexpr std::int32_t FLUENCY = 0;
    static constexpr std::int32_t JAM = 1;
    static constexpr std::int32_t FULL = 2;
    static constexpr std::int32_t VINDICATE = 3;
    static constexpr std::array<std::uint32_t, 5> colorList = {0x00FF00, 0xFFFF00, 0xFF0000, 0xB71AF1, 0x00FF00};

    // The language pack's text of the state (section "serverList", the state as its key).
    static std::string getStatusName(std::int32_t type);
    // Black for a state outside the table.
    static std::uint32_t getStatusColor(std::int32_t type);
};

} // namespace kv::game
