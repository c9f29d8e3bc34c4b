#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle/formation/ContinualSkillManager.h"
#include "scene/display/Sprite.h"
#include "ui/MemberTable.h"

namespace kv::ui {
class KvSTLTextField;
}

namespace kv::battle {

// A row of the link-skill page: the hero's small portrait and the link's condition or result text, both from
// the hero type's link table entry at the row's place among its hero's links.
class SkillDetilBar : public scene::Sprite {
public:
    static constexpr std::string_view LAYOUT = "DetilSkillUIMC";

    static std::shared_ptr<SkillDetilBar> create();
    SkillDetilBar();

    void setInfo(const LinkSkill& record);
    void setShowSkill(bool show);
    const std::string& merId() const { return m_merId; }
    const std::string& shownText() const;

private:
    void build();
    void showTxt();
    void showHead();

    ui::MemberTable m_members;
    bool m_showSkill = false;
    std::shared_ptr<ui::KvSTLTextField> m_skillTxt;
    std::string m_merId;
    std::string m_detilTxt;
    std::string m_skillTxtText;
};

} // namespace kv::battle
