// Loading bags from local storage: 500 small files, and 40 JSON configuration tables of 5 MB in all (plain and
// encoded). The manual clock jumps over the loader's timers (the 20 ms parse step of each local read and the
// 50 ms completion check), so these figures are the work itself; BM_SmallFilesRealClock shows the wall time the
// loader's own timers impose on a real loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "base/EncodedConfig.h"
#include "base/Settings.h"
#include "base/res/ResourceBagLoader.h"
#include "base/res/ResourceManager.h"
#include "bench/support/RegisteredMain.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/files/FileRoot.h"
#include "platform/http/HttpClient.h"

using namespace kv;

namespace {

constexpr int kSmallFiles = 500;
constexpr int kTables = 40;
// Comes to 131072 bytes for each table. It is a lower bound: rows are added until the text reaches
// it.
constexpr std::size_t kTableBytes = 5 * 1024 * 1024 / kTables;

// Writes all the test files into a temporary directory and keeps the configurations that list
// them, with the byte totals for the throughput figures. The destructor deletes the directory, so
// the benchmarks take the fixture by reference and it has to outlive every load.
struct Fixture {
    std::filesystem::path root;
    std::string smallConfig;
    std::string tableConfig;
    std::string encodedConfig;
    std::uint64_t smallBytes = 0;
    std::uint64_t tableBytes = 0;

    Fixture()
    {
        // Keeps log output from adding to the measured times.
        platform::setLogLevel(platform::LogLevel::Off);
        base::Settings settings;
        settings.set("configKey", "0f1e2d3c4b5a6978");
        // Made current before the tables are packed and loaded, so both steps run under the same
        // settings.
        base::Settings::setCurrent(settings);
        // The process id keeps two runs at the same time from writing into, or deleting, each
        // other's files.
        root = std::filesystem::temp_directory_path() / ("kv-bench-res-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "storage" / "res");
        std::filesystem::create_directories(root / "app");
        // A fixed seed keeps the sizes of the small files the same from run to run.
        std::mt19937 random(7);

        smallConfig = R"({"baseURL":"res","resources":[)";
        for (int i = 0; i < kSmallFiles; ++i) {
            // Even numbers become text files and odd ones binary files, 250 of each, so both
            // resource types are loaded.
            const bool text = i % 2 == 0;
            const std::string name = "small/f" + std::to_string(i) + (text ? ".txt" : ".bin");
            // Sizes run from 200 to 1999 bytes.
            std::string body(200 + random() % 1800, 'a');
            for (char& c : body)
                c = static_cast<char>('a' + random() % 26);
            write("res/" + name, body);
            smallBytes += body.size();
            smallConfig += (i ? "," : "") + std::string(R"({"id":"s)") + std::to_string(i) + R"(","url":")" + name +
                           R"(","type":")" + (text ? "txt" : "bin") + R"("})";
        }
        smallConfig += "]}";

        tableConfig = R"({"baseURL":"res","resources":[)";
        encodedConfig = R"({"baseURL":"res","resources":[)";
        for (int t = 0; t < kTables; ++t) {
            std::string json = "[";
            // The size is tested before each row, so a table passes the bound by at most one row
            // and the closing bracket.
            for (int row = 0; json.size() < kTableBytes; ++row) {
                json += (row ? "," : "") + std::string(R"({"id":)") + std::to_string(row) + R"(,"name":"item)" +
                        std::to_string(random()) + R"(","level":)" + std::to_string(random() % 100) +
                        R"(,"attrs":[1,2,3,4.5],"desc":"一件装备的说明文字"})";
            }
            json += "]";
            const std::string name = "config/t" + std::to_string(t) + ".inf";
            write("res/" + name, json);
            // Packed from the same text as the plain file, so the two table configurations differ
            // in encoding and not in content.
            const base::Bytes packed = base::EncodedConfig::pack(json);
            write("res/enc/" + name, std::string(packed.begin(), packed.end()));
            // Counts the plain size only. The encoded run reports this figure too, which keeps the
            // two byte rates comparable.
            tableBytes += json.size();
            const std::string sep = t ? "," : "";
            tableConfig += sep + R"({"id":"t)" + std::to_string(t) + R"(","url":")" + name +
                           R"(","type":"txt","isFastJson":true})";
            // The ids are the same as in the plain configuration. They do not clash, because each
            // ResourceManager is given just one of the two.
            encodedConfig += sep + R"({"id":"t)" + std::to_string(t) + R"(","url":"enc/)" + name +
                             R"(","type":"txt","isFastJson":true,"isEncoded":true})";
        }
        tableConfig += "]}";
        encodedConfig += "]}";
    }
    ~Fixture() { std::filesystem::remove_all(root); }

    // Paths are relative to the storage directory, and missing parent directories are created. The
    // stream is a temporary that closes at the end of its statement, so the file is complete
    // before anything reads it.
    void write(const std::string& relative, std::string_view bytes) const
    {
        const auto path = root / "storage" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Builds a new context for each manager. The app directory stays empty, as every file is
    // written under storage. The loop is taken by reference, so callers declare it before the
    // manager that uses it.
    std::shared_ptr<base::ResourceLoaderContext> context(platform::EventLoop& loop) const
    {
        auto files = std::make_shared<platform::Files>(root / "app", root / "storage");
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setAppEnvironment("http://127.0.0.1:9/", files);
        context->setPlatform(loop, nullptr);
        return context;
    }
};

