// AMF3 values: reading and writing a table-like value (500 typed objects with repeated keys and strings,
// as a configuration file holds), the "amf3" codec cutting 2,000 small messages out of one arrival, and the
// codec receiving one large message (about 1.3 MB) whole or in 4 KB pieces, and 4 and 15 MiB values whole
// against in 4 KiB pieces timed in one loop (target: pieces / whole <= 2). An object of 50,000 distinct keys must read
// in tens of milliseconds, not seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/amf3/AMF3Reader.h"
#include "base/amf3/AMF3Writer.h"
#include "bench/support/CpuClock.h"
#include "bench/support/Targets.h"
#include "net/AMF3Codec.h"
#include "net/AMF3Command.h"

using namespace kv;

namespace {

base::Value table(int count = 500)
{
    base::Value rows = base::Value::array();
    for (int i = 0; i < count; ++i) {
        base::Value row = base::Value::object();
        auto entries = row.objectEntries();
        entries->className = "game.items.ItemConfig";
        entries->set("id", base::Value(i));
        entries->set("name", base::Value(i % 7 == 0 ? "Iron sword" : "Wooden shield"));
        entries->set("price", base::Value(12.5 * i));
        entries->set("tags", base::Value::array({base::Value("weapon"), base::Value(i % 3)}));
        rows.arrayItems()->push_back(row);
    }
    return rows;
}

void BM_AMF3ReadTable(benchmark::State& state)
{
    const base::Bytes bytes = base::AMF3Writer::encode(table());
    for (auto _ : state) {
        auto result = base::AMF3Reader::read(bytes);
        benchmark::DoNotOptimize(result.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_AMF3ReadTable);

void BM_AMF3WriteTable(benchmark::State& state)
{
    const base::Value value = table();
    std::size_t size = 0;
    for (auto _ : state) {
        base::Bytes bytes = base::AMF3Writer::encode(value);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_AMF3WriteTable);

// One anonymous object with 50,000 distinct dynamic member names, as a hostile or careless peer may send:
// each member must cost about the same however many came before.
void BM_AMF3ReadWideObject(benchmark::State& state)
{
    base::Value wide = base::Value::object();
    const auto members = wide.objectEntries();
    for (int i = 0; i < 50000; ++i)
        members->set("key" + std::to_string(i), base::Value(i));
    const base::Bytes bytes = base::AMF3Writer::encode(wide);
    for (auto _ : state) {
        auto result = base::AMF3Reader::read(bytes);
        benchmark::DoNotOptimize(result.value);
    }
    state.SetItemsProcessed(state.iterations() * 50000);
}
BENCHMARK(BM_AMF3ReadWideObject)->Unit(benchmark::kMillisecond);

class Ping : public net::AMF3Command {
public:
    static constexpr std::string_view kClassPath = "bench.amf3.Ping";
    Ping()
        : AMF3Command(611)
    {
    }
};

void BM_AMF3CodecSmallMessages(benchmark::State& state)
{
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 2000; ++i) {
        Ping ping;
        ping.fields.objectEntries()->set("seq", base::Value(i));
        ping.fields.objectEntries()->set("text", base::Value("hello"));
        const base::Bytes bytes = base::AMF3Writer::encode(ping.fields);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    auto commands = std::make_shared<net::CommandSet>();
    commands->addCommandClass(net::CommandClass::of<Ping>());
    for (auto _ : state) {
        net::AMF3Codec codec(commands);
        auto list = codec.decode(stream);
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_AMF3CodecSmallMessages);

// Arg: the piece size (0: the whole message in one arrival).
void BM_AMF3CodecLargeValueInPieces(benchmark::State& state)
{
    Ping big;
    big.fields.objectEntries()->set("rows", table(47000));
    const base::Bytes stream = base::AMF3Writer::encode(big.fields);
    auto commands = std::make_shared<net::CommandSet>();
    commands->addCommandClass(net::CommandClass::of<Ping>());
    const std::size_t piece = state.range(0) > 0 ? static_cast<std::size_t>(state.range(0)) : stream.size();
    for (auto _ : state) {
        net::AMF3Codec codec(commands);
        std::size_t messages = 0;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            auto list = codec.decode(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
            messages += list ? list->size() : 0;
        }
        if (messages != 1)
            state.SkipWithError("the message was not decoded once");
    }
    state.counters["value_bytes"] = static_cast<double>(stream.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_AMF3CodecLargeValueInPieces)->Arg(0)->Arg(4096)->Unit(benchmark::kMillisecond);

// Arg: the value's size in MiB. The same value whole and in 4 KiB pieces, in turn in every iteration;
// "pieces_vs_whole" is the ratio of their times (target <= 2: the pieces cost linear in their number).
void BM_AMF3CodecPiecesAgainstWhole(benchmark::State& state)
{
    using Clock = kv::bench::CpuClock;
    const auto target = static_cast<std::size_t>(state.range(0)) << 20;
    Ping big;
    // About 28 bytes a row.
    big.fields.objectEntries()->set("rows", table(static_cast<int>(target / 28)));
    const base::Bytes stream = base::AMF3Writer::encode(big.fields);
    auto commands = std::make_shared<net::CommandSet>();
    commands->addCommandClass(net::CommandClass::of<Ping>());
    const auto decode = [&](std::size_t piece) {
        net::AMF3Codec codec(commands);
        std::size_t messages = 0;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            auto list = codec.decode(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
            messages += list ? list->size() : 0;
        }
        return messages;
    };
    Clock::duration whole{};
    Clock::duration pieces{};
    std::int64_t turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool inPieces = (turn + k) % 2 == 1;
            const auto start = Clock::now();
            const std::size_t messages = decode(inPieces ? 4096 : stream.size());
            (inPieces ? pieces : whole) += Clock::now() - start;
            if (messages != 1)
                state.SkipWithError("the message was not decoded once");
        }
        ++turn;
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["value_MiB"] = static_cast<double>(stream.size()) / (1 << 20);
    state.counters["whole_ms"] = ms(whole);
    state.counters["pieces_ms"] = ms(pieces);
    bench::atMost(state, "pieces_vs_whole", bench::Kind::Ratio, 2.0, ms(pieces) / ms(whole));
}
BENCHMARK(BM_AMF3CodecPiecesAgainstWhole)->Arg(4)->Arg(15)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
