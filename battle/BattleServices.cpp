#include "battle/BattleServices.h"

#include "battle/roles/HeapNumbers.h"

namespace kv::battle {

BattleServices* BattleServices::s_current = nullptr;

BattleServices::BattleServices()
    : m_numbers(std::make_unique<HeapNumbers>())
{
    s_current = this;
}

BattleServices::~BattleServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::battle
