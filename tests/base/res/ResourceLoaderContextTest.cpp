#include "base/res/ResourceLoaderContext.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/files/FileRoot.h"
#include "tests/support/TestSupport.h"

namespace kv::base {
namespace {

void writeFile(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "ID3";
}

// The sound manager looks for a local copy of a track as "app-storage:" + path, then "app:" + path: each asks
// about that one root, and a path that would leave it is not found.
TEST(ResourceLoaderContextTest, FileExistsFollowsTheRootItsPrefixNames)
{
    test::TempDir app;
    test::TempDir storage;
    writeFile(storage.path() / "res/music/stored.mp3");
    writeFile(app.path() / "res/music/shipped.mp3");
    writeFile(app.path() / "secret.txt");
    ResourceLoaderContext context;
    context.setAppEnvironment("http://127.0.0.1:1/", std::make_shared<platform::Files>(app.path(), storage.path()));
    ASSERT_TRUE(context.isFileExistsFun);

    struct Case {
        const char* location;
        bool exists;
    };
    const Case cases[] = {
        {"app-storage:res/music/stored.mp3", true},
        {"app:res/music/shipped.mp3", true},
        {"app:/res/music/shipped.mp3", true},
        {"app-storage:res/music/shipped.mp3", false}, // only in the other root
        {"app:res/music/stored.mp3", false},
        {"app-storage:res/music/none.mp3", false},
        {"res/music/stored.mp3", true}, // no prefix: either tree
        {"res/music/shipped.mp3", true},
        {"app-storage:../app/secret.txt", false},
        {"app-storage:res/../../secret.txt", false},
        {"app-storage://host/res/music/stored.mp3", false},
        {"app-storage:file:res/music/stored.mp3", false},
        {"app-storage:", false},
        {"file:res/music/stored.mp3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(context.isFileExistsFun(c.location), c.exists) << c.location;
}

} // namespace
} // namespace kv::base
