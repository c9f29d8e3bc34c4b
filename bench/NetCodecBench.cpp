// Decoding: 10,000 small notifications arriving in one buffer, and one 200 KB message arriving in 1,460-byte
// chunks. Reports messages/s and MB/s; "allocs/msg" shows the cost of building message objects.
//
// The yardstick: protobuf (generated code, one reused message per kind) decoding the same 10,000
// notifications, framed alike (length, 16-bit code, body). BM_SmallNotificationsAgainstProtobuf runs both on
// the same stream in each iteration and reports the ratio of their times beside its target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "NetCodecBench.pb.h"

#include "bench/support/AllocationCounter.h"
#include "bench/support/CpuClock.h"
#include "bench/support/Targets.h"
#include "net/DIYCodec.h"
#include "net/DIYCommand.h"
#include "net/messages/login/player.h"

using namespace kv::net;

namespace {

using messages::PlayerGoldCheckNotify;
using messages::PlayerLeaderChangeNotify;
using messages::PlayerSpCheckNotify;

// A large body, on a code the catalogue does not use.
class BattleRecordNotify : public DIYCommand {
    // The macro takes the class, its full name, its message code and then one group per field: C++
    // type, member name and wire type. The code has to differ from the others in the same command
    // set.
    KV_MESSAGE(BattleRecordNotify, "bench.net.BattleRecordNotify", 30000, (ByteArray, record, "byteArray"))
};

// A map of many distinct keys, as a hostile or careless server could send.
class KeyedNotify : public DIYCommand {
    // The values are held as 32-bit numbers but travel as one unsigned byte, so whoever fills the
    // map has to keep them within 0 to 255.
    KV_MESSAGE(KeyedNotify, "bench.net.KeyedNotify", 30001, (KeyedMap<std::uint32_t>, counts, "map(string,ubyte)"))
};

// Builds the set of known messages that an encoder and a decoder share, so both agree on the
// codes. KeyedNotify is left out; the benchmark that uses it makes a set of its own.
std::shared_ptr<CommandSet> makeCommands()
{
    auto commands = std::make_shared<CommandSet>();
    commands
        ->addCommandClasses<PlayerGoldCheckNotify, PlayerSpCheckNotify, PlayerLeaderChangeNotify, BattleRecordNotify>();
    return commands;
}

// Frames are laid end to end with nothing between them, so a reader finds the next one only
// through the length in each frame.
void append(std::vector<std::uint8_t>& out, const ByteArray& frame)
{
    out.insert(out.end(), frame.bytes().begin(), frame.bytes().end());
}

constexpr int kSmallCount = 10000;
// The codec may take at most 80% of protobuf's time on the same content.
constexpr double kTargetRatio = 0.8;

// The 10,000 notifications as frames of the game protocol.
std::vector<std::uint8_t> smallNotifications(const std::shared_ptr<CommandSet>& commands)
{
    // The three kinds take turns, giving 3,334 gold, 3,333 stamina and 3,333 leader messages. The
    // values must stay equal to those in smallNotificationsAsProtobuf, or the two decoders would
    // no longer be compared on the same content.
    DIYCodec encoder(commands);
    std::vector<std::uint8_t> arrival;
    for (int i = 0; i < kSmallCount; ++i) {
        switch (i % 3) {
        case 0: {
            PlayerGoldCheckNotify n;
            n.gold = i;
            n.goldChange = -i;
            append(arrival, encoder.encode(n));
            break;
        }
        case 1: {
            PlayerSpCheckNotify n;
            n.sp = 100;
            n.spChange = -6;
            append(arrival, encoder.encode(n));
            break;
        }
        default: {
            PlayerLeaderChangeNotify n;
            n.leaderMerId = "mer_" + std::to_string(i);
            append(arrival, encoder.encode(n));
            break;
        }
        }
    }
    return arrival;
}

// Writes the length as a varint, low seven bits first, then the code with its high byte first,
// then the body. The length counts the two code bytes too: a body of 200 bytes gives 202, written
// as CA 01, and code 261 follows as 01 05.
void appendProtobufFrame(std::vector<std::uint8_t>& out, std::uint16_t code, const google::protobuf::MessageLite& m)
{
    const std::string body = m.SerializeAsString();
    std::uint32_t length = static_cast<std::uint32_t>(body.size() + 2);
    while (length >= 0x80) {
        // The high bit says that another length byte follows; the cast keeps the low seven bits
        // and that flag.
        out.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(code >> 8));
    out.push_back(static_cast<std::uint8_t>(code));
    out.insert(out.end(), body.begin(), body.end());
}

// The same content as protobuf frames: length, 16-bit code, protobuf body.
std::vector<std::uint8_t> smallNotificationsAsProtobuf()
{
    // Follows smallNotifications case by case. The codes 261, 263 and 265 must match the switch in
    // ProtobufDecoder::decode, where a frame with another code is not counted.
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < kSmallCount; ++i) {
        switch (i % 3) {
        case 0: {
            kv::bench::GoldCheck n;
            n.set_gold(i);
            n.set_goldchange(-i);
            appendProtobufFrame(stream, 261, n);
            break;
        }
        case 1: {
            kv::bench::SpCheck n;
            n.set_sp(100);
            n.set_spchange(-6);
            appendProtobufFrame(stream, 263, n);
            break;
        }
        default: {
            kv::bench::LeaderChange n;
            n.set_leadermerid("mer_" + std::to_string(i));
            appendProtobufFrame(stream, 265, n);
            break;
        }
        }
    }
    return stream;
}

