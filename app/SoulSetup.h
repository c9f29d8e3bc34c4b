#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "hud/top/CommonTopSprite.h"
#include "items/soul/SoulManager.h"
#include "items/soul/SoulScreenLinks.h"
#include "ui/WindowName.h"

namespace kv::app {

class ConfigDispatch;

// The soul in the run: the table read from config/soulConfig.inf, the player's soul model listening from the
// login on, the soul screen made with the connection, and the lookups other features make of soul equips
// (roles' parts, the open level). What the player held goes at the exit to the login scene.
class SoulSetup : public FeatureSetup {
public:
    // `read` runs after the soul table is taken in, for the features that copy from it.
    explicit SoulSetup(std::function<void(const items::SoulManager&)> read = {});
    ~SoulSetup();

    void registerTables(ConfigDispatch& dispatch, std::function<void(const items::SoulManager&)> read);
    void registerTables(ConfigDispatch& dispatch) override { registerTables(dispatch, m_read); }
    void install() override;
    void leaveWorld() override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override { return selfMade({ui::WindowName::soulUI}); }

    items::SoulManager& model() { return m_model; }

private:
    class Surroundings : public items::SoulSurroundings {
    public:
        void send(const net::NetCommandPtr& command) override;
        void playEffectSound(std::string_view sound) override;
        void showMessageBox(const std::string& text) override;
    };
    class Links : public items::SoulScreenLinks {
    public:
        std::int32_t playerLevel() const override;
        std::int32_t bagItemCount(std::string_view itemCode) const override;
        bool checkPlayerMoney(std::int32_t money) override;
        std::string leaderMerId() const override;
        void showSoulFullAttr(const AttrValues& before, const AttrValues& after, std::int32_t lv) override;
        void raiseTopBar(std::string_view windowName) override;
        void showLiteMessage(const std::string& text) override;
        void showConfirmMessage(const std::string& text, std::function<void(bool)> answer) override;
        // What the top bar counts while it stands over the soul screen.
        hud::TopBarCounts* topBarCounts = nullptr;
    };

    // The top bar's soul-experience items: the bag's count of every code the soul table lists.
    class TopBarSoulItems : public hud::TopBarCounts {
    public:
        explicit TopBarSoulItems(const items::SoulManager& soul)
            : m_soul(soul)
        {
        }
        std::int64_t soulExpItemCount() override;

    private:
        const items::SoulManager& m_soul;
    };

    void registerWindows();

    Surroundings m_surroundings;
    items::SoulManager m_model;
    Links m_links;
    TopBarSoulItems m_topBarItems{m_model};
    std::function<void(const items::SoulManager&)> m_read;
};

} // namespace kv::app
