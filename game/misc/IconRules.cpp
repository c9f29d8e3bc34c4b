#include "game/misc/IconRules.h"

#include "base/RunScope.h"
#include "game/GameContext.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconServices.h"
#include "ui/icon/IconSkill.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::game {

namespace {

void installHooks()
{
    ui::IconServices& hooks = ui::IconServices::current();
    hooks.equipAbsorbExpRate = [] { return NumberSetting::getEquipAbsorbExpRate(); };
    hooks.skillBaseDamageByLv = [](std::int32_t level) { return NumberSetting::getSkillBaseDamageByLv(level); };
    hooks.totalExpFromExpLib = [](std::string_view lib, std::int32_t level) {
        return NumberSetting::getTotalExpFromExpLib(lib, level);
    };
    hooks.numberSettingConfig = [] { return NumberSetting::configObj(); };
    hooks.localPlayerLevel = [] {
        const auto& info = LocalPlayerManager::localPlayerInfo();
        return info ? static_cast<std::int32_t>(info->level) : 0;
    };
    hooks.checkConditionMap = [](const base::JsonValue* condition) {
        const ConditionResult checked = ConditionManager::checkConditionMap(condition);
        return ui::IconServices::ConditionAnswer{checked.result, checked.failDetail};
    };
    hooks.getItemConfig = [](std::string_view code) { return GameItemManager::getItemConfig(code); };
    hooks.sendNetComamnd = [](const net::NetCommandPtr& command) {
        if (net::GameClient* client = GameContext::gameClient())
            client->sendNetComamnd(command);
    };
    // Five stars with the empty ones shown and no pop: the tips window shows reach, not a gain.
    hooks.makeTipsStarBar = [](std::int32_t lit, std::int32_t hidden) -> ui::IconServices::DisplayObjectPtr {
        auto bar = std::make_shared<ui::StarBarUI>(5, 5, false, 1, false);
        bar->refreshStarShow(lit);
        if (hidden > 0)
            bar->hideStar(hidden);
        return bar;
    };
}

// The slots' looks from the common atlas, as the main interface bootstrap sets them.
void installSlotSkins()
{
    ui::IconItemAnchorage::setSubLabelBGTexture(ui::CommonAtlas::getCommonTexture("Lv"));
    ui::IconItemAnchorage::setLabelBGTexture(ui::CommonAtlas::getCommonTexture("nameBg"));
    ui::UIIconAnchorage::setIconAnchorageTextures(ui::CommonAtlas::getCommonTexture("iconBag"),
                                                  ui::CommonAtlas::getCommonTexture("lock"),
                                                  ui::CommonAtlas::getCommonTexture("selected"));
}

} // namespace

void installIconRules()
{
    base::RunScope::atEnd("icon rules", &clearIconRules);
    installHooks();
    GameContext::addInitStep("MainUIManager.init (icon slots)", [] { installSlotSkins(); });
    GameContext::addInitStep("CommonEffect.init", [] { ui::CommonEffect::init(); });
}

void clearIconRules()
{
    ui::IconServices::clearAll();
    ui::IconSkill::clearAll();
}

} // namespace kv::game
