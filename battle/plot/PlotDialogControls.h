#pragma once

#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotRun.h"

namespace kv::battle {

// A dialogue line in the dialogue band; a tap ends it, and leaving the point closes the band.
class PlotControlDialog : public PlotControlBase, public IPlotDialogTaps {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
    void stopPlotControl() override;
    std::uint64_t tapGeneration() const override { return generation(); }
    void onNextDialog() override { complete(); }
};

// A speech bubble over a role of the battle or campaign map; its closing tap ends the point.
class PlotControlBubbleDialog : public PlotControlBase {
public:
    using PlotControlBase::PlotControlBase;
    bool startPlotControl() override;
};

} // namespace kv::battle
