#include "tools/world/WorldFeature.h"
#include "tools/world/features/BattleFeature.h"

namespace kv::world {

std::vector<std::unique_ptr<WorldFeature>> makeWorldFeatures()
{
    std::vector<std::unique_ptr<WorldFeature>> features;
    // One line per feature (features/<Name>.h): features.push_back(std::make_unique<...>());
    features.push_back(std::make_unique<BattleFeature>());
    return features;
}

} // namespace kv::world
