/*
 * Ties the formation screens into the client's start and end. It names the art to load, adds the
 * start steps of the hero roster and then of the link skills, and hands the clean-up to the run
 * scope. The windows are made by a separate call, which registers the board before the screen that
 * uses it.
 */
#include "battle/formation/FormationSetup.h"

#include "base/RunScope.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/DetilSkillPageUI.h"
#include "battle/formation/HeadBar.h"
#include "battle/formation/HeadNumBarUI.h"
#include "battle/formation/MartixUI.h"
#include "battle/formation/SkillDetilBar.h"
#include "game/GameContext.h"
#include "game/hero/MercenaryManager.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/PreloadList.h"

namespace kv::battle {

std::vector<std::string> FormationSetup::preloadList()
{
    return ui::PreloadList()
        .atlases({ContinualSkill::UI_RES})
        .layouts({ContinualSkill::LAYOUT, MartixUI::LAYOUT, HeadBar::LAYOUT, HeadNumBarUI::LAYOUT,
                  DetilSkillPageUI::LAYOUT, SkillDetilBar::LAYOUT});
}

void FormationSetup::install()
{
    base::RunScope::atEnd("FormationSetup", &FormationSetup::clearAll);
    // Before the window registries make the screen: its listeners follow the managers'.
    game::GameContext::addInitStep("MercenaryManager.init", [] { game::MercenaryManager::init(); });
    game::GameContext::addInitStep("ContinualSkillManager.init", [] { ContinualSkillManager::init(); });
}

// A name that is already registered keeps its instance, so a second call makes no new windows and
// leaves the screen with the board it took.
void FormationSetup::registerWindows()
{
    // The board first: the screen takes the registered instance when it is made.
    if (!ui::KvUIManager::getRegedUIInstance(MartixUI::REG_UI_NAME))
        ui::KvUIManager::regUI(MartixUI::REG_UI_NAME, ui::KvUIBase::create<MartixUI>());
    if (!ui::KvUIManager::getRegedUIInstance(ContinualSkill::REG_UI_NAME))
        ui::KvUIManager::regUI(ContinualSkill::REG_UI_NAME, ui::KvUIBase::create<ContinualSkill>());
}

// Runs through the run scope that install() hands it to, and drops the hero configuration.
void FormationSetup::clearAll() { game::MercenaryManager::clearConfig(); }

} // namespace kv::battle
