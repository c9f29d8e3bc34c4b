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

// net/messages/mail/countDown.h: game.net.countDown, in declaration order
KV_DEFINE_ANCHOR(PlayerCountDownCheckNotify)
const std::vector<CommandClass>& countDownMessageClasses() { return commandClassesOf<PlayerCountDownCheckNotify>(); } void registerCountDownMessages(CommandSet& commands) { commands.addCommandClasses(countDownMessageClasses()); }

// net/messages/mail/mail.h: game.net.mail, in declaration order
KV_DEFINE_ANCHOR(PlayerMailNotify) KV_DEFINE_ANCHOR(PlayerMailViewRequest) KV_DEFINE_ANCHOR(PlayerMailViewAnswer) KV_DEFINE_ANCHOR(PlayerMailFetchRequest) KV_DEFINE_ANCHOR(PlayerMailFetchAnswer) KV_DEFINE_ANCHOR(PlayerMailRemoveRequest) KV_DEFINE_ANCHOR(PlayerMailRemoveAnswer) KV_DEFINE_ANCHOR(MailInfo)
const std::vector<CommandClass>& mailMessageClasses() { return commandClassesOf<PlayerMailNotify, PlayerMailViewRequest, PlayerMailViewAnswer, PlayerMailFetchRequest, PlayerMailFetchAnswer, PlayerMailRemoveRequest, PlayerMailRemoveAnswer>(); } void registerMailMessages(CommandSet& commands) { commands.addCommandClasses(mailMessageClasses()); }

// net/messages/mail/rank.h: game.net.rank, in declaration order
KV_DEFINE_ANCHOR(RankingListViewRequest) KV_DEFINE_ANCHOR(RankingListViewAnswer) KV_DEFINE_ANCHOR(SelfRankInfoNotify)
const std::vector<CommandClass>& rankMessageClasses() { return commandClassesOf<RankingListViewRequest, RankingListViewAnswer, SelfRankInfoNotify>(); } void registerRankMessages(CommandSet& commands) { commands.addCommandClasses(rankMessageClasses()); }

// net/messages/mail/success.h: game.net.success, in declaration order
KV_DEFINE_ANCHOR(PlayerFinishSuccessRequest) KV_DEFINE_ANCHOR(PlayerFinishSuccessNotify) KV_DEFINE_ANCHOR(PlayerSuccessInfoNotify)
const std::vector<CommandClass>& successMessageClasses() { return commandClassesOf<PlayerFinishSuccessRequest, PlayerFinishSuccessNotify, PlayerSuccessInfoNotify>(); } void registerSuccessMessages(CommandSet& commands) { commands.addCommandClasses(successMessageClasses()); }

// net/messages/mail/task.h: game.net.task, in declaration order
KV_DEFINE_ANCHOR(PlayerTaskCheckNotify) KV_DEFINE_ANCHOR(PlayerFinishTaskRequest) KV_DEFINE_ANCHOR(PlayerFinishTaskNotify) KV_DEFINE_ANCHOR(PlayerTaskResetNotify) KV_DEFINE_ANCHOR(PlayerTaskSyncNotify) KV_DEFINE_ANCHOR(PlayerNextTaskNotify)
const std::vector<CommandClass>& taskMessageClasses() { return commandClassesOf<PlayerTaskCheckNotify, PlayerFinishTaskRequest, PlayerFinishTaskNotify, PlayerTaskResetNotify, PlayerTaskSyncNotify, PlayerNextTaskNotify>(); } void registerTaskMessages(CommandSet& commands) { commands.addCommandClasses(taskMessageClasses()); }

// net/messages/mail/vars.h: game.net.vars, in declaration order
KV_DEFINE_ANCHOR(PlayerDynamicVarCheckNotify) KV_DEFINE_ANCHOR(PlayerDynamicVarChangeNotify) KV_DEFINE_ANCHOR(PlayerDynamicVarClearNotify) KV_DEFINE_ANCHOR(SystemDynamicVarChangeNotify) KV_DEFINE_ANCHOR(SystemDynamicVarClearNotify)
const std::vector<CommandClass>& varsMessageClasses() { return commandClassesOf<PlayerDynamicVarCheckNotify, PlayerDynamicVarChangeNotify, PlayerDynamicVarClearNotify, SystemDynamicVarChangeNotify, SystemDynamicVarClearNotify>(); } void registerVarsMessages(CommandSet& commands) { commands.addCommandClasses(varsMessageClasses()); }

} // namespace kv::net::messages
