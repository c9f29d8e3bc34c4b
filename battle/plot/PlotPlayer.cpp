/*
 * Runs the points of a configured plot in order. startPlot turns the points into controls, and
 * doNextPlotPoint walks the list: the old control is stopped, the next one is started and, if
 * still unfinished, put on the plot juggler. Stepping past the last control ends the plot through
 * stopAndClearCurrentPlot, which also serves a stop from outside. Lookups and the two resource
 * queries read the table copied by initConfig, so they find nothing before it has run.
 */
#include "battle/plot/PlotPlayer.h"

#include <cmath>
#include <limits>

#include "base/RunScope.h"
#include "battle/BattleServices.h"
#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotDialogControls.h"
#include "battle/plot/PlotRoleControls.h"
#include "battle/plot/PlotScreenControls.h"
#include "battle/plot/PlotTypeEnum.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/animation/Juggler.h"

#include <rapidjson/document.h>

namespace kv::battle {

namespace {

// The point type by strict equality: only a JSON number that is a whole value names a type.
std::shared_ptr<PlotControlBase> createControl(const base::JsonValue& point)
{
    if (!point.IsObject())
        return nullptr;
    const auto it = point.FindMember("plotType");
    if (it == point.MemberEnd() || !it->value.IsNumber())
        return nullptr;
    // 2.0 names the same type as 2, while 2.5 differs from its truncated value and names none.
    const double value = it->value.GetDouble();
    // In range before the cast: converting 1e300 (or NaN) to an integer is undefined.
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) ||
        value != std::trunc(value))
        return nullptr;
    using T = PlotTypeEnum;
    switch (static_cast<std::int32_t>(value)) {
    case T::DIALOG:
        return std::make_shared<PlotControlDialog>(point);
    case T::SKILL:
        return std::make_shared<PlotControlSkill>(point);
    case T::BUBBLUE_DIALOG:
        return std::make_shared<PlotControlBubbleDialog>(point);
    case T::UI_EFFECT:
        return std::make_shared<PlotControlUIEffect>(point);
    case T::FULL_SCREEN_INFO:
        return std::make_shared<PlotControlFullScreenInfo>(point);
    case T::USER_CLICK:
        return std::make_shared<PlotControlUserClick>(point);
    case T::ROLE_EFFECT:
        return std::make_shared<PlotControlRoleEffect>(point);
    case T::ROLE_ACTION:
        return std::make_shared<PlotControlRoleAction>(point);
    case T::ADD_REMOVE_BATTLE_ROLE:
        return std::make_shared<PlotControlAddRemoveBattleRole>(point);
    case T::ADD_REMOVE_ACTMAP_ROLE:
        return std::make_shared<PlotControlAddRemoveActmapRole>(point);
    case T::ACTMAP_ROLE_MOVE:
        return std::make_shared<PlotControlActmapRoleMove>(point);
    case T::REBIRTH_ROLE:
        return std::make_shared<PlotControlRebirthRole>(point);
    case T::ROLE_DIR:
        return std::make_shared<PlotControlRoleDir>(point);
    case T::ACTMAP_VISIBLE:
        return std::make_shared<PlotControlActmapVisible>(point);
    case T::ROLE_ESCAPE:
        return std::make_shared<PlotControlEscape>(point);
    // An unknown type gives no control and startPlot leaves the point out, so the point index
    // counts controls, not configured points: if the second of three points is unknown, index 1 is
    // the third.
    default:
        return nullptr;
    }
}

const base::JsonValue* points(const base::JsonValue* plot)
{
    const base::JsonValue* list = base::JSONUtil::getValue(plot, {"plotPoint"});
    return list && list->IsArray() ? list : nullptr;
}

bool isType(const base::JsonValue& point, std::int32_t type)
{
    const auto it = point.IsObject() ? point.FindMember("plotType") : point.MemberEnd();
    return point.IsObject() && it != point.MemberEnd() && it->value.IsNumber() &&
           it->value.GetDouble() == static_cast<double>(type);
}

} // namespace

PlotPlayer::PlotPlayer(IPlotActMap* actMap, PlotEnvironment* environment)
    : m_actMap(actMap)
    , m_environment(environment)
{
    // The same player fills two slots: one gives current() the full class, the other offers it as
    // IPlotRun.
    fillBattleSlot(&BattleServices::plot, this);
    fillBattleSlot<IPlotRun>(&BattleServices::plotRun, this);
}

