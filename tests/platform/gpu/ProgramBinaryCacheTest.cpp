/*
 * Checks the disk cache of GPU programs, first by itself with an invented entry, then through a
 * GLES context that compiles on one run and loads on the next. Entries are files named by a key
 * that depends on the driver and both shader sources. The rule behind the tests is that an
 * unusable entry counts as a missing one, so the program is compiled again and the entry replaced.
 * The runs of the context test share nothing but the cache's folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gpu/GlesContext.h"
#include "platform/gpu/ProgramBinaryCache.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;

namespace {

constexpr const char* kVertex =
    "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
// The colour comes from fc[0] alone, so the pixel read back also shows that a program loaded from
// the cache still takes its constants.
constexpr const char* kFragment =
    "#version 300 es\nprecision mediump float;\nuniform vec4 fc[1];\nout vec4 o;\nvoid main() { o = fc[0]; }\n";

ProgramBinaryCache::Entry sampleEntry() { return ProgramBinaryCache::Entry{0x1234, {1, 2, 3, 4, 5, 6, 7}}; }

} // namespace

TEST(ProgramBinaryCache, KeysDependOnTheDriverAndBothSources)
{
    const std::string base = ProgramBinaryCache::key("driver", "v", "f");
    EXPECT_EQ(base.size(), 32u);
    EXPECT_EQ(base, ProgramBinaryCache::key("driver", "v", "f"));
    EXPECT_NE(base, ProgramBinaryCache::key("driver 2", "v", "f"));
    EXPECT_NE(base, ProgramBinaryCache::key("driver", "v2", "f"));
    EXPECT_NE(base, ProgramBinaryCache::key("driver", "v", "f2"));
    // Both calls join up to the same "abcf", so the key has to take in where one part ends and the
    // next begins.
    EXPECT_NE(ProgramBinaryCache::key("ab", "c", "f"), ProgramBinaryCache::key("a", "bc", "f")) << "no shifting";
}

TEST(ProgramBinaryCache, BrokenOrForeignEntriesCountAsMissing)
{
    kv::test::TempDir dir;
    ProgramBinaryCache cache(FileRoot(dir.path(), true));
    const std::string key = ProgramBinaryCache::key("d", "v", "f");
    const std::string other = ProgramBinaryCache::key("d", "v", "g");
    EXPECT_FALSE(cache.load(key));
    cache.store(key, sampleEntry());
    auto loaded = cache.load(key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->format, 0x1234u);
    EXPECT_EQ(loaded->binary, sampleEntry().binary);

    // pathOf answers relative to the cache's root, so the folder is put in front to reach the file
    // directly.
    const std::filesystem::path file = dir.path() / cache.pathOf(key);
    std::ifstream in(file, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    in.close();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string longer = good + "extra";
    std::string badVersion = good;
    // The version follows the four bytes of the magic.
    badVersion[4] = 9;
    const Case cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 20)},
        {"truncated binary", good.substr(0, good.size() - 1)},
        {"trailing bytes", longer},
        {"wrong magic", badMagic},
        {"unknown version", badVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before load opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(cache.load(key));
    }
    // Another key's entry copied under this key's name.
    cache.store(other, sampleEntry());
    // The copied file is whole and well formed, so none of the checks above would reject it. Only
    // what ties an entry to its own key can.
    std::filesystem::copy_file(dir.path() / cache.pathOf(other), file,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(cache.load(key));
    EXPECT_FALSE(cache.load("../../etc/passwd")) << "only keys name entries";
    cache.store(key, sampleEntry());
    EXPECT_TRUE(cache.load(key)) << "a fresh store replaces a broken entry";
}

TEST(GlesContext, ProgramsComeFromTheBinaryCacheOnTheNextRun)
{
    std::string reason;
    // Probed out here because a skip returns from the function it stands in, and inside the lambda
    // it would leave only the lambda. The probing context is not used further.
    KV_GPU_OR_SKIP(GlesContext::createHeadless(8, 8, &reason), reason);
    kv::test::TempDir dir;
    // One run: a context with the cache makes the program and draws a full-screen triangle pair in its colour.
    auto run = [&](std::int32_t* compiled, std::int32_t* loaded) {
        auto context = GlesContext::createHeadless(8, 8, nullptr);
        // Has to come before createProgram, which looks in the cache.
        context->setProgramCache(ProgramBinaryCache(FileRoot(dir.path(), true)));
        const ProgramHandle program = context->createProgram(kVertex, kFragment);
        EXPECT_TRUE(program);
        context->setProgram(program);
        const float colour[4] = {0, 1, 0, 1};
        context->setFragmentConstants(0, colour, 1);
        const VertexBufferHandle vertices = context->createVertexBuffer(4, 2);
        // The corners span all of clip space, so (4, 4) lies inside the quad. The clear is black,
        // so green there can come only from the draw.
        const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        context->uploadVertexBuffer(vertices, corners, 0, 4);
        context->setVertexAttribute(0, vertices, 0, VertexFormat::Float2);
        const IndexBufferHandle indices = context->createIndexBuffer(6);
        const std::uint16_t quad[6] = {0, 1, 2, 1, 3, 2};
        context->uploadIndexBuffer(indices, quad, 0, 6);
        context->clear(0, 0, 0, 1);
        context->drawTriangles(indices, 0, 2);
        EXPECT_EQ(context->readBackBuffer().pixel(4, 4), 0x00FF00FFu);
        *compiled = context->programsCompiled();
        *loaded = context->programsLoadedFromCache();
    };
    std::int32_t compiled = 0, loaded = 0;
    run(&compiled, &loaded);
    EXPECT_EQ(compiled, 1);
    EXPECT_EQ(loaded, 0);
    // A driver without program binaries leaves no entry behind, and the rest cannot be tried
    // there. The counts checked above hold either way.
    std::vector<std::filesystem::path> entries;
    if (std::filesystem::exists(dir.path() / "program-cache"))
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "program-cache"))
            entries.push_back(entry.path());
    if (entries.empty())
        GTEST_SKIP() << "this driver offers no program binaries";
    ASSERT_EQ(entries.size(), 1u);

    // A new context holds no programs, so with nothing compiled this one came from the file.
    run(&compiled, &loaded);
    EXPECT_EQ(compiled, 0) << "loaded, not compiled";
    EXPECT_EQ(loaded, 1);

    // A damaged entry is ignored, the program compiled and the entry written anew.
    std::ofstream(entries[0], std::ios::binary | std::ios::trunc) << "KVPB garbage";
    run(&compiled, &loaded);
    EXPECT_EQ(compiled, 1);
    EXPECT_EQ(loaded, 0);
    run(&compiled, &loaded);
    EXPECT_EQ(loaded, 1) << "the rewritten entry serves the next run";
}
