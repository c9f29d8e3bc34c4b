#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/KvUIBase.h"

namespace kv::scene {
class Image;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class KvTextField;
}

namespace kv::battle {

class FormationRows;
class SkillDetilBar;

// The link-skill page of the formation screen: one row per link a hero gains, and a toggle that switches
// every row between the link's condition and what the link skill does.
class DetilSkillPageUI : public ui::KvUIBase {
public:
    static constexpr std::string_view LAYOUT = "DetilSkillPageUIMC";

    DetilSkillPageUI();

    void showDetils(const std::vector<std::shared_ptr<SkillDetilBar>>& list);
    std::int32_t getNumOfSkill() const;
    // The toggle, as a tap that ends on it.
    void toggle();

    bool showsResults() const { return m_showSkill; }
    ui::KvTextField* detilTxt() const { return m_detilTxt.get(); }
    scene::Image* imgcondition() const { return m_imgcondition.get(); }
    const std::vector<std::shared_ptr<SkillDetilBar>>& skillList() const { return m_skillList; }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void onConditionHander(scene::TouchEvent& event);

    bool m_showSkill = false;
    std::shared_ptr<FormationRows> m_detilCommList;
    std::shared_ptr<scene::Sprite> m_skillPoint;
    std::shared_ptr<scene::Image> m_imgcondition;
    std::shared_ptr<ui::KvTextField> m_detilTxt;
    std::shared_ptr<scene::Sprite> m_flattenSp;
    std::vector<std::shared_ptr<SkillDetilBar>> m_skillList;
};

} // namespace kv::battle
