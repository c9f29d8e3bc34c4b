// Arbitrary bytes read value after value by one type descriptor (the first byte picks it) through the dynamic
// readAny, over records declared for it. Every value read is written with writeAny and read again: the second
// read takes exactly what was written and equals the first.
#include "base/Errors.h"
#include "fuzz/entries/AnyRecords.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/ReadAnyTypes.h"
#include "net/ByteArrayEx.h"
#include "platform/Log.h"

using kv::net::ByteArrayEx;

void kv::fuzz::fuzzByteArrayAny(std::span<const std::uint8_t> data)
{
    static const bool ready = [] {
        platform::setLogLevel(platform::LogLevel::Off);
        registerAnyRecords();
        return true;
    }();
    (void)ready;
    if (data.empty())
        return;
    const auto types = readAnyTypes();
    const ReadAnyType& type = types[data[0] % types.size()];
    ByteArrayEx bytes(data.data() + 1, data.size() - 1);
    while (bytes.bytesAvailable() > 0) {
        const std::uint32_t start = bytes.position();
        base::Value first;
        try {
            first = bytes.readAny(type.data, type.array, type.key, type.value);
        } catch (const base::Error&) {
            fuzzCheck(bytes.position() == start, "a failed read puts the position back");
            break;
        }
        fuzzCheck(bytes.position() > start, "a value takes at least one byte");
        ByteArrayEx written;
        written.writeAny(first, type.data, type.array, type.key, type.value);
        written.setPosition(0);
        base::Value second;
        try {
            second = written.readAny(type.data, type.array, type.key, type.value);
        } catch (const base::Error&) {
            fuzzCheck(false, "what writeAny wrote reads again");
        }
        fuzzCheck(written.bytesAvailable() == 0, "a second read takes exactly what was written");
        fuzzCheck(sameValue(first, second), "a value read, written and read again equals itself");
    }
}
