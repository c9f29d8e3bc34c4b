/*
 * Checks that file access by relative path stays below its root and that writes replace whole
 * files. The tests work in temporary folders and compare what FileRoot, Files, replaceFile and
 * FileRoot::Batch report with what std::filesystem and plain streams find on disk. Many place a
 * folder or file outside the root and confirm afterwards that it is unchanged. Refusals show in
 * two ways: reads, writes, appends and removals throw FileError, while exists answers false. A
 * batch follows the same path rules as a plain write but leaves files pending until sync.
 */
#include "platform/files/FileRoot.h"

#include <cerrno>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/files/AtomicFile.h"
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
        // A std::string rather than a C string, so that the case with a zero byte in the middle
        // keeps its full length of 3.
        std::string path;
        const char* expected; // nullptr: refused
    };
    // Dot components and doubled slashes inside a path are dropped, but two slashes at the start
    // are refused as a host path. A path with nothing left, such as "/" or "./.", is refused
    // because it names no file.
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
    // The second argument allows changes. With false, write and append throw FileError while reads
    // still work.
    FileRoot root(dir.path(), true);
    root.write("res/config/a.inf", bytesOf("first"));
    root.write("/res/config/a.inf", bytesOf("second")); // replaces, through the root-relative form
    EXPECT_EQ(root.read("res/config/a.inf"), bytesOf("second"));
    EXPECT_TRUE(root.exists("res/config/a.inf"));
    EXPECT_FALSE(root.exists("res/config")); // folders are not files
    // A missing file is an ordinary answer, an empty optional; the throw is kept for paths and
    // files that are refused.
    EXPECT_FALSE(root.read("res/missing").has_value());

    // Nothing but the target is left behind: the temporary file was renamed over it.
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path() / "res" / "config"))
        ++entries;
    EXPECT_EQ(entries, 1u);

    EXPECT_TRUE(root.remove("res/config/a.inf"));
    // Removing a file that is already gone reports false and does not throw.
    EXPECT_FALSE(root.remove("res/config/a.inf"));
}

TEST(FileRoot, RefusedPathsThrowAndTouchNothing)
{
    kv::test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "inside");
    // The root sits one level down, so "../outside.txt" names a place inside the temporary folder
    // that can be checked afterwards.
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
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(app.path() / "a.txt") << "shipped";
    std::ofstream(app.path() / "b.txt") << "only shipped";
    Files files(app.path(), storage.path());
    // Writes go to storage, and reads look there first, so the shipped a.txt is hidden but not
    // changed. b.txt has no copy in storage and comes from the application directory.
    files.write("a.txt", bytesOf("downloaded"));
    EXPECT_EQ(files.read("a.txt"), bytesOf("downloaded"));
    EXPECT_EQ(files.read("b.txt"), bytesOf("only shipped"));
    EXPECT_TRUE(files.exists("b.txt"));
    EXPECT_FALSE(files.read("c.txt").has_value());
    EXPECT_THROW(files.appDir().write("b.txt", bytesOf("x")), FileError);
}

