/*
 * Binds a battle step to its controller and acting role, and lets go of both on disposal.
 */
#include "battle/playback/BattlePointControlBase.h"

#include "battle/playback/BattleController.h"
#include "battle/playback/BattleMap.h"
#include "net/messages/records/battleInfo.h"

namespace kv::battle {

BattlePointControlBase::BattlePointControlBase(std::shared_ptr<const net::messages::BattlePointInfo> info)
    : m_info(std::move(info))
{
}

BattlePointControlBase::~BattlePointControlBase() = default;

// The lock ends with this expression, so the returned pointer does not keep the role alive.
engine::KvCreature* BattlePointControlBase::owner() const { return m_owner.lock().get(); }

// Returns true even if no role matches, leaving owner() null; marking the step started is left to
// subclasses.
bool BattlePointControlBase::start(BattleController* manager)
{
    m_controller = manager;
    if (manager && manager->battleMap() && m_info) {
        const auto& objects = manager->battleMap()->allObjectMap();
        auto found = objects.find(m_info->pointTarget);
        m_owner = found != objects.end() ? found->second : nullptr;
    }
    return true;
}

void BattlePointControlBase::dispose()
{
    m_owner.reset();
    m_info.reset();
    m_controller = nullptr;
    m_isDestoryed = true;
}

} // namespace kv::battle
