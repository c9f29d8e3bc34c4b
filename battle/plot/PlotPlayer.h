#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "base/RecordDocument.h"
#include "battle/plot/PlotRun.h"

namespace kv::battle {

// What the plot player tells the screens around it; the app implements it.
class PlotEnvironment {
public:
    virtual ~PlotEnvironment() = default;
    // A plot ended (played out or stopped), before its starter's callback.
    virtual void plotEnded() { }
};

// The run's plot player: the plot table of config/battlePlotConfig.inf, one control per point, run strictly
// one after another on the plot juggler, and the completion callback of the starter. The battle feature makes
// one for the run and drops it before the engine ends; while it lives it is current(), which
// BattlePlotManager's class-wide calls forward to.
//
// Advancing is iterative: a control completing inside its own start only marks one more step due, which the
// outermost doNextPlotPoint takes, so a long run of instant points uses no stack. Starting a plot while one
// plays stops the running one (its callback runs) first. A plot's reset finishes before its callback runs,
// so the callback may start the next plot. The player's end stops its plot without the callback.
class PlotPlayer : public IPlotRun {
public:
    // `actMap` serves the campaign-map points (null: they complete at once with a log line); `environment`
    // hears each plot's end (null: nobody). Both outlive the player.
    explicit PlotPlayer(IPlotActMap* actMap = nullptr, PlotEnvironment* environment = nullptr);
    ~PlotPlayer() override;
    PlotPlayer(const PlotPlayer&) = delete;
    PlotPlayer& operator=(const PlotPlayer&) = delete;

    static PlotPlayer* current();

    void initConfig(const base::JsonValue* config);
    const base::JsonValue* getConfigById(std::string_view id) const;

    bool startPlot(std::string_view plotId);
    void setPlotCompleteFun(std::function<void()> fun) { m_plotCompleteFun = std::move(fun); }
    void doNextPlotPoint() override;
    void stopAndClearCurrentPlot();

    bool isPlaying() const { return m_isPlaying; }
    const std::string& playingPlotId() const { return m_playingPlotId; }
    PlotControlBase* currentPlotControl() const override { return m_currentPlotPoint.get(); }
    std::int32_t currentPlotPointIndex() const { return m_currentPlotPintIndex; }
    // Made on first use; its textures go at each plot's end and all of it at the run's end.
    engine::KvTextureManager* plotTextureManager() override;
    // The run's end: the plot stops without its callback and the texture cache goes, while the GPU context
    // still lives.
    void end();

    // The campaign screen installs itself when it is built and removes itself when it goes.
    void setActMap(IPlotActMap* map) override { m_actMap = map; }
    IPlotActMap* actMap() const override { return m_actMap; }

    // A new generation for a starting point, never handed out before by this player.
    std::uint64_t nextGeneration() override { return ++m_nextGeneration; }

    std::vector<std::string> getPlotEffectCodeList(std::string_view plotId, bool* known = nullptr) const;
    std::vector<std::string> getPlotTextureResList(std::string_view plotId) const;

private:
    void advanceOnce();
    void clearCurrentPlotPoint();

    IPlotActMap* m_actMap;
    PlotEnvironment* m_environment;
    std::unique_ptr<base::TableDocument> m_config;
    std::map<std::string, const base::JsonValue*, std::less<>> m_configMap;
    std::vector<std::shared_ptr<PlotControlBase>> m_currentPlotPointList;
    bool m_hasList = false;
    std::int32_t m_currentPlotPintIndex = 0;
    std::shared_ptr<PlotControlBase> m_currentPlotPoint;
    std::unique_ptr<engine::KvTextureManager> m_plotTextureManager;
    bool m_isPlaying = false;
    std::string m_playingPlotId;
    std::function<void()> m_plotCompleteFun;
    std::int32_t m_pendingSteps = 0;
    bool m_advancing = false;
    std::uint64_t m_nextGeneration = 0;
};

} // namespace kv::battle
