#pragma once

#include <memory>

namespace kv::battle {

class BattleSession;
class BattleTables;
class FormationModel;
class LearnedSkills;
class PlotPlayer;
struct CommonWinLoseModes;
struct HeapNumbers;

// One instance of the battle layer that something else owns (a setup, a test): it fills its slot when it is made
// while the layer's services are current, and empties it when it goes, only if it is still the one there.
template <class T>
class BattleSlot {
public:
    T* get() const { return m_held; }
    void fill(T* instance) { m_held = instance; }
    void empty(const T* instance)
    {
        if (m_held == instance)
            m_held = nullptr;
    }

private:
    T* m_held = nullptr;
};

// The battle layer of one run: the one way in for the layer's class-wide calls (BattleManager, BattleConfig,
// SkillManager, BattlePlotManager, ContinualSkillManager, ...). The instances the run makes elsewhere sit in its
// slots; what has no other owner (the damage numbers, the result screen's modes) is its own. The
// battle feature of the app makes one per run, before any of the instances; without one the forwarders answer
// "nothing" and an instance made then is simply not reachable through them.
class BattleServices {
public:
    BattleServices();
    ~BattleServices();
    BattleServices(const BattleServices&) = delete;
    BattleServices& operator=(const BattleServices&) = delete;

    static BattleServices* current() { return s_current; }

    BattleSlot<BattleSession> session;
    BattleSlot<BattleTables> tables;
    BattleSlot<FormationModel> formations;
    BattleSlot<PlotPlayer> plot;
    BattleSlot<LearnedSkills> skills;

    // The damage numbers on the roles, the ones waiting to be shown again and the totals' panel.
    HeapNumbers& numbers() { return *m_numbers; }
    // What the result screen offers in the battles of the other features.
    CommonWinLoseModes& winLoseModes() { return *m_winLoseModes; }

private:
    static BattleServices* s_current;

    std::unique_ptr<HeapNumbers> m_numbers;
    std::unique_ptr<CommonWinLoseModes> m_winLoseModes;
};

// Fills `slot` of the current services with `instance`, if there are services.
template <class T>
void fillBattleSlot(BattleSlot<T> BattleServices::*slot, T* instance)
{
    if (BattleServices* services = BattleServices::current())
        (services->*slot).fill(instance);
}

template <class T>
void emptyBattleSlot(BattleSlot<T> BattleServices::*slot, const T* instance)
{
    if (BattleServices* services = BattleServices::current())
        (services->*slot).empty(instance);
}

// The instance in `slot` of the current services; null without services or without one there.
template <class T>
T* inBattleSlot(BattleSlot<T> BattleServices::*slot)
{
    const BattleServices* services = BattleServices::current();
    return services ? (services->*slot).get() : nullptr;
}

} // namespace kv::battle
