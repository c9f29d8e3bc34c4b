#pragma once

#include <string>
#include <vector>

#include "social/rank/RankManager.h"
#include "social/rank/RankUI.h"

namespace kv::app {

// The rankings for one run: the own-rank model and its conditions, the ranking window (made when the model
// starts), and the own ranks cleared at the exit to the login scene.
class RankSetup final : public social::RankEnvironment {
public:
    RankSetup();
    ~RankSetup() override;
    RankSetup(const RankSetup&) = delete;
    RankSetup& operator=(const RankSetup&) = delete;

    static std::vector<std::string> preloadList();
    void addInitStep();
    void leaveWorld() { m_model.clear(); }

    social::RankManager& model() { return m_model; }
    void send(net::NetCommandPtr request) override;

private:
    void clearRun();

    social::RankManager m_model;
};

} // namespace kv::app
