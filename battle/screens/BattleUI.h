#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/playback/BattleScreens.h"
#include "battle/screens/BattleComboUI.h"
#include "game/player/ConditionManager.h"
#include "scene_events/geom/Point.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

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
class BattleHitNumberTip;
class BattleUIHp;
class BattleUIHpItem;
class BattleUIMapAwardItem;
class IBattleUIHp;

// The window over the battle map while a battle plays: the HP panel with both energy gauges, the wave banner,
// the two speed buttons and the skip button with its countdown. Playback drives it; it decides nothing.
class BattleUI : public ui::KvUIBase, public IBattleHud {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::battleUI;
    static constexpr std::string_view LAYOUT = "BattleUIMC";
    static constexpr std::string_view BATTLE_KO_EFFECT = "C_Battle_Ko_Effect";
    static constexpr std::string_view BATTLE_TIME_COUNT = "battleTimeCount";
    static constexpr std::int32_t DEFAULT_SKIP_SECONDS = 10;
    // Rows of the link-skill list and the award boxes' throws to the left.
    static constexpr double COMBO_ROW = 65;
    static constexpr std::int32_t AWARD_THROW_OFFSETS[] = {0, -60, -120};
    static constexpr std::string_view AWARD_BOX_ITEM = "bx000";
    // The boss panel has no right gauge: the left one moves up by this much.
    static constexpr double BOSS_ENERGY_Y = -40;
    static constexpr std::int32_t ENERGY_SPARKS = 8;
    static constexpr std::int32_t ENERGY_SPARK_MS = 20;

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
    void showKoEffect() override;
    // The special effect of a link skill whose configuration names one, at the HUD's effect point.
    void showSpecialEff(const std::string& skillCode) override;
    void showSpecialEffId(const std::string& specialEffId);
    // Eight sparks fly from the player's gauge to the hero who pays a link with energy.
    void showEnergyEffect(game::GameRole& role) override;
    void showEnergyEffectAt(scene::Point owner);
    bool isOnScreen() const override { return parent() != nullptr; }

    // Hit counters of the current panel (1 left, 2 right).
    void setTeamHitNubmer(std::int32_t teamSide, std::int32_t hitAdd = 1) override;
    std::int32_t getTeamHitNumber(bool left) const override;
    void tipSetGood() override;
    void resetHitAndCombo() override;
    void setComboNumber(std::int32_t comboAdd = 1) override;
    BattleHitNumberTip* hitTipLeft() const;
    BattleHitNumberTip* hitTipRight() const;

    // The link-skill list.
    void addComboUI(const std::string& merId, const std::string& skillName, std::int32_t chainPosition = 0,
                    const std::string& skillEffect = {}) override;
    // The entry, or null when the hero has no configuration.
    std::shared_ptr<BattleComboUI> addComboEntry(const std::string& merId, const std::string& skillName);
    // Marks the newest entry as a link of the chain (it may still wait to scroll in).
    void setComboInfo(std::int32_t skillContNum, const std::string& oldSkillEffect) override;
    void clearCombo() override;
    std::int32_t skillContNum() const override { return m_skillContNum; }
    void setSkillContNum(std::int32_t count) override { m_skillContNum = count; }
    const std::vector<std::shared_ptr<BattleComboUI>>& comboUiArray() const { return m_comboUiArray; }
    // As many link entries wait as the list and its scrolls show at once; each battle's start makes them.
    static constexpr std::size_t COMBO_SPARES = 5;
    std::size_t spareComboCount() const { return m_spareCombos.size(); }
    // The award boxes made for the battle's awards and not thrown yet.
    std::size_t readyAwardBoxCount() const { return m_readyBoxes.size(); }
    scene::Sprite* pointCombo() const { return m_pointCombo.get(); }

    // Award drops.
    void setAwardItems(const net::KeyedMap<std::uint32_t>& items) override;
    void showAwardItem(game::GameRole& role) override;
    void addAwardItemShow(game::GameRole& role);
    // Boxes one fall drops: the boxes left over the enemies still to fall plus one, the fraction by chance
    // (`random` in [0, 1)); none when more have fallen than were counted.
    static std::int32_t awardDropCount(std::size_t left, std::int32_t rightMemberCount, std::int32_t showedRole,
                                       double random);
    void clearAwardItem();
    const std::vector<std::string>& awardItems() const { return m_awardItems; }

