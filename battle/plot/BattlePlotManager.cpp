#include "battle/plot/BattlePlotManager.h"

#include <cmath>
#include <limits>

#include "base/Debugger.h"
#include "base/RunScope.h"
#include "battle/plot/PlotControlBase.h"
#include "battle/plot/PlotDialogControls.h"
#include "battle/plot/PlotRoleControls.h"
#include "battle/plot/PlotScreenControls.h"
#include "battle/plot/PlotTypeEnum.h"
#include "engine/core/JugglerManager.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "game/player/ConditionManager.h"
#include "scene/animation/Juggler.h"

#include <rapidjson/document.h>

namespace kv::battle {

std::unique_ptr<rapidjson::Document> BattlePlotManager::s_config;
std::map<std::string, const base::JsonValue*, std::less<>> BattlePlotManager::s_configMap;
std::vector<std::shared_ptr<PlotControlBase>> BattlePlotManager::s_currentPlotPointList;
bool BattlePlotManager::s_hasList = false;
std::int32_t BattlePlotManager::s_currentPlotPintIndex = 0;
std::shared_ptr<PlotControlBase> BattlePlotManager::s_currentPlotPoint;
std::unique_ptr<engine::KvTextureManager> BattlePlotManager::s_plotTextureManager;
bool BattlePlotManager::s_isPlaying = false;
std::string BattlePlotManager::s_playingPlotId;
std::function<void()> BattlePlotManager::s_plotCompleteFun;
std::int32_t BattlePlotManager::s_pendingSteps = 0;
bool BattlePlotManager::s_advancing = false;
std::function<void()> BattlePlotManager::onPlotEnded;

namespace {

// The point type by strict equality: only a JSON number that is a whole value names a type.
std::shared_ptr<PlotControlBase> createControl(const base::JsonValue& point)
{
    if (!point.IsObject())
        return nullptr;
    const auto it = point.FindMember("plotType");
    if (it == point.MemberEnd() || !it->value.IsNumber())
        return nullptr;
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

void BattlePlotManager::initConfig(const base::JsonValue* config)
{
    s_configMap.clear();
    s_config = std::make_unique<rapidjson::Document>();
    if (!config || !config->IsArray())
        return;
    s_config->CopyFrom(*config, s_config->GetAllocator());
    for (const base::JsonValue& plot : s_config->GetArray()) {
        const base::JsonValue* id = base::JSONUtil::getValue(&plot, {"plotId"});
        if (id && !id->IsNull())
            s_configMap[base::JSONUtil::toText(*id)] = &plot;
    }
}

const base::JsonValue* BattlePlotManager::getConfigById(std::string_view id)
{
    const auto it = s_configMap.find(id);
    return it == s_configMap.end() ? nullptr : it->second;
}

void BattlePlotManager::init()
{
    auto check = [](const std::string& name, const base::JsonValue& value) {
        if (name == "isPlayingPlot") {
            bool wanted = false;
            if (value.IsBool())
                wanted = value.GetBool();
            else if (value.IsNumber() && (value.GetDouble() == 1 || value.GetDouble() == 0))
                wanted = value.GetDouble() == 1;
            else
                return game::ConditionResult(false);
            return game::ConditionResult(wanted == s_isPlaying);
        }
        return game::ConditionResult(!value.IsNull() && base::JSONUtil::toText(value) == s_playingPlotId);
    };
    game::ConditionManager::regConditionFunction("isPlayingPlot", check);
    game::ConditionManager::regConditionFunction("isPlayingPlotId", check);
}

engine::KvTextureManager* BattlePlotManager::plotTextureManager()
{
    if (!s_plotTextureManager) {
        s_plotTextureManager = std::make_unique<engine::KvTextureManager>(255);
        base::RunScope::atEnd("KvTexture", &engine::KvTexture::clearAll);
        base::RunScope::atEnd("BattlePlotManager", &BattlePlotManager::clearAll);
    }
    return s_plotTextureManager.get();
}

bool BattlePlotManager::startPlot(std::string_view plotId)
{
    const base::JsonValue* plot = getConfigById(plotId);
    if (!plot)
        return false;
    // The table may be replaced by the callback of the plot being stopped: keep the id, not the object.
    const std::string id(plotId);
    if (s_isPlaying)
        stopAndClearCurrentPlot();
    plot = getConfigById(id);
    if (!plot)
        return false;
    s_playingPlotId = id;
    s_currentPlotPointList.clear();
    s_hasList = true;
    if (const base::JsonValue* list = points(plot)) {
        for (const base::JsonValue& point : list->GetArray())
            if (auto control = createControl(point))
                s_currentPlotPointList.push_back(std::move(control));
    }
    s_currentPlotPintIndex = -1;
    s_currentPlotPoint.reset();
    s_isPlaying = true;
    doNextPlotPoint();
    return true;
}

void BattlePlotManager::setPlotCompleteFun(std::function<void()> fun) { s_plotCompleteFun = std::move(fun); }

void BattlePlotManager::doNextPlotPoint()
{
    ++s_pendingSteps;
    if (s_advancing)
        return;
    s_advancing = true;
    try {
        while (s_pendingSteps > 0) {
            --s_pendingSteps;
            advanceOnce();
        }
    } catch (...) {
        s_advancing = false;
        s_pendingSteps = 0;
        throw;
    }
    s_advancing = false;
}

void BattlePlotManager::advanceOnce()
{
    if (!s_isPlaying)
        return;
    ++s_currentPlotPintIndex;
    if (!s_hasList || s_currentPlotPintIndex < 0 ||
        static_cast<std::size_t>(s_currentPlotPintIndex) >= s_currentPlotPointList.size()) {
        plotComplete();
        return;
    }
    clearCurrentPlotPoint();
    std::shared_ptr<PlotControlBase> control = s_currentPlotPointList[static_cast<std::size_t>(s_currentPlotPintIndex)];
    s_currentPlotPoint = control;
    control->startPlotControl();
    // A control that completed in its start has a step due; the loop replaces it next.
    if (s_currentPlotPoint == control && !control->isCompleted()) {
        if (scene::Juggler* juggler = engine::JugglerManager::plotJuggler())
            juggler->add(control);
    }
}

void BattlePlotManager::plotComplete() { stopAndClearCurrentPlot(); }

void BattlePlotManager::clearCurrentPlotPoint()
{
    if (!s_currentPlotPoint)
        return;
    std::shared_ptr<PlotControlBase> control = std::move(s_currentPlotPoint);
    s_currentPlotPoint.reset();
    if (scene::Juggler* juggler = engine::JugglerManager::plotJuggler())
        juggler->remove(control);
    control->stopPlotControl();
}

void BattlePlotManager::stopAndClearCurrentPlot()
{
    if (!s_isPlaying)
        return;
    clearCurrentPlotPoint();
    std::function<void()> callback = std::move(s_plotCompleteFun);
    std::vector<std::shared_ptr<PlotControlBase>> controls = std::move(s_currentPlotPointList);
    s_plotCompleteFun = nullptr;
    s_currentPlotPointList.clear();
    s_hasList = false;
    s_currentPlotPintIndex = -1;
    s_pendingSteps = 0;
    s_isPlaying = false;
    s_playingPlotId.clear();
    for (const auto& control : controls)
        control->dispose();
    controls.clear();
    if (s_plotTextureManager)
        s_plotTextureManager->destoryAllTexture();
    if (onPlotEnded)
        onPlotEnded();
    // Last: the callback may start the next plot on a clean manager.
    if (callback)
        callback();
}

std::vector<std::string> BattlePlotManager::getPlotEffectCodeList(std::string_view plotId, bool* known)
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

std::vector<std::string> BattlePlotManager::getPlotTextureResList(std::string_view plotId)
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

void BattlePlotManager::clearAll()
{
    // Nothing of a run's plot survives it, not even its callback.
    s_plotCompleteFun = nullptr;
    stopAndClearCurrentPlot();
    s_configMap.clear();
    s_config.reset();
    s_currentPlotPointList.clear();
    s_hasList = false;
    s_currentPlotPintIndex = 0;
    s_currentPlotPoint.reset();
    s_plotTextureManager.reset();
    s_isPlaying = false;
    s_playingPlotId.clear();
    s_pendingSteps = 0;
    s_advancing = false;
    onPlotEnded = nullptr;
}

} // namespace kv::battle
