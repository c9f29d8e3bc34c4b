#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/screens/IBattleUIHp.h"
#include "game/player/ui/HeadManager.h"
#include "ui/KvUIBase.h"
#include "ui/texture/AtlasUse.h"

namespace kv::net::messages {
class PlayBattleNotify;
}
namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

class BattleHitNumberTip;
class BattleUIHpBar;

// The team panel at the top of the battle HUD: both sides' HP bars (the right one mirrored), names, levels
// and the round counter, with the containers the HUD puts the energy gauges into.
class BattleUIHp : public ui::KvUIBase, public IBattleUIHp {
public:
    static constexpr std::string_view LAYOUT = "BattleUIHpMC";

    BattleUIHp();

    void setTeamMaxHP(bool team, std::int32_t hp) override;
    void setTeamHP(bool team, std::int32_t hp) override;
    void addTeamHP(bool team, std::int32_t hp, std::int32_t hpMax) override;
    void showTeamInfo(const net::messages::PlayBattleNotify& cmd) override;
    void setRoundCount(std::int32_t v) override;
    void clearItemInfo() override;
    scene::DisplayObject& display() override { return *this; }
    // The round counter's zoom, shared by both panels: a new value zooms in from double size, a negative one
    // clears the counter (and still zooms); the same value again does nothing.
    static void zoomRound(ui::KvTextField* field, std::int32_t v);

    scene::Sprite* leftEnergyCon() const override { return m_pointLeftEnergy.get(); }
    scene::Sprite* rightEnergyCon() const override { return m_pointRightEnergy.get(); }
    BattleUIHpBar* bar(bool team) const { return team ? m_leftHpBar.get() : m_rightHpBar.get(); }
    // The hit counters at the panel's "hitTip" anchors; null where the layout has none.
    BattleHitNumberTip* getHitTipLeft() const override { return m_hitTipLeft.get(); }
    BattleHitNumberTip* getHitTipRight() const override { return m_hitTipRight.get(); }
    ui::KvTextField* txtRoundCount() const { return m_txtRoundCount.get(); }
    ui::KvTextField* leftPlayerName() const { return m_leftPlayerName.get(); }
    ui::KvTextField* rightPlayerName() const { return m_rightPlayerName.get(); }
    scene::Image* leftHeadPoint() const { return m_leftHeadPoint.get(); }
    scene::Image* rightHeadPoint() const { return m_rightHeadPoint.get(); }
    // The monster portrait a battle type shows on the right (and for story battles on the left too); -1: the
    // right team's own head.
    static std::int32_t monsterHeadFor(std::int32_t battleType);

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    std::shared_ptr<BattleUIHpBar> m_leftHpBar;
    std::shared_ptr<BattleUIHpBar> m_rightHpBar;
    std::shared_ptr<ui::KvTextField> m_leftPlayerName;
    std::shared_ptr<ui::KvTextField> m_leftPlayerLevel;
    std::shared_ptr<ui::KvTextField> m_rightPlayerName;
    std::shared_ptr<ui::KvTextField> m_rightPlayerLevel;
    std::shared_ptr<ui::KvTextField> m_txtRoundCount;
    std::shared_ptr<scene::Sprite> m_pointLeftEnergy;
    std::shared_ptr<scene::Sprite> m_pointRightEnergy;
    std::shared_ptr<BattleHitNumberTip> m_hitTipLeft;
    std::shared_ptr<BattleHitNumberTip> m_hitTipRight;
    std::shared_ptr<scene::Image> m_leftHeadPoint;
    std::shared_ptr<scene::Image> m_rightHeadPoint;
    // The heads' atlas is no window's: the panel counts it while it stands on the stage.
    ui::StageAtlasUse m_headsUse{*this, game::HeadManager::UI_RES};
};

} // namespace kv::battle
