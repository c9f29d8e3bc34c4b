// Displays bound to engine textures that really load: the resource manager holds the picture and the atlas
// already (as after an earlier download), so the bag completes on the manual clock without any transfer.
#include <gtest/gtest.h>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/core/KvDisplay.h"
#include "engine/map/KvMapDisplay.h"
#include "engine/texture/KvTexture.h"
#include "platform/EventLoop.h"
#include "platform/image/Image.h"
#include "tests/engine/EngineCharTestSupport.h"

namespace kv::engine {
namespace {

class KvDisplayLoadedTest : public test::CharTest {
protected:
    void SetUp() override
    {
        scene.host.setEventLoop(&loop);
        auto context = std::make_shared<base::ResourceLoaderContext>();
        context->setPlatform(loop, nullptr);
        base::ResourceManager::initializeInstance(
            R"({"baseURL":"res","isReleaseVersion":false,"resources":[{"id":"role","url":"role"}]})", context);
        put("role/hero_3.png", 5);
    }
    void TearDown() override
    {
        test::CharTest::TearDown();
        base::ResourceManager::clearInstance();
        scene.host.setEventLoop(nullptr);
    }
    // A picture of `frames` frames of 10 × 20 and its atlas, registered and loaded.
    void put(const std::string& res, int frames)
    {
        base::ResourceManager& resources = *base::ResourceManager::instance();
        auto image = std::make_shared<platform::Image>();
        image->width = 10 * frames;
        image->height = 20;
        image->pixels.assign(static_cast<std::size_t>(image->width * image->height * 4), 200);
        resources.addResourceByUrd(res)->content = image;
        const std::string xml = test::atlasXml(frames, 10, 20);
        resources.addResourceByUrd(res + ".xml")->content = xml;
    }
    bool settle(const std::shared_ptr<KvTexture>& texture)
    {
        for (int i = 0; i < 20 && !texture->textureLoaded(); ++i)
            loop.advance(50);
        return texture->textureLoaded();
    }
    platform::ManualLoop loop;
};

TEST_F(KvDisplayLoadedTest, BindingALoadedTextureShowsTheStoredFrameAtOnce)
{
    auto texture = manager->createKvTexture("role/hero_3.png", false, false);
    auto first = std::make_shared<KvDisplay>(texture);
    first->setFrame(3);
    ASSERT_TRUE(settle(texture));
    ASSERT_TRUE(texture->frameTexture());
    EXPECT_EQ(first->texture(), (*texture->frameTexture())[3]);

    // Another display binds the loaded texture: its stored frame (clamped) shows without waiting.
    auto second = std::make_shared<KvDisplay>();
    second->setFrame(9);
    second->setKvTexture(texture);
    EXPECT_EQ(second->currentFrame(), 4);
    EXPECT_EQ(second->texture(), (*texture->frameTexture())[4]);
    EXPECT_EQ(manager->useCount("role/hero_3.png"), 2);
}

// A plain picture (no atlas, as a map's layers are) bound after it loaded, as the next map of a session binds the
// picture the first one left loaded: the picture shows, not the empty placeholder.
TEST_F(KvDisplayLoadedTest, ALoadedPlainPictureShowsWhenBoundAgain)
{
    auto image = std::make_shared<platform::Image>();
    image->width = 16;
    image->height = 8;
    image->pixels.assign(static_cast<std::size_t>(image->width * image->height * 4), 90);
    base::ResourceManager::instance()->addResourceByUrd("role/sky.png")->content = image;
    auto texture = manager->createKvTexture("role/sky.png", false, false);
    auto first = std::make_shared<KvDisplay>(texture);
    ASSERT_TRUE(settle(texture));
    ASSERT_FALSE(texture->frameTexture() && !texture->frameTexture()->empty()) << "a plain picture has no frames";
    EXPECT_EQ(first->texture(), texture->texture());

    auto second = std::make_shared<KvMapDisplay>("role/sky.png", manager.get());
    EXPECT_EQ(second->kvTexture(), texture);
    EXPECT_EQ(second->texture(), texture->texture());
    EXPECT_NE(second->texture(), KvTexture::emptyTexture());
    EXPECT_DOUBLE_EQ(second->width(), 16);
}

} // namespace
} // namespace kv::engine
