#include "ui/texture/WindowResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/JSONUtil.h"
#include "base/RunScope.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "platform/image/Image.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "ui/WindowSystem.h"
#include "ui/texture/AtlasUse.h"

namespace kv::ui {
namespace {

constexpr const char* kLayout = R"({"class": "ResUIMC", "children": []})";

std::shared_ptr<const rapidjson::Document> pack(std::string_view json)
{
    auto doc = std::make_shared<rapidjson::Document>();
    EXPECT_EQ(base::JSONUtil::parse(*doc, json), "");
    return doc;
}

// Every case starts and ends with no run and no window system, and a resource table with one atlas.
class WindowResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base::RunScope::end();
        ASSERT_EQ(WindowSystem::current(), nullptr);
        scene.host.setHandleLostContext(true);
        scene.host.makeCurrent();
        base::ResourceManager::initializeInstance(R"({"resources":[]})",
                                                  std::make_shared<base::ResourceLoaderContext>());
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = "ui/a.atf";
        record->url = "ui/a.atf";
        auto image = std::make_shared<platform::Image>();
        image->width = 4;
        image->height = 4;
        image->pixels.assign(4 * 4 * 4, 200);
        record->content = image;
        base::ResourceManager::instance()->addResource(record);
    }
    void TearDown() override
    {
        base::RunScope::end();
        base::ResourceManager::clearInstance();
    }
    // Fills the current window system's resources through the class-wide calls.
    static void fill(std::string_view text)
    {
        ASSERT_TRUE(LayoutLibrary::add("ResUIMC", kLayout));
        DiversityManager::init(pack(std::string(R"({"Common": {"hello": ")") + std::string(text) + R"("}})"));
        UITextureUses::regUseUITexture("ui/a.atf", true, false);
        ASSERT_TRUE(UITextureCache::getUITextureByRes("ui/a.atf"));
    }
    std::size_t live() const { return scene.context.liveTextures(); }

    test::RecordingScene scene;
};

// The class-wide calls reach the current window system's resources only: a second run sees nothing of the
// first, and the first's come back unchanged once the second ends.
TEST_F(WindowResourcesTest, EachWindowSystemKeepsItsOwnResources)
{
    auto first = std::make_unique<WindowSystem>();
    fill("first");
    {
        WindowSystem second;
        EXPECT_FALSE(LayoutLibrary::find("ResUIMC"));
        EXPECT_EQ(LayoutLibrary::parseCount(), 0u);
        EXPECT_EQ(DiversityManager::getString("Common", "hello"), "");
        EXPECT_EQ(DiversityManager::diversityStrConfig(), nullptr);
        EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
        fill("second");
        EXPECT_EQ(DiversityManager::getString("Common", "hello"), "second");
        EXPECT_NE(&second.resources(), &first->resources());
    }
    EXPECT_EQ(WindowSystem::current(), first.get());
    EXPECT_TRUE(LayoutLibrary::find("ResUIMC"));
    EXPECT_EQ(LayoutLibrary::parseCount(), 1u);
    EXPECT_EQ(DiversityManager::getString("Common", "hello"), "first");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
    first.reset();
    EXPECT_EQ(DiversityManager::getString("Common", "hello"), "");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
}

// The run's atlases end with its window system, while the GPU context lives: no copy is left behind, and a
// texture an image still holds survives a lost context without it.
TEST_F(WindowResourcesTest, DroppingTheWindowSystemFreesItsAtlases)
{
    auto windows = std::make_unique<WindowSystem>();
    // A use that outlives its window system gives nothing back to it.
    AtlasUse use("ui/a.atf");
    auto kept = UITextureCache::getUITextureByRes("ui/a.atf");
    ASSERT_TRUE(kept);
    auto empty = UITextureCache::emptyTexture();
    ASSERT_EQ(live(), 2u);
    empty.reset();
    windows.reset();
    EXPECT_EQ(live(), 1u) << "only the texture the test still holds";
    kept.reset();
    EXPECT_EQ(live(), 0u);

    windows = std::make_unique<WindowSystem>();
    UITextureUses::regUseUITexture("ui/a.atf", true);
    auto held = UITextureCache::getUITextureByRes("ui/a.atf");
    windows.reset();
    scene.context.loseContext();
    scene.context.restoreContext();
    scene.host.contextCreated();
    // It restores as a plain texture; the store that went is not called (a freed store would be).
    EXPECT_TRUE(held->root()->base());
}

// Without a window system the queries answer nothing and make none; a call that keeps something makes the one
// the run's end drops, with what it kept.
TEST_F(WindowResourcesTest, WithoutAWindowSystemOnlyKeepingMakesOne)
{
    EXPECT_EQ(DiversityManager::getString("Common", "hello"), "");
    EXPECT_EQ(LayoutLibrary::parseCount(), 0u);
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
    UITextureUses::regUseUITexture("ui/a.atf", false);
    UITextureCache::clearAll();
    LayoutLibrary::clearAll();
    EXPECT_EQ(WindowSystem::current(), nullptr);

    fill("kept");
    ASSERT_NE(WindowSystem::current(), nullptr);
    EXPECT_EQ(DiversityManager::getString("Common", "hello"), "kept");
    EXPECT_EQ(live(), 1u);
    base::RunScope::end();
    EXPECT_EQ(WindowSystem::current(), nullptr);
    EXPECT_EQ(DiversityManager::getString("Common", "hello"), "");
    EXPECT_EQ(live(), 0u);
}

} // namespace
} // namespace kv::ui
