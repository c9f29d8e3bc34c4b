#include "app/HudSetup.h"

#include "app/MainUIManager.h"
#include "app/WindowRegistries.h"
#include "game/GameContext.h"
#include "hud/prompt/FuncationPromptUI.h"
#include "hud/right/RightShowUI.h"
#include "hud/top/CommonTopSprite.h"

namespace kv::app {

void installHud()
{
    game::GameContext::addInitStep("MainUIManager.init", [] { MainUIManager::init(); });
    game::GameContext::addInitStep("WindowRegistries.initUI", [] { WindowRegistries::initAll(); });
}

void clearHud()
{
    MainUIManager::clearAll();
    hud::PopMsg::clearAll();
    hud::FriendPrompts::clearAll();
    hud::CommonTopSprite::shopRandomType = {};
}

} // namespace kv::app
