/*
 * Feeds argument lists to the world program's option parser and checks both outcomes: the values
 * it fills in when the arguments are usable, and an error text when one is not. The parser reports
 * failure through the error string beside the options, so an empty string means success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/WorldOptions.h"

using kv::world::WorldOptions;

TEST(WorldOptions, ParsesEveryOption)
{
    // Values come both as the next argument and after an equals sign. In --gm=bo=pbkdf2:2:01:cd
    // the first sign ends the option and the second ends the name, leaving bo and pbkdf2:2:01:cd.
    const auto parsed =
        WorldOptions::parse({"--content", "c", "--data=d", "--settings", "s.json", "--bind", "0.0.0.0", "--http-port",
                             "8080", "--game-port=0", "--no-new-accounts", "--log-level", "warning", "--gm",
                             "ann=pbkdf2:1:00:ab", "--gm=bo=pbkdf2:2:01:cd", "--gm-credential", "secret"});
    ASSERT_EQ(parsed.error, "");
    const WorldOptions& o = parsed.options;
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.data, "d");
    EXPECT_EQ(o.settings, "s.json");
    EXPECT_EQ(o.bind, "0.0.0.0");
    EXPECT_EQ(o.httpPort, 8080);
    EXPECT_EQ(o.gamePort, 0);
    EXPECT_FALSE(o.createAccounts);
    EXPECT_EQ(o.logLevel, kv::platform::LogLevel::Warning);
    ASSERT_EQ(o.gameMasters.size(), 2u);
    EXPECT_EQ(o.gameMasters[0].first, "ann");
    EXPECT_EQ(o.gameMasters[0].second, "pbkdf2:1:00:ab");
    EXPECT_EQ(o.gameMasters[1].first, "bo");
    EXPECT_EQ(o.gameMasters[1].second, "pbkdf2:2:01:cd");
    EXPECT_EQ(o.credentialFor, "secret");
    EXPECT_TRUE(WorldOptions::parse({"--help"}).options.showHelp);
    // Defaults: loopback, free ports.
    const WorldOptions defaults = WorldOptions::parse({}).options;
    EXPECT_EQ(defaults.bind, "127.0.0.1");
    EXPECT_EQ(defaults.httpPort, 0);
    EXPECT_EQ(defaults.gamePort, 0);
}

TEST(WorldOptions, RefusesWhatItCannotUse)
{
    // 65536 is one above the largest 16-bit port.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--http-port", "65536"},
        {"--game-port", "-1"},
        {"--game-port", "x"},
        {"--http-port="},
        {"--data"},
        {"--content="},
        {"--log-level", "loud"},
        {"--frobnicate"},
        {"--gm="},
        {"--gm", "ann"},
        {"--gm", "=pbkdf2:1:00:ab"},
        {"--gm", "ann="},
        {"--gm-credential="},
    };
    // args[0] names the option in a failure message, so a case needs at least one argument.
    for (const auto& args : cases)
        EXPECT_NE(WorldOptions::parse(args).error, "") << args[0];
}
