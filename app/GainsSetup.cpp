/*
 * Registers five windows for gained heroes and items in one init step and supplies their outside
 * answers through adapters over the formation code and the soul model. The soul pointer travels
 * from the constructor through install() into two of those adapters. It may be null and is not
 * owned, so the model has to outlive the windows that ask through it.
 */
#include "app/GainsSetup.h"

#include <memory>

#include "app/SetupKit.h"
#include "base/Environment.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/HeadBar.h"
#include "game/GameContext.h"
#include "heroes/FullAttrSurroundings.h"
#include "heroes/FullAttrUI.h"
#include "heroes/MercenaryAddUI.h"
#include "heroes/MercenaryImageUI.h"
#include "heroes/MercenaryModelUI.h"
#include "items/AddItemInfoUI.h"
#include "items/AddNewItemUI.h"
#include "items/GainChecks.h"
#include "items/ItemAddNewUI.h"
#include "items/ItemAddTipUI.h"
#include "items/ShowcaseSurroundings.h"
#include "items/soul/SoulManager.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

class FormationHeads : public heroes::FullAttrSurroundings {
public:
    const base::JsonValue* linkConfigOfType(std::int32_t mercenaryType) override
    {
        return battle::ContinualSkillManager::getSkillConfigByType(mercenaryType);
    }
    // Makes a new head on each call: first filled for the given hero, then given the effect for
    // the requested direction.
    std::shared_ptr<scene::DisplayObject> makeHead(std::string_view merId, std::string_view direction) override
    {
        auto head = battle::HeadBar::create();
        head->setInfo(std::string(merId), true, -1);
        head->showfullattrEff(direction);
        return head;
    }
};

// A soul equip is new when the soul model says its fragments just sufficed; new weapons are left to the weapons.
class GainChecksFromSoul : public items::GainChecks {
public:
    explicit GainChecksFromSoul(const items::SoulManager* soul)
        : m_soul(soul)
    {
    }
    bool checkIsNewWeapon(std::string_view) override { return false; }
    // Without a soul model the null test stops before the call, and no item counts as a new soul.
    bool checkIsNewSoul(std::string_view itemCode) override { return m_soul && m_soul->checkIsNewSoul(itemCode); }

private:
    const items::SoulManager* m_soul;
};

class ShowcaseFromFormation : public items::ShowcaseSurroundings {
public:
    explicit ShowcaseFromFormation(const items::SoulManager* soul)
        : m_soul(soul)
    {
    }
    std::string leaderMerId() override { return battle::ContinualSkillManager::getLeaderMerId(-1); }
    // An empty string is the answer when there is no soul model to ask.
    std::string soulEquipFragmentItemCode(std::string_view code) override
    {
        return m_soul ? m_soul->getSoulEquipFragmentItemCode(code) : std::string();
    }

private:
    const items::SoulManager* m_soul;
};

} // namespace

std::vector<std::string> GainsSetup::preloadList()
{
    return PreloadList()
        .atlases({heroes::MercenaryAddUI::UI_RES, heroes::FullAttrUI::UI_RES, items::ItemAddNewUI::UI_RES,
                  items::ItemAddTipUI::UI_RES, items::AddNewItemUI::UI_RES})
        .layouts({heroes::MercenaryAddUI::LAYOUT, heroes::MercenaryImageUI::LAYOUT, heroes::MercenaryModelUI::LAYOUT,
                  heroes::FullAttrUI::LAYOUT, items::ItemAddNewUI::LAYOUT, items::AddItemInfoUI::LAYOUT,
                  items::ItemAddTipUI::LAYOUT, items::AddNewItemUI::LAYOUT});
}

// Clears the pop-up's closeOn flag. If the pop-up is not registered yet, the cast gives null and
// the call changes nothing.
void GainsSetup::releaseItemAddNew()
{
    if (auto* pop = dynamic_cast<items::ItemAddNewUI*>(
            ui::KvUIManager::getRegedUIInstance(items::ItemAddNewUI::REG_UI_NAME).get()))
        pop->closeOn = false;
}

void GainsSetup::install(const items::SoulManager* soul)
{
    // The step captures the soul pointer by value and nothing of the setup object, which is why
    // this install() can be static. The client is fetched when the step runs, not when it is
    // added.
    game::GameContext::addInitStep("GainsSetup", [soul] {
        net::GameClient* client = game::GameContext::gameClient();
        // The function itself is passed, not a number drawn now, so the window can draw whenever
        // it needs one.
        registerOnce<heroes::MercenaryAddUI>(heroes::MercenaryAddUI::Random(&base::Environment::random));
        registerOnce<heroes::FullAttrUI>(std::make_unique<FormationHeads>());
        // Each window receives its adapter through a unique_ptr and so owns it; this adapter and
        // the showcase's are separate objects that share the one soul model.
        registerOnce<items::ItemAddNewUI>(client, std::make_unique<GainChecksFromSoul>(soul));
        registerOnce<items::ItemAddTipUI>(client);
        registerOnce<items::AddNewItemUI>(client, std::make_unique<ShowcaseFromFormation>(soul));
    });
}

} // namespace kv::app
