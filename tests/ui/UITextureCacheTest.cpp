#include "ui/texture/UITextureCache.h"

#include <gtest/gtest.h>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "platform/image/Image.h"
#include "scene/core/RenderHost.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/texture/UITextureUses.h"

namespace kv::ui {
namespace {

class AtlasWindow : public KvUIBase {
public:
    explicit AtlasWindow(std::vector<std::string> atlases)
        : m_atlases(std::move(atlases))
    {
    }
    std::vector<std::string> uiTextureResList() const override { return m_atlases; }

private:
    std::vector<std::string> m_atlases;
};

class UITextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene::RenderHost::setHandleLostContext(true);
        scene.host.makeCurrent();
        base::ResourceManager::initializeInstance(R"({"resources":[]})",
                                                  std::make_shared<base::ResourceLoaderContext>());
        for (const char* id : {"ui/a.atf", "ui/b.atf", "ui/skin.atf"})
            addImage(id);
        auto xml = std::make_shared<base::ResourceRecord>();
        xml->id = "ui/a.atf.xml";
        xml->url = "ui/a.atf.xml";
        xml->content = std::string(R"(<TextureAtlas imagePath="a"><SubTexture name="sky" x="0" y="0" width="4" )"
                                   R"(height="2"/></TextureAtlas>)");
        base::ResourceManager::instance()->addResource(xml);
        UITextureCache::install();
    }
    void TearDown() override
    {
        UITextureCache::clearAll();
        base::ResourceManager::clearInstance();
        scene::RenderHost::setHandleLostContext(false);
    }
    static void addImage(const char* id)
    {
        auto record = std::make_shared<base::ResourceRecord>();
        record->id = id;
        record->url = id;
        auto image = std::make_shared<platform::Image>();
        image->width = 4;
        image->height = 4;
        image->pixels.assign(4 * 4 * 4, 200);
        record->content = image;
        base::ResourceManager::instance()->addResource(record);
    }
    std::size_t live() const { return scene.context.liveTextures(); }
    void loseAndRestore()
    {
        scene.context.loseContext();
        scene.context.restoreContext();
        scene.host.contextCreated();
    }

    test::UiClean clean;
    test::RecordingScene scene;
};

TEST_F(UITextureCacheTest, OneTextureAndAtlasPerResource)
{
    auto frame = UITextureCache::getSubUITextureByRes("ui/a.atf", "sky");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), 4);
    EXPECT_EQ(UITextureCache::getUITextureAtlas("ui/a.atf"), UITextureCache::getUITextureAtlas("ui/a.atf"));
    EXPECT_EQ(frame->root(), UITextureCache::getUITextureByRes("ui/a.atf")->root());
    EXPECT_FALSE(UITextureCache::getSubUITextureByRes("ui/a.atf", "nope"));
    EXPECT_FALSE(UITextureCache::getUITextureByRes("ui/missing.atf"));
    EXPECT_FALSE(UITextureCache::getUITextureAtlas("ui/b.atf")); // no frame list
    EXPECT_EQ(UITextureCache::emptyTexture(), UITextureCache::emptyTexture());
}

TEST_F(UITextureCacheTest, GpuCopyFollowsTheUseCounts)
{
    UITextureCache::getUITextureByRes("ui/a.atf");
    ASSERT_EQ(live(), 1u);
    auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{"ui/a.atf"});
    KvUIManager::regUI("w", w);
    EXPECT_EQ(live(), 0u);
    KvUIManager::showUI("w");
    EXPECT_EQ(live(), 1u);
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
    // A re-upload replaces the copy instead of adding one.
    UITextureCache::reuploadUsingUITexture("ui/a.atf");
    EXPECT_EQ(live(), 1u);
    KvUIManager::closeUI("w");
    EXPECT_EQ(live(), 0u);
    KvUIManager::closeUI("w");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 0);
}

TEST_F(UITextureCacheTest, AnAtlasHeldBySkinsSurvivesTheCloseOfAWindowListingIt)
{
    auto frame = UITextureCache::getSubUITextureByRes("ui/a.atf", "sky");
    UITextureCache::holdAtlas("ui/a.atf");
    UITextureCache::holdAtlas("ui/a.atf");
    auto w = KvUIBase::create<AtlasWindow>(std::vector<std::string>{"ui/a.atf"});
    KvUIManager::regUI("w", w);
    KvUIManager::showUI("w");
    KvUIManager::closeUI("w");
    EXPECT_EQ(UITextureUses::useCount("ui/a.atf"), 1);
    EXPECT_EQ(live(), 1u);
    EXPECT_TRUE(frame->root()->base());
}

TEST_F(UITextureCacheTest, ALostContextRestoresCountedAndUncountedTexturesOnly)
{
    auto a = UITextureCache::getUITextureByRes("ui/a.atf"); // counted 1
    auto b = UITextureCache::getUITextureByRes("ui/b.atf"); // counted down to 0
    auto skin = UITextureCache::getUITextureByRes("ui/skin.atf"); // never counted
    UITextureUses::regUseUITexture("ui/a.atf", true);
    UITextureUses::regUseUITexture("ui/b.atf", true);
    UITextureUses::regUseUITexture("ui/b.atf", false);
    ASSERT_EQ(live(), 2u);
    loseAndRestore();
    EXPECT_EQ(live(), 2u);
    EXPECT_TRUE(a->root()->base());
    EXPECT_FALSE(b->root()->base());
    EXPECT_TRUE(skin->root()->base());
    EXPECT_TRUE(a->root()->dataUploaded());
}

} // namespace
} // namespace kv::ui
