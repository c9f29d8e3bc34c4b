/*
 * Registers the object with the Battle layer of the current run in its constructor and leaves that
 * layer in its destructor; current() reads the same layer.
 */
#include "battle/BattleServices.h"

#include "base/CurrentRun.h"
#include "battle/roles/HeapNumbers.h"

namespace kv::battle {

BattleServices* BattleServices::current() { return base::CurrentRun::get<BattleServices>(base::RunLayer::Battle); }

BattleServices::BattleServices()
    : m_numbers(std::make_unique<HeapNumbers>())
{
    base::CurrentRun::set(base::RunLayer::Battle, this);
}

BattleServices::~BattleServices() { base::CurrentRun::leave(base::RunLayer::Battle, this); }

} // namespace kv::battle
