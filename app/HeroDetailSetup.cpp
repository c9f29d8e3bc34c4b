#include "app/HeroDetailSetup.h"

#include <memory>

#include "engine/skill/SkillConfig.h"
#include "game/GameContext.h"
#include "heroes/detail/HeroDetailSurroundings.h"
#include "heroes/detail/MercenaryNewDesUI.h"
#include "heroes/detail/MercenaryNewInfoUI.h"
#include "heroes/detail/MercenaryNewSkillBar.h"
#include "heroes/detail/MercenaryNewSkillUI.h"
#include "hud/top/CommonTopSprite.h"
#include "ui/KvUIManager.h"
#include "ui/icon/IconServices.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

class TopBar : public heroes::HeroDetailSurroundings {
public:
    void attachTopBar(std::string_view windowName) override
    {
        if (hud::CommonTopSprite* bar = hud::CommonTopSprite::inc())
            bar->addCommonTopSprite(windowName);
    }
};

} // namespace

std::vector<std::string> HeroDetailSetup::preloadList()
{
    std::vector<std::string> list;
    for (const std::string_view layout : {heroes::MercenaryNewInfoUI::LAYOUT, heroes::MercenaryNewDesUI::LAYOUT,
                                          heroes::MercenaryNewSkillUI::LAYOUT, heroes::MercenaryNewSkillBar::LAYOUT})
        list.push_back(ui::LayoutLibrary::resourceId(layout));
    return list;
}

void HeroDetailSetup::install()
{
    game::GameContext::addInitStep("MercenaryNewInfoUI", [] {
        net::GameClient* client = game::GameContext::gameClient();
        // Skill icons (the leader skill, the skill rows) read their picture from the skill table.
        auto& icons = ui::IconServices::current();
        if (!icons.getSkillConfig)
            icons.getSkillConfig = [](std::string_view code) -> const base::JsonValue* {
                const auto record = engine::SkillConfig::getSkillConfig(code);
                return record ? &record->object() : nullptr;
            };
        if (!ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewInfoUI::REG_UI_NAME))
            ui::KvUIManager::regUI(
                heroes::MercenaryNewInfoUI::REG_UI_NAME,
                ui::KvUIBase::create<heroes::MercenaryNewInfoUI>(client, std::make_shared<TopBar>()));
        if (!ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewDesUI::REG_UI_NAME))
            ui::KvUIManager::regUI(heroes::MercenaryNewDesUI::REG_UI_NAME,
                                   ui::KvUIBase::create<heroes::MercenaryNewDesUI>(client));
        if (!ui::KvUIManager::getRegedUIInstance(heroes::MercenaryNewSkillUI::REG_UI_NAME))
            ui::KvUIManager::regUI(heroes::MercenaryNewSkillUI::REG_UI_NAME,
                                   ui::KvUIBase::create<heroes::MercenaryNewSkillUI>(client));
    });
}

} // namespace kv::app
