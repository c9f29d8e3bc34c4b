// Unpacking a resource package of 2,000 small files, as the start-up shell does at first launch: each entry is
// read from the archive in memory and written into storage (atomic replace). Reports MB/s of unpacked bytes,
// files/s and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <zip.h>

#include "platform/files/FileRoot.h"
#include "shell/LocalResources.h"
#include "shell/ResourcePackage.h"

namespace {

constexpr int kFiles = 2000;

struct Package {
    std::vector<std::uint8_t> bytes;
    std::uint64_t unpackedBytes = 0;
};

// 2,000 files of 1-4 KB of word-like text (compressible like configuration tables and layouts).
const Package& package()
{
    static const Package result = [] {
        Package p;
        const auto path = std::filesystem::temp_directory_path() / "kv-bench-shell.zip";
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        std::mt19937 random(7);
        std::vector<std::string> contents(kFiles);
        for (int i = 0; i < kFiles; ++i) {
            std::string& text = contents[static_cast<std::size_t>(i)];
            const auto size = 1024 + random() % 3072;
            while (text.size() < size)
                text += "word" + std::to_string(random() % 500) + (random() % 8 ? " " : "\n");
            p.unpackedBytes += text.size();
            zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
            const std::string name = "ui/folder" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".json";
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        zip_close(archive);
        kv::platform::FileRoot root(path.parent_path(), false);
        p.bytes = *root.read(path.filename().string());
        std::filesystem::remove(path);
        return p;
    }();
    return result;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Storage on the temporary folder's disk (TMPDIR), or on /dev/shm where syncing costs nothing, to tell the
// unpacking's own cost from the disk's. As the shell does, the entries go into one batch synced once before the
// package's marker; `eachDurable` instead makes every file durable on its own (two syncs per file), as before.
void unpack(benchmark::State& state, const std::filesystem::path& base, bool eachDurable = false)
{
    const Package& p = package();
    const auto dir = base / "kv-bench-shell-storage";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    kv::platform::FileRoot app(dir, false);
    kv::platform::FileRoot storage(dir, true);
    kv::shell::LocalResources local(app, storage);
    for (auto _ : state) {
        std::string error;
        auto zip = kv::shell::ResourcePackage::open(p.bytes, error);
        kv::platform::FileRoot::Batch batch(storage);
        for (std::int64_t i = 0; i < zip->numEntries(); ++i) {
            auto entry = zip->read(i);
            if (eachDurable)
                local.saveLocalResource(entry.bytes, "res/" + entry.name);
            else
                local.saveLocalResource(entry.bytes, "res/" + entry.name, batch);
        }
        batch.sync();
        local.saveLocalResource({}, "zipReg/bench.zip");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.unpackedBytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles);
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFiles, benchmark::Counter::kIsRate);
    state.counters["archive_KB"] = static_cast<double>(p.bytes.size()) / 1024.0;
    state.counters["peak_rss_MB"] = peakRssMb();
    std::filesystem::remove_all(dir);
}

void BM_UnpackPackage(benchmark::State& state) { unpack(state, std::filesystem::temp_directory_path()); }
BENCHMARK(BM_UnpackPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnpackPackageEachFileDurable(benchmark::State& state)
{
    unpack(state, std::filesystem::temp_directory_path(), true);
}
BENCHMARK(BM_UnpackPackageEachFileDurable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnpackPackageInMemoryFs(benchmark::State& state)
{
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("skipped: no /dev/shm");
        return;
    }
    unpack(state, "/dev/shm");
}
BENCHMARK(BM_UnpackPackageInMemoryFs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The archive side alone: names checked, sizes bounded, entries inflated into memory.
void BM_ReadEntries(benchmark::State& state)
{
    const Package& p = package();
    for (auto _ : state) {
        std::string error;
        auto zip = kv::shell::ResourcePackage::open(p.bytes, error);
        for (std::int64_t i = 0; i < zip->numEntries(); ++i)
            benchmark::DoNotOptimize(zip->read(i).bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.unpackedBytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles);
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_ReadEntries)->Unit(benchmark::kMillisecond);

} // namespace
