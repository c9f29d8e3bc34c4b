#include "battle/BattleServices.h"

#include "battle/results/CommonWinLoseUI.h"
#include "battle/roles/HeapNumberEffect.h"

namespace kv::battle {

BattleServices* BattleServices::s_current = nullptr;

BattleServices::BattleServices()
    : m_numbers(std::make_unique<HeapNumbers>())
    , m_winLoseModes(std::make_unique<CommonWinLoseModes>())
{
    s_current = this;
}

BattleServices::~BattleServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::battle
