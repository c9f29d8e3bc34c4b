// Parsing configuration tables the way the game reads them (ResourceManager::getAndParseJSON on the bytes a
// package's encoded table unpacks to):
// 40 tables of 5 MiB in all, and one 5 MiB table. simdjson (a reused DOM parser on pre-padded input, its best
// case) is timed in the same loop as the yardstick. Target: ours / simdjson <= 2.
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "base/EncodedConfig.h"
#include "base/JSONUtil.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "bench/GameTables.h"
#include "bench/support/CpuClock.h"
#include "bench/support/Targets.h"
#include "platform/Log.h"

namespace {

using Clock = kv::bench::CpuClock;

void parseTables(benchmark::State& state)
{
    kv::platform::setLogLevel(kv::platform::LogLevel::Off);
    const int tables = static_cast<int>(state.range(0));
    const std::size_t total = 5 * 1024 * 1024;
    std::string config = R"({"resources":[)";
    for (int t = 0; t < tables; ++t)
        config += (t ? "," : "") + std::string(R"({"id":"t)") + std::to_string(t) +
                  R"(","url":"t.json","type":"txt","isFastJson":true})";
    config += "]}";
    auto context = std::make_shared<kv::base::ResourceLoaderContext>();
    context->setBrowserEnvironment("http://127.0.0.1:9/");
    kv::base::ResourceManager rm(config, context);
    std::vector<std::string> ids;
    std::vector<simdjson::padded_string> padded;
    std::size_t bytes = 0;
    for (int t = 0; t < tables; ++t) {
        const std::string text =
            kv::bench::gameTable(total / static_cast<std::size_t>(tables), static_cast<std::uint32_t>(t + 1));
        ids.push_back("t" + std::to_string(t));
        // As a table arrives from its package: encoded, then unpacked by the inflater (which leaves room after
        // the bytes for the reader to read them where they lie).
        const std::span<const std::uint8_t> plain(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        const std::uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        auto unpacked = kv::base::EncodedConfig::unpack(kv::base::EncodedConfig::pack(plain, key), key);
        if (!unpacked || unpacked->size() != text.size()) {
            state.SkipWithError("a table did not unpack");
            return;
        }
        rm.getResource(ids.back())->content = std::make_shared<kv::base::Bytes>(std::move(*unpacked));
        padded.emplace_back(text);
        bytes += text.size();
    }
    simdjson::dom::parser parser;
    Clock::duration ours{}, simd{};
    const auto runOurs = [&] {
        bool ok = true;
        for (const std::string& id : ids) {
            auto document = rm.getAndParseJSON(id);
            ok &= document && document->IsArray();
            benchmark::DoNotOptimize(document.get());
        }
        return ok;
    };
    const auto runSimdjson = [&] {
        bool ok = true;
        for (const auto& text : padded) {
            simdjson::dom::element root;
            ok &= parser.parse(text).get(root) == simdjson::SUCCESS && root.is_array();
            benchmark::DoNotOptimize(root);
        }
        return ok;
    };
    const auto timed = [](auto& run, Clock::duration& sum) {
        const auto start = Clock::now();
        const bool ok = run();
        sum += Clock::now() - start;
        return ok;
    };
    std::int64_t turn = 0;
    for (auto _ : state) {
        bool ok = turn % 2 == 0 ? timed(runOurs, ours) && timed(runSimdjson, simd)
                                : timed(runSimdjson, simd) && timed(runOurs, ours);
        ++turn;
        if (!ok)
            state.SkipWithError("a table did not parse");
    }
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["ours_ms"] = ms(ours);
    state.counters["simdjson_ms"] = ms(simd);
    kv::bench::atMost(state, "vs_simdjson", kv::bench::Kind::Ratio, 2.0, ms(ours) / ms(simd));
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(parseTables)->ArgName("tables")->Arg(40)->Arg(1)->Unit(benchmark::kMillisecond);