// Loads every record of the configuration as one bag; returns the items loaded.
int loadAll(const Fixture& f, const std::string& config, platform::ManualLoop& loop, std::int32_t maxConn)
{
    // A new manager for each call, so no resource held by an earlier manager is reused and every
    // iteration loads all the records.
    base::ResourceManager rm(config, f.context(loop));
    auto bag = rm.createBag("bench");
    for (const auto& record : rm.resourceArray())
        bag->importResource(record->id);
    bag->load(maxConn);
    // The loader's timers run on this loop, so time has to be advanced for loading to go on. One
    // step of 1000 goes well past both the 20 ms and the 50 ms timer, and the wait ends only at
    // COMPLETE.
    while (bag->loader()->loadingState() != base::LoadingState::COMPLETE)
        loop.advance(1000);
    // COMPLETE alone does not tell whether every item succeeded. Throwing here keeps a run with
    // failed reads from giving a figure.
    if (bag->loader()->getItemsError() != 0)
        throw std::runtime_error("a record failed to load");
    return bag->loader()->getItemsLoaded();
}

// The benchmark argument is the number of reads allowed at once, 6 or 50. One manual loop serves
// all iterations, so its time keeps moving forward.
void BM_SmallFiles(benchmark::State& state, const Fixture& f)
{
    platform::ManualLoop loop;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAll(f, f.smallConfig, loop, static_cast<std::int32_t>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * kSmallFiles);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.smallBytes));
}

void BM_Tables(benchmark::State& state, const Fixture& f)
{
    platform::ManualLoop loop;
    // Argument 0 picks the plain tables and 1 the encoded ones; the connection limit is 6 for
    // both, so the encoding is what differs.
    const std::string& config = state.range(0) ? f.encodedConfig : f.tableConfig;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAll(f, config, loop, 6));
    state.SetLabel(state.range(0) ? "encoded" : "plain");
    state.SetItemsProcessed(state.iterations() * kTables);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.tableBytes));
}

// Loading plus getAndParseJSON of every table: what start-up spends on the configuration tables.
void BM_TablesParsed(benchmark::State& state, const Fixture& f)
{
    platform::ManualLoop loop;
    for (auto _ : state) {
        base::ResourceManager rm(f.tableConfig, f.context(loop));
        auto bag = rm.createBag("bench");
        for (const auto& record : rm.resourceArray())
            bag->importResource(record->id);
        // Called without a limit, so the loader's default applies, unlike the fixed 6 in
        // BM_Tables.
        bag->load();
        while (bag->loader()->loadingState() != base::LoadingState::COMPLETE)
            loop.advance(1000);
        // Parsing starts only after the whole bag has loaded, and it is inside the timed loop. A
        // null document stops the run, so a table that fails to parse is not timed as a quick
        // success.
        for (const auto& record : rm.resourceArray()) {
            auto document = rm.getAndParseJSON(record->id);
            if (!document)
                throw std::runtime_error("a table did not parse");
            benchmark::DoNotOptimize(document);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTables);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.tableBytes));
}

// The same 500 files on a real loop: the wall time is set by the 20 ms parse step per wave of maxConn reads.
void BM_SmallFilesRealClock(benchmark::State& state, const Fixture& f)
{
    for (auto _ : state) {
        // Each iteration gets its own loop, because the listener below stops the one it used.
        platform::RealLoop loop;
        base::ResourceManager rm(f.smallConfig, f.context(loop));
        auto bag = rm.createBag("bench");
        for (const auto& record : rm.resourceArray())
            bag->importResource(record->id);
        // Added before load, so completion cannot be missed. Stopping the loop is what lets run()
        // below return.
        bag->loader()->addEventListener(base::LoadingEvent::COMPLETE, [&loop] { loop.stop(); });
        bag->load(static_cast<std::int32_t>(state.range(0)));
        loop.run();
    }
    state.SetItemsProcessed(state.iterations() * kSmallFiles);
}

} // namespace

// A main of its own is needed because the benchmark functions take the fixture as a second
// parameter, so they are registered at run time through lambdas. Those hold it by reference, which
// is valid because the fixture lives until runRegistered has returned.
int main(int argc, char** argv)
{
    // Made once for the program, which runs each benchmark many times.
    const Fixture fixture;
    return kv::bench::runRegistered(argc, argv, [&] {
        benchmark::RegisterBenchmark("BM_SmallFiles",
                                     [&fixture](benchmark::State& state) { BM_SmallFiles(state, fixture); })
            ->Arg(6)
            ->Arg(50)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Tables", [&fixture](benchmark::State& state) { BM_Tables(state, fixture); })
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_TablesParsed", [&fixture](benchmark::State& state) {
            BM_TablesParsed(state, fixture);
        })->Unit(benchmark::kMillisecond);
        // Most of the time here is spent waiting on timers, which CPU time would not show, so real
        // time is used. At 20 ms per wave, 500 files need 84 waves or about 1680 ms with 6 reads
        // at once, and 10 waves or about 200 ms with 50, so a single iteration is enough.
        benchmark::RegisterBenchmark("BM_SmallFilesRealClock",
                                     [&fixture](benchmark::State& state) { BM_SmallFilesRealClock(state, fixture); })
            ->Arg(6)
            ->Arg(50)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    });
}
