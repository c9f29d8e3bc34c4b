// The start chain on the local world's resource host, on the real loop: from startMainGame to "complete".
// Cold: every table comes over HTTP, is parsed and dispatched. Warm: the tables and the resource configuration
// come from local storage. Tables are game-sized: a 5 MB equipment table, 500 KB for the other item tables,
// 64 KB for the rest. The engine start is a stand-in that calls back on the next turn of the loop.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "app/ConfigDispatch.h"
#include "app/KvGameSwc.h"
#include "base/Debugger.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "bench/GameTables.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/http/HttpClient.h"
#include "server/ResourceHost.h"

namespace {

namespace fs = std::filesystem;
using namespace kv;

// Writes a resource tree into a temporary directory and serves it for as long as the object lives.
// A host that does not start throws nothing here: the reason is kept in error, to be read before
// host is used.
struct World {
    World()
    {
        // The process id keeps two running programs apart. Worlds in one process share the path,
        // so one must be destroyed before the next is made.
        path = fs::temp_directory_path() / ("kv-start-chain-bench-" + std::to_string(::getpid()));
        fs::create_directories(path / "res");
        fs::create_directories(path / "config");
        fs::create_directories(path / "mapConfig");
        // These two entries open the list, which is why each entry added in the loop can begin
        // with a comma.
        std::string resources = R"({"id":"idc","url":"config/idc.json","type":"txt"},)"
                                R"({"id":"idw","url":"config/idw.txt","type":"txt"})";
        std::uint32_t seed = 1;
        for (const std::string_view res : app::ConfigDispatch::bagResources()) {
            // Both are listed already and get their own content after the loop.
            if (res == "idc" || res == "idw")
                continue;
            std::string body = "{\"name\":\"x\"}";
            // Outside mapConfig/ a resource counts as an array unless a row of the same name says
            // otherwise. One under mapConfig/ with no row keeps the small object body.
            bool array = res.starts_with("mapConfig/") ? false : true;
            for (const auto& row : app::ConfigDispatch::rows())
                if (row.table == res)
                    array = row.kind == app::ConfigDispatch::Kind::Array;
            if (array) {
                // The equipment table's name also starts with config/item, so it is tested first;
                // otherwise it would get 512,000 bytes instead of 5,242,880. Other arrays ask for
                // 65,536.
                const std::size_t size = res == "config/itemEquipment.inf" ? 5u << 20
                                         : res.starts_with("config/item")  ? 500u << 10
                                                                           : 64u << 10;
                // Seeds count up from 1 in list order, so each run of the program asks for the
                // same tables.
                body = bench::gameTable(size, seed++);
            }
            std::ofstream(path / std::string(res), std::ios::binary) << body;
            // Counts the bodies written in this loop only; idc, idw and the files under res are
            // not in the total.
            bytes += body.size();
            resources += ",{\"id\":\"" + std::string(res) + "\",\"url\":\"" + std::string(res) + "\",\"type\":\"bin\"}";
        }
        std::ofstream(path / "config/idc.json") << R"({"LoginScene":{"ver":"_%0_"}})";
        std::ofstream(path / "config/idw.txt", std::ios::binary) << "a\r\nb\r\nc";
        std::ofstream(path / "res/resConfig.json") << "{\"resources\":[" << resources << "]}";
        std::ofstream(path / "res/data2") << R"({"resUrl":"/res/resConfig.json"})";
        std::ofstream(path / "res/remoteUrl") << R"({"noticeUrl":"/res/notice.txt"})";
        std::ofstream(path / "res/notice.txt") << "notice";
        world::ResourceHost::Config config;
        config.content = path;
        config.gamePort = 1;
        // Each unnamed stream above closes at the end of its statement, so the files are written
        // out before the host starts.
        host = std::make_unique<world::ResourceHost>(config);
        if (!host->start())
            error = host->error();
    }
    ~World()
    {
        // The host goes before the directory it serves. The error_code form keeps a failed removal
        // from throwing out of the destructor.
        host.reset();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    std::unique_ptr<world::ResourceHost> host;
    std::string error;
    std::size_t bytes = 0;
};

// One run of the chain; the storage map is the local cache that the next run finds warm.
double runChain(World& world, std::map<std::string, shell::Bytes>& storage, int& registrants)
{
    // Declared first so that it outlives the services and the module, which refer to it.
    platform::RealLoop loop;
    app::ConfigDispatch dispatch;
    // Adds one for each callback that gets a value; a table handed over as null is not counted.
    for (const auto& row : app::ConfigDispatch::rows())
        dispatch.registerTable(row.table, [&registrants](const rapidjson::Value* v) { registrants += v != nullptr; });
    app::KvGameServices services{loop, std::make_shared<platform::HttpClient>(loop)};
    services.startEngine = [&loop](const std::string&, const std::string&, std::int32_t, std::function<void()> done) {
        loop.post(std::move(done));
    };
    services.dispatch = &dispatch;
    auto module = std::make_shared<app::KvGameSwc>(std::move(services));
    module->setLoadAndSaveFunction(
        [&storage](const std::string& p) -> std::optional<shell::Bytes> {
            // A miss gives nullopt. A hit gives a copy, so the map keeps its bytes for the next
            // run.
            const auto found = storage.find(p);
            return found == storage.end() ? std::nullopt : std::optional<shell::Bytes>(found->second);
        },
        [&storage](std::span<const std::uint8_t> b, const std::string& p) {
            storage[p] = shell::Bytes(b.begin(), b.end());
        },
        world.host->baseUrl());
    auto config = std::make_shared<rapidjson::Document>();
    config->Parse(R"({"data2url":"/res/data2","serverList":"/res/data3","remoteUrl":"/res/remoteUrl","osType":2})");
    // Passing the allocator makes the value copy the URL into the document, so it does not depend
    // on the string it was read from.
    config->AddMember("resServerHost", rapidjson::Value(world.host->baseUrl().c_str(), config->GetAllocator()),
                      config->GetAllocator());
    module->setConfigObject(config);
    module->addEventListener(scene::Event::COMPLETE, [&loop] { loop.stop(); });
    // The clock covers only the chain: wiring is done before it starts, and the clean-up below
    // comes after it is read.
    const auto start = std::chrono::steady_clock::now();
    module->startMainGame();
    loop.run();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The module goes first, then the resource manager and default context that are reached
    // statically, so that only storage carries over to the next run.
    module.reset();
    base::ResourceManager::clearInstance();
    base::ResourceLoaderContext::setDefaultContext(nullptr);
    // The fixed login wait is taken off: with a wait of 500 ms, a run measured at 740 ms is
    // returned as 240.
    return ms - app::KvGameSwc::kLoginDelayMs;
}

void startChain(benchmark::State& state, bool warm)
{
    platform::setLogLevel(platform::LogLevel::Warning);
    World world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    std::map<std::string, shell::Bytes> storage;
    int registrants = 0;
    // One untimed run fills storage for the timed ones.
    if (warm)
        runChain(world, storage, registrants);
    for (auto _ : state) {
        if (!warm)
            storage.clear();
        // Reset for each run so that the "tables" counter shows the last run's count, not a sum
        // over runs.
        registrants = 0;
        // The library expects seconds: 240 ms is passed as 0.24.
        state.SetIterationTime(runChain(world, storage, registrants) / 1000.0);
    }
    state.counters["tables"] = registrants;
    state.counters["MB"] = static_cast<double>(world.bytes) / (1 << 20);
}

// Load over HTTP, parse and dispatch every table; the 500 ms before the login scene is not counted.
void BM_ConfigBagCold(benchmark::State& state) { startChain(state, false); }
// The hand-over to "complete" with the resource configuration and the tables in local storage.
void BM_StartChainWarm(benchmark::State& state) { startChain(state, true); }

// Parsing and dispatch alone: the tables already in the registry, as when the bag completes.
void BM_ParseAndDispatch(benchmark::State& state)
{
    platform::setLogLevel(platform::LogLevel::Warning);
    // Used here for its files, which are read straight from disk, not over HTTP.
    World world;
    std::ifstream in(world.path / "res/resConfig.json");
    const std::string table{std::istreambuf_iterator<char>(in), {}};
    auto& manager = base::ResourceManager::initializeInstance(table, std::make_shared<base::ResourceLoaderContext>());
    for (const auto& row : app::ConfigDispatch::rows()) {
        std::ifstream file(world.path / std::string(row.table), std::ios::binary);
        const std::string body{std::istreambuf_iterator<char>(file), {}};
        // Fills in the content by hand in place of a load. The result of getResource is
        // dereferenced, so each row's table has to be listed in resConfig.json.
        manager.getResource(row.table)->content = std::make_shared<base::Bytes>(body.begin(), body.end());
    }
    int registrants = 0;
    for (auto _ : state) {
        // A new dispatcher each time keeps callbacks from piling up; registering them is part of
        // the timed work.
        app::ConfigDispatch dispatch;
        for (const auto& row : app::ConfigDispatch::rows())
            dispatch.registerTable(row.table,
                                   [&registrants](const rapidjson::Value* v) { registrants += v != nullptr; });
        benchmark::DoNotOptimize(
            dispatch.dispatch([&manager](std::string_view t) { return manager.getAndParseJSON(t); }));
    }
    base::ResourceManager::clearInstance();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(world.bytes));
}

BENCHMARK(BM_ParseAndDispatch)->Unit(benchmark::kMillisecond);
// Manual time takes the figure from SetIterationTime, without the login wait. The count is fixed
// at five because each run still sits through that wait.
BENCHMARK(BM_ConfigBagCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartChainWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
