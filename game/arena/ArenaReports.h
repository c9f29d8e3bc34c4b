#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/records/arena.h"

namespace kv::game {

// What the battle reports show of the kept arena messages: their order, each one's sentence and time.
class ArenaReports {
public:
    using Msg = std::shared_ptr<net::messages::WarMsg>;

    // A copy, newest first; equal times keep their order.
    static std::vector<Msg> newestFirst(const std::vector<Msg>& messages);
    // The language pack's sentence of the message's kind (markup allowed), the players' names escaped so a
    // name is shown as typed; empty for an unknown kind.
    static std::string sentence(const net::messages::WarMsg& msg);
    // "month-day  hour:minute" of the local date, no leading zeros.
    static std::string timeText(std::int32_t atTime);
    // A name or text as markup shows it: "&", "<", ">" as entities, line breaks as <br>.
    static std::string escape(std::string_view text);
};

} // namespace kv::game