PlotPlayer::~PlotPlayer()
{
    // Runs while both slots are still filled, so code reached by this teardown can still find the
    // player.
    end();
    emptyBattleSlot<IPlotRun>(&BattleServices::plotRun, this);
    emptyBattleSlot(&BattleServices::plot, this);
}

PlotPlayer* PlotPlayer::current() { return inBattleSlot(&BattleServices::plot); }

void PlotPlayer::initConfig(const base::JsonValue* config)
{
    // The map points into m_config, so it is emptied before the old document goes. For the same
    // reason a pointer from getConfigById must not be kept across a new initConfig.
    m_configMap.clear();
    m_config = std::make_unique<base::TableDocument>();
    if (!config || !config->IsArray())
        return;
    m_config->CopyFrom(*config, m_config->GetAllocator());
    // When two plots share an id the later one wins; a plot without an id, or with a null one,
    // cannot be looked up.
    for (const base::JsonValue& plot : m_config->GetArray()) {
        const base::JsonValue* id = base::JSONUtil::getValue(&plot, {"plotId"});
        if (id && !id->IsNull())
            m_configMap[base::JSONUtil::toText(*id)] = &plot;
    }
}

const base::JsonValue* PlotPlayer::getConfigById(std::string_view id) const
{
    const auto it = m_configMap.find(id);
    return it == m_configMap.end() ? nullptr : it->second;
}

engine::KvTextureManager* PlotPlayer::plotTextureManager()
{
    if (!m_plotTextureManager) {
        m_plotTextureManager = std::make_unique<engine::KvTextureManager>(255);
        // The handles' shared loaders end after the cache, and the cache before the GPU context.
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
        // Asks for the current player instead of capturing this one, which may be destroyed before
        // the run scope ends.
        base::RunScope::atEnd("plot textures", [] {
            if (PlotPlayer* player = PlotPlayer::current())
                player->end();
        });
    }
    return m_plotTextureManager.get();
}

void PlotPlayer::end()
{
    // Nothing of a run's plot survives it, not even its callback.
    m_plotCompleteFun = nullptr;
    // Does nothing when no plot plays, so end may run from the run scope and again from the
    // destructor.
    stopAndClearCurrentPlot();
    m_plotTextureManager.reset();
}

bool PlotPlayer::startPlot(std::string_view plotId)
{
    // An unknown id is refused before anything is stopped, so the running plot goes on.
    const base::JsonValue* plot = getConfigById(plotId);
    if (!plot)
        return false;
    // The table may be replaced by the callback of the plot being stopped: keep the id, not the object.
    const std::string id(plotId);
    if (m_isPlaying)
        stopAndClearCurrentPlot();
    // The second lookup reads whatever table is in place now. If the id is gone from it, the
    // result is false although the earlier plot has already been stopped.
    plot = getConfigById(id);
    if (!plot)
        return false;
    m_playingPlotId = id;
    m_currentPlotPointList.clear();
    m_hasList = true;
    if (const base::JsonValue* list = points(plot)) {
        for (const base::JsonValue& point : list->GetArray())
            if (auto control = createControl(point))
                m_currentPlotPointList.push_back(std::move(control));
    }
    // The first step raises this to 0. A plot without usable points then finds 0 past the end of
    // its empty list and ends, callback included, before startPlot returns true.
    m_currentPlotPintIndex = -1;
    m_currentPlotPoint.reset();
    // Must be set before the first step, because advanceOnce ignores steps while nothing plays.
    m_isPlaying = true;
    doNextPlotPoint();
    return true;
}

void PlotPlayer::doNextPlotPoint()
{
    // With two instant points the count goes 1, 0, 1, 0, 1, 0: each start leaves one step due, and
    // the third step finds index 2 past the end and ends the plot.
    ++m_pendingSteps;
    if (m_advancing)
        return;
    m_advancing = true;
    try {
        while (m_pendingSteps > 0) {
            --m_pendingSteps;
            advanceOnce();
        }
    } catch (...) {
        // Without this reset a throwing control would leave m_advancing set, and later calls would
        // count their step and return without taking it.
        m_advancing = false;
        m_pendingSteps = 0;
        throw;
    }
    m_advancing = false;
}

