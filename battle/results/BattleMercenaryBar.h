#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/KvUIBase.h"

namespace kv::kit {
class ProgressBar;
}
namespace kv::net::messages {
class MercenaryInfo;
}
namespace kv::scene {
class Sprite;
class Tween;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

// One hero of the player's team on the battle result screen: portrait, level, the experience bar filling up to
// the hero's new experience and the gain. A gain that crossed a level boundary fills the bar to the end, plays
// the level-up effect once on the portrait, shows the arrow and fills again from zero; several levels gained
// still show one level-up. A hero at its level cap shows no gain.
class BattleMercenaryBar : public ui::KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "BattleMercenaryBarUIMC";
    static constexpr std::string_view MERCENARYUP_UP_EFF_CODE = "C_ItemLevelUp";
    // Seconds of UI time each fill takes.
    static constexpr double FILL_TIME = 0.8;

    BattleMercenaryBar(std::string mId, std::int32_t mLevel, std::int32_t gainExp);
    ~BattleMercenaryBar() override;

    const std::string& mercenaryId() const { return m_mId; }
    std::int32_t gainExp() const { return m_gainExp; }
    // The hero's experience inside its level in percent of what the level needs: the bar's final value.
    std::int32_t currentPercent() const { return m_currentPercent; }
    kit::ProgressBar* expBar() const { return m_expBar.get(); }
    ui::KvTextField* txtExp() const { return m_txtExp.get(); }
    ui::KvTextField* txtLevel() const { return m_txtLevel.get(); }
    scene::Sprite* pointAttrUp() const { return m_pointAttrUp.get(); }
    bool levelledUp() const;

    void setProgress(const net::messages::MercenaryInfo& info);
    void showTween();
    void onTweenComplete(std::int32_t percent);
    void destory() override;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void showPortrait(const std::string& headIconRes);
    void stopTweens();

    std::string m_mId;
    std::int32_t m_level = 0;
    std::int32_t m_gainExp = 0;
    std::int32_t m_currentPercent = 0;
    std::shared_ptr<scene::Sprite> m_pointHeadIcon;
    std::shared_ptr<scene::Sprite> m_pointAttrUp;
    std::shared_ptr<scene::Sprite> m_pointLevelBg;
    std::shared_ptr<kit::ProgressBar> m_expBar;
    std::shared_ptr<ui::KvTextField> m_txtLevel;
    std::shared_ptr<ui::KvTextField> m_txtExp;
    std::shared_ptr<scene::Tween> m_tween;
    std::shared_ptr<scene::Tween> m_upProgressTween;
};

} // namespace kv::battle
