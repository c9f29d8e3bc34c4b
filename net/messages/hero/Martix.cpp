/*
 * Expands one macro list of matrix messages into anchors and a class table, then hands the table
 * to a CommandSet.
 */
#include "net/messages/hero/Martix.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerChangeMatrixRequest) \
    X(PlayerChangeMatrixAnswer) \
    X(PlayerMatrixCheckNotify) \
    X(SetDefaultMatrixRequest) \
    X(SetDefaultMatrixAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& MartixMessageClasses()
{
    // Built on the first call only; later calls return the same vector.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMartixMessages(CommandSet& commands) { commands.addCommandClasses(MartixMessageClasses()); }

} // namespace kv::net::messages
