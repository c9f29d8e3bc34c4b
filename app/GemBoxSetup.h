#pragma once

#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "game/item/GemManager.h"
#include "items/gembox/GemBoxSurroundings.h"
#include "ui/WindowName.h"

namespace kv::app {

class ConfigDispatch;

// The draw boxes in the run: the draw-box model fed the table config/gemConfig.inf and listening from the
// game entry on, the draw-box window and the draw results made then, and the town's draw-box building reading
// the model. What the player held goes at the exit to the login scene.
class GemBoxSetup : public FeatureSetup {
public:
    explicit GemBoxSetup(ConfigDispatch& dispatch);
    ~GemBoxSetup();

    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::gemBoxUI, ui::WindowName::GemGetGoodsUI});
    }
    game::GemManager& model() { return m_gems; }
    void leaveWorld() override;

private:
    class Surroundings : public items::GemBoxSurroundings {
    public:
        bool checkEmptyBagCount(std::int32_t count) override;
        bool checkPlayerGold(std::int32_t gold) override;
        bool checkPlayerMoney(std::int32_t money) override;
        void send(const net::NetCommandPtr& command) override;
        void recordGoldPurchase() override;
        void boxWindowShown() override;
    };

    void registerWindows();

    game::GemManager m_gems;
    Surroundings m_surroundings;
};

} // namespace kv::app
