#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "battle/plot/PlotPlayer.h"

namespace kv::engine {
class KvTextureManager;
}

namespace kv::battle {

class PlotControlBase;

// The class-wide front end of the run's plot player (PlotPlayer): each call forwards to the current one and
// holds nothing of its own. Without a player there is no table, nothing plays and nothing starts.
class BattlePlotManager {
public:
    BattlePlotManager() = delete;

    static PlotPlayer* player() { return PlotPlayer::current(); }

    static void initConfig(const base::JsonValue* config);
    static const base::JsonValue* getConfigById(std::string_view id);
    // Registers the conditions "isPlayingPlot" and "isPlayingPlotId".
    static void init();

    static bool startPlot(std::string_view plotId) { return player() && player()->startPlot(plotId); }
    static void setPlotCompleteFun(std::function<void()> fun)
    {
        if (PlotPlayer* p = player())
            p->setPlotCompleteFun(std::move(fun));
    }
    static void doNextPlotPoint()
    {
        if (PlotPlayer* p = player())
            p->doNextPlotPoint();
    }
    static void stopAndClearCurrentPlot()
    {
        if (PlotPlayer* p = player())
            p->stopAndClearCurrentPlot();
    }

    static bool isPlaying() { return player() && player()->isPlaying(); }
    static std::string playingPlotId() { return player() ? player()->playingPlotId() : std::string(); }
    static PlotControlBase* currentPlotControl() { return player() ? player()->currentPlotControl() : nullptr; }
    static std::int32_t currentPlotPointIndex() { return player() ? player()->currentPlotPointIndex() : 0; }
    static engine::KvTextureManager* plotTextureManager()
    {
        return player() ? player()->plotTextureManager() : nullptr;
    }

    static std::vector<std::string> getPlotEffectCodeList(std::string_view plotId, bool* known = nullptr);
    static std::vector<std::string> getPlotTextureResList(std::string_view plotId);
};

} // namespace kv::battle
