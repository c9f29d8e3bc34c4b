/*
 * Fills a row from a link record: setInfo finds the config entry of the hero's type, stores both
 * of its texts and adds the portrait, after which setShowSkill only switches between the stored
 * texts without another lookup.
 */
#include "battle/formation/SkillDetilBar.h"

#include "battle/formation/FormationArt.h"
#include "game/hero/MercenaryManager.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::battle {

std::shared_ptr<SkillDetilBar> SkillDetilBar::create()
{
    auto row = std::make_shared<SkillDetilBar>();
    row->build();
    return row;
}

SkillDetilBar::SkillDetilBar() { m_members.add("bg_skillTxt", m_skillTxt); }

void SkillDetilBar::build()
{
    const auto layout = ui::LayoutLibrary::get(LAYOUT);
    ui::KvUIBase::parseUISprite(layout.get(), *this, &m_members,
                                [](const ui::LayoutChild& child) { return FormationArt::convert(child); });
}

void SkillDetilBar::setInfo(const LinkSkill& record)
{
    m_merId = record.merId;
    const auto* entry = ContinualSkillManager::getSkillConfigByType(game::MercenaryManager::getMercenaryType(m_merId));
    const auto* skillSet = base::JSONUtil::getObject(entry, {"skillSet"});
    // numShill is a key inside skillSet: a record holding "2" reads the condition and the result
    // of skillSet's entry "2".
    m_detilTxt = base::JSONUtil::getStr(skillSet, {record.numShill, "condition"});
    m_skillTxtText = base::JSONUtil::getStr(skillSet, {record.numShill, "result"});
    showTxt();
    showHead();
}

void SkillDetilBar::setShowSkill(bool show)
{
    m_showSkill = show;
    showTxt();
}

// m_showSkill starts false, so the condition shows until setShowSkill(true). The reference points
// into this row, and its text changes with the next setInfo.
const std::string& SkillDetilBar::shownText() const { return m_showSkill ? m_skillTxtText : m_detilTxt; }

void SkillDetilBar::showTxt()
{
    if (m_skillTxt)
        m_skillTxt->setText(shownText());
}

void SkillDetilBar::showHead()
{
    const std::string ref = game::MercenaryManager::getMercenaryHead(m_merId);
    const auto hash = ref.find('#');
    // Only references into the FormationArt::UI_RES sheet are drawn here; one without '#' or with
    // another prefix adds no portrait.
    if (hash == std::string::npos || ref.substr(0, hash) != std::string(FormationArt::UI_RES))
        return;
    auto texture = FormationArt::texture(ref.substr(hash + 1));
    if (!texture)
        return;
    auto head = std::make_shared<scene::Image>(texture);
    head->setScaleX(0.8);
    head->setScaleY(0.8);
    addChild(head);
}

} // namespace kv::battle
