#pragma once

#include <string>
#include <vector>

namespace kv::items {
class SoulManager;
}

namespace kv::app {

// The gains and reveals in the run: the new-hero reveal, the attribute comparison, the gained-items pop-up, the
// single-item tip and the new-item showcase, made once the game connection exists, with what they need of the
// formation, weapon and soul models answered here.
class GainsSetup {
public:
    // The showcase names a soul equip's fragment through the soul model, when there is one.
    static void install(const items::SoulManager* soul = nullptr);
    // Their layouts and atlases, loaded by the start chain.
    static std::vector<std::string> preloadList();
    // The battle bonus screen closed: gains held back for it may show.
    static void releaseItemAddNew();
};

} // namespace kv::app
