#include "game/misc/IconRules.h"

#include "base/RunScope.h"
#include "game/GameContext.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::game {

namespace {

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
    GameContext::addInitStep("MainUIManager.init (icon slots)", [] { installSlotSkins(); });
    GameContext::addInitStep("CommonEffect.init", [] { ui::CommonEffect::init(); });
}

void clearIconRules() { ui::IconSkill::clearAll(); }

} // namespace kv::game
