#pragma once

#include <memory>
#include <string_view>

#include "platform/overlay/NativeSprite.h"
#include "ui/WindowName.h"

namespace kv::game {

class ICreateRoleViews;
class IOpeningBattle;

// The opening of a new account: an empty native sprite whose construction plays the scripted battle
// "Tstart00"; when it ends, the scene leaves the native stage and character creation opens. With no battle
// to play (none installed, or it cannot start) the battle counts as ended once the scene is on the stage.
class CreateRolePlotScene : public platform::NativeSprite {
public:
    static constexpr std::string_view OPENING_BATTLE = "Tstart00";
    static constexpr std::string_view BATTLE_UI = ui::WindowName::battleUI;
    static constexpr std::string_view BATTLE_HIT_GOLD_UI = ui::WindowName::battleHitGoldUI;

    // The battle system's side (not owned), lent to the current run; null: nothing to play.
    static void setBattle(IOpeningBattle* battle);
    static IOpeningBattle* battle();

    // `views`, when given, hears character creation's outcomes in place of the window's own reactions
    // (CreateRoleUI).
    static std::shared_ptr<CreateRolePlotScene> create(ICreateRoleViews* views = nullptr);

    explicit CreateRolePlotScene(ICreateRoleViews* views = nullptr);
    ~CreateRolePlotScene() override;
    CreateRolePlotScene(const CreateRolePlotScene&) = delete;
    CreateRolePlotScene& operator=(const CreateRolePlotScene&) = delete;

    void onBattleComplete();
    void onPlotFlashComplete();
    void playPlotFlash() { }

    bool isPlaying() const { return m_playing; }

private:
    void start();

    ICreateRoleViews* m_views = nullptr;
    bool m_playing = false;
    bool m_done = false;
    // Cleared on destruction so that a late battle end does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::game
