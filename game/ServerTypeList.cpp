/*
 * Resolves a numeric server state to its text, fetched by key from the language pack, and to its
 * colour, read from a fixed table after a bounds check.
 */
#include "game/ServerTypeList.h"

#include "ui/text/DiversityManager.h"

namespace kv::game {

std::string ServerTypeList::getStatusName(std::int32_t type)
{
    return ui::DiversityManager::getString("serverList", std::to_string(type));
}

std::uint32_t ServerTypeList::getStatusColor(std::int32_t type)
{
    if (type < 0 || static_cast<std::size_t>(type) >= colorList.size())
        return 0;
    return colorList[static_cast<std::size_t>(type)];
}

} // namespace kv::game