void PlotPlayer::advanceOnce()
{
    if (!m_isPlaying)
        return;
    ++m_currentPlotPintIndex;
    if (!m_hasList || m_currentPlotPintIndex < 0 ||
        static_cast<std::size_t>(m_currentPlotPintIndex) >= m_currentPlotPointList.size()) {
        stopAndClearCurrentPlot();
        return;
    }
    clearCurrentPlotPoint();
    // The local pointer keeps the control alive through its own start, even if that start stops
    // the plot and empties the list.
    std::shared_ptr<PlotControlBase> control = m_currentPlotPointList[static_cast<std::size_t>(m_currentPlotPintIndex)];
    m_currentPlotPoint = control;
    control->startPlotControl();
    // A control that completed in its start has a step due; the loop replaces it next.
    if (m_currentPlotPoint == control && !control->isCompleted()) {
        if (scene::Juggler* juggler = engine::JugglerManager::plotJuggler())
            juggler->add(control);
    }
}

void PlotPlayer::clearCurrentPlotPoint()
{
    if (!m_currentPlotPoint)
        return;
    // The member is emptied before the control is stopped, so a nested call during the stop finds
    // no current point and cannot stop it twice.
    std::shared_ptr<PlotControlBase> control = std::move(m_currentPlotPoint);
    m_currentPlotPoint.reset();
    if (scene::Juggler* juggler = engine::JugglerManager::plotJuggler())
        juggler->remove(control);
    control->stopPlotControl();
}

void PlotPlayer::stopAndClearCurrentPlot()
{
    if (!m_isPlaying)
        return;
    clearCurrentPlotPoint();
    // Callback and controls move to locals and the members are reset before any outside code below
    // runs. What dispose or plotEnded reaches therefore sees no plot playing, and a nested stop
    // returns at once.
    std::function<void()> callback = std::move(m_plotCompleteFun);
    std::vector<std::shared_ptr<PlotControlBase>> controls = std::move(m_currentPlotPointList);
    m_plotCompleteFun = nullptr;
    m_currentPlotPointList.clear();
    m_hasList = false;
    m_currentPlotPintIndex = -1;
    // Drops steps still due from this plot, so that they cannot advance one started by the
    // callback.
    m_pendingSteps = 0;
    m_isPlaying = false;
    m_playingPlotId.clear();
    for (const auto& control : controls)
        control->dispose();
    // The list gives up its controls before the plot textures are destroyed.
    controls.clear();
    if (m_plotTextureManager)
        m_plotTextureManager->destoryAllTexture();
    if (m_environment)
        m_environment->plotEnded();
    // Last: the callback may start the next plot on a clean player.
    if (callback)
        callback();
}

// Codes come in order of first appearance, each once. An empty list can mean a plot without
// effects or an unknown id; `known` tells the two apart.
std::vector<std::string> PlotPlayer::getPlotEffectCodeList(std::string_view plotId, bool* known) const
{
    std::vector<std::string> codes;
    const base::JsonValue* plot = getConfigById(plotId);
    if (known)
        *known = plot != nullptr;
    const base::JsonValue* list = points(plot);
    if (!list)
        return codes;
    auto add = [&codes](std::string code) {
        for (const std::string& c : codes)
            if (c == code)
                return;
        codes.push_back(std::move(code));
    };
    for (const base::JsonValue& point : list->GetArray()) {
        if (isType(point, PlotTypeEnum::ROLE_EFFECT)) {
            const base::JsonValue* effect = base::JSONUtil::getValue(&point, {"roleEffect"});
            if (effect && effect->IsObject())
                add(plotkeys::strOf(effect, "effectCode"));
        } else if (isType(point, PlotTypeEnum::UI_EFFECT)) {
            add(plotkeys::strOf(&point, "uiEffectCode"));
        }
    }
    return codes;
}

// Covers role effects only; UI effects add nothing. Duplicates stay: two points with the same
// effect list its resources twice.
std::vector<std::string> PlotPlayer::getPlotTextureResList(std::string_view plotId) const
{
    std::vector<std::string> res;
    const base::JsonValue* list = points(getConfigById(plotId));
    if (!list)
        return res;
    for (const base::JsonValue& point : list->GetArray()) {
        if (!isType(point, PlotTypeEnum::ROLE_EFFECT))
            continue;
        const base::JsonValue* effect = base::JSONUtil::getValue(&point, {"roleEffect"});
        if (!effect || !effect->IsObject())
            continue;
        if (auto list2 = engine::KvEffectManager::getEffectRes(plotkeys::strOf(effect, "effectCode")))
            res.insert(res.end(), list2->begin(), list2->end());
    }
    return res;
}

} // namespace kv::battle
