#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/gpu/GlesContext.h"
#include "platform/image/Image.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The client program against the demo content on a test resource host: `--until STATE` with a fixed rate.
int runUntil(const std::string& state, const std::filesystem::path& dir, const std::string& resourceUrl)
{
    const auto demo = test::sourceDir() / "demo";
    std::filesystem::create_directories(dir / "app" / "logo");
    std::filesystem::create_directories(dir / "storage");
    for (const char* file : {"config.inf", "diversity.inf", "settings.json", "logo/ruvologo.png"})
        std::filesystem::copy_file(demo / file, dir / "app" / file, std::filesystem::copy_options::skip_existing);
    const std::string command = std::string("'") + KV_CLIENT_EXE + "' --headless --fixed-fps 15 --until " + state +
                                " --log-level error --screenshot '" + (dir / "shot.png").string() + "' --app-dir '" +
                                (dir / "app").string() + "' --storage-dir '" + (dir / "storage").string() +
                                "' --resource-url '" + resourceUrl + "' > '" + (dir / "log.txt").string() + "' 2>&1";
    return std::system(command.c_str());
}

// Two runs to the same settled scene write the same picture, byte for byte, however long the downloads took.
TEST(UntilState, TwoRunsToTheSameSceneWriteIdenticalScreenshots)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::HttpTestServer server;
    server.serveFolder(test::sourceDir() / "demo" / "world" / "content");
    server.setBody("/res/resourceUrl", server.baseUrl());
    server.setBody("/res/data3", R"({"serverList":[{"sid":"1","serverIndex":1,"name":"Local","host":"127.0.0.1",)"
                                 R"("port":1,"polPort":843}]})");
    test::TempDir temp;
    for (const char* state : {"login", "server-list"}) {
        SCOPED_TRACE(state);
        std::string shots[2];
        for (int run = 0; run < 2; ++run) {
            const auto dir = temp.path() / (std::string(state) + std::to_string(run));
            EXPECT_EQ(runUntil(state, dir, server.baseUrl() + "/res/resourceUrl?v="), 0) << readFile(dir / "log.txt");
            shots[run] = readFile(dir / "shot.png");
        }
        ASSERT_FALSE(shots[0].empty());
        EXPECT_TRUE(shots[0] == shots[1]) << "the two screenshots differ";
        // The scene is there, not the start-up logo: the picture is not one colour.
        std::string error;
        auto image = platform::decodeImage(
            std::span(reinterpret_cast<const std::uint8_t*>(shots[0].data()), shots[0].size()), error);
        ASSERT_TRUE(image) << error;
        int differing = 0;
        for (std::size_t i = 4; i < image->pixels.size(); i += 4)
            differing += image->pixels[i] != image->pixels[0];
        EXPECT_GT(differing, 1000);
    }
}

// A scene past the login scene needs an account to log in with: the run says so and fails.
TEST(UntilState, AWorldRunWithoutAnAccountFails)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::TempDir temp;
    EXPECT_NE(runUntil("world", temp.path(), "http://127.0.0.1:1/res/resourceUrl?v="), 0);
    EXPECT_NE(readFile(temp.path() / "log.txt").find("--auto-login"), std::string::npos)
        << readFile(temp.path() / "log.txt");
}

} // namespace
} // namespace kv
