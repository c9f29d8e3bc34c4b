// Inflating configuration bodies of 64 KiB and 1 MiB: the project's inflate (no size known, and with a size
// hint) beside libdeflate with the size known and zlib, timed in the same loop so each ratio is measured in
// one run. Targets: project / libdeflate-with-known-size <= 1.1, project / zlib <= 1. The repetitive body
// shows the cost of a first size guess that is too small.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include "base/EncodedConfig.h"
#include "base/Inflater.h"
#include "bench/GameTables.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::uint8_t> deflated(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
    out.resize(size);
    return out;
}

void inflateBodies(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const bool hinted = state.range(1) != 0;
    // repetitive: one 4 KiB block over and over, packing far past the first guess of 8:1.
    const bool repetitive = state.range(2) != 0;
    std::string text = kv::bench::gameTable(repetitive ? 4096 : size);
    if (repetitive) {
        const std::string block = text;
        while (text.size() < size)
            text += block;
    }
    const std::vector<std::uint8_t> packed = deflated(text);
    const kv::base::Inflater::Limits limits{kv::base::EncodedConfig::kDefaultMaxUnpackedBytes,
                                            kv::base::EncodedConfig::kMaxRatio, kv::base::EncodedConfig::kRatioFloor};
    libdeflate_decompressor* peer = libdeflate_alloc_decompressor();
    Clock::duration ours{}, deflate{}, zlib{};
    // Each of the three runs first in turn, so no one of them always finds the caches warm.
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
    std::int64_t turn = 0;
    for (auto _ : state) {
        bool ok = true;
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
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
    state.counters["vs_libdeflate"] = ns(ours) / ns(deflate);
    state.counters["target_vs_libdeflate"] = 1.1;
    state.counters["vs_zlib"] = ns(ours) / ns(zlib);
    state.counters["packed_ratio"] = static_cast<double>(text.size()) / static_cast<double>(packed.size());
}

} // namespace

BENCHMARK(inflateBodies)
    ->ArgNames({"bytes", "hint", "repetitive"})
    ->Args({64 << 10, 0, 0})
    ->Args({64 << 10, 1, 0})
    ->Args({1 << 20, 0, 0})
    ->Args({1 << 20, 1, 0})
    ->Args({1 << 20, 0, 1})
    ->Unit(benchmark::kMicrosecond);
