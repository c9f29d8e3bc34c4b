// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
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

// net/messages/mail/countDown.h
KV_DEFINE_ANCHOR(PlayerCountDownCheckNotify)

// game.net.countDown, in declaration order.
const std::vector<CommandClass>& countDownMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerCountDownCheckNotify>(),
    };
    return classes;
}

void registerCountDownMessages(CommandSet& commands)
{
    commands.addCommandClasses(countDownMessageClasses());
}

// net/messages/mail/mail.h
KV_DEFINE_ANCHOR(PlayerMailNotify)
KV_DEFINE_ANCHOR(PlayerMailViewRequest)
KV_DEFINE_ANCHOR(PlayerMailViewAnswer)
KV_DEFINE_ANCHOR(PlayerMailFetchRequest)
KV_DEFINE_ANCHOR(PlayerMailFetchAnswer)
KV_DEFINE_ANCHOR(PlayerMailRemoveRequest)
KV_DEFINE_ANCHOR(PlayerMailRemoveAnswer)
KV_DEFINE_ANCHOR(MailInfo)

// game.net.mail, in declaration order.
const std::vector<CommandClass>& mailMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerMailNotify>(),
        CommandClass::of<PlayerMailViewRequest>(),
        CommandClass::of<PlayerMailViewAnswer>(),
        CommandClass::of<PlayerMailFetchRequest>(),
        CommandClass::of<PlayerMailFetchAnswer>(),
        CommandClass::of<PlayerMailRemoveRequest>(),
        CommandClass::of<PlayerMailRemoveAnswer>(),
    };
    return classes;
}

void registerMailMessages(CommandSet& commands)
{
    commands.addCommandClasses(mailMessageClasses());
}

// net/messages/mail/rank.h
KV_DEFINE_ANCHOR(RankingListViewRequest)
KV_DEFINE_ANCHOR(RankingListViewAnswer)
KV_DEFINE_ANCHOR(SelfRankInfoNotify)

// game.net.rank, in declaration order.
const std::vector<CommandClass>& rankMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<RankingListViewRequest>(),
        CommandClass::of<RankingListViewAnswer>(),
        CommandClass::of<SelfRankInfoNotify>(),
    };
    return classes;
}

void registerRankMessages(CommandSet& commands)
{
    commands.addCommandClasses(rankMessageClasses());
}

// net/messages/mail/success.h
KV_DEFINE_ANCHOR(PlayerFinishSuccessRequest)
KV_DEFINE_ANCHOR(PlayerFinishSuccessNotify)
KV_DEFINE_ANCHOR(PlayerSuccessInfoNotify)

// game.net.success, in declaration order.
const std::vector<CommandClass>& successMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerFinishSuccessRequest>(),
        CommandClass::of<PlayerFinishSuccessNotify>(),
        CommandClass::of<PlayerSuccessInfoNotify>(),
    };
    return classes;
}

void registerSuccessMessages(CommandSet& commands)
{
    commands.addCommandClasses(successMessageClasses());
}

// net/messages/mail/task.h
KV_DEFINE_ANCHOR(PlayerTaskCheckNotify)
KV_DEFINE_ANCHOR(PlayerFinishTaskRequest)
KV_DEFINE_ANCHOR(PlayerFinishTaskNotify)
KV_DEFINE_ANCHOR(PlayerTaskResetNotify)
KV_DEFINE_ANCHOR(PlayerTaskSyncNotify)
KV_DEFINE_ANCHOR(PlayerNextTaskNotify)

// game.net.task, in declaration order.
const std::vector<CommandClass>& taskMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerTaskCheckNotify>(),
        CommandClass::of<PlayerFinishTaskRequest>(),
        CommandClass::of<PlayerFinishTaskNotify>(),
        CommandClass::of<PlayerTaskResetNotify>(),
        CommandClass::of<PlayerTaskSyncNotify>(),
        CommandClass::of<PlayerNextTaskNotify>(),
    };
    return classes;
}

void registerTaskMessages(CommandSet& commands)
{
    commands.addCommandClasses(taskMessageClasses());
}

// net/messages/mail/vars.h
KV_DEFINE_ANCHOR(PlayerDynamicVarCheckNotify)
KV_DEFINE_ANCHOR(PlayerDynamicVarChangeNotify)
KV_DEFINE_ANCHOR(PlayerDynamicVarClearNotify)
KV_DEFINE_ANCHOR(SystemDynamicVarChangeNotify)
KV_DEFINE_ANCHOR(SystemDynamicVarClearNotify)

// game.net.vars, in declaration order.
const std::vector<CommandClass>& varsMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerDynamicVarCheckNotify>(),
        CommandClass::of<PlayerDynamicVarChangeNotify>(),
        CommandClass::of<PlayerDynamicVarClearNotify>(),
        CommandClass::of<SystemDynamicVarChangeNotify>(),
        CommandClass::of<SystemDynamicVarClearNotify>(),
    };
    return classes;
}

void registerVarsMessages(CommandSet& commands)
{
    commands.addCommandClasses(varsMessageClasses());
}

} // namespace kv::net::messages
