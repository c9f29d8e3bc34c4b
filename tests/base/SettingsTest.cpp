/*
 * Checks how settings files are loaded, flattened to dotted names, converted by typed getters and
 * refused when bad. Settings::parse fills an object the test owns, while Settings::load replaces
 * the one shared current object and returns an error text, empty on success. The tests that load
 * files therefore look at Settings::current() afterwards.
 */
#include "base/Settings.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/CryptoUtil.h"
#include "tests/support/TestSupport.h"

namespace kv::base {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The current settings outlive a test, so an empty object is put back for the next one.
    void TearDown() override { Settings::setCurrent(Settings()); }
};

TEST_F(SettingsTest, DevelopmentFileLoads)
{
    EXPECT_EQ(Settings::load(test::fixturePath("settings.dev.json")), "");
    const Settings& settings = Settings::current();
    EXPECT_TRUE(CryptoUtil::parseDesKey(settings.getString("configKey")).has_value());
    EXPECT_GT(settings.getInt("digestKeys.LoginRequest"), 0);
    EXPECT_TRUE(settings.has("digestFold"));
}

TEST_F(SettingsTest, TypedGettersFallBackToDefaults)
{
    Settings settings;
    ASSERT_EQ(Settings::parse(R"({"t":"abc","n":12.5,"s":"7","e":"","b":true,"g":{"h":{"i":3}}})", settings), "");
    EXPECT_EQ(settings.getString("t"), "abc");
    EXPECT_EQ(settings.getString("n"), "12.5");
    EXPECT_EQ(settings.getString("missing", "d"), "d");
    EXPECT_EQ(settings.getNumber("s"), 7);
    // "abc" is no number and "e" is empty, so both give the caller's default, while the text "7"
    // above converts.
    EXPECT_EQ(settings.getNumber("t", 4), 4);
    EXPECT_EQ(settings.getNumber("e", 4), 4);
    // The fraction is cut: 12.5 reads as 12. A true reads as 1.
    EXPECT_EQ(settings.getInt("n"), 12);
    EXPECT_EQ(settings.getInt("b"), 1);
    EXPECT_EQ(settings.getInt("g.h.i"), 3);
    EXPECT_EQ(settings.getInt("missing", -1), -1);
}

TEST_F(SettingsTest, BadFilesAreReportedWithoutValuesAndKeepTheCurrentSettings)
{
    Settings kept;
    // A known value put in place first, so a failed load that cleared or half replaced the
    // settings would show.
    kept.set("configKey", "0011223344556677");
    Settings::setCurrent(kept);

    test::TempDir dir;
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not JSON", R"({"configKey": "secretvalue12345")"},
        {"not an object", R"(["secretvalue12345"])"},
        {"an array value", R"({"configKey": ["secretvalue12345"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir.path() / "settings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load opens the file.
        std::ofstream(path) << c.text;
        const std::string error = Settings::load(path);
        EXPECT_FALSE(error.empty());
        // The error may end up in a log, so it must not quote the file's values, which can be
        // keys.
        EXPECT_EQ(error.find("secretvalue"), std::string::npos);
        EXPECT_EQ(Settings::current().getString("configKey"), "0011223344556677");
    }
    EXPECT_FALSE(Settings::load(dir.path() / "absent.json").empty());
}

TEST_F(SettingsTest, DeepNestingFlattensToTheLimitAndIsRefusedPastIt)
{
    // Depth 2 gives {"a":{"a":1}}, whose one flattened name is "a.a".
    const auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += "{\"a\":";
        text += "1";
        text.append(depth, '}');
        return text;
    };
    Settings settings;
    ASSERT_EQ(Settings::parse(nested(512), settings), "");
    std::string name = "a";
    for (int i = 1; i < 512; ++i)
        name += ".a";
    EXPECT_EQ(settings.getInt(name), 1);
    // One past the limit, then depths at which a parser recursing once per level could run out of
    // stack.
    for (std::size_t depth : {513u, 20000u, 106000u}) {
        const std::string error = Settings::parse(nested(depth), settings);
        EXPECT_NE(error.find("nested deeper than 512 levels"), std::string::npos) << error;
    }
}

TEST_F(SettingsTest, OnlyRegularFilesUpToTheCapAreRead)
{
    test::TempDir dir;
    const auto fifo = dir.path() / "fifo";
    // A plain open of a FIFO for reading blocks until a writer comes, so it must be refused by its
    // type or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir.path() / "big.json";
    std::ofstream(big) << "{}";
    // Grown to one byte over the cap without writing the content out.
    std::filesystem::resize_file(big, Settings::kMaxFileBytes + 1);
    const auto justRight = dir.path() / "ok.json";
    {
        // The inner scope closes the stream, so the size checked below includes what was still
        // buffered.
        std::ofstream out(justRight);
        const std::string text = "{\"configKey\":\"0011223344556677\"}";
        // Trailing spaces are valid JSON whitespace, so this file is exactly at the cap and still
        // parses.
        out << text << std::string(Settings::kMaxFileBytes - text.size(), ' ');
    }
    ASSERT_EQ(std::filesystem::file_size(justRight), Settings::kMaxFileBytes);
    const struct {
        std::filesystem::path path;
        std::string error;
    } cases[] = {
        {dir.path(), dir.path().string() + " is a directory, not a settings file"},
        {fifo, fifo.string() + " is a FIFO, not a settings file"},
        {"/dev/zero", "/dev/zero is a character device, not a settings file"},
        {big, big.string() + " is larger than 1048576 bytes"},
        {justRight, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        EXPECT_EQ(Settings::load(c.path), c.error);
    }
}

} // namespace
} // namespace kv::base
