#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"

namespace kv::engine {
class KvTextureManager;
}

namespace kv::battle {

class PlotControlBase;

// The all-static player of plots: the plot table of config/battlePlotConfig.inf, one control per point, run
// strictly one after another on the plot juggler, and the completion callback of the starter.
//
// Advancing is iterative: a control completing inside its own start only marks one more step due, which the
// outermost doNextPlotPoint takes, so a long run of instant points uses no stack. Starting a plot while one
// plays stops the running one (its callback runs) first. A plot's reset finishes before its callback runs,
// so the callback may start the next plot.
class BattlePlotManager {
public:
    BattlePlotManager() = delete;

    static void initConfig(const base::JsonValue* config);
    static const base::JsonValue* getConfigById(std::string_view id);
    // Registers the conditions "isPlayingPlot" and "isPlayingPlotId".
    static void init();

    static bool startPlot(std::string_view plotId);
    static void setPlotCompleteFun(std::function<void()> fun);
    static void doNextPlotPoint();
    static void stopAndClearCurrentPlot();

    static bool isPlaying() { return s_isPlaying; }
    static const std::string& playingPlotId() { return s_playingPlotId; }
    static PlotControlBase* currentPlotControl() { return s_currentPlotPoint.get(); }
    static std::int32_t currentPlotPointIndex() { return s_currentPlotPintIndex; }
    static engine::KvTextureManager* plotTextureManager();

    static std::vector<std::string> getPlotEffectCodeList(std::string_view plotId, bool* known = nullptr);
    static std::vector<std::string> getPlotTextureResList(std::string_view plotId);

    // What the plot's windows need done when a plot ends (the bubbles of a stopped plot go with it).
    static std::function<void()> onPlotEnded;

    static void clearAll();

private:
    static void advanceOnce();
    static void plotComplete();
    static void clearCurrentPlotPoint();

    static std::unique_ptr<rapidjson::Document> s_config;
    static std::map<std::string, const base::JsonValue*, std::less<>> s_configMap;
    static std::vector<std::shared_ptr<PlotControlBase>> s_currentPlotPointList;
    static bool s_hasList;
    static std::int32_t s_currentPlotPintIndex;
    static std::shared_ptr<PlotControlBase> s_currentPlotPoint;
    static std::unique_ptr<engine::KvTextureManager> s_plotTextureManager;
    static bool s_isPlaying;
    static std::string s_playingPlotId;
    static std::function<void()> s_plotCompleteFun;
    static std::int32_t s_pendingSteps;
    static bool s_advancing;
};

} // namespace kv::battle
