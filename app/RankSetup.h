#pragma once

#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "social/rank/RankManager.h"
#include "social/rank/RankUI.h"
#include "ui/WindowName.h"

namespace kv::app {

// The rankings for one run: the own-rank model and its conditions, the ranking window (made when the model
// starts), and the own ranks cleared at the exit to the login scene.
class RankSetup final : public FeatureSetup, public social::RankEnvironment {
public:
    RankSetup();
    ~RankSetup() override;

    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    void install() override;
    std::vector<FeatureWindow> windows() const override { return selfMade({ui::WindowName::rankUI}); }
    void leaveWorld() override { m_model.clear(); }

    social::RankManager& model() { return m_model; }
    void send(net::NetCommandPtr request) override;

private:
    void clearRun();

    social::RankManager m_model;
};

} // namespace kv::app
