#pragma once

#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "items/assemble/AssembleManager.h"
#include "ui/WindowName.h"

namespace kv::app {

class ConfigDispatch;

// Assembling in the run: the rules read from config/assembleRule.inf (kept for the whole run: they do not
// belong to a player), the assemble messages registered with the connection, and the assemble window,
// registered by name as an instance when the connection exists, with the upgrade window beside it.
class AssembleSetup : public FeatureSetup {
public:
    explicit AssembleSetup(ConfigDispatch& dispatch);
    ~AssembleSetup();

    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::AssembleUI, ui::WindowName::upgradeUI});
    }
    items::AssembleManager& rules() { return m_rules; }
    void leaveWorld() override;

private:
    void registerWindows();

    items::AssembleManager m_rules;
};

} // namespace kv::app
