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
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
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

// A portrait that holds its sheet on the stage only: off it (built there, taken off it, or loaded while there)
// it counts no use and measures as the frame does, whatever lays it out; back on the stage it shows the frame on
// that very call, from the manager's buffer or made again from the files at hand once the buffer let it go.
TEST_F(KvDisplayLoadedTest, APortraitOffTheStageHoldsNoUseAndKeepsItsSize)
{
    enum class Layout { Plain, ShowSizeAndPivot, AlignedPivots };
    struct Case {
        const char* name;
        Layout layout;
        std::int32_t bufferSize; // 0: the handle is destroyed when its last use goes
        bool loadedFirst; // else bound while its file still loads
    };
    const Case cases[] = {
        {"plain, buffered", Layout::Plain, 10, true},
        {"roster: show size and pivot, buffered", Layout::ShowSizeAndPivot, 10, true},
        {"roster: show size and pivot, destroyed", Layout::ShowSizeAndPivot, 0, true},
        {"result: aligned pivots, destroyed", Layout::AlignedPivots, 0, true},
        {"result: aligned pivots, loads off the stage", Layout::AlignedPivots, 0, false},
    };
    const std::string res = "role/hero_3.png";
    auto stage = std::make_shared<scene::Stage>(800, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texture keeps none of the bytes it is made from: each case (and each remake) has them again, as a
        // stored download would.
        put(res, 5);
        KvTextureManager icons(c.bufferSize);
        const auto uses = [&] { return icons.hasKvTexture(res) ? icons.useCount(res) : 0; };
        auto texture = icons.createKvTexture(res, false, true);
        if (c.loadedFirst) {
            ASSERT_TRUE(settle(texture));
        }
        const auto build = [&](bool onStageOnly) {
            auto display = std::make_shared<KvDisplay>(texture);
            display->setFrameByName("f02");
            if (c.layout == Layout::ShowSizeAndPivot) {
                display->setShowWidth(100);
                display->setShowHeight(100);
                display->setPivotX(5);
                display->setPivotY(5);
            } else if (c.layout == Layout::AlignedPivots) {
                display->setShowWidth(30);
                display->setShowHeight(40);
                display->setPivotVAligh(KvDisplay::PIVOT_V_ALIGH_DOWN);
                display->setPivotHAligh(KvDisplay::PIVOT_ALIGH_CENTER);
            }
            display->setUseOnStageOnly(onStageOnly);
            return display;
        };
        // What the frame measures as when the texture is held: the bounds in the window's space and the pivot.
        auto reference = build(false);
        auto portrait = build(true);
        if (!c.loadedFirst) {
            EXPECT_EQ(uses(), 2) << "bound while loading: held until the frame's size is known";
            ASSERT_TRUE(settle(texture));
        }
        EXPECT_EQ(uses(), 1);
        texture.reset();
        const scene::Rectangle frame = reference->getBounds(reference.get());
        ASSERT_EQ(frame.width, 10);
        ASSERT_EQ(frame.height, 20);
        auto window = std::make_shared<scene::Sprite>();
        window->addChild(reference);
        const scene::Rectangle bounds = reference->getBounds(window.get());
        const double pivotX = reference->pivotX();
        const double pivotY = reference->pivotY();
        reference->dispose();
        window->addChild(portrait);
        const auto measuresAsTheFrame = [&] {
            const scene::Rectangle now = portrait->getBounds(window.get());
            EXPECT_EQ(now.x, bounds.x);
            EXPECT_EQ(now.y, bounds.y);
            EXPECT_EQ(now.width, bounds.width);
            EXPECT_EQ(now.height, bounds.height);
            EXPECT_EQ(portrait->pivotX(), pivotX);
            EXPECT_EQ(portrait->pivotY(), pivotY);
        };
        for (int shown = 0; shown < 2; ++shown) {
            SCOPED_TRACE(shown);
            EXPECT_EQ(uses(), 0);
            EXPECT_FALSE(portrait->kvTexture());
            ASSERT_TRUE(portrait->awayKvTexture());
            EXPECT_EQ(KvTexture::sharedLoader(res) != nullptr, c.bufferSize > 0) << "a destroyed handle frees the GPU";
            EXPECT_EQ(portrait->texture()->root(), KvTexture::emptyTexture()->root()) << "nothing of the sheet";
            measuresAsTheFrame();

            if (c.bufferSize == 0)
                put(res, 5);
            stage->addChild(window);
            EXPECT_EQ(uses(), 1);
            ASSERT_TRUE(portrait->kvTexture());
            ASSERT_TRUE(portrait->kvTexture()->textureLoaded()) << "made at once from the files at hand";
            EXPECT_EQ(portrait->texture()->root(), portrait->kvTexture()->texture()->root());
            EXPECT_NE(portrait->texture()->root(), KvTexture::emptyTexture()->root());
            EXPECT_EQ(portrait->currentFrameName(), "f02");
            measuresAsTheFrame();
            window->removeFromParent();
        }
        // Let go off the stage: nothing more is given back.
        portrait->dispose();
        EXPECT_EQ(uses(), 0);
        window->dispose();
    }
}

} // namespace
} // namespace kv::engine