// One reused message per kind, as a protobuf user decoding a stream would keep them.
struct ProtobufDecoder {
    kv::bench::GoldCheck gold;
    kv::bench::SpCheck sp;
    kv::bench::LeaderChange leader;
    // Collects something from each decoded message. The benchmarks hand it to DoNotOptimize, so
    // the compiler cannot drop the parsing as unused.
    std::int64_t sink = 0;

    // Walks the stream frame by frame and returns how many bodies parsed. It expects whole frames
    // as appendProtobufFrame lays them out; unlike the codec, it keeps no partial frame between
    // calls.
    std::size_t decode(std::span<const std::uint8_t> stream)
    {
        std::size_t decoded = 0;
        const std::uint8_t* p = stream.data();
        const std::uint8_t* const end = p + stream.size();
        while (p < end) {
            std::uint32_t length = 0;
            for (unsigned shift = 0;; shift += 7) {
                const std::uint8_t b = *p++;
                // Undoes the varint: CA gives 74 and 01 adds 1 << 7, which makes 202 again. A byte
                // below 0x80 ends the length.
                length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
                if (b < 0x80)
                    break;
            }
            const int code = (p[0] << 8) | p[1];
            const auto* body = p + 2;
            // The length includes the code, so the body is two bytes shorter.
            const int bodyLength = static_cast<int>(length) - 2;
            bool ok = false;
            switch (code) {
            case 261:
                // ParseFromArray clears the message before it reads, so reusing one object carries
                // no fields over from the previous frame while memory it already holds can be used
                // again.
                ok = gold.ParseFromArray(body, bodyLength);
                sink += gold.gold();
                break;
            case 263:
                ok = sp.ParseFromArray(body, bodyLength);
                sink += sp.sp();
                break;
            case 265:
                ok = leader.ParseFromArray(body, bodyLength);
                sink += static_cast<std::int64_t>(leader.leadermerid().size());
                break;
            default:
                break;
            }
            decoded += ok ? 1 : 0;
            // Moves on by the length, not by what was parsed, so a body that fails or an unknown
            // code leaves the walk on the next frame and shows up only as a missing count.
            p += length;
        }
        return decoded;
    }
};

