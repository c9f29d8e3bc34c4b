/*
 * Looks codes up: isContain scans ALL by exact text, and getFuncationName reads the display name
 * from the language pack's "MainMapFuncationTypeList" section.
 */
#include "hud/town/MainMapFuncationTypeList.h"

#include <algorithm>

#include "ui/text/DiversityManager.h"

namespace kv::hud {

bool MainMapFuncationTypeList::isContain(std::string_view type)
{
    return std::find(ALL.begin(), ALL.end(), type) != ALL.end();
}

std::string MainMapFuncationTypeList::getFuncationName(std::string_view type)
{
    return ui::DiversityManager::getString("MainMapFuncationTypeList", type);
}

} // namespace kv::hud
