#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#include "app/ClientApp.h"
#include "platform/EventLoop.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/HeadlessDemo.h"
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
// time, all drawn while the loop's clock stands still.
TEST(FramePacing, AFixedRateRunNeverWaitsOnTheClock)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::HeadlessDemo demo(300);
    EXPECT_EQ(demo.run([](app::ClientApp& client) { EXPECT_EQ(client.frameCount(), 300); }), 0);
    EXPECT_EQ(demo.loop.now(), 0) << "a frame waited for the clock";
}

// Two fixed-rate runs of the program draw the same pictures.
TEST(FramePacing, FixedRateHeadlessRunsStayIdentical)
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
        EXPECT_EQ(std::system(command.c_str()), 0);
        shots[run] = readFile(shot);
        EXPECT_FALSE(shots[run].empty());
    }
    EXPECT_TRUE(shots[0] == shots[1]) << "the two screenshots differ";
}
