#include "net/messages/AllMessages.h"

#include "net/CommandSet.h"
#include "net/DIYUtil.h"

// The lists themselves are written from the declarations into CatalogueLists.cpp (tools/catalogue_lists.py).
namespace kv::net::messages {

void registerAllMessages(CommandSet& commands) { commands.addCommandClasses(allMessageClasses()); }

void registerRecordClasses()
{
    for (const auto& record : allRecordClasses())
        DIYUtil::registerClass(record.classPath, record.create);
}

} // namespace kv::net::messages
