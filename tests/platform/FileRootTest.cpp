#include "platform/files/FileRoot.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

using kv::platform::FileError;
using kv::platform::FileRoot;
using kv::platform::Files;

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace

TEST(FileRoot, NormalisesOrRefusesPaths)
{
    struct Case {
        std::string path;
        const char* expected; // nullptr: refused
    };
    const Case cases[] = {
        {"config/a.inf", "config/a.inf"},
        {"/res/config/a.inf", "res/config/a.inf"}, // a leading "/" is the root
        {"a//b/./c.txt", "a/b/c.txt"},
        {"a/b/", "a/b"},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"a/..", nullptr},
        {"//host/share/x", nullptr},
        {"a\\..\\x", nullptr},
        {std::string("a\0b", 3), nullptr},
        {"a\nb", nullptr},
        {"http://host/x.png", nullptr},
        {"file:/etc/passwd", nullptr},
        {"C:/windows/x", nullptr},
        {"a/b:c.txt", "a/b:c.txt"}, // only a first component with ":" looks like a scheme
        {"", nullptr},
        {"/", nullptr},
        {"./.", nullptr},
        {"ui/名字.png", "ui/名字.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = FileRoot::normalise(c.path);
        if (c.expected)
            EXPECT_EQ(result.value_or("<refused>"), c.expected);
        else
            EXPECT_FALSE(result.has_value()) << *result;
    }
}

TEST(FileRoot, WritesAtomicallyAndReadsBack)
{
    kv::test::TempDir dir;
    FileRoot root(dir.path(), true);
    root.write("res/config/a.inf", bytesOf("first"));
    root.write("/res/config/a.inf", bytesOf("second")); // replaces, through the root-relative form
    EXPECT_EQ(root.read("res/config/a.inf"), bytesOf("second"));
    EXPECT_TRUE(root.exists("res/config/a.inf"));
    EXPECT_FALSE(root.exists("res/config"));       // folders are not files
    EXPECT_FALSE(root.read("res/missing").has_value());

    // Nothing but the target is left behind: the temporary file was renamed over it.
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path() / "res" / "config"))
        ++entries;
    EXPECT_EQ(entries, 1u);

    EXPECT_TRUE(root.remove("res/config/a.inf"));
    EXPECT_FALSE(root.remove("res/config/a.inf"));
}

TEST(FileRoot, RefusedPathsThrowAndTouchNothing)
{
    kv::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "inside");
    FileRoot root(dir.path() / "inside", true);
    EXPECT_THROW(root.write("../outside.txt", bytesOf("x")), FileError);
    EXPECT_THROW((void)root.read("../outside.txt"), FileError);
    EXPECT_THROW(root.remove("a\\b"), FileError);
    EXPECT_FALSE(root.exists("../inside/x"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "outside.txt"));
}

TEST(Files, StorageShadowsTheApplicationDirectoryWhichStaysReadOnly)
{
    kv::test::TempDir app;
    kv::test::TempDir storage;
    std::ofstream(app.path() / "a.txt") << "shipped";
    std::ofstream(app.path() / "b.txt") << "only shipped";
    Files files(app.path(), storage.path());
    files.write("a.txt", bytesOf("downloaded"));
    EXPECT_EQ(files.read("a.txt"), bytesOf("downloaded"));
    EXPECT_EQ(files.read("b.txt"), bytesOf("only shipped"));
    EXPECT_TRUE(files.exists("b.txt"));
    EXPECT_FALSE(files.read("c.txt").has_value());
    EXPECT_THROW(files.appDir().write("b.txt", bytesOf("x")), FileError);
}
