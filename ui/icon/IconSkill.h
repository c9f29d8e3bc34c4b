#pragma once

#include "base/JSONUtil.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/tips/IGameTips.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv::scene {
class Sprite;
}

namespace kv::ui {

class KvTextField;

// The icon of one skill: its picture, and the tooltip's texts (name, kind, combo, target and effect lines,
// the description with the level's damage worked in) and energy pips. Its slot shows the quality images of its
// rank and "Lv " with its level.
class IconSkill : public UIIconItemBase, public IGameTips {
public:
    static constexpr double ENERGY_X = 165;
    static constexpr double ENERGY_STEP = 35;

    explicit IconSkill(std::string skillCode);
    static std::shared_ptr<IconSkill> create(std::string skillCode);

    const std::string& skillCode() const { return m_skillCode; }
    std::int32_t itemRank() const;
    // 1 while the level set is 0 or less.
    std::int32_t skillLevel() const { return m_skillLv > 0 ? m_skillLv : 1; }
    void setSkillLevel(std::int32_t value) { m_skillLv = value; }
    void setSkillTexture();
    std::int32_t EnergySkillCount() const;

    std::string tipsNameText() const override { return m_skillName; }
    std::string tipsTypeText() const override;
    std::string tipsTitleText() const override;
    std::string tipsMainText() const override;
    std::string tipsContentText1() const override;
    std::string tipsContentText2() const override { return {}; }
    double tipsSellPrice() const override { return 0; }
    std::int32_t tipsRank() const override { return 0; }
    std::int32_t tipsControlFlag() const override { return 0; }
    DisplayObjectPtr getTipsIcon() override;
    DisplayObjectPtr getTopTipsFunctionDisplay() override { return nullptr; }
    DisplayObjectPtr getDownTipsFunctionDisplay() override { return nullptr; }
    // The shared pip holder, refilled for this skill; the pips of the previous request are disposed.
    DisplayObjectPtr getSkillTipsFunctionDisplay() override;
    void onTipsControl(std::int32_t flag) override;

    std::shared_ptr<UIIconItemBase> clone() override;

    // The pip holder shared by every skill icon of the run (the run's IconShared).
    static const std::shared_ptr<scene::Sprite>& EnergySkill();
    // The end of a run: disposes the holder and its pips.
    static void clearAll();

private:
    std::string m_skillCode;
    std::string m_skillName;
    std::string m_icon;
    const base::JsonValue* m_skillConfig = nullptr;
    std::int32_t m_skillLv = 0;
};

// An achievement's badge: a picture with its level number.
class SuccessIcon : public UIIconItemBase {
public:
    SuccessIcon();

    void setTexture(std::string_view iconIdex) { setIconTextureByFrameUrd(iconIdex); }
    std::int32_t LvCount() const { return m_LVCode; }
    void setLvCount(std::int32_t value);
    void refreshLvShow(std::int32_t LvNum);
    KvTextField* txtLvCount() const { return m_txtLvCount.get(); }

private:
    std::shared_ptr<KvTextField> m_txtLvCount;
    std::int32_t m_LVCode = 0;
};

} // namespace kv::ui
