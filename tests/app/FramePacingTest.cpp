#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "platform/gpu/GlesContext.h"
#include "tests/support/TestSupport.h"

using namespace kv;

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// A fixed-rate run does not wait for the clock between frames: 300 frames at 30 fps are ten seconds of game
// time, and take far less than that to render, the same pictures every time.
TEST(FramePacing, FixedRateHeadlessRunsDoNotWaitAndStayIdentical)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::TempDir temp;
    std::string shots[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto dir = temp.path() / std::to_string(run);
        std::filesystem::create_directories(dir / "storage");
        const auto shot = dir / "shot.png";
        const std::string command = std::string("'") + KV_CLIENT_EXE +
                                    "' --headless --frames 300 --fixed-fps 30 --log-level error --screenshot '" +
                                    shot.string() + "' --app-dir '" + dir.string() + "' --storage-dir '" +
                                    (dir / "storage").string() + "' > /dev/null 2>&1";
        const auto started = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_EQ(status, 0);
        EXPECT_LT(took, std::chrono::seconds(5)) << "a paced run takes 10 s";
        shots[run] = readFile(shot);
        EXPECT_FALSE(shots[run].empty());
    }
    EXPECT_TRUE(shots[0] == shots[1]) << "the two screenshots differ";
}
