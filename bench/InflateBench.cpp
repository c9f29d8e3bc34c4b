// Inflating configuration bodies of 64 KiB and 1 MiB packed from 2:1 to 50:1: the project's inflate (no size
// known, and with the size as a hint) beside libdeflate with the size known and zlib, timed in the same loop so
// each ratio is measured in one run. Targets: project / libdeflate-with-known-size <= 1.2 at every packing
// ratio, project / zlib <= 1.
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include "base/EncodedConfig.h"
#include "base/Inflater.h"
#include "bench/GameTables.h"
#include "bench/support/CpuClock.h"
#include "bench/support/RegisteredMain.h"
#include "bench/support/Targets.h"

namespace {

using Clock = kv::bench::CpuClock;

std::vector<std::uint8_t> deflated(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
    out.resize(size);
    return out;
}

// The bodies made so far, by size and packing ratio: each text and its deflated form.
using Bodies = std::map<std::pair<std::size_t, double>, std::pair<std::string, std::vector<std::uint8_t>>>;

// A body of game-table text that packs at about the given ratio: one 4 KiB block repeated (far tighter than
// 50:1), with a share of its bytes replaced by noise, the share found by bisection. Made once per size and ratio.
const std::pair<std::string, std::vector<std::uint8_t>>& body(Bodies& made, std::size_t size, double ratio)
{
    auto& entry = made[{size, ratio}];
    if (!entry.first.empty())
        return entry;
    const std::string block = kv::bench::gameTable(4096);
    const auto make = [&](double noise) {
        std::string text;
        std::uint32_t seed = 99;
        while (text.size() < size) {
            for (const char c : block) {
                seed = seed * 1664525u + 1013904223u;
                text += (seed >> 8) % 1000000 < noise * 1000000 ? static_cast<char>('!' + (seed >> 3) % 90) : c;
            }
        }
        text.resize(size);
        return text;
    };
    double low = 0;
    double high = 1;
    for (int step = 0; step < 20; ++step) {
        const double noise = (low + high) / 2;
        entry.first = make(noise);
        entry.second = deflated(entry.first);
        const double packed = static_cast<double>(size) / static_cast<double>(entry.second.size());
        if (std::abs(packed / ratio - 1) < 0.03)
            break;
        (packed > ratio ? low : high) = noise;
    }
    return entry;
}

void inflateBodies(benchmark::State& state, Bodies& bodies)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const bool hinted = state.range(1) != 0;
    // Plain references, not a structured binding: clang 14 cannot capture a binding in the lambdas below.
    const auto& made = body(bodies, size, static_cast<double>(state.range(2)));
    const auto& text = made.first;
    const auto& packed = made.second;
    const kv::base::Inflater::Limits limits{kv::base::EncodedConfig::kDefaultMaxUnpackedBytes,
                                            kv::base::EncodedConfig::kMaxRatio, kv::base::EncodedConfig::kRatioFloor};
    libdeflate_decompressor* peer = libdeflate_alloc_decompressor();
    Clock::duration ours{}, deflate{}, zlib{};
    // The three run in each of their six orders in turn: each goes first, and follows each of the others, as
    // often as the rest (a plain rotation had one follow the same other two times in three, which left it the
    // caches and predictors that one left).
    const auto runOurs = [&] {
        auto result = kv::base::Inflater::inflate(packed, limits, hinted ? text.size() : 0);
        benchmark::DoNotOptimize(result.bytes.data());
        return result.ok() && result.bytes.size() == text.size();
    };
    const auto runLibdeflate = [&] {
        std::vector<std::uint8_t> known(text.size());
        std::size_t produced = 0;
        libdeflate_zlib_decompress(peer, packed.data(), packed.size(), known.data(), known.size(), &produced);
        benchmark::DoNotOptimize(known.data());
        return produced == text.size();
    };
    const auto runZlib = [&] {
        std::vector<std::uint8_t> out(text.size());
        uLongf produced = static_cast<uLongf>(out.size());
        ::uncompress(out.data(), &produced, packed.data(), static_cast<uLong>(packed.size()));
        benchmark::DoNotOptimize(out.data());
        return produced == text.size();
    };
    const auto timed = [](auto& run, Clock::duration& total) {
        const auto start = Clock::now();
        const bool ok = run();
        total += Clock::now() - start;
        return ok;
    };
    constexpr std::array<std::array<int, 3>, 6> kOrders{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    std::size_t turn = 0;
    for (auto _ : state) {
        bool ok = true;
        for (const int which : kOrders[turn % kOrders.size()]) {
            switch (which) {
            case 0:
                ok &= timed(runOurs, ours);
                break;
            case 1:
                ok &= timed(runLibdeflate, deflate);
                break;
            default:
                ok &= timed(runZlib, zlib);
                break;
            }
        }
        ++turn;
        if (!ok)
            state.SkipWithError("inflate failed");
    }
    libdeflate_free_decompressor(peer);
    const auto ns = [&](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["ours_us"] = ns(ours) / 1000;
    state.counters["libdeflate_us"] = ns(deflate) / 1000;
    state.counters["zlib_us"] = ns(zlib) / 1000;
    kv::bench::atMost(state, "vs_libdeflate", kv::bench::Kind::Ratio, 1.2, ns(ours) / ns(deflate));
    kv::bench::atMost(state, "vs_zlib", kv::bench::Kind::Ratio, 1.0, ns(ours) / ns(zlib));
    state.counters["packed_ratio"] = static_cast<double>(text.size()) / static_cast<double>(packed.size());
}

} // namespace

int main(int argc, char** argv)
{
    // Made once for the program, which runs each benchmark many times.
    Bodies bodies;
    return kv::bench::runRegistered(argc, argv, [&] {
        benchmark::RegisterBenchmark("inflateBodies",
                                     [&bodies](benchmark::State& state) { inflateBodies(state, bodies); })
            ->ArgNames({"bytes", "hint", "ratio"})
            ->ArgsProduct({{64 << 10, 1 << 20}, {0}, {2, 5, 10, 20, 50}})
            ->Args({64 << 10, 1, 10})
            ->Args({1 << 20, 1, 10})
            ->Unit(benchmark::kMicrosecond);
    });
}
