/*
 * Supplies the KV_DEFINE_ANCHOR lines for the five battle records; their config conversion lives
 * in battleInfoConfig.cpp.
 */
#include "net/messages/records/battleInfo.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(BattleMemberInfo)
KV_DEFINE_ANCHOR(BattleTeamInfo)
KV_DEFINE_ANCHOR(BattlePointSkillTargetInfo)
KV_DEFINE_ANCHOR(BattlePointSkillInfo)
KV_DEFINE_ANCHOR(BattlePointInfo)

} // namespace kv::net::messages
