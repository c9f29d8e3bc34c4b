#include "net/AMF3Command.h"

namespace kv::net {

AMF3Command::AMF3Command(std::int32_t cmdCode)
    : fields(base::Value::object())
{
    fields.objectEntries()->set("code", base::Value(cmdCode));
}

std::int32_t AMF3Command::code() const { return fields["code"].toInt32(); }

} // namespace kv::net
