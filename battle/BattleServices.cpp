#include "battle/BattleServices.h"

namespace kv::battle {

BattleServices* BattleServices::s_current = nullptr;

BattleServices::BattleServices() { s_current = this; }

BattleServices::~BattleServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::battle
