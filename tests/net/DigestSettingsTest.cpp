#include <gtest/gtest.h>

#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "tests/support/TestSupport.h"

using namespace kv;

TEST(DigestSettings, ReadsKeysAndFoldFromTheSettingsFile)
{
    base::Settings settings;
    ASSERT_EQ(base::Settings::parse(R"({"digestKeys": {"LoginRequest": 7, "ReLoginRequest": 9},
                                        "digestFold": "+2+7-9+12/+1-6+11+14", "other": 1})",
                                    settings),
              "");
    net::DigestSettings digest;
    ASSERT_TRUE(net::DigestSettings::fromSettings(settings, digest));
    EXPECT_EQ(digest.keyFor("LoginRequest"), 7);
    EXPECT_EQ(digest.keyFor("ReLoginRequest"), 9);
    EXPECT_EQ(digest.keyFor("other"), 0);

    std::array<std::uint8_t, 16> md5{};
    for (std::size_t i = 0; i < md5.size(); ++i)
        md5[i] = static_cast<std::uint8_t>(i * 37 + 11);
    EXPECT_EQ(digest.applyFold(md5), net::DigestSettings::developmentFold(md5))
        << "the development fold written as a setting is the development fold";
}

TEST(DigestSettings, MalformedFoldsAreRefusedWithoutEchoingThem)
{
    for (const char* fold : {"", "+2+7", "2+7/+1", "+16/+1", "+2+7/", "+a/+1", "+2 +7/+1"}) {
        SCOPED_TRACE(fold);
        EXPECT_EQ(net::DigestSettings::parseFold(fold), nullptr);
        base::Settings settings;
        settings.set("digestFold", std::string(fold));
        net::DigestSettings digest;
        std::string error;
        EXPECT_FALSE(net::DigestSettings::fromSettings(settings, digest, &error));
        EXPECT_EQ(error, "the setting digestFold is malformed");
    }
}

TEST(DigestSettings, TheDevelopmentSettingsFileParses)
{
    base::Settings settings;
    ASSERT_EQ(base::Settings::parse(R"({"x": 1})", settings), "");
    ASSERT_EQ(base::Settings::load(test::fixturePath("settings.dev.json")), "");
    net::DigestSettings digest;
    EXPECT_TRUE(net::DigestSettings::fromSettings(base::Settings::current(), digest));
    EXPECT_NE(digest.keyFor("LoginRequest"), 0);
}
