// Decoding: 10,000 small notifications arriving in one buffer, and one 200 KB message arriving in 1,460-byte
// chunks. Reports messages/s and MB/s; "allocs/msg" shows the cost of building message objects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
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
public:
    ByteArray record;
    KV_MESSAGE(BattleRecordNotify, "bench.net.BattleRecordNotify", 30000, KV_FIELD(record, "byteArray"))
};

std::shared_ptr<CommandSet> makeCommands()
{
    auto commands = std::make_shared<CommandSet>();
    commands->addCommandClasses<PlayerGoldCheckNotify, PlayerSpCheckNotify, PlayerLeaderChangeNotify,
                                BattleRecordNotify>();
    return commands;
}

void append(std::vector<std::uint8_t>& out, const ByteArray& frame)
{
    out.insert(out.end(), frame.bytes().begin(), frame.bytes().end());
}

void BM_DecodeSmallNotifications(benchmark::State& state)
{
    const int count = 10000;
    auto commands = makeCommands();
    DIYCodec encoder(commands);
    std::vector<std::uint8_t> arrival;
    for (int i = 0; i < count; ++i) {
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
    DIYCodec codec(commands);
    std::size_t decoded = 0;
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
    state.counters["allocs/msg"] = benchmark::Counter(
        static_cast<double>(kv::bench::allocationCount() - before) / static_cast<double>(decoded));
}
BENCHMARK(BM_DecodeSmallNotifications)->Unit(benchmark::kMillisecond);

void BM_DecodeLargeMessageInChunks(benchmark::State& state)
{
    auto commands = makeCommands();
    DIYCodec encoder(commands);
    BattleRecordNotify big;
    big.record.setLength(200 * 1024);
    for (std::uint32_t i = 0; i < big.record.length(); ++i)
        big.record.storage()[i] = static_cast<std::uint8_t>(i * 31);
    std::vector<std::uint8_t> stream;
    append(stream, encoder.encode(big));
    const std::size_t chunk = 1460;
    DIYCodec codec(commands);
    std::size_t decoded = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            const std::size_t n = std::min(chunk, stream.size() - at);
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

void BM_EncodeSmallNotification(benchmark::State& state)
{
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
