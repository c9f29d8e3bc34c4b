#include <gtest/gtest.h>

#include "app/ClientApp.h"
#include "app/ClientOptions.h"
#include "base/Settings.h"
#include "tests/support/TestSupport.h"

using namespace kv;

TEST(ClientOptions, ParsesEveryOption)
{
    const auto r = app::parseClientOptions({"--headless", "--frames", "60", "--fixed-fps=30", "--screenshot",
                                            "out.png", "--log-level", "error", "--app-dir", "a", "--storage-dir",
                                            "s", "--server", "127.0.0.1:4000"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 60);
    EXPECT_EQ(r.options.fixedFps, 30);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.logLevel, platform::LogLevel::Error);
    EXPECT_EQ(r.options.appDir, "a");
    EXPECT_EQ(r.options.storageDir, "s");
    EXPECT_EQ(r.options.server, "127.0.0.1:4000");
}

TEST(ClientOptions, RejectsBadCommandLines)
{
    struct Case {
        std::vector<std::string_view> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "x"}, "--frames needs a whole number >= 0, not: x"},
        {{"--fixed-fps", "0"}, "--fixed-fps needs a whole number from 1 to 1000, not: 0"},
        {{"--log-level", "loud"}, "unknown log level: loud"},
        {{"--server", "host"}, "--server needs HOST:PORT, not: host"},
        {{"--server", "host:0"}, "--server needs HOST:PORT, not: host:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(app::parseClientOptions(c.args).error, c.error);
    }
}

TEST(ClientApp, QuitsAfterTheRequestedFramesWithFixedTimeSteps)
{
    platform::ManualLoop loop;
    app::ClientOptions options;
    options.frames = 3;
    options.fixedFps = 10;
    app::ClientApp client(loop, options);
    int exitCode = -1;
    client.start([&](int code) { exitCode = code; });
    loop.advance(250);
    EXPECT_EQ(exitCode, -1);
    EXPECT_EQ(client.frameCount(), 2);
    loop.advance(100);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(client.frameCount(), 3);
    EXPECT_DOUBLE_EQ(client.lastFrameTime(), 0.1);
    loop.advance(1000);
    EXPECT_EQ(client.frameCount(), 3) << "no frame after quitting";
}

TEST(ClientApp, SettingsFileIsOptionalOnlyWhenNotNamed)
{
    platform::LogCapture log;
    app::ClientOptions options;
    options.appDir = "/nonexistent-app-dir";
    EXPECT_TRUE(app::loadSettings(options)) << "the default file may be missing";
    EXPECT_TRUE(log.contains("no settings file at"));

    options.settingsFile = "/nonexistent-app-dir/settings.json";
    EXPECT_FALSE(app::loadSettings(options)) << "a named file must exist";

    options.settingsFile = (test::sourceDir() / "demo" / "settings.json").string();
    EXPECT_TRUE(app::loadSettings(options));
    EXPECT_TRUE(base::Settings::current().has("configKey"));
}
