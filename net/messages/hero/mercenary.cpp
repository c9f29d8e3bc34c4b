/*
 * Expands one macro list of mercenary messages into anchors and a class table, and gives the table
 * to a CommandSet. A class left out of the list gets neither an anchor here nor an entry in the
 * table.
 */
#include "net/messages/hero/mercenary.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(MercenaryCheckNotify) \
    X(FightMercenaryNotify) \
    X(MercenaryUpgradeReq) \
    X(MercenaryUpgradeRankReq) \
    X(MercenaryUpgradeStarReq) \
    X(MercenaryUpgradeStarAnswer) \
    X(MercenaryFitRequest) \
    X(MercenaryFitAnswer) \
    X(MercenaryAttrIntChangeNotify) \
    X(PlayerLearnMercenarySkillRequest) \
    X(MercenaryFitScoreRequest) \
    X(MercenaryFitScoreAnswer) \
    X(ResolveMercenaryRequest) \
    X(MercCopyChallengeRequest) \
    X(MerCopyBuyTimesRequest) \
    X(MercCopyCheckNotify) \
    X(MercenaryViewRequest) \
    X(MercenaryViewAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& mercenaryMessageClasses()
{
    // Built on the first call, from the same list as the anchors, so the two cannot drift apart.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMercenaryMessages(CommandSet& commands) { commands.addCommandClasses(mercenaryMessageClasses()); }

} // namespace kv::net::messages
