#pragma once

#include <cstdint>

#include "net/DIYObject.h"
#include "net/DigestSettings.h"
#include "net/NetCommand.h"

namespace kv::net {

// A message: a record with its command code, the compression threshold of outgoing bodies (0: the codec's
// own) and the key of its digest (0: no digest).
class DIYCommand : public DIYObject, public NetCommand {
public:
    explicit DIYCommand(std::int32_t cmdCode)
        : m_code(cmdCode)
    {
    }

    std::int32_t code() const override { return m_code; }
    virtual std::int32_t getCompressThreshold() const { return 0; }
    virtual std::int32_t getDigestKey() const { return 0; }

private:
    std::int32_t m_code;
};

} // namespace kv::net

// A message class with its code (`kCode`, which typed listeners find it by) and a constructor that sets it, then
// its path and fields as in KV_RECORD:
//   class ServerTimeNotify : public kv::net::DIYCommand {
//       KV_MESSAGE(ServerTimeNotify, "game.net.player.ServerTimeNotify", 1328, (std::int32_t, time, "int"))
//   };
#define KV_MESSAGE(Class, path, cmdCode, ...)                                                                          \
public:                                                                                                                \
    static constexpr std::int32_t kCode = cmdCode;                                                                     \
    Class()                                                                                                            \
        : ::kv::net::DIYCommand(kCode)                                                                                 \
    {                                                                                                                  \
    }                                                                                                                  \
    KV_RECORD(Class, path __VA_OPT__(, ) __VA_ARGS__)

// A message whose digest key is fixed by the server: taken from the installed DigestSettings by class name.
#define KV_DIGEST_KEY(Class)                                                                                           \
    std::int32_t getDigestKey() const override { return ::kv::net::DigestSettings::current().keyFor(#Class); }
