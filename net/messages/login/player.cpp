#include "net/messages/login/player.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(WorldClientSaveConfigRequest) \
    X(EnterWorldRequest) \
    X(EnterWorldAnswer) \
    X(PlayerLevelUpNotify) \
    X(PlayerGoldCheckNotify) \
    X(PlayerExpCheckNotify) \
    X(PlayerSpCheckNotify) \
    X(PlayerScoreChangeNotify) \
    X(PlayerLeaderChangeNotify) \
    X(PlayerAttributeCheckNotify) \
    X(PlayerAttributePointCheckNotify) \
    X(PlayerAttributePointSetReq) \
    X(PlayerAttributePointResetReq) \
    X(PlayerEquipCheckNotify) \
    X(PlayerDoClientMacroNotify) \
    X(PlayerLearnedSkillNotify) \
    X(PlayerLearnedSkillsCheckNotify) \
    X(PlayerMoneyChangeNotify) \
    X(ChangeHeadIconRequest) \
    X(ChangeHeadIconNotify) \
    X(PlayerViewRemoteRequest) \
    X(PlayerViewRemoteAnswer) \
    X(PlayerVipCheckNotify) \
    X(EquipmentUpRankAnswer) \
    X(PlayerCounterCheckNotify) \
    X(PlayerBuySpRequest) \
    X(PlayerRecycleSpRequest) \
    X(PlayerFetchSpRequest) \
    X(PlayerFetchSpAnswer) \
    X(PlayerBuyMatchSpRequest) \
    X(ServerTimeNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerMessages(CommandSet& commands) { commands.addCommandClasses(playerMessageClasses()); }

} // namespace kv::net::messages
