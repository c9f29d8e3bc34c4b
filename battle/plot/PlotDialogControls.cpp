/*
 * Starts the two kinds of spoken plot point, a line in the dialogue band and a bubble over a role.
 * Each start runs the base start first, then opens its window and fills it from the point's
 * config. When something needed is absent, the point completes at once and returns false, so the
 * plot goes on without it; otherwise it returns true and waits for a tap.
 */
#include "battle/plot/PlotDialogControls.h"

#include <cmath>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "battle/plot/PlotBubbleDialogUI.h"
#include "battle/plot/PlotDialogUI.h"
#include "battle/plot/PlotRoleControls.h"
#include "game/map/GameRole.h"
#include "ui/KvUIManager.h"

namespace kv::battle {

bool PlotControlDialog::startPlotControl()
{
    // Must come first: complete() is ignored while the control is not started, so the early exit
    // below would leave the plot standing.
    PlotControlBase::startPlotControl();
    auto window = std::dynamic_pointer_cast<PlotDialogUI>(ui::KvUIManager::showUI(PlotDialogUI::REG_UI_NAME));
    if (!window) {
        base::Debugger::log("plot: no dialogue window; the line is skipped");
        complete();
        return false;
    }
    const base::JsonValue* point = plotPointConfig();
    window->showDialog(plotkeys::intOf(point, "dialogSide"), plotkeys::strOf(point, "speaker"),
                       plotkeys::strOf(point, "speakContent"), plotkeys::strOf(point, "speakerHeadFrameUrd"));
    return true;
}

void PlotControlDialog::stopPlotControl()
{
    ui::KvUIManager::closeUI(PlotDialogUI::REG_UI_NAME);
    PlotControlBase::stopPlotControl();
}

bool PlotControlBubbleDialog::startPlotControl()
{
    PlotControlBase::startPlotControl();
    const base::JsonValue* cfg = object("bubbleDialog");
    game::GameRole* role = cfg ? plotRoleById(plotkeys::strOf(cfg, "bubbleRoleId")) : nullptr;
    if (!role) {
        complete();
        return false;
    }
    auto window =
        std::dynamic_pointer_cast<PlotBubbleDialogUI>(ui::KvUIManager::showUI(PlotBubbleDialogUI::REG_UI_NAME));
    if (!window) {
        base::Debugger::log("plot: no bubble window; the bubble is skipped");
        complete();
        return false;
    }
    // The role's origin is carried through global coordinates into the window's own, and the
    // bubble goes 220 above it: (400, 500) becomes (400, 280).
    const scene::Point at = window->globalToLocal(role->localToGlobal(scene::Point{0, 0}));
    auto box = window->showBubbleDialog(cfg, base::toInt32(at.x), base::toInt32(at.y - 220));
    if (!box) {
        complete();
        return false;
    }
    // Ties the bubble's closing tap to this start, whose generation was taken at the top.
    box->setOwner(generation());
    return true;
}

} // namespace kv::battle