    // Hit gold of campaign battles, thrown by the hit-gold overlay.
    void addCoinThrow(game::GameRole& role, std::int32_t coins) override;

    // The taps.
    void onClickSpeed(const scene::Event& e);
    void onClickSkipBattle();
    // The skip countdown ran out.
    void timeFinish();

    // Registers "is2Speed".
    static void regCondition();
    static game::ConditionResult battleCondition(const std::string& conditionName, const base::JsonValue& checkValue);

    BattleUIHp* battleHpBar() const { return m_battleHpBar.get(); }
    BattleUIHpItem* battleHpItemBar() const { return m_battleHpItemBar.get(); }
    // The panel of the current battle.
    IBattleUIHp* battleUIHp() const { return m_battleUIHp; }
    scene::Point effGoldPoint() const { return m_effGoldPoint; }
    scene::Sprite* pointSpecialEff() const { return m_pointSpecialEff.get(); }
    // Where skills' other effects play; null when the layout has no such point.
    scene::Sprite* pointOtherEffect() const { return m_pointOtherEffect.get(); }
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
    void comboTween(const std::shared_ptr<BattleComboUI>& ui, const std::shared_ptr<BattleComboUI>& cur, bool first);

    std::shared_ptr<scene::Sprite> m_pointHpBar;
    std::shared_ptr<scene::Sprite> m_pointCombo;
    std::shared_ptr<scene::Sprite> m_pointOtherEffect;
    std::shared_ptr<scene::Sprite> m_pointWave;
    std::shared_ptr<scene::Sprite> m_pointKo;
    std::shared_ptr<ui::KvImageButton> m_speedButtonX1;
    std::shared_ptr<ui::KvImageButton> m_speedButtonX2;
    std::shared_ptr<ui::KvImageButton> m_skipButton;
    std::shared_ptr<scene::DisplayObject> m_skipSkin;
    std::shared_ptr<scene::DisplayObject> m_skipGraySkin;
    std::shared_ptr<ui::KvTextField> m_timeText;
    std::shared_ptr<ui::KvTextField> m_textWave;
    std::shared_ptr<BattleUIHp> m_battleHpBar;
    std::shared_ptr<BattleUIHpItem> m_battleHpItemBar;
    IBattleUIHp* m_battleUIHp = nullptr;
    std::shared_ptr<scene::Sprite> m_pointSpecialEff;
    scene::Point m_effGoldPoint;
    std::shared_ptr<BattleEnergyUI> m_leftEnergy;
    std::shared_ptr<BattleEnergyUI> m_rightEnergy;
    std::shared_ptr<scene::Tween> m_waveTween;
    std::shared_ptr<scene::DelayedCall> m_waveHide;
    std::vector<std::shared_ptr<BattleComboUI>> m_comboUiArray;
    std::weak_ptr<BattleComboUI> m_newestCombo;
    std::int32_t m_skillContNum = 0;
    std::uint64_t m_comboGeneration = 0;
    // Entries gone from the list, shown again by the next links.
    std::vector<std::shared_ptr<BattleComboUI>> m_spareCombos;
    // Each hero's head as its entries show it, read once a battle (the battle's heroes when it starts). The HUD
    // keeps each head's atlas in use for the battle besides its entries, so that a chain's entries all going
    // do not let the atlas go, to be uploaded again for the next chain.
    const BattleComboUI::Head& comboHead(const std::string& merId);
    void releaseComboHeads();
    std::vector<std::pair<std::string, BattleComboUI::Head>> m_comboHeads;
    std::vector<std::string> m_heldHeadAtlases;
    // Scrolls under way, oldest first: the entry leaving and the one waiting to come in at the bottom.
    std::vector<std::pair<std::shared_ptr<BattleComboUI>, std::shared_ptr<BattleComboUI>>> m_comboShifts;
    void parkCombo(std::shared_ptr<BattleComboUI> entry);
    // The spare entries are made up to COMBO_SPARES before the battle plays.
    void prepareCombos();
    std::vector<std::string> m_awardItems;
    // The boxes the awards left will be thrown in, made when the battle's awards are told.
    std::vector<std::shared_ptr<BattleUIMapAwardItem>> m_readyBoxes;
    std::int32_t m_showedRole = 0;
    std::int32_t m_aoi = 0;
    std::int32_t m_skipButtonVisibleTime = DEFAULT_SKIP_SECONDS * 1000;
    bool m_isActivity = false;
};

} // namespace kv::battle
