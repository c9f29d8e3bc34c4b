#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/playback/BattleScreens.h"
#include "game/player/ConditionManager.h"
#include "ui/KvUIBase.h"

namespace kv::scene {
class Tween;
class DelayedCall;
} // namespace kv::scene
namespace kv::ui {
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::battle {

class BattleEnergyUI;
class BattleUIHp;

// The window over the battle map while a battle plays: the HP panel with both energy gauges, the wave banner,
// the two speed buttons and the skip button with its countdown. Playback drives it; it decides nothing.
class BattleUI : public ui::KvUIBase, public IBattleHud {
public:
    static constexpr std::string_view REG_UI_NAME = "battleUI";
    static constexpr std::string_view LAYOUT = "BattleUIMC";
    static constexpr std::string_view BATTLE_KO_EFFECT = "C_Battle_Ko_Effect";
    static constexpr std::string_view BATTLE_TIME_COUNT = "battleTimeCount";
    static constexpr std::int32_t DEFAULT_SKIP_SECONDS = 10;

    BattleUI();
    ~BattleUI() override;
    // The HUD of the run, or null before it is made.
    static BattleUI* instance();

    std::vector<std::string> uiTextureResList() const override;
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;

    // What playback calls.
    void battleType(std::int32_t type, const net::KeyedMap<std::string>& awardHpItems) override;
    void showTeamInfo(const net::messages::PlayBattleNotify& record) override;
    void setTeamMaxHP(bool left, std::int32_t maxHp) override;
    void setTeamHP(bool left, std::int32_t change) override;
    void addTeamHP(bool left, std::int32_t hp, std::int32_t maxHp) override;
    void resetEnergy() override;
    void setOpenEnergy(std::int32_t count, bool left) override;
    void setEnergyValue(std::int32_t value, bool left, bool showEffect = false);
    void changeEnergy(std::int32_t change, bool left) override;
    void setRoundCount(std::int32_t round) override;
    void setShowWave(std::int32_t wave) override;
    void battleEnd() override;
    void reSetSpeed() override;
    void showKoEffect();

    // The taps.
    void onClickSpeed(const scene::Event& e);
    void onClickSkipBattle();
    // The skip countdown ran out.
    void timeFinish();

    // Registers "is2Speed".
    static void regCondition();
    static game::ConditionResult battleCondition(const std::string& conditionName, const base::JsonValue& checkValue);

    BattleUIHp* battleHpBar() const { return m_battleHpBar.get(); }
    BattleEnergyUI* leftEnergy() const { return m_leftEnergy.get(); }
    BattleEnergyUI* rightEnergy() const { return m_rightEnergy.get(); }
    ui::KvImageButton* speedButtonX1() const { return m_speedButtonX1.get(); }
    ui::KvImageButton* speedButtonX2() const { return m_speedButtonX2.get(); }
    ui::KvImageButton* skipButton() const { return m_skipButton.get(); }
    scene::Sprite* pointWave() const { return m_pointWave.get(); }
    ui::KvTextField* textWave() const { return m_textWave.get(); }
    std::int32_t skipButtonVisibleTime() const { return m_skipButtonVisibleTime; }
    bool isActivity() const { return m_isActivity; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    static std::int32_t readSkipTime();
    // Whether the player's level allows the second speed.
    static bool speedLevelReached();
    void showSpeedButtons(bool twoSpeed);
    void lockSkip();
    void stopWaveTween();

    std::shared_ptr<scene::Sprite> m_pointHpBar;
    std::shared_ptr<scene::Sprite> m_pointCombo;
    std::shared_ptr<scene::Sprite> m_pointOtherEffect;
    std::shared_ptr<scene::Sprite> m_pointWave;
    std::shared_ptr<scene::Sprite> m_pointKo;
    std::shared_ptr<ui::KvImageButton> m_speedButtonX1;
    std::shared_ptr<ui::KvImageButton> m_speedButtonX2;
    std::shared_ptr<ui::KvImageButton> m_skipButton;
    std::shared_ptr<ui::KvTextField> m_timeText;
    std::shared_ptr<ui::KvTextField> m_textWave;
    std::shared_ptr<BattleUIHp> m_battleHpBar;
    std::shared_ptr<BattleEnergyUI> m_leftEnergy;
    std::shared_ptr<BattleEnergyUI> m_rightEnergy;
    std::shared_ptr<scene::Tween> m_waveTween;
    std::shared_ptr<scene::DelayedCall> m_waveHide;
    std::int32_t m_skipButtonVisibleTime = DEFAULT_SKIP_SECONDS * 1000;
    bool m_isActivity = false;
};

} // namespace kv::battle
