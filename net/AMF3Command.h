#pragma once

#include <cstdint>
#include <string_view>

#include "base/Value.h"
#include "net/NetCommand.h"

namespace kv::net {

// A message of the AMF3 codec: one dynamic object whose entry "code" is the command code. A message class
// derives from it, passes its code and can be made without arguments (CommandClass::of requires that).
class AMF3Command : public NetCommand {
public:
    static constexpr std::string_view kClassPath = "com.vormel.game.net.framework.codec.amf3.AMF3Command";

    explicit AMF3Command(std::int32_t cmdCode);

    // The entry "code" as an integer (0 when it is missing or not a number).
    std::int32_t code() const override;

    // The message's content, always an object.
    base::Value fields;
};

} // namespace kv::net
