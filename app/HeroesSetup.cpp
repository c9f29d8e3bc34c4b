#include "app/HeroesSetup.h"

#include <memory>

#include "base/RunScope.h"
#include "game/GameContext.h"
#include "game/hero/HeroCardBag.h"
#include "game/hero/MercenaryManager.h"
#include "heroes/MercenaryNewBar.h"
#include "heroes/MercenaryNewGapBar.h"
#include "heroes/MercenaryNewUI.h"
#include "hud/guide/NoviceGroupManager.h"
#include "hud/right/RightShowUI.h"
#include "ui/KvUIManager.h"
#include "ui/icon/IconServices.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

// The bag as main holds it today: no bag model yet, so no hero card lies in it.
class EmptyHeroCardBag : public game::HeroCardBag {
public:
    std::vector<Card> heroCards() const override { return {}; }
};

EmptyHeroCardBag& heroCardBag()
{
    static EmptyHeroCardBag bag;
    return bag;
}

void leaveRun()
{
    game::MercenaryManager::setHeroCardBag(nullptr);
    hud::RightShowUI::heroCanUp = {};
    hud::NoviceGroupManager::isMercenaryCanCall = {};
}

} // namespace

std::vector<std::string> HeroesSetup::preloadList()
{
    std::vector<std::string> list{std::string(heroes::MercenaryNewBar::UI_RES),
                                  std::string(heroes::MercenaryNewBar::UI_RES) + ".xml"};
    for (const std::string_view layout :
         {heroes::MercenaryNewUI::LAYOUT, heroes::MercenaryNewBar::LAYOUT, heroes::MercenaryNewGapBar::LAYOUT})
        list.push_back(ui::LayoutLibrary::resourceId(layout));
    return list;
}

void HeroesSetup::install()
{
    base::RunScope::atEnd("HeroesSetup", &leaveRun);
    game::MercenaryManager::setHeroCardBag(&heroCardBag());
    hud::NoviceGroupManager::isMercenaryCanCall = [](std::int32_t type) {
        return game::MercenaryManager::isMercenaryCanCall(type);
    };
    hud::RightShowUI::heroCanUp = [] {
        auto roster = std::dynamic_pointer_cast<heroes::MercenaryNewUI>(
            ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewUI::REG_UI_NAME));
        // The model answers too, whichever of the menu and the roster hears a hero update first.
        const bool rows = roster && roster->anyRowCanUp();
        return rows || game::MercenaryManager::isMercenaryCanCalled() || game::MercenaryManager::checkPrompt();
    };
    game::GameContext::addInitStep("MercenaryNewUI", [] {
        auto& icons = ui::IconServices::current();
        icons.getMercenaryConfig = [](std::string_view id) { return game::MercenaryManager::getMercenaryConfig(id); };
        icons.showMercenaryFitByItem = [](std::string_view code, std::int32_t index) {
            game::MercenaryManager::showMercenaryFitByItem(code, index);
        };
        icons.showUpgradeByType = [](std::int32_t type) { game::MercenaryManager::showUpgradeByType(type); };
        if (!ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewUI::REG_UI_NAME))
            ui::KvUIManager::regUI(heroes::MercenaryNewUI::REG_UI_NAME,
                                   ui::KvUIBase::create<heroes::MercenaryNewUI>(game::GameContext::gameClient()));
    });
}

} // namespace kv::app
