// Displays bound to engine textures that really load: the resource manager holds the picture and the atlas
// already (as after an earlier download), so the bag completes on the manual clock without any transfer.
#include <gtest/gtest.h>

#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "engine/core/KvDisplay.h"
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

} // namespace
} // namespace kv::engine
