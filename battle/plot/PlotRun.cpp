/*
 * Looks up the battle's plotRun slot afresh on each call and forwards to the player found there,
 * so nothing here keeps a pointer that could outlive the run.
 */
#include "battle/plot/PlotRun.h"

#include "battle/BattleServices.h"

namespace kv::battle {

IPlotRun* PlotRun::current() { return inBattleSlot(&BattleServices::plotRun); }

PlotControlBase* PlotRun::currentPlotControl()
{
    const IPlotRun* run = current();
    return run ? run->currentPlotControl() : nullptr;
}

void PlotRun::doNextPlotPoint()
{
    if (IPlotRun* run = current())
        run->doNextPlotPoint();
}

engine::KvTextureManager* PlotRun::plotTextureManager()
{
    IPlotRun* run = current();
    return run ? run->plotTextureManager() : nullptr;
}

} // namespace kv::battle
