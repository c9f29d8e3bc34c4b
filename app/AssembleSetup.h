#pragma once

#include <string>
#include <vector>

#include "items/assemble/AssembleManager.h"

namespace kv::app {

class ConfigDispatch;

// Assembling in the run: the rules read from config/assembleRule.inf (kept for the whole run: they do not
// belong to a player), the assemble messages registered with the connection, and the assemble window,
// registered by name as an instance when the connection exists, with the upgrade window beside it.
class AssembleSetup {
public:
    explicit AssembleSetup(ConfigDispatch& dispatch);
    ~AssembleSetup();
    AssembleSetup(const AssembleSetup&) = delete;
    AssembleSetup& operator=(const AssembleSetup&) = delete;

    static std::vector<std::string> preloadList();
    items::AssembleManager& rules() { return m_rules; }
    void leaveWorld();

private:
    void registerWindows();

    items::AssembleManager m_rules;
};

} // namespace kv::app
