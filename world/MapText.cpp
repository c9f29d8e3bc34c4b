/*
 * Fetches one text by section and key from DiversityManager, handing the values on.
 */
#include "world/MapText.h"

#include "ui/text/DiversityManager.h"

namespace kv::world {

std::string mapText(std::string_view section, std::string_view key, std::vector<std::string> values)
{
    return ui::DiversityManager::getString(section, key, values);
}

} // namespace kv::world
