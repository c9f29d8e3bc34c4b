/*
 * Passes the skill calls on to whichever LearnedSkills is current at that moment, looked up anew
 * on each call, so no pointer outlives a run. Without one, the getters answer 0 and the other
 * forwarding calls do nothing. Opening the upgrade window builds on the same lookup, through
 * hasLearnedSkill.
 */
#include "battle/roles/SkillManager.h"

#include "battle/roles/LearnedSkills.h"
#include "engine/sound/GameSoundManager.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {

void SkillManager::onLearnedSkillsCheckNotify(const net::messages::PlayerLearnedSkillsCheckNotify& notify)
{
    if (LearnedSkills* skills = LearnedSkills::current())
        skills->onLearnedSkillsCheckNotify(notify);
}

void SkillManager::onLearnedSkillNotify(const net::messages::PlayerLearnedSkillNotify& notify)
{
    if (LearnedSkills* skills = LearnedSkills::current())
        skills->onLearnedSkillNotify(notify);
}

std::int32_t SkillManager::getSkillLevel(std::string_view skillCode)
{
    const LearnedSkills* skills = LearnedSkills::current();
    return skills ? skills->getSkillLevel(skillCode) : 0;
}

std::int32_t SkillManager::getSkillExp(std::string_view skillCode)
{
    const LearnedSkills* skills = LearnedSkills::current();
    return skills ? skills->getSkillExp(skillCode) : 0;
}

void SkillManager::sendLearnSkillRequest(std::string_view skillCode, const net::KeyedMap<std::uint32_t>& items)
{
    if (LearnedSkills* skills = LearnedSkills::current())
        skills->sendLearnSkillRequest(skillCode, items);
}

// The level is checked before the window opens, so a skill at level 0, or a call without a current
// LearnedSkills, brings only the message.
void SkillManager::showUpgradeSkill(std::string_view sCode)
{
    if (!hasLearnedSkill(sCode)) {
        ui::MessageManager::showLiteMessage(ui::DiversityManager::getString("Common", "notHaveSkill"));
        return;
    }
    auto window = ui::KvUIManager::showUI(UPGRADE_UI, false, false);
    engine::GameSoundManager::playEffectSound(OPEN_UI_SOUND, 0, false, false);
    // dynamic_cast gives null for a null window and for one that is no IUpgradeUI; the skill is
    // then not passed on.
    if (auto* upgrade = dynamic_cast<ui::IUpgradeUI*>(window.get()))
        upgrade->showSkill(sCode, "");
}

void SkillManager::clearSkills()
{
    if (LearnedSkills* skills = LearnedSkills::current())
        skills->clearSkills();
}

} // namespace kv::battle
