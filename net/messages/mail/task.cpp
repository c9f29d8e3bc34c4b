#include "net/messages/mail/task.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerTaskCheckNotify) \
    X(PlayerFinishTaskRequest) \
    X(PlayerFinishTaskNotify) \
    X(PlayerTaskResetNotify) \
    X(PlayerTaskSyncNotify) \
    X(PlayerNextTaskNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& taskMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerTaskMessages(CommandSet& commands) { commands.addCommandClasses(taskMessageClasses()); }

} // namespace kv::net::messages