TEST(FileRoot, LinksBelowTheRootNeverLeadOutside)
{
    kv::test::TempDir dir;
    const auto rootPath = dir.path() / "root";
    const auto outside = dir.path() / "outside";
    std::filesystem::create_directories(rootPath);
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "outside";
    // Two kinds of link: one to a folder, met in the middle of a path, and one to a file, met as
    // its last component.
    std::filesystem::create_directory_symlink(outside, rootPath / "link");
    std::filesystem::create_symlink(outside / "secret.txt", rootPath / "file-link");
    FileRoot root(rootPath, true);
    // Reads with a plain stream, so the check does not depend on the class under test.
    auto outsideText = [&](const char* name) {
        std::ifstream in(outside / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    EXPECT_THROW((void)root.read("link/secret.txt"), FileError);
    EXPECT_THROW((void)root.read("file-link"), FileError);
    EXPECT_FALSE(root.exists("link/secret.txt"));
    EXPECT_FALSE(root.exists("file-link"));
    EXPECT_THROW(root.write("link/secret.txt", bytesOf("overwritten")), FileError);
    // The missing folder "new" would have to be made first. The check further down that it does
    // not exist shows that the refusal comes before any folder is created.
    EXPECT_THROW(root.write("link/new/deeper.txt", bytesOf("created")), FileError);
    EXPECT_THROW(root.remove("link/secret.txt"), FileError);
    EXPECT_EQ(outsideText("secret.txt"), "outside");
    EXPECT_FALSE(std::filesystem::exists(outside / "new"));

    // Writing a name that is a link replaces the link inside the root, never the file it points to.
    root.write("file-link", bytesOf("inside"));
    // is_symlink looks at the entry itself and does not follow it, so this proves that the name is
    // now an ordinary file. That is also why the read that threw above succeeds here.
    EXPECT_FALSE(std::filesystem::is_symlink(rootPath / "file-link"));
    EXPECT_EQ(root.read("file-link"), bytesOf("inside"));
    EXPECT_EQ(outsideText("secret.txt"), "outside");
}

TEST(FileRoot, AFolderSwappedForALinkBetweenWritesKeepsWritesInside)
{
    kv::test::TempDir dir;
    const auto rootPath = dir.path() / "root";
    const auto outside = dir.path() / "outside";
    std::filesystem::create_directories(outside);
    FileRoot root(rootPath, true);
    // The first write creates the root and the cache folder, so the root has already seen cache as
    // a real folder when it is swapped. Each later call must check the folder again and not rely
    // on what it found before.
    root.write("cache/a.bin", bytesOf("a"));
    std::filesystem::remove_all(rootPath / "cache");
    std::filesystem::create_directory_symlink(outside, rootPath / "cache");
    EXPECT_THROW(root.write("cache/b.bin", bytesOf("b")), FileError);
    EXPECT_THROW((void)root.read("cache/a.bin"), FileError);
    EXPECT_TRUE(std::filesystem::is_empty(outside));
}

TEST(FileRoot, SpecialFilesAreRefusedWithoutBlocking)
{
    kv::test::TempDir dir;
    // Opening a FIFO for reading normally waits until a writer opens the other end, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    FileRoot root(dir.path(), false);
    EXPECT_FALSE(root.exists("pipe"));
    EXPECT_THROW((void)root.read("pipe"), FileError); // used to wait forever for a writer
    FileRoot devices("/dev", false);
    // The null device could be opened and read without waiting, yet it is refused too: read
    // accepts regular files only.
    EXPECT_THROW((void)devices.read("null"), FileError);
}

TEST(FileRoot, AppendGrowsTheFileAndRefusesLinksAndSpecialFiles)
{
    kv::test::TempDir dir;
    const auto outside = dir.path() / "outside.txt";
    std::ofstream(outside) << "outside";
    FileRoot root(dir.path() / "root", true);
    // The first append creates both the logs folder and the file; the second adds to the end.
    root.append("logs/a.txt", bytesOf("one\n"));
    root.append("logs/a.txt", bytesOf("two\n"));
    EXPECT_EQ(root.read("logs/a.txt"), bytesOf("one\ntwo\n"));

    std::filesystem::create_symlink(outside, dir.path() / "root/logs/link.txt");
    // Points back to the folder that holds the root, so "up/outside.txt" resolves to a real,
    // ordinary file. The link on the way is the one reason to refuse it.
    std::filesystem::create_directory_symlink(dir.path(), dir.path() / "root/up");
    ASSERT_EQ(::mkfifo((dir.path() / "root/logs/pipe").c_str(), 0600), 0);
    for (const char* refused : {"logs/link.txt", "up/outside.txt", "logs/pipe", "../outside.txt"})
        EXPECT_THROW(root.append(refused, bytesOf("x")), FileError) << refused;
    // Read through a second root one level higher, where the file is inside, to show that no
    // refused append reached it.
    EXPECT_EQ(FileRoot(dir.path(), false).read("outside.txt"), bytesOf("outside"));
    EXPECT_THROW(FileRoot(dir.path(), false).append("new.txt", bytesOf("x")), FileError);
}

TEST(FileRoot, ReplaceFileLeavesOnlyTheTarget)
{
    kv::test::TempDir dir;
    const std::vector<std::uint8_t> bytes = bytesOf("whole");
    ASSERT_EQ(kv::platform::replaceFile(dir.path() / "a.bin", bytes), 0);
    ASSERT_EQ(kv::platform::replaceFile(dir.path() / "a.bin", bytesOf("again")), 0);
    EXPECT_EQ(FileRoot(dir.path(), false).read("a.bin"), bytesOf("again"));
    // The result is 0 or an errno value, not an exception. Unlike FileRoot::write, replaceFile
    // does not create missing folders.
    EXPECT_EQ(kv::platform::replaceFile(dir.path() / "missing" / "a.bin", bytes), ENOENT);
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST(FileRootBatch, FilesAreWholeBeforeAndAfterTheSyncWithNothingElseLeft)
{
    kv::test::TempDir dir;
    FileRoot root(dir.path(), true);
    root.write("res/old.txt", bytesOf("old"));
    FileRoot::Batch batch(root);
    // More files than the batch keeps open, so part of it is synced on the way.
    constexpr int kFiles = 300;
    // Spreads the files over seven folders, so the batch has to deal with several folders and
    // return to each: 5 gives "res/f5/deep/5.txt", and 12 lands in the same folder.
    auto name = [](int i) { return "res/f" + std::to_string(i % 7) + "/deep/" + std::to_string(i) + ".txt"; };
    // The length grows with the number, from 6 bytes for file 0 to 307 for file 299, so a
    // truncated or mixed-up file cannot compare equal.
    auto text = [](int i) { return "file " + std::to_string(i) + std::string(static_cast<std::size_t>(i), 'x'); };
    for (int i = 0; i < kFiles; ++i)
        batch.write(name(i), bytesOf(text(i)));
    batch.write("/res/old.txt", bytesOf("new"));
    // 301 writes have been made. Fewer than 300 pending shows that part of them was synced on the
    // way, and more than 0 that the rest still waits for sync.
    EXPECT_GT(batch.pending(), 0u);
    EXPECT_LT(batch.pending(), static_cast<std::size_t>(kFiles));
    // A reader sees whole files before the sync too.
    EXPECT_EQ(root.read(name(5)), bytesOf(text(5)));
    batch.sync();
    EXPECT_EQ(batch.pending(), 0u);
    for (int i = 0; i < kFiles; ++i)
        ASSERT_EQ(root.read(name(i)), bytesOf(text(i))) << i;
    EXPECT_EQ(root.read("res/old.txt"), bytesOf("new"));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    // The 300 new files plus old.txt, which was replaced and not added.
    EXPECT_EQ(files, static_cast<std::size_t>(kFiles) + 1); // no temporary file left
    batch.sync(); // an empty batch syncs nothing and does not fail
}

TEST(FileRootBatch, RefusesWhatWriteRefusesAndNeverLeavesTheRoot)
{
    kv::test::TempDir dir;
    const auto rootPath = dir.path() / "root";
    const auto outside = dir.path() / "outside";
    std::filesystem::create_directories(rootPath);
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, rootPath / "link");
    ASSERT_EQ(::mkfifo((rootPath / "pipe").c_str(), 0600), 0);
    std::ofstream(rootPath / "file") << "a file";
    FileRoot root(rootPath, true);
    FileRoot readOnly(rootPath, false);
    struct Case {
        // Each case carries its root, so the read-only one fits in the same table.
        const FileRoot* root;
        std::string path;
    };
    const Case cases[] = {
        {&root, "../escape.txt"},
        {&root, "a/../../escape.txt"},
        {&root, "//host/escape.txt"},
        {&root, "a\\b.txt"},
        {&root, "file:escape.txt"},
        {&root, "C:/escape.txt"},
        {&root, std::string("a\0b.txt", 7)},
        {&root, "a/\x01.txt"},
        {&root, "/"},
        {&root, ""},
        {&root, "link/escape.txt"}, // through a link to a folder outside
        {&root, "link/new/escape.txt"}, // and never making folders there
        {&root, "pipe/escape.txt"}, // a FIFO is no folder
        {&root, "file/escape.txt"}, // nor is a file
        {&readOnly, "res/a.txt"},
    };
    // Each path goes through both the plain write and the batch, so the two cannot drift apart in
    // what they refuse. A fresh batch per case keeps one refusal from affecting the next.
    for (const Case& c : cases) {
        FileRoot::Batch batch(*c.root);
        EXPECT_THROW(c.root->write(c.path, bytesOf("x")), FileError) << c.path;
        EXPECT_THROW(batch.write(c.path, bytesOf("x")), FileError) << c.path;
        // A refused write must leave nothing queued, so the sync that follows has no work and must
        // not throw.
        EXPECT_EQ(batch.pending(), 0u) << c.path;
        batch.sync();
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
    // The read-only case names "res/a.txt"; its folder must not have been created before the
    // refusal.
    EXPECT_FALSE(std::filesystem::exists(rootPath / "res"));

    // A name that is a link is replaced inside the root, never written through.
    std::ofstream(outside / "secret.txt") << "outside";
    std::filesystem::create_symlink(outside / "secret.txt", rootPath / "file-link");
    FileRoot::Batch batch(root);
    batch.write("file-link", bytesOf("inside"));
    batch.sync();
    EXPECT_FALSE(std::filesystem::is_symlink(rootPath / "file-link"));
    EXPECT_EQ(root.read("file-link"), bytesOf("inside"));
    // Read through a root of its own, since the first root refuses to follow links.
    EXPECT_EQ(FileRoot(outside, false).read("secret.txt"), bytesOf("outside"));
}

TEST(FileRootBatch, AFolderSwappedForALinkBetweenWritesKeepsWritesInside)
{
    kv::test::TempDir dir;
    const auto rootPath = dir.path() / "root";
    const auto outside = dir.path() / "outside";
    std::filesystem::create_directories(outside);
    FileRoot root(rootPath, true);
    FileRoot::Batch batch(root);
    // Leaves the batch with a pending file in cache, whose folder it still holds open when the
    // folder is replaced by a link. The next write to cache must notice the swap.
    batch.write("cache/a.bin", bytesOf("a"));
    std::filesystem::remove_all(rootPath / "cache");
    std::filesystem::create_directory_symlink(outside, rootPath / "cache");
    EXPECT_THROW(batch.write("cache/b.bin", bytesOf("b")), FileError);
    batch.sync(); // the folder it kept open is gone: syncing it still succeeds
    // Checked after the sync, so neither the refused write nor the delayed work for a.bin has
    // followed the link.
    EXPECT_TRUE(std::filesystem::is_empty(outside));
}