void BM_ProtobufDecodeSmallNotifications(benchmark::State& state)
{
    const std::vector<std::uint8_t> stream = smallNotificationsAsProtobuf();
    ProtobufDecoder decoder;
    std::size_t decoded = 0;
    for (auto _ : state)
        decoded += decoder.decode(stream);
    // Each pass has to yield all 10,000 messages; a decoder that skipped some would otherwise look
    // fast.
    if (decoded != static_cast<std::size_t>(kSmallCount) * state.iterations())
        state.SkipWithError("lost messages");
    benchmark::DoNotOptimize(decoder.sink);
    state.SetItemsProcessed(static_cast<std::int64_t>(decoded));
}
BENCHMARK(BM_ProtobufDecodeSmallNotifications)->Unit(benchmark::kMicrosecond);

// Both decoders on the same content in every iteration, each copying the arrival into its receive buffer
// first. "ratio" is the frame codec's time over protobuf's
// with the codec handing each message to a handler (decodeEach: reused messages, as protobuf's side reuses
// one per kind); "list_ratio" the same for decode(), which returns all 10,000 as a list of live messages.
void BM_SmallNotificationsAgainstProtobuf(benchmark::State& state)
{
    auto commands = makeCommands();
    const std::vector<std::uint8_t> arrival = smallNotifications(commands);
    const std::vector<std::uint8_t> stream = smallNotificationsAsProtobuf();
    DIYCodec codec(commands);
    ProtobufDecoder protobuf;
    std::vector<std::uint8_t> received;
    // Room is taken up front so that the copies in the loop do not have to grow the buffer; growth
    // would count against protobuf's time.
    received.reserve(stream.size());
    using Clock = kv::bench::CpuClock;
    Clock::duration each{};
    Clock::duration listed{};
    Clock::duration theirs{};
    std::size_t decoded = 0;
    std::int64_t sink = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // Each of the two codec passes begins with a reset, so nothing kept from the pass before
        // takes part in it.
        codec.reset();
        codec.decodeEach(arrival, [&](const std::shared_ptr<DIYCommand>& command) {
            // Reads a field of each message as it is handed over, because this pass keeps no list
            // that could show the work was done.
            sink += command->code();
            ++decoded;
        });
        const auto t1 = Clock::now();
        // The codec copies each arrival into its receive buffer; a protobuf reader off a socket does the same.
        received.assign(stream.begin(), stream.end());
        decoded += protobuf.decode(received);
        const auto t2 = Clock::now();
        {
            codec.reset();
            auto list = codec.decode(arrival);
            // The result is tested before use: a decode that returns nothing adds 0, and the check
            // on the total then reports the loss.
            decoded += list ? list->size() : 0;
            benchmark::DoNotOptimize(list);
        }
        const auto t3 = Clock::now();
        each += t1 - t0;
        theirs += t2 - t1;
        listed += t3 - t2;
        // The time reported for an iteration covers the first two passes, from t0 to t2. The list
        // pass is left out and appears only in "list_ratio".
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    // Three passes of 10,000 messages make 30,000 per iteration; a shortfall in one of them fails
    // the run.
    if (decoded != 3 * static_cast<std::size_t>(kSmallCount) * state.iterations())
        state.SkipWithError("lost messages");
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(protobuf.sink);
    const double protobufSeconds = std::chrono::duration<double>(theirs).count();
    // Computed from the totals over all iterations: 8 ms for the codec against 10 ms for protobuf
    // gives 0.8, which just meets the target.
    const double ratio = std::chrono::duration<double>(each).count() / protobufSeconds;
    kv::bench::atMost(state, "ratio", kv::bench::Kind::Ratio, kTargetRatio, ratio);
    // Reported for information only, with no target attached.
    state.counters["list_ratio"] = std::chrono::duration<double>(listed).count() / protobufSeconds;
}
BENCHMARK(BM_SmallNotificationsAgainstProtobuf)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DecodeSmallNotifications(benchmark::State& state)
{
    const int count = kSmallCount;
    auto commands = makeCommands();
    const std::vector<std::uint8_t> arrival = smallNotifications(commands);
    DIYCodec codec(commands);
    std::size_t decoded = 0;
    // Taken after the stream and the codec are made, so encoding is not counted. What the codec
    // allocates on its first pass is, but it is spread over the messages of the whole run.
    const auto before = kv::bench::allocationCount();
    for (auto _ : state) {
        codec.reset();
        auto list = codec.decode(arrival);
        decoded += list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    if (decoded != static_cast<std::size_t>(count) * state.iterations())
        state.SkipWithError("lost messages");
    state.SetItemsProcessed(static_cast<std::int64_t>(decoded));
    state.SetBytesProcessed(static_cast<std::int64_t>(arrival.size()) * state.iterations());
    // Divides by the messages decoded, not by the iterations, so the figure does not depend on how
    // many messages a pass holds.
    state.counters["allocs/msg"] =
        benchmark::Counter(static_cast<double>(kv::bench::allocationCount() - before) / static_cast<double>(decoded));
}
BENCHMARK(BM_DecodeSmallNotifications)->Unit(benchmark::kMicrosecond);

void BM_DecodeLargeMessageInChunks(benchmark::State& state)
{
    auto commands = makeCommands();
    DIYCodec encoder(commands);
    BattleRecordNotify big;
    big.record.setLength(200 * 1024);
    // 31 is odd, so each run of 256 positions holds every byte value once and the body is not one
    // repeated byte.
    for (std::uint32_t i = 0; i < big.record.length(); ++i)
        big.record.storage()[i] = static_cast<std::uint8_t>(i * 31);
    std::vector<std::uint8_t> stream;
    append(stream, encoder.encode(big));
    const std::size_t chunk = 1460;
    DIYCodec codec(commands);
    std::size_t decoded = 0;
    // There is no reset between chunks or iterations: the codec has to keep the partial frame from
    // call to call, and the last chunk completes it, leaving nothing for the next iteration. The
    // 204,800-byte body alone takes 141 chunks.
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            // The last chunk is usually shorter than 1,460 bytes, so its size is cut to what is
            // left.
            const std::size_t n = std::min(chunk, stream.size() - at);
            // Calls that end in the middle of the message may return no list, so the result is
            // tested before it is counted.
            if (auto list = codec.decode(std::span(stream).subspan(at, n)))
                decoded += list->size();
        }
    }
    if (decoded != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("lost messages");
    state.SetItemsProcessed(static_cast<std::int64_t>(decoded));
    state.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * state.iterations());
}
BENCHMARK(BM_DecodeLargeMessageInChunks)->Unit(benchmark::kMicrosecond);

