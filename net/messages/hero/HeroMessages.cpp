#include "net/CommandSet.h"
#include "net/messages/hero/Martix.h"
#include "net/messages/hero/battle.h"
#include "net/messages/hero/battleBattleBonus.h"
#include "net/messages/hero/mercenary.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// game.net.mercenary: every class declared in net/messages/hero/mercenary.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(MercenaryCheckNotify)                                                                                            \
    X(FightMercenaryNotify)                                                                                            \
    X(MercenaryUpgradeReq)                                                                                             \
    X(MercenaryUpgradeRankReq)                                                                                         \
    X(MercenaryUpgradeStarReq)                                                                                         \
    X(MercenaryUpgradeStarAnswer)                                                                                      \
    X(MercenaryFitRequest)                                                                                             \
    X(MercenaryFitAnswer)                                                                                              \
    X(MercenaryAttrIntChangeNotify)                                                                                    \
    X(PlayerLearnMercenarySkillRequest)                                                                                \
    X(MercenaryFitScoreRequest)                                                                                        \
    X(MercenaryFitScoreAnswer)                                                                                         \
    X(ResolveMercenaryRequest)                                                                                         \
    X(MercCopyChallengeRequest)                                                                                        \
    X(MerCopyBuyTimesRequest)                                                                                          \
    X(MercCopyCheckNotify)                                                                                             \
    X(MercenaryViewRequest)                                                                                            \
    X(MercenaryViewAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& mercenaryMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMercenaryMessages(CommandSet& commands) { commands.addCommandClasses(mercenaryMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.Martix: every class declared in net/messages/hero/Martix.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerChangeMatrixRequest)                                                                                       \
    X(PlayerChangeMatrixAnswer)                                                                                        \
    X(PlayerMatrixCheckNotify)                                                                                         \
    X(SetDefaultMatrixRequest)                                                                                         \
    X(SetDefaultMatrixAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& MartixMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMartixMessages(CommandSet& commands) { commands.addCommandClasses(MartixMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.battle: every class declared in net/messages/hero/battle.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayBattleNotify)                                                                                                \
    X(BattleAttackPlayerRequest)                                                                                       \
    X(ListBattlePlayerReq)                                                                                             \
    X(ListBattlePlayerNotify)                                                                                          \
    X(PlayerWarViewRequest)                                                                                            \
    X(PlayerWarViewAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& battleMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerBattleMessages(CommandSet& commands) { commands.addCommandClasses(battleMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.battle.battleBonus: every class declared in net/messages/hero/battleBattleBonus.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(BattleBonusTimesCheckNotify)                                                                                     \
    X(ViewBattleBonusReq)                                                                                              \
    X(ViewBattleBonusAnw)                                                                                              \
    X(GetBattleBonusReq)                                                                                               \
    X(GetBattleBonusAnw)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& battleBattleBonusMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerBattleBattleBonusMessages(CommandSet& commands)
{
    commands.addCommandClasses(battleBattleBonusMessageClasses());
}

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
