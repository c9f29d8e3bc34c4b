#pragma once

#include <cstdint>

namespace kv::engine {
class KvTextureManager;
}

namespace kv::battle {

class IPlotActMap;
class PlotControlBase;

// What the plot's controls and windows ask of the player that runs them. PlotPlayer implements it and fills
// the battle services' plotRun slot; the controls reach it through PlotRun, so they never include the player
// that makes them.
class IPlotRun {
public:
    virtual ~IPlotRun() = default;
    virtual PlotControlBase* currentPlotControl() const = 0;
    virtual void doNextPlotPoint() = 0;
    virtual engine::KvTextureManager* plotTextureManager() = 0;
    virtual IPlotActMap* actMap() const = 0;
    virtual void setActMap(IPlotActMap* map) = 0;
    // A number no earlier start of a control of this player had.
    virtual std::uint64_t nextGeneration() = 0;
};

// The current run's plot player as its controls see it; without one there is no control, no texture manager,
// and moving on does nothing.
struct PlotRun {
    static IPlotRun* current();
    static PlotControlBase* currentPlotControl();
    static void doNextPlotPoint();
    static engine::KvTextureManager* plotTextureManager();
};

// What the dialog window asks of the dialog control that is current: a tap that began and ended in one
// control's time moves it to its next line.
class IPlotDialogTaps {
public:
    virtual ~IPlotDialogTaps() = default;
    virtual std::uint64_t tapGeneration() const = 0;
    virtual void onNextDialog() = 0;
};

// What the full-screen window tells the full-screen control that is current: the sequence that control's
// point (of that generation) showed has ended.
class IPlotFullScreenInfoEnd {
public:
    virtual ~IPlotFullScreenInfoEnd() = default;
    virtual void showInfoComplete(std::uint64_t owner) = 0;
};

} // namespace kv::battle
