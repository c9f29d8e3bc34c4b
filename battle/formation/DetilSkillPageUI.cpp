/*
 * Builds a page whose background pieces are gathered into one flattened sprite while the layout is
 * parsed, and whose row list is created once parsing is done. A tap on the condition image reaches
 * toggle(), which flips one flag and passes it to the image, the label and the rows last given to
 * showDetils().
 */
#include "battle/formation/DetilSkillPageUI.h"

#include "battle/formation/FormationArt.h"
#include "battle/formation/FormationRows.h"
#include "battle/formation/SkillDetilBar.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/controls/KvTextField.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {

DetilSkillPageUI::DetilSkillPageUI()
    : KvUIBase(LAYOUT)
    , m_flattenSp(std::make_shared<scene::Sprite>())
{
    member("skillPoint_dsp", m_skillPoint);
    member("imgcondition", m_imgcondition);
    member("detilTxt_dsp", m_detilTxt);
}

ui::KvUIBase::DisplayObjectPtr DetilSkillPageUI::getOtherComponent(const ui::LayoutChild& child)
{
    return FormationArt::convert(child);
}

void DetilSkillPageUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The null test matters because a child may convert to nothing; a match moves the object out
    // of the page's own order into the shared sprite.
    if (object && FormationArt::isBackground(child.name))
        m_flattenSp->addChild(object);
}

void DetilSkillPageUI::onConstructed()
{
    // Index 0 puts the backgrounds behind everything else, and flattening waits until they have
    // all been added.
    addChildAt(m_flattenSp, 0);
    m_flattenSp->flatten();
    if (m_imgcondition)
        m_imgcondition->addEventListener(scene::TouchEvent::TOUCH, this, &DetilSkillPageUI::onConditionHander);
    m_detilCommList = std::make_shared<FormationRows>(700, 400);
    if (m_skillPoint)
        m_skillPoint->addChild(m_detilCommList);
}

void DetilSkillPageUI::showDetils(const std::vector<std::shared_ptr<SkillDetilBar>>& list)
{
    m_skillList = list;
    if (!m_detilCommList)
        return;
    m_detilCommList->clearAll(true);
    m_detilCommList->addItems({list.begin(), list.end()});
}

std::int32_t DetilSkillPageUI::getNumOfSkill() const
{
    return m_detilCommList ? static_cast<std::int32_t>(m_detilCommList->list().size()) : 0;
}

void DetilSkillPageUI::onConditionHander(scene::TouchEvent& event)
{
    if (m_imgcondition && event.getTouch(m_imgcondition.get(), scene::TouchPhase::ENDED))
        toggle();
}

void DetilSkillPageUI::toggle()
{
    m_showSkill = !m_showSkill;
    FormationArt::setFrame(m_imgcondition.get(), m_showSkill ? "changeInfoBtn_down" : "changeInfoBtn");
    if (m_detilTxt)
        m_detilTxt->setText(ui::DiversityManager::getString("continual", m_showSkill ? "detilTxt" : "btn_condition"));
    // Rows are dereferenced unchecked, so showDetils() must not be given null entries. The first
    // toggle sends true, the second false.
    for (const auto& row : m_skillList)
        row->setShowSkill(m_showSkill);
}

} // namespace kv::battle
