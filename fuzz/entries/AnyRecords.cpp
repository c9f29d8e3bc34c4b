/*
 * Registers the leaf and node records with DIYUtil by their types.
 */
#include "fuzz/entries/AnyRecords.h"

#include "net/DIYUtil.h"

namespace kv::fuzz {

void registerAnyRecords()
{
    net::DIYUtil::registerClass<AnyLeaf>();
    net::DIYUtil::registerClass<AnyNode>();
}

} // namespace kv::fuzz
