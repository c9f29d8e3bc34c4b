// Arbitrary bytes into the frame codec, cut into arrivals of varying size, over a registry whose messages use
// every wire type (nested, self-nesting and derived records, arrays, maps, byte arrays, a keyed digest) or
// over the whole message catalogue.
// Every decoded message must survive a second encode/decode unchanged. The same bytes also go through the
// dynamic reads by type name.
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzDigest.h"
#include "fuzz/entries/FuzzEntries.h"
#include "net/DIYCodec.h"
#include "net/DIYCommand.h"
#include "net/messages/AllMessages.h"
#include "platform/Log.h"

using namespace kv::net;

namespace {

class Pair : public DIYObject {
    KV_RECORD(Pair, "fuzz.Pair", (std::uint32_t, first, "ubyte"), (std::int32_t, second, "short"))
};

class Tree : public DIYObject {
    KV_RECORD(Tree, "fuzz.Tree", (std::string, label, "string"), (std::shared_ptr<Tree>, child, "fuzz.Tree"),
              (std::vector<std::shared_ptr<Pair>>, pairs, "array(fuzz.Pair)"))
};

class Role : public Tree {
    KV_RECORD_EXTENDS(Role, Tree, "fuzz.Role", (double, speed, "float"))
};

class Everything : public DIYCommand {
    KV_MESSAGE(Everything, "fuzz.Everything", 100, (std::int32_t, b, "byte"), (std::int32_t, s, "short"),
               (std::int32_t, i, "int"), (std::int32_t, v, "vint"), (std::uint32_t, ub, "ubyte"),
               (std::uint32_t, us, "ushort"), (std::uint32_t, ui, "uint"), (double, f, "float"), (double, d, "double"),
               (bool, flag, "boolean"), (std::string, text, "string"), (ByteArray, blob, "byteArray"),
               (std::vector<std::int32_t>, ints, "array(vint)"), (std::vector<std::string>, texts, "array(string)"),
               (KeyedMap<std::int32_t>, byName, "map(string, short)"),
               (KeyedMap<std::shared_ptr<Pair>>, pairsById, "map(ushort,fuzz.Pair)"),
               (std::shared_ptr<Role>, role, "fuzz.Role"), (kv::base::Value, any, "map(int,double)"))
};

class Small : public DIYCommand {
    KV_MESSAGE(Small, "fuzz.Small", 261, (std::int32_t, gold, "int"))
};

class Keyed : public DIYCommand {
    KV_MESSAGE(Keyed, "fuzz.Keyed", 17, (std::string, user, "string"))
    KV_DIGEST_KEY(Keyed)
};

class Empty : public DIYCommand {
    KV_MESSAGE(Empty, "fuzz.Empty", 257)
};

struct Setup {
    Setup()
    {
        kv::platform::setLogLevel(kv::platform::LogLevel::Off);
        kv::fuzz::installFuzzDigestKeys();
        commands = std::make_shared<CommandSet>();
        commands->addCommandClasses<Everything, Small, Keyed, Empty>();
        catalogue = std::make_shared<CommandSet>();
        kv::net::messages::registerAllMessages(*catalogue);
        kv::net::messages::registerRecordClasses();
    }
    std::shared_ptr<CommandSet> commands;
    // Every message the game exchanges, by its own code.
    std::shared_ptr<CommandSet> catalogue;
};

void checkRoundTrip(DIYCodec& codec, const NetCommandPtr& command)
{
    const auto message = std::dynamic_pointer_cast<DIYCommand>(command);
    kv::fuzz::fuzzCheck(message != nullptr, "a decoded command is a DIYCommand");
    const ByteArrayEx first = message->toBytes();
    DIYCodec again(codec.commandSet());
    const auto list = again.decode(codec.encode(*message));
    kv::fuzz::fuzzCheck(list && list->size() == 1, "an encoded message decodes as one message");
    const ByteArrayEx second = std::dynamic_pointer_cast<DIYCommand>(list->front())->toBytes();
    kv::fuzz::fuzzCheck(first.length() == second.length() &&
                            std::equal(first.bytes().begin(), first.bytes().end(), second.bytes().begin()),
                        "a decoded message encodes and decodes to the same bytes");
}

} // namespace

void kv::fuzz::fuzzNetCodec(std::span<const std::uint8_t> data)
{
    // Made once for the fuzzing process (libFuzzer calls the entry millions of times): the registries only
    // describe the wire, no input changes them.
    static Setup setup;
    if (data.empty())
        return;
    // The first byte's top bit picks the registry: the test records that use every wire type, or the catalogue.
    DIYCodec codec((data[0] & 0x80) != 0 ? setup.catalogue : setup.commands, 1 << 20);
    // The first byte also picks the arrival size, so cuts through length fields and bodies get explored.
    const std::size_t chunk = 1 + data[0] % 64;
    const std::span<const std::uint8_t> input = data.subspan(1);
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        const auto arrival = input.subspan(at, std::min(chunk, input.size() - at));
        try {
            if (auto list = codec.decode(arrival)) {
                for (const auto& command : *list)
                    checkRoundTrip(codec, command);
            }
        } catch (...) {
            kv::fuzz::fuzzCheck(false, "decode never lets an error out");
        }
        if (codec.streamBroken())
            codec.reset();
    }

    static const char* const types[][4] = {
        {"string", "", "", ""},    {"array", "fuzz.Tree", "", ""}, {"map", "", "vint", "fuzz.Role"},
        {"byteArray", "", "", ""}, {"fuzz.Role", "", "", ""},      {"map", "", "string", "boolean"},
    };
    for (const auto& t : types) {
        ByteArrayEx bytes(input.data(), input.size());
        while (bytes.bytesAvailable() > 0) {
            try {
                bytes.readAny(t[0], t[1], t[2], t[3]);
            } catch (const kv::base::Error&) {
                break;
            }
        }
    }
}
