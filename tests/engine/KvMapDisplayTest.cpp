/*
 * Exercises three jobs of a map display: fitting its quad to a texture, resolving a
 * `resource#frame` reference and holding one counted use of the resource in a KvTextureManager.
 * Textures come from scene::Texture::empty, and the end of a load is played out by hand on the
 * bound KvTexture. A reference binds the resource at once, while the frame's size reaches the
 * display after the texture and its atlas have been set.
 */
#include "engine/map/KvMapDisplay.h"

#include <gtest/gtest.h>

#include "engine/texture/KvTexture.h"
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
    display->setTexture(wide);
    EXPECT_EQ(display->width(), 40);
    display->setScaleX(2);
    display->setTexture(wide);
    EXPECT_EQ(display->width(), 80) << "the same texture does not re-fit";
    // Width reads as natural width times scale: 8 × 2 = 16, while the unscaled height reads its
    // natural 30.
    display->setTexture(tall);
    EXPECT_EQ(display->width(), 16) << "the quad takes the new size; the scale stays";
    EXPECT_EQ(display->height(), 30);

    // Code that knows only the scene's image (a texture swap of a generic image holder) reaches the same setter.
    scene::Image& image = *display;
    image.setTexture(wide);
    EXPECT_EQ(display->width(), 80) << "re-fitted through the scene's image";
    EXPECT_TRUE(display->textureChanged());
}

TEST(KvMapDisplay, ShowsTheNamedFrameAtItsOwnSize)
{
    test::MapFixture fixture;
    KvTextureManager manager;
    auto display = std::make_shared<KvMapDisplay>("hill.atf#b", &manager);
    std::shared_ptr<KvTexture> texture = display->kvTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(display->texture(), KvTexture::emptyTexture()) << "the holder while loading";
    // What the loader does on completion: the texture, then the frames cut from its atlas.
    texture->setTexture(scene::Texture::empty(64, 32));
    // Frame b starts where a ends and takes the remaining 64 - 40 = 24 columns but 12 of the 32
    // rows. Both frames thus differ in size from the 64 × 32 texture, so a display that shows the
    // wrong region is caught by its width.
    texture->setFrameTexture(R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="40" height="32"/>)"
                             R"(<SubTexture name="b" x="40" y="0" width="24" height="12"/></TextureAtlas>)");
    EXPECT_EQ(display->texture()->width(), 24) << "frame b";
    EXPECT_EQ(display->width(), 24);
    EXPECT_EQ(display->height(), 12);
    // Changing the frame within one resource must leave the use count at 1, neither adding a use
    // nor dropping the bound texture.
    display->setDisplayByFrameUrd("hill.atf#a", &manager);
    EXPECT_EQ(display->kvTexture(), texture) << "the same resource stays bound";
    EXPECT_EQ(manager.useCount("hill.atf"), 1);
    EXPECT_EQ(display->width(), 40);
    EXPECT_EQ(display->height(), 32);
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
        // The display gets a parent because dispose has to detach it as well as release its
        // texture.
        auto holder = std::make_shared<scene::Sprite>();
        holder->addChild(display);
        display->dispose();
        EXPECT_EQ(holder->numChildren(), 0);
        EXPECT_EQ(manager.useCount("rock.atf"), 0);
    }
    // The display has been destroyed after its dispose by now, and that must not release the use a
    // second time.
    EXPECT_EQ(manager.useCount("rock.atf"), 0);
}

} // namespace
} // namespace kv::engine
