#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/KvUIBase.h"

namespace kv::net::messages {
class PlayBattleNotify;
}
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

class BattleHitNumberTip;
class BattleUIHpBar;

// The team panel at the top of the battle HUD: both sides' HP bars (the right one mirrored), names, levels
// and the round counter, with the containers the HUD puts the energy gauges into.
class BattleUIHp : public ui::KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "BattleUIHpMC";

    BattleUIHp();

    void setTeamMaxHP(bool team, std::int32_t hp);
    void setTeamHP(bool team, std::int32_t hp);
    void addTeamHP(bool team, std::int32_t hp, std::int32_t hpMax);
    void showTeamInfo(const net::messages::PlayBattleNotify& cmd);
    // A negative round clears the counter; a new value zooms in from double size.
    void setRoundCount(std::int32_t v);
    void clearItemInfo();

    scene::Sprite* leftEnergyCon() const { return m_pointLeftEnergy.get(); }
    scene::Sprite* rightEnergyCon() const { return m_pointRightEnergy.get(); }
    BattleUIHpBar* bar(bool team) const { return team ? m_leftHpBar.get() : m_rightHpBar.get(); }
    // The hit counters at the panel's "hitTip" anchors; null where the layout has none.
    BattleHitNumberTip* getHitTipLeft() const { return m_hitTipLeft.get(); }
    BattleHitNumberTip* getHitTipRight() const { return m_hitTipRight.get(); }
    ui::KvTextField* txtRoundCount() const { return m_txtRoundCount.get(); }
    ui::KvTextField* leftPlayerName() const { return m_leftPlayerName.get(); }
    ui::KvTextField* rightPlayerName() const { return m_rightPlayerName.get(); }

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
};

} // namespace kv::battle
