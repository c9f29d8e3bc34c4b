/*
 * Forwards plot queries to the current player, with fallbacks when there is none, and registers
 * two game conditions that ask about the running plot.
 */
#include "battle/plot/BattlePlotManager.h"

#include "base/Debugger.h"
#include "game/player/ConditionManager.h"

namespace kv::battle {

void BattlePlotManager::initConfig(const base::JsonValue* config)
{
    if (PlotPlayer* p = player())
        p->initConfig(config);
    else
        base::Debugger::log("plots: the plot table arrived with no plot player to take it");
}

const base::JsonValue* BattlePlotManager::getConfigById(std::string_view id)
{
    return player() ? player()->getConfigById(id) : nullptr;
}

void BattlePlotManager::init()
{
    // The conditions ask whichever player is current when they are checked, so they never outlive one.
    auto check = [](const std::string& name, const base::JsonValue& value) {
        // Accepts a boolean or the numbers 1 and 0, and compares it with the current state: 0
        // holds while no plot plays. Another value, such as 2, fails whether or not one plays.
        if (name == "isPlayingPlot") {
            bool wanted = false;
            if (value.IsBool())
                wanted = value.GetBool();
            else if (value.IsNumber() && (value.GetDouble() == 1 || value.GetDouble() == 0))
                wanted = value.GetDouble() == 1;
            else
                return game::ConditionResult(false);
            return game::ConditionResult(wanted == isPlaying());
        }
        // Null is turned away first, so it cannot match the empty id returned when there is no
        // player.
        return game::ConditionResult(!value.IsNull() && base::JSONUtil::toText(value) == playingPlotId());
    };
    game::ConditionManager::regConditionFunction("isPlayingPlot", check);
    game::ConditionManager::regConditionFunction("isPlayingPlotId", check);
}

std::vector<std::string> BattlePlotManager::getPlotEffectCodeList(std::string_view plotId, bool* known)
{
    if (PlotPlayer* p = player())
        return p->getPlotEffectCodeList(plotId, known);
    // Lets the caller tell an unknown plot from one without effects; known may be null.
    if (known)
        *known = false;
    return {};
}

std::vector<std::string> BattlePlotManager::getPlotTextureResList(std::string_view plotId)
{
    return player() ? player()->getPlotTextureResList(plotId) : std::vector<std::string>();
}

} // namespace kv::battle
