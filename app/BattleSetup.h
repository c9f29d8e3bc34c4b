#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "app/RunWinLoseModes.h"
#include "battle/BattleServices.h"
#include "battle/formation/FormationModel.h"
#include "battle/playback/BattleEnvironment.h"

namespace kv::battle {
class BattleBonusEnvironment;
class BattleSession;
class BattleTables;
class LearnedSkills;
class PlotEnvironment;
class PlotPlayer;
} // namespace kv::battle
namespace kv::game {
class IOpeningBattle;
}
namespace kv::ui {
class IUiEffects;
}
namespace kv::platform {
class EventLoop;
}

namespace kv::app {

class ConfigDispatch;
class WeaponsSetup;

// What the formation model refreshes when the stored formations or the default kind change: the town's heroes
// and the campaign's walking role, each only while it is there.
class FormationRefresh : public battle::FormationEnvironment {
public:
    void refreshTownHeroes() override;
    void refreshCampaignRole() override;
};

// The battle feature in the client: its four tables, its start with the other managers after the first
// accepted login, and its teardown when the player leaves the world or the run ends. The run owns one: it
// holds the run's battle session (made by the init step) and what the session reads of the rest of the game.
class BattleSetup : public FeatureSetup {
public:
    // `weapons` chooses the player's body by the weapon worn; without it the player wears the body of the sex.
    BattleSetup(platform::EventLoop& loop, const WeaponsSetup* weapons = nullptr);
    ~BattleSetup();

    // Makes the run's battle tables and formation model, which the tables fill as they arrive.
    void registerTables(ConfigDispatch& dispatch) override;
    // The battle screens' atlases and layouts, loaded at start-up: a battle can arrive at any moment.
    static std::vector<std::string> preloadList();
    void install() override;
    std::vector<FeatureWindow> windows() const override;
    battle::BattleSession* session() const { return m_session.get(); }
    battle::PlotPlayer* plotPlayer() const { return m_plot.get(); }
    // The battle in progress goes (back at the login scene: the next account starts without it).
    void leaveWorld() override;
    // What the run lent the other features (the end of a run).
    static void clearAll();

private:
    class Environment : public battle::BattleEnvironment {
    public:
        explicit Environment(const WeaponsSetup* weapons)
            : m_weapons(weapons)
        {
        }
        std::optional<std::string> mercenaryModelId(const std::string& roleId) override;
        std::string playerModelId(const std::string& weaponEquipCode, std::int32_t sex) override;
        bool loginSceneOnStage() override;
        std::string levelMapBattleMapCode() override;
        std::string eliteBattleMapCode() override;
        bool isActNormal() override;
        void closeMainUI() override;
        void showMainUI() override;
        void setForenoticeShowBattleUI(bool show) override;
        void showLvForenoticeUI() override;
        std::string activityCurrMap() override;
        std::string currentChallengeMapId() override;

    private:
        const WeaponsSetup* m_weapons;
    };

    void registerScreens();
    void installScreens();
    void leaveRun();

    platform::EventLoop& m_loop;
    // The battle layer's way in: made first, so every instance below fills its slot, and dropped last.
    battle::BattleServices m_services;
    Environment m_environment;
    RunWinLoseModes m_winLoseModes;
    std::unique_ptr<game::IOpeningBattle> m_openingBattle;
    std::unique_ptr<ui::IUiEffects> m_uiEffects;
    // Outlives the bonus window, which the run's window registry drops at its end.
    std::unique_ptr<battle::BattleBonusEnvironment> m_bonusEnvironment;
    FormationRefresh m_formationRefresh;
    // Made when the tables are registered, dropped after the session that reads them.
    std::unique_ptr<battle::BattleTables> m_tables;
    std::unique_ptr<battle::FormationModel> m_formations;
    std::unique_ptr<battle::BattleSession> m_session;
    // Made with the session on the run's connection, dropped before it.
    std::unique_ptr<battle::LearnedSkills> m_skills;
    std::unique_ptr<battle::PlotEnvironment> m_plotScreens;
    // Made with the setup, before the plot table arrives; ends with the run, before the engine.
    std::unique_ptr<battle::PlotPlayer> m_plot;
};

} // namespace kv::app
