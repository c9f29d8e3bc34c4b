// Replays the fuzz targets' inputs through the same entry functions as the libFuzzer programs, in the normal
// sanitizer build: every seed of fuzz/corpus/<target>/ (one test per target) and every kept crash input of
// fuzz/regressions/<target>/<name-of-fault> (one test each, named after the fault). Regressions run with every
// check on; seeds run as the fuzzer does (see passOverPendingFaults()).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"

namespace fs = std::filesystem;
using kv::fuzz::FuzzEntry;

namespace {

// Regressions whose fault is mended in another part of the client that has not landed yet: registered
// DISABLED_ until then. Remove a line to enable its test once the fix is merged.
const std::map<std::string, std::string, std::less<>> kPending = {};

std::vector<std::uint8_t> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> filesIn(const fs::path& dir)
{
    std::vector<fs::path> files;
    if (fs::is_directory(dir)) {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A test name from a file name: letters, digits and underscores.
std::string testName(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class SeedReplay : public testing::Test {
public:
    SeedReplay(FuzzEntry entry, fs::path dir)
        : m_entry(entry)
        , m_dir(std::move(dir))
    {
    }
    void TestBody() override
    {
        const auto files = filesIn(m_dir);
        ASSERT_FALSE(files.empty()) << "no seeds in " << m_dir;
        kv::fuzz::setPassOverPendingFaults(true);
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            m_entry(readFile(file));
        }
    }

private:
    FuzzEntry m_entry;
    fs::path m_dir;
};

class RegressionReplay : public testing::Test {
public:
    RegressionReplay(FuzzEntry entry, fs::path file)
        : m_entry(entry)
        , m_file(std::move(file))
    {
    }
    void TestBody() override
    {
        ASSERT_TRUE(fs::is_regular_file(m_file)) << m_file;
        const auto bytes = readFile(m_file);
        kv::fuzz::setPassOverPendingFaults(false);
        m_entry(bytes);
        kv::fuzz::setPassOverPendingFaults(true);
    }

private:
    FuzzEntry m_entry;
    fs::path m_file;
};

bool registerReplays()
{
    const fs::path root = KV_FUZZ_DIR;
    for (const kv::fuzz::FuzzTarget& target : kv::fuzz::fuzzTargets()) {
        const std::string name(target.name);
        const FuzzEntry entry = target.entry;
        const fs::path seeds = root / "corpus" / name;
        testing::RegisterTest("FuzzSeeds", testName(name).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [=]() -> testing::Test* { return new SeedReplay(entry, seeds); });
        for (const fs::path& file : filesIn(root / "regressions" / name)) {
            const std::string key = name + "/" + file.filename().string();
            const std::string test = (kPending.contains(key) ? "DISABLED_" : "") + testName(key);
            testing::RegisterTest("FuzzRegressions", test.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [=]() -> testing::Test* { return new RegressionReplay(entry, file); });
        }
    }
    return true;
}

const bool g_registered = registerReplays();

} // namespace

TEST(FuzzReplay, EveryTargetHasSeedsAndEveryKeptInputATarget)
{
    const fs::path root = KV_FUZZ_DIR;
    std::vector<std::string> names;
    for (const auto& target : kv::fuzz::fuzzTargets()) {
        names.emplace_back(target.name);
        EXPECT_FALSE(filesIn(root / "corpus" / target.name).empty()) << target.name;
    }
    for (const char* folder : {"corpus", "regressions"}) {
        for (const auto& entry : fs::directory_iterator(root / folder))
            EXPECT_NE(std::find(names.begin(), names.end(), entry.path().filename().string()), names.end())
                << entry.path() << " belongs to no fuzz target";
    }
    for (const auto& [key, fault] : kPending)
        EXPECT_TRUE(fs::is_regular_file(root / "regressions" / key)) << key << " (" << fault << ") is gone";
}

// A target left out of the fuzz project or out of run-fuzz's list would still replay its seeds here while CI
// never fuzzes it: every target is built as a program (fuzz/CMakeLists.txt) and run by a run of every target.
TEST(FuzzReplay, EveryTargetIsBuiltAndFuzzedInCI)
{
    const fs::path root = KV_FUZZ_DIR;
    auto words = [](const fs::path& file, std::string_view open, std::string_view close) {
        std::ifstream in(file);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const std::size_t from = text.find(open);
        const std::size_t to = from == std::string::npos ? from : text.find(close, from + open.size());
        std::vector<std::string> list;
        if (to == std::string::npos)
            return list;
        std::istringstream body(text.substr(from + open.size(), to - from - open.size()));
        for (std::string word; body >> word;)
            list.push_back(word);
        return list;
    };
    const auto ci = words(root / ".." / "scripts" / "run-fuzz", "\nall=(", ")");
    const auto programs = words(root / "CMakeLists.txt", "set(kv_fuzz_targets", ")");
    ASSERT_FALSE(ci.empty());
    ASSERT_FALSE(programs.empty());
    for (const auto& target : kv::fuzz::fuzzTargets()) {
        const std::string name(target.name);
        EXPECT_NE(std::find(ci.begin(), ci.end(), name), ci.end()) << name << " is not in scripts/run-fuzz";
        EXPECT_NE(std::find(programs.begin(), programs.end(), name), programs.end())
            << name << " has no program in fuzz/CMakeLists.txt";
    }
    EXPECT_EQ(ci.size(), kv::fuzz::fuzzTargets().size()) << "scripts/run-fuzz names a target that does not exist";
    // CI runs every target: run-fuzz with a time and no list of targets.
    const auto run = words(root / ".." / ".ci" / "run", "\nscripts/run-fuzz", "\n");
    ASSERT_FALSE(run.empty());
    EXPECT_TRUE(run.size() == 1 || run[1] == "#") << "CI fuzzes only some targets";
}
