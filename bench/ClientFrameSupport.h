#pragma once

// What the client-frame benchmarks measure a client by, and the world program they walk it on: the process's
// CPU and resident memory, what that memory is made of, where the GPU textures are drawn from.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/CryptoUtil.h"
#include "server/PasswordHash.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorldProcess.h"

namespace kv::app {
class ClientApp;
}

namespace kv::bench::client {

// The whole process's CPU time (Mesa's threads included), ms.
double processMilliseconds();

// Resident memory of the process, MiB.
double residentMegabytes();

// What the resident memory is made of, MiB: the mapped files (the driver's libraries, mostly), the heap in use
// (the driver's texture storage included, as a software renderer keeps it there), the GPU context's textures by
// their sizes, and their count.
struct MemoryParts {
    double files = 0;
    double heap = 0;
    double textures = 0;
    double textureCount = 0;
    // Of those, what the engine's texture handles hold (by their textures' sizes, four bytes a pixel).
    double engineTextures = 0;
};

MemoryParts memoryParts(app::ClientApp& client);

// Where a texture is drawn from: the display object that shows it, the window (or the stage's child) it is
// under, and whether that is on the stage.
struct TextureSeen {
    bool onStage = false;
    std::string what;
    std::string window;
};
using TexturesSeen = std::map<std::uint32_t, TextureSeen>;

// Every texture the stage draws from, then those of the built windows off the stage.
TexturesSeen texturesSeen(app::ClientApp& client);

// Where the GPU textures and the resources' content go, largest first, on stderr: the account behind the
// figures above.
void printMemoryAccount(app::ClientApp& client);

// The world program on a data folder of its own, the account `gm` (with its walk's password) a game master.
class World {
public:
    // `seed`, when given, writes into the data folder before the world starts (a returning player's account).
    explicit World(const std::string& gm, const std::function<void(const std::filesystem::path&)>& seed = {})
    {
        if (seed)
            seed(m_dir.path() / "data");
        std::vector<std::string> args{
            "--content",  (test::sourceDir() / "demo" / "world" / "content").string(),
            "--data",     (m_dir.path() / "data").string(),
            "--settings", test::fixturePath("settings.dev.json").string(),
            "--gm",       gm + "=" + world::PasswordHash::credential(base::CryptoUtil::md5Str(gm + "-password"), 1)};
        m_process = std::make_unique<test::WorldProcess>(KV_WORLD_EXE, args, m_dir.path() / "world.log");
        m_http = m_process->readPorts().http;
    }
    bool started() const { return m_http > 0; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_http); }

private:
    test::TempDir m_dir;
    std::unique_ptr<test::WorldProcess> m_process;
    int m_http = 0;
};

// A client walked on that world, or the reason it could not start.
bool startOn(const World& world, test::PlayerWalk& walk, benchmark::State& state);

} // namespace kv::bench::client
