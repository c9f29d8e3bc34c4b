#include "engine/map/KvMapDisplay.h"

#include <gtest/gtest.h>

#include "scene/textures/Texture.h"
#include "tests/engine/MapTestSupport.h"

namespace kv::engine {
namespace {

TEST(KvMapDisplay, TakesTheNaturalSizeOfEachNewTexture)
{
    test::MapFixture fixture;
    auto display = std::make_shared<KvMapDisplay>("");
    auto wide = scene::Texture::empty(40, 10);
    auto tall = scene::Texture::empty(8, 30);
    display->setDisplayTexture(wide);
    EXPECT_EQ(display->width(), 40);
    display->setScaleX(2);
    display->setDisplayTexture(wide);
    EXPECT_EQ(display->width(), 80) << "the same texture does not re-fit";
    display->setDisplayTexture(tall);
    EXPECT_EQ(display->width(), 16) << "the quad takes the new size; the scale stays";
    EXPECT_EQ(display->height(), 30);
}

TEST(KvMapDisplay, BindsOneUseOfItsEngineTextureAndReleasesItOnce)
{
    test::MapFixture fixture;
    KvTextureManager manager;
    {
        auto display = std::make_shared<KvMapDisplay>("hill.atf#a", &manager);
        EXPECT_EQ(display->res(), "hill.atf");
        EXPECT_EQ(display->frameName(), "a");
        EXPECT_EQ(manager.useCount("hill.atf"), 1);
        display->setDisplayByFrameUrd("", &manager);
        EXPECT_EQ(display->res(), "hill.atf") << "an empty reference keeps what is shown";
        display->setDisplayByFrameUrd("rock.atf", &manager);
        EXPECT_EQ(manager.useCount("hill.atf"), 0);
        EXPECT_EQ(manager.useCount("rock.atf"), 1);
        auto holder = std::make_shared<scene::Sprite>();
        holder->addChild(display);
        display->dispose();
        EXPECT_EQ(holder->numChildren(), 0);
        EXPECT_EQ(manager.useCount("rock.atf"), 0);
    }
    EXPECT_EQ(manager.useCount("rock.atf"), 0);
}

} // namespace
} // namespace kv::engine
