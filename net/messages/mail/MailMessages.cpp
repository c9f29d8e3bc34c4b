#include "net/CommandSet.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/mail/mail.h"
#include "net/messages/mail/rank.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/task.h"
#include "net/messages/mail/vars.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// game.net.mail: every class declared in net/messages/mail/mail.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerMailNotify)                                                                                                \
    X(PlayerMailViewRequest)                                                                                           \
    X(PlayerMailViewAnswer)                                                                                            \
    X(PlayerMailFetchRequest)                                                                                          \
    X(PlayerMailFetchAnswer)                                                                                           \
    X(PlayerMailRemoveRequest)                                                                                         \
    X(PlayerMailRemoveAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)
KV_DEFINE_ANCHOR(MailInfo)

const std::vector<CommandClass>& mailMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMailMessages(CommandSet& commands) { commands.addCommandClasses(mailMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.rank: every class declared in net/messages/mail/rank.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(RankingListViewRequest)                                                                                          \
    X(RankingListViewAnswer)                                                                                           \
    X(SelfRankInfoNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& rankMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerRankMessages(CommandSet& commands) { commands.addCommandClasses(rankMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.task: every class declared in net/messages/mail/task.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerTaskCheckNotify)                                                                                           \
    X(PlayerFinishTaskRequest)                                                                                         \
    X(PlayerFinishTaskNotify)                                                                                          \
    X(PlayerTaskResetNotify)                                                                                           \
    X(PlayerTaskSyncNotify)                                                                                            \
    X(PlayerNextTaskNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& taskMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerTaskMessages(CommandSet& commands) { commands.addCommandClasses(taskMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.success: every class declared in net/messages/mail/success.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerFinishSuccessRequest)                                                                                      \
    X(PlayerFinishSuccessNotify)                                                                                       \
    X(PlayerSuccessInfoNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& successMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerSuccessMessages(CommandSet& commands) { commands.addCommandClasses(successMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.vars: every class declared in net/messages/mail/vars.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerDynamicVarCheckNotify)                                                                                     \
    X(PlayerDynamicVarChangeNotify)                                                                                    \
    X(PlayerDynamicVarClearNotify)                                                                                     \
    X(SystemDynamicVarChangeNotify)                                                                                    \
    X(SystemDynamicVarClearNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& varsMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerVarsMessages(CommandSet& commands) { commands.addCommandClasses(varsMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.countDown: every class declared in net/messages/mail/countDown.h, in declaration order.
#define KV_PACKAGE_CLASSES(X) X(PlayerCountDownCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& countDownMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerCountDownMessages(CommandSet& commands) { commands.addCommandClasses(countDownMessageClasses()); }

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
