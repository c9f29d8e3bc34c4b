/*
 * Checks how packaged resources get from the app folder into storage, from reading single archive
 * entries to whole launches. StepShell overrides the unpacking hooks of the real startup class to
 * record them, and launch() runs it until the main program starts or a simulated crash stops it.
 * What a launch leaves behind is a marker in zipReg: a package that has one is not unpacked again,
 * so the tests look at markers as much as at files. Broken or hostile archives are also given to
 * ResourcePackage directly, some patched byte by byte. The last tests cover local file access and
 * the copy scene without a shell.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/overlay/NativeText.h"
#include "shell/CopyResForAndroidScene.h"
#include "shell/ShellEvent.h"
#include "shell/StartupIOS.h"
#include "tests/shell/ShellFixture.h"

namespace kv::shell::test {
namespace {

// A shell without a logo that records each unpacking step: the entry index it starts at and the texts shown.
class StepShell : public StartupIOS {
public:
    using StartupIOS::StartupIOS;
    std::shared_ptr<RecordingMain> main = std::make_shared<RecordingMain>();
    std::vector<std::int64_t> stepStarts;
    std::vector<std::string> texts;
    std::vector<bool> markerDuring;
    // Must be set before startup(), because unzipFileContent dereferences it for each entry.
    kv::test::TempDir* storage = nullptr;
    // The process dies when the last entry is written, before the package is synced and marked.
    bool crashBeforeSync = false;
    std::size_t unsyncedAtEnd = 0;

protected:
    std::shared_ptr<IMainSwf> getMainSwf() override { return main; }
    void unzipNextFileContent() override
    {
        // Taken before the base call, which moves the index on, so the value is where the step
        // begins.
        stepStarts.push_back(currentZipIndex());
        StartupIOS::unzipNextFileContent();
    }
    bool unzipFileContent() override
    {
        // Looked up before the entry is handled, so a marker written too early shows up at the
        // next entry.
        markerDuring.push_back(std::filesystem::exists(storage->path() / "zipReg/a.zip"));
        const bool more = StartupIOS::unzipFileContent();
        // The base returns false for a package's last entry, whose text is recorded in
        // unzipFileCompleted instead. With 25 entries, 24 texts come from here and one from there.
        if (more)
            texts.push_back(statusText());
        return more;
    }
    void unzipFileCompleted() override
    {
        // A package without entries has shown no progress, so there is no text to record for it.
        if (!texts.empty() || currentZipIndex() > 0)
            texts.push_back(statusText());
        // Has to be read before the base call, which syncs the entries and brings the count to 0.
        unsyncedAtEnd = unsyncedEntries();
        // Returning without the base call leaves out the sync and the marker, and startup goes no
        // further, so the main program is never reached.
        if (crashBeforeSync)
            return;
        StartupIOS::unzipFileCompleted();
    }
};

class UnpackTest : public ::testing::Test, protected ShellGround {
protected:
    void SetUp() override
    {
        overlay.setStageSize(1152, 768);
        writeFile(app.path() / "config.inf",
                  R"({"resourceUrl": ")" + server.baseUrl() +
                      R"(/res/resourceUrl?v=", "version": "1", "platform": "p", "osType": 2})");
        writeFile(
            app.path() / "diversity.inf",
            R"({"loading": "L", "checkUnZip": "C", "unziping": "解压", "unzipdetail": "不耗流量", "entering": "E"})");
        server.setBody("/res/resourceUrl", "http://res.example/");
    }

    std::shared_ptr<StepShell> launch(bool crashBeforeSync = false)
    {
        // The shell is made directly and started by hand, because the storage pointer and the
        // crash flag must be set between construction and startup().
        auto shell = std::make_shared<StepShell>(ShellServices{loop, appRoot, storageRoot, http, overlay});
        shell->storage = &storage;
        shell->crashBeforeSync = crashBeforeSync;
        shell->startup();
        overlay.root().addChild(shell);
        loop.poll(); // no logo: the request starts at once
        EXPECT_TRUE(loop.runUntil([&] { return !shell->resourceServerUrl().empty(); }));
        for (int i = 0; i < 10 && !shell->mainSwf(); ++i)
            loop.advance(1);
        // Holds for each launch in these tests: whatever is wrong with a package, the main program
        // still starts, and only the simulated crash prevents it. EXPECT is used because ASSERT
        // cannot return from a function that yields a value.
        EXPECT_EQ(shell->mainSwf() != nullptr, !crashBeforeSync);
        return shell;
    }

    static std::vector<std::pair<std::string, std::string>> entries(int count)
    {
        std::vector<std::pair<std::string, std::string>> result;
        for (int i = 0; i < count; ++i)
            result.emplace_back("ui/f" + std::to_string(i) + ".txt", "content " + std::to_string(i));
        return result;
    }
};

TEST_F(UnpackTest, OnlyLowerCaseZipIsUnpackedInStepsOfTenWithProgressAndMarkerLast)
{
    writeZip(app.path() / "zip/a.zip", entries(25));
    writeZip(app.path() / "zip/b.ZIP", entries(3));
    writeFile(app.path() / "zip/notes.txt", "x");
    auto shell = launch();
    // With 25 entries the steps cover 0 to 9, 10 to 19 and 20 to 24.
    EXPECT_EQ(shell->stepStarts, (std::vector<std::int64_t>{0, 10, 20}));
    ASSERT_EQ(shell->texts.size(), 25u);
    // The number shown is the zero-based index of the entry just handled, so the count runs from
    // 0/25 to 24/25 and never shows 25/25.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(shell->texts[static_cast<std::size_t>(i)], "解压" + std::to_string(i) + "/25\r\n（不耗流量）");
    EXPECT_EQ(std::count(shell->markerDuring.begin(), shell->markerDuring.end(), true), 0);
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "zipReg/b.ZIP"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "zipReg/notes.txt"));
    EXPECT_EQ(*storageRoot.read("res/ui/f24.txt"),
              std::vector<std::uint8_t>({'c', 'o', 'n', 't', 'e', 'n', 't', ' ', '2', '4'}));
    // Removing an unpacked file shows that the marker alone decides: the second launch neither
    // looks for the file nor restores it.
    std::filesystem::remove(storage.path() / "res/ui/f0.txt");
    auto again = launch();
    EXPECT_TRUE(again->stepStarts.empty());
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/ui/f0.txt"));
}

// A refusal comes from the package itself and would repeat at every launch: the package is marked done, the
// refusal logged.
TEST_F(UnpackTest, TraversalEntriesAreRefusedAndThePackageIsMarkedDone)
{
    for (const std::string bad :
         {"../evil.txt", "/abs.txt", "a/../../evil.txt", "C:/evil.txt", "a\\..\\evil.txt", "./x.txt"}) {
        // Without this the marker from the previous name would make the launch skip the new
        // archive.
        std::filesystem::remove_all(storage.path() / "zipReg");
        // The good entry comes first, and refusing the bad one does not undo it.
        writeZip(app.path() / "zip/a.zip", {{"ok.txt", "fine"}, {bad, "bad"}});
        auto shell = launch();
        EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/ok.txt")) << bad;
        EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/a.zip")) << bad;
        // Entries are unpacked below res, so "../evil.txt" and "a/../../evil.txt" would both end
        // up here if they were followed.
        EXPECT_FALSE(std::filesystem::exists(storage.path() / "evil.txt")) << bad;
        EXPECT_FALSE(std::filesystem::exists(storage.path().parent_path() / "evil.txt")) << bad;
        EXPECT_FALSE(std::filesystem::exists(storage.path() / "abs.txt")) << bad;
    }
}

TEST_F(UnpackTest, EntryNamesTable)
{
    struct Case {
        const char* name;
        bool safe;
    };
    // A trailing slash is allowed because it names a folder, but an empty part in the middle is
    // not. Single dots, double dots, a drive colon, backslashes and control characters such as a
    // line break are refused wherever they stand.
    for (const Case& c : {Case{"a.png", true}, Case{"ui/x/y.atf", true}, Case{"ui/", true}, Case{"", false},
                          Case{"/a", false}, Case{"a//b", false}, Case{"..", false}, Case{"a/./b", false},
                          Case{"D:x", false}, Case{"a\\b", false}, Case{"a\nb", false}, Case{"x/..", false}}) {
        EXPECT_EQ(ResourcePackage::isSafeEntryName(c.name), c.safe) << c.name;
    }
    // The explicit length keeps the NUL in the view. Built from the bare literal, the name would
    // end at "a" and pass.
    EXPECT_FALSE(ResourcePackage::isSafeEntryName(std::string_view("a\0b", 3)));
}

TEST_F(UnpackTest, NulInsideAnEntryNameIsRefused)
{
    // Q holds the place of the NUL, which could not be passed through a C string. Both are one
    // byte, so the name length and all offsets in the archive stay valid after the swap.
    writeZip(app.path() / "nul.zip", {{"ok.txt", "1"}, {"evil.txtQ.png", "2"}});
    auto bytes = *appRoot.read("nul.zip");
    // The name's Q becomes a NUL in the local header and the central directory alike, so a C string reads
    // "evil.txt".
    int patched = 0;
    // Starts at 3 because each match looks back over the three letters before the Q.
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        if (bytes[i] == 'Q' && bytes[i - 1] == 't' && bytes[i - 2] == 'x' && bytes[i - 3] == 't') {
            bytes[i] = 0;
            ++patched;
        }
    }
    // One hit per copy of the name; another count would mean the pattern matched elsewhere or
    // missed a header.
    ASSERT_EQ(patched, 2);
    std::string error;
    auto package = ResourcePackage::open(bytes, error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->read(0).status, ResourcePackage::Entry::Status::Ok);
    EXPECT_EQ(package->read(1).status, ResourcePackage::Entry::Status::BadName);
}

// Unlike a refused name, a failed write is down to the device and may succeed later, so the
// package must stay unmarked.
TEST_F(UnpackTest, FailedEntryLeavesNoMarkerAndIsRetriedNextLaunch)
{
    writeZip(app.path() / "zip/a.zip", {{"one.txt", "1"}, {"blocked/two.txt", "2"}});
    // A file where a folder is needed: the second entry cannot be written.
    writeFile(storage.path() / "res/blocked", "in the way");
    // The first entry stays on disk even though its package did not finish.
    launch();
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/one.txt"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
    std::filesystem::remove(storage.path() / "res/blocked");
    launch();
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/blocked/two.txt"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
}

TEST_F(UnpackTest, ACrashBeforeThePackageIsSyncedLeavesNoMarkerAndTheNextLaunchUnpacksAgain)
{
    writeZip(app.path() / "zip/a.zip", entries(25));
    // All 25 entries are written here; only the completion step is cut off.
    auto crashed = launch(true);
    // Every entry waited for the package's one sync: none was made durable on its own.
    EXPECT_EQ(crashed->unsyncedAtEnd, 25u);
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
    // What the crash may cost: an unsynced entry lost.
    std::filesystem::remove(storage.path() / "res/ui/f3.txt");

    auto again = launch();
    // Unpacking starts over at entry 0 instead of resuming, which is how the lost file comes back.
    EXPECT_EQ(again->stepStarts, (std::vector<std::int64_t>{0, 10, 20}));
    EXPECT_EQ(again->unsyncedAtEnd, 25u);
    EXPECT_EQ(again->unsyncedEntries(), 0u); // synced before the marker
    EXPECT_EQ(storageRoot.read("res/ui/f3.txt"),
              std::vector<std::uint8_t>({'c', 'o', 'n', 't', 'e', 'n', 't', ' ', '3'}));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
}

TEST_F(UnpackTest, UnreadableArchiveIsSkippedWithoutMarkerAndEmptyOneGetsOne)
{
    // It begins like an archive but cannot be opened, so it gets no marker and is tried again at
    // the next launch.
    writeFile(app.path() / "zip/broken.zip", "PK not really");
    // libzip writes no file for an archive without entries: the end record alone.
    writeFile(app.path() / "zip/empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    auto shell = launch();
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "zipReg/broken.zip"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/empty.zip"));
    EXPECT_EQ(shell->main->calls.back(), "startMainGame");
}

TEST_F(UnpackTest, OversizedEntriesAreRefused)
{
    std::string big(4096, 'z');
    const std::vector<std::uint8_t> bytes = [&] {
        writeZip(app.path() / "bomb.zip", {{"small.txt", "s"}, {"big.bin", big}});
        return *appRoot.read("bomb.zip");
    }();
    std::string error;
    PackageLimits limits;
    // One byte passes and 4096 exceed 1000. The refusal belongs to the entry, so the package still
    // opens and its other entry stays readable.
    limits.maxEntryBytes = 1000;
    auto package = ResourcePackage::open(bytes, error, limits);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->read(0).status, ResourcePackage::Entry::Status::Ok);
    EXPECT_EQ(package->read(1).status, ResourcePackage::Entry::Status::TooLarge);
    // Going back to the defaults first makes sure the total alone is what refuses big.bin: 1 byte
    // fits into 2000, another 4096 do not.
    limits = {};
    limits.maxTotalBytes = 2000;
    package = ResourcePackage::open(bytes, error, limits);
    EXPECT_EQ(package->read(0).status, ResourcePackage::Entry::Status::Ok);
    EXPECT_EQ(package->read(1).status, ResourcePackage::Entry::Status::TooLarge);
    limits = {};
    // Too many entries is a fault of the whole archive, so open() itself fails: there are two and
    // one is allowed.
    limits.maxEntries = 1;
    EXPECT_FALSE(ResourcePackage::open(bytes, error, limits));
}

// An entry that declares far more than it holds costs what it holds, and says so; nothing of the declared size
// is allocated.
TEST_F(UnpackTest, AnEntryDeclaringMoreThanItHoldsIsRefusedWithTheRealError)
{
    const std::string content = "0123456789";
    // Both methods are tried because a stored entry and a deflated one can fail at different
    // points in libzip.
    for (const bool store : {true, false}) {
        SCOPED_TRACE(store ? "stored" : "deflated");
        std::filesystem::create_directories(app.path());
        {
            int error = 0;
            // The archive is made with libzip directly, since the test has to choose the
            // compression method of the entry.
            zip_t* archive = zip_open((app.path() / "lie.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
            ASSERT_NE(archive, nullptr);
            // The 0 tells libzip not to free the buffer. The data is read only in zip_close, so
            // content has to live until then.
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            const zip_int64_t index = zip_file_add(archive, "lie.bin", source, ZIP_FL_ENC_UTF_8);
            ASSERT_GE(index, 0);
            ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                               store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0),
                      0);
            ASSERT_EQ(zip_close(archive), 0);
        }
        auto bytes = *appRoot.read("lie.zip");
        // The uncompressed size, in the local header (offset 22) and the central directory (offset 24), becomes
        // 256 MB less one byte.
        const std::uint32_t declared = (256u << 20) - 1;
        // Zip fields are little-endian, so the lowest byte goes first: 0x0FFFFFFF is written as FF
        // FF FF 0F.
        auto patch = [&](std::size_t at) {
            for (int i = 0; i < 4; ++i)
                bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(declared >> (8 * i));
        };
        // The only entry's local header starts at byte 0, so its field offset is also the offset
        // in the file.
        patch(22);
        bool central = false;
        // Looks for the central directory signature, PK followed by 1 and 2. A central header has
        // 46 fixed bytes, and the bound keeps the patched field inside the buffer.
        for (std::size_t i = 0; i + 46 < bytes.size(); ++i)
            if (bytes[i] == 0x50 && bytes[i + 1] == 0x4b && bytes[i + 2] == 1 && bytes[i + 3] == 2) {
                patch(i + 24);
                central = true;
            }
        ASSERT_TRUE(central);
        std::string error;
        auto package = ResourcePackage::open(bytes, error);
        ASSERT_TRUE(package) << error;
        const ResourcePackage::Entry entry = package->read(0);
        EXPECT_EQ(entry.status, ResourcePackage::Entry::Status::ReadError);
        // libzip's own complaint where it has one, else what the entry holds; never "No error".
        EXPECT_FALSE(entry.error.empty());
        EXPECT_EQ(entry.error.find("No error"), std::string::npos) << entry.error;
        // Inflating the deflated entry ends normally after 10 bytes, so the message is the
        // package's own and can be compared word for word. For the stored one the wording is left
        // open.
        if (!store) {
            EXPECT_EQ(entry.error, "the entry holds 10 bytes, not the " + std::to_string(declared) + " it declares");
        }
        // Under 1 MB of capacity shows that the buffer grew with the data and was not reserved
        // from the declared 256 MB.
        EXPECT_LT(entry.bytes.capacity(), 1u << 20);
    }
}

// A zip bomb is refused by the ratio of what it inflates to over what it takes, per entry and per package,
// long before the total bound; the package is marked done so the next launch does not unpack it again.
TEST_F(UnpackTest, EntriesPastTheCompressionRatioAreRefusedAndThePackageIsDone)
{
    // Eight megabytes of zeros deflate to a few kilobytes, far beyond the ratio of 100.
    const std::string zeros(8u << 20, '\0');
    {
        writeZip(app.path() / "bomb.zip", {{"small.txt", "s"}, {"zeros.bin", zeros}});
        std::string error;
        auto package = ResourcePackage::open(*appRoot.read("bomb.zip"), error);
        ASSERT_TRUE(package) << error;
        EXPECT_EQ(package->read(0).status, ResourcePackage::Entry::Status::Ok);
        const ResourcePackage::Entry bomb = package->read(1);
        EXPECT_EQ(bomb.status, ResourcePackage::Entry::Status::TooLarge);
        EXPECT_NE(bomb.error.find("inflates past 100 times"), std::string::npos) << bomb.error;
    }
    {
        // Many entries each below the free size still meet the package's own ratio.
        std::vector<std::pair<std::string, std::string>> many;
        // Each entry is 1 MB and the package 12 MB, so only the ratio added up over the package
        // can refuse any of them.
        const std::string under(1u << 20, '\0');
        for (int i = 0; i < 12; ++i)
            many.emplace_back("z" + std::to_string(i), under);
        writeZip(app.path() / "many.zip", many);
        std::string error;
        auto package = ResourcePackage::open(*appRoot.read("many.zip"), error);
        ASSERT_TRUE(package) << error;
        int refused = 0;
        // Adds 1 for each refused entry. The test asks for at least one, since the exact number
        // depends on how well the zeros compress.
        for (std::int64_t i = 0; i < package->numEntries(); ++i)
            refused += package->read(i).status == ResourcePackage::Entry::Status::TooLarge;
        EXPECT_GT(refused, 0);
    }

    writeZip(app.path() / "zip/a.zip", {{"ok.txt", "fine"}, {"zeros.bin", zeros}});
    // Must exist before launch() to catch the lines logged while unpacking.
    platform::LogCapture log;
    auto shell = launch();
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/ok.txt"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/zeros.bin"));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
    // Entries are logged by zero-based index, so entry 1 is zeros.bin.
    EXPECT_TRUE(log.contains("entry 1 refused: the entry inflates past"));
    EXPECT_TRUE(log.contains("is not tried again"));
    auto again = launch();
    EXPECT_TRUE(again->stepStarts.empty());
}

// A package with a symbolic link in it was not made by our tools: it is refused whole, once, with the reason
// logged; the game starts with what is installed, and the next launch does not try it again.
TEST_F(UnpackTest, APackageWithASymbolicLinkIsRefusedOnceAndTheGameGoesOn)
{
    writeFile(storage.path() / "res/ui/kept.txt", "installed");
    const std::filesystem::path path = app.path() / "zip/a.zip";
    std::filesystem::create_directories(path.parent_path());
    // The order matters: a plain file, then ui as a link to /etc, then a file whose path would
    // lead through that link. The vector also has to outlive zip_close, because libzip only
    // borrows the contents.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"ui/one.txt", "1"}, {"ui", "/etc"}, {"ui/two.txt", "2"}};
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        // These are Unix modes in octal: 0120000 marks a symbolic link and 0100000 a regular file,
        // with the permissions in the low digits. The zip format keeps them in the upper 16 bits
        // of the external attributes, hence the shift.
        const zip_uint32_t mode = name == "ui" ? 0120777 : 0100644;
        ASSERT_EQ(
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16),
            0);
    }
    ASSERT_EQ(zip_close(archive), 0);
    {
        std::string why;
        auto package = ResourcePackage::open(*appRoot.read("zip/a.zip"), why);
        ASSERT_TRUE(package) << why;
        EXPECT_EQ(package->linkEntry(), "ui");
        // Read one at a time, the entries before the link are still good. Refusing the whole
        // package is the shell's decision, made from linkEntry().
        EXPECT_EQ(package->read(0).status, ResourcePackage::Entry::Status::Ok);
        EXPECT_EQ(package->read(1).status, ResourcePackage::Entry::Status::Link);
    }
    platform::LogCapture log;
    auto shell = launch();
    EXPECT_TRUE(log.contains("package a.zip is refused: its entry ui is a symbolic link; it is not tried again"));
    EXPECT_TRUE(shell->stepStarts.empty()) << "nothing of it is unpacked";
    // This entry stands before the link in the archive, so its absence shows that links are looked
    // for before anything is written.
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "res/ui/one.txt"));
    EXPECT_EQ(*storageRoot.read("res/ui/kept.txt"),
              std::vector<std::uint8_t>({'i', 'n', 's', 't', 'a', 'l', 'l', 'e', 'd'}));
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "zipReg/a.zip"));
    EXPECT_EQ(shell->main->calls.back(), "startMainGame");
    // A fresh capture, so the line from the first launch cannot be mistaken for one from the
    // second.
    platform::LogCapture next;
    auto again = launch();
    EXPECT_FALSE(next.contains("symbolic link"));
    EXPECT_EQ(again->main->calls.back(), "startMainGame");
}

TEST_F(UnpackTest, LocalResourcesByOsType)
{
    // The first letter tells where the bytes came from: a for the app folder, s for storage.
    writeFile(app.path() / "res/a.png", "app");
    writeFile(storage.path() / "res/a.png", "storage");
    writeFile(app.path() / "res/only.png", "shipped");
    LocalResources local(appRoot, storageRoot);
    local.setOsType(ShellOSEnum::IOS);
    EXPECT_EQ(local.loadLocalResource("/res/a.png")->front(), 'a');
    local.setOsType(ShellOSEnum::ANDROID);
    EXPECT_EQ(local.loadLocalResource("res/a.png")->front(), 's');
    // The next three checks depend on their order. On Android the shipped file does not count as
    // local until loadLocalResource has fetched it from the app folder, and after that it does.
    EXPECT_FALSE(local.checkLocalResource("/res/only.png"));
    EXPECT_EQ(local.loadLocalResource("res/only.png")->front(), 's');
    EXPECT_TRUE(local.checkLocalResource("/res/only.png"));
    EXPECT_EQ(local.checkLocalResource("res/only.png"), local.checkLocalResource("/res/only.png"));
    // The folders ui/x do not exist yet; saving creates them.
    local.saveLocalResource(std::vector<std::uint8_t>{'x'}, "res/ui/x/y.atf");
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "res/ui/x/y.atf"));
    EXPECT_TRUE(local.isFileExists((storage.path() / "res/a.png").string()));
    // This takes a full path and answers only for places inside the resource roots. The file may
    // well exist on the machine and still be reported as missing, and so is a path that climbs out
    // with "..".
    EXPECT_FALSE(local.isFileExists("/etc/passwd"));
    EXPECT_FALSE(local.isFileExists((storage.path() / "../x").string()));
    local.setOsType(ShellOSEnum::WINDOWS);
    // Both roots hold this file, but on this system type neither is consulted.
    EXPECT_FALSE(local.loadLocalResource("res/a.png"));
}

TEST_F(UnpackTest, CopySceneCopiesMatchingIdsInOneFrameAndCallsBackOnce)
{
    std::vector<std::string> ids;
    // Ids 2 and 7 begin with "ui/", while the others merely contain it, so a search anywhere in
    // the id would copy all ten.
    for (int i = 0; i < 10; ++i)
        ids.push_back(i == 2 || i == 7 ? "ui/r" + std::to_string(i) : "effect/ui/r" + std::to_string(i));
    std::vector<std::string> copied;
    CopyResForAndroidScene::Sources sources;
    sources.prefixes = {"ui/", "map/"};
    sources.resourceCount = [&] { return ids.size(); };
    sources.resourceId = [&](std::size_t i) { return ids[i]; };
    sources.localLocation = [&](std::size_t i) { return "res/" + ids[i]; };
    sources.copyRes = [&](const std::string& url) { copied.push_back(url); };
    auto scene = CopyResForAndroidScene::create(sources);
    std::vector<std::string> messages;
    // The parent of the scene on the native layer: a container that is also the dispatcher.
    struct Holder : platform::NativeSprite, scene::EventDispatcher { };
    auto holder = std::make_shared<Holder>();
    holder->addChild(scene);
    auto holderSub = holder->subscribe(ShellEvent::SHELL_MESSAGE, [&](scene::Event& e) {
        // The cast to a reference throws if an event of another type arrives, so a wrong event
        // fails the test.
        messages.push_back(*dynamic_cast<ShellEvent&>(e).shellMessage);
    });
    int calls = 0;
    scene->startCopyRes([&] { ++calls; });
    // One frame goes through all ten ids, calls back and takes the scene off its parent.
    scene->enterFrame();
    EXPECT_EQ(copied, (std::vector<std::string>{"res/ui/r2", "res/ui/r7"}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->parent());
    ASSERT_EQ(messages.size(), 2u);
    // The message shows the zero-based index among all ids, not the number copied: the second copy
    // is id 7, hence 7/10.
    EXPECT_NE(messages[1].find("\n正在为安卓做完整安装 7/10"), std::string::npos);
    scene->enterFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(UnpackTest, CopySceneWithoutPrefixesCopiesNothingAndCompletesWithoutAParent)
{
    int copies = 0;
    CopyResForAndroidScene::Sources sources;
    // All four ids begin with "ui/", yet an empty prefix list matches nothing instead of
    // everything. localLocation can stay unset because it is needed only for an id that matches.
    sources.resourceCount = [] { return std::size_t{4}; };
    sources.resourceId = [](std::size_t i) { return "ui/" + std::to_string(i); };
    sources.copyRes = [&](const std::string&) { ++copies; };
    auto scene = CopyResForAndroidScene::create(sources);
    int calls = 0;
    scene->enterFrame();
    EXPECT_EQ(calls, 0) << "frames before startCopyRes do nothing";
    scene->startCopyRes([&] { ++calls; });
    // The scene was never added to a container, so it has to finish without a parent to send
    // messages to or to leave.
    scene->enterFrame();
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(UnpackTest, CopyToStorageDropsOneSlashAndStaysInsideBothRoots)
{
    writeFile(app.path() / "a", "A");
    LocalResources local(appRoot, storageRoot);
    local.copyResToStorageDirectory("//a");
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "a"));
    // The file lies next to the app folder, exactly where "../outside.txt" would lead from inside
    // it.
    writeFile(app.path().parent_path() / "outside.txt", "secret");
    local.copyResToStorageDirectory("../outside.txt");
    local.copyResToStorageDirectory("///a");
    EXPECT_FALSE(std::filesystem::exists(storage.path().parent_path() / "outside.txt.copy"));
    EXPECT_FALSE(std::filesystem::exists(storage.path() / "outside.txt"));
    // It was written outside the app folder, so the test removes it itself.
    std::filesystem::remove(app.path().parent_path() / "outside.txt");
}

} // namespace
} // namespace kv::shell::test
