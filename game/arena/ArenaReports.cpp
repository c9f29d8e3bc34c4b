/*
 * Prepares arena messages for display: a sorted copy, a sentence picked by message type and a
 * short local time. Nothing is cached, and the caller's list is left unchanged.
 */
#include "game/arena/ArenaReports.h"

#include <algorithm>
#include <ctime>

#include "base/StringUtil.h"
#include "game/arena/ArenaManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {

std::vector<ArenaReports::Msg> ArenaReports::newestFirst(const std::vector<Msg>& messages)
{
    std::vector<Msg> copy;
    // Null entries are dropped here, which lets the comparator below dereference both pointers
    // unchecked.
    for (const Msg& msg : messages)
        if (msg)
            copy.push_back(msg);
    std::stable_sort(copy.begin(), copy.end(), [](const Msg& a, const Msg& b) { return a->atTime > b->atTime; });
    return copy;
}

std::string ArenaReports::escape(std::string_view text) { return base::StringUtil::htmlRender(text); }

std::string ArenaReports::sentence(const net::messages::WarMsg& msg)
{
    const std::string attacker = escape(msg.attackName);
    const std::string defender = escape(msg.defendName);
    const auto text = [](const char* key, std::vector<std::string> args) {
        return ui::DiversityManager::getString("ArenaUI", key, args);
    };
    // The SELF kinds name the defender, the TARGET kinds the attacker, and ARENA_FIRST_CHANGE
    // names both.
    switch (msg.msgType) {
    case WarMsgType::SELF_WIN:
        // A win that moves no rank has its own sentence without one: 12 to 12 picks "6", while 12
        // to 9 picks "1" and passes 9.
        if (msg.rankFrom == msg.rankTo)
            return text("6", {defender});
        return text("1", {defender, std::to_string(msg.rankTo)});
    case WarMsgType::SELF_FAIL:
        return text("2", {defender});
    case WarMsgType::TARGET_WIN:
        return text("3", {attacker, std::to_string(msg.rankTo)});
    case WarMsgType::TARGET_FAIL:
        return text("4", {attacker});
    case WarMsgType::ARENA_FIRST_CHANGE:
        return text("5", {attacker, defender});
    default:
        return {};
    }
}

std::string ArenaReports::timeText(std::int32_t atTime)
{
    const std::time_t when = static_cast<std::time_t>(atTime);
    std::tm local{};
    localtime_r(&when, &local);
    // tm_mon counts from 0, hence the + 1; 5 March at 09:07 reads "3-5  9:7".
    return std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday) + "  " +
           std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min);
}

} // namespace kv::game