void BM_DecodeMapOf50000Keys(benchmark::State& state)
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<KeyedNotify>();
    DIYCodec codec(commands);
    KeyedNotify big;
    // The keys "k0" to "k49999" are all distinct, so the map really grows to 50,000 entries. The
    // mask keeps the value within the one byte it has on the wire; 300 becomes 44.
    for (std::uint32_t i = 0; i < 50000; ++i)
        big.counts.set("k" + std::to_string(i), i & 0xFF);
    std::vector<std::uint8_t> stream;
    append(stream, codec.encode(big));
    std::size_t decoded = 0;
    for (auto _ : state) {
        codec.reset();
        // The list and its message are destroyed at the end of each iteration, so freeing the
        // 50,000 entries is part of the measured time.
        const auto list = codec.decode(stream);
        decoded += list ? list->size() : 0;
    }
    if (decoded != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("lost messages");
    state.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * state.iterations());
}
BENCHMARK(BM_DecodeMapOf50000Keys)->Unit(benchmark::kMillisecond);

void BM_EncodeSmallNotification(benchmark::State& state)
{
    // One codec serves all iterations, so building the command set is not measured; each iteration
    // encodes the same message into a new frame.
    DIYCodec codec(makeCommands());
    PlayerGoldCheckNotify n;
    n.gold = 123456;
    for (auto _ : state) {
        auto frame = codec.encode(n);
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeSmallNotification);

} // namespace
