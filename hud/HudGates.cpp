/*
 * Maps HUD features and town building codes to the gates that decide whether they open. The gates
 * with a method of their own are reused by ofBuilding where a building leads to the same feature,
 * so a change to one reaches both ways in.
 */
#include "hud/HudGates.h"

#include "game/misc/CheckLevelManager.h"
#include "hud/HudServices.h"
#include "hud/town/MainMapFuncationTypeList.h"

namespace kv::hud {

using game::FeatureGate;
using game::OpenLevelEem;

FeatureGate HudGates::task() { return FeatureGate::of(OpenLevelEem::TASK, {}, FeatureGate::TASK_TEXT); }
FeatureGate HudGates::soul() { return FeatureGate::of(OpenLevelEem::SROU); }
FeatureGate HudGates::hero() { return FeatureGate::of(OpenLevelEem::HERO); }
FeatureGate HudGates::arena() { return FeatureGate::of(OpenLevelEem::ARENA); }
FeatureGate HudGates::gem() { return FeatureGate::of(OpenLevelEem::GEM); }

FeatureGate HudGates::loginBonus()
{
    // The level is asked for when the gate calls the function, not when the gate is made, so a
    // gate kept for a while follows the current run. Without a run the level is 0.
    return FeatureGate([] { return std::int64_t{HudServices::ask(&HudSources::loginBonusOpenLevel, 0)}; });
}

std::optional<FeatureGate> HudGates::ofBuilding(std::string_view code)
{
    using List = MainMapFuncationTypeList;
    if (code == List::GEM)
        return gem();
    if (code == List::HERO)
        return hero();
    if (code == List::SOUL)
        return soul();
    if (code == List::ARENA)
        return arena();
    if (code == List::ACTIVITY)
        return FeatureGate::of(OpenLevelEem::ACTIVTIY);
    if (code == List::SHOP)
        return FeatureGate::of(OpenLevelEem::SHOPRANDOM);
    if (code == List::RANK)
        return FeatureGate::of(OpenLevelEem::RANKING);
    if (code == List::MERANALYZE)
        return FeatureGate::of(OpenLevelEem::MERANALYZE, "useMerAnalyze");
    if (code == List::MERCENARYCOPY)
        return FeatureGate::of(OpenLevelEem::MERCENARYCOPY, "useSoulTemple");
    if (code == List::EXPEDITION)
        return FeatureGate::of(OpenLevelEem::EXPEDITION, "useExpedition");
    // This has to stay below the specific codes, since a listed building that gets this far
    // receives the always() gate. A building newly added to the list lands here too until it has a
    // branch above.
    if (List::isContain(code))
        return FeatureGate::always();
    return std::nullopt;
}

} // namespace kv::hud
