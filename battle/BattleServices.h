#pragma once

#include <memory>

#include "base/RunSlot.h"

namespace kv::battle {

class BattleSession;
class BattleTables;
class FormationModel;
class IPlotRun;
class LearnedSkills;
class PlotBubbleDialogUI;
class PlotPlayer;
class CommonWinLoseModes;
struct HeapNumbers;

// The battle layer of one run: the one way in for the layer's class-wide calls (BattleManager, BattleConfig,
// SkillManager, BattlePlotManager, ContinualSkillManager, ...). The instances the run makes elsewhere sit in its
// slots; what has no other owner (the damage numbers) is its own. The
// battle feature of the app makes one per run, before any of the instances; without one the forwarders answer
// "nothing" and an instance made then is simply not reachable through them.
class BattleServices {
public:
    BattleServices();
    ~BattleServices();
    BattleServices(const BattleServices&) = delete;
    BattleServices& operator=(const BattleServices&) = delete;

    static BattleServices* current();

    base::RunSlot<BattleSession> session;
    base::RunSlot<BattleTables> tables;
    base::RunSlot<FormationModel> formations;
    base::RunSlot<PlotPlayer> plot;
    // The same player as its controls and windows see it.
    base::RunSlot<IPlotRun> plotRun;
    base::RunSlot<LearnedSkills> skills;
    // The plot's bubble window while it exists (the window registry makes it on first use).
    base::RunSlot<PlotBubbleDialogUI> bubbles;
    // What the result screen offers in the battles of the other features (app/ lends it).
    base::RunSlot<CommonWinLoseModes> winLoseModes;

    // The damage numbers on the roles, the ones waiting to be shown again and the totals' panel.
    HeapNumbers& numbers() { return *m_numbers; }

private:
    std::unique_ptr<HeapNumbers> m_numbers;
};

// Fills `slot` of the current services with `instance`, if there are services.
template <class T>
void fillBattleSlot(base::RunSlot<T> BattleServices::*slot, T* instance)
{
    if (BattleServices* services = BattleServices::current())
        (services->*slot).fill(instance);
}

template <class T>
void emptyBattleSlot(base::RunSlot<T> BattleServices::*slot, const T* instance)
{
    if (BattleServices* services = BattleServices::current())
        (services->*slot).empty(instance);
}

// The instance in `slot` of the current services; null without services or without one there.
template <class T>
T* inBattleSlot(base::RunSlot<T> BattleServices::*slot)
{
    const BattleServices* services = BattleServices::current();
    return services ? (services->*slot).get() : nullptr;
}

} // namespace kv::battle
