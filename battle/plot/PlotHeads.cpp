/*
 * Reduces a configured reference to the one to show: plotHeadFrameUrd picks a side of "@", then
 * plotFrameUrd checks the part before "#" and returns the whole reference, or an empty string if
 * it is refused.
 */
#include "battle/plot/PlotHeads.h"

#include "engine/core/KvResName.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/records/player.h"

namespace kv::battle {

std::string plotFrameUrd(std::string_view value)
{
    if (value.empty())
        return {};
    const std::string_view res = value.substr(0, value.find('#'));
    if (!engine::KvResName::checked(std::string(res), "plot picture"))
        return {};
    return std::string(value);
}

std::string plotHeadFrameUrd(std::string_view value)
{
    const std::size_t at = value.find('@');
    if (at == std::string_view::npos)
        return plotFrameUrd(value);
    const std::string_view first = value.substr(0, at);
    std::string_view second = value.substr(at + 1);
    // A third part is dropped: "a@b@c" can yield only "a" or "b".
    second = second.substr(0, second.find('@'));
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    return plotFrameUrd(info && info->sex == 0 ? second : first);
}

} // namespace kv::battle
