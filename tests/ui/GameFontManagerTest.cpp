/*
 * Builds the game's bitmap fonts over stub atlases and checks their glyph advances, name lookup,
 * atlas use count and the result for a missing atlas. SetUp makes the render host current and
 * supplies an image and XML for each atlas first, because the tests create the fonts from them.
 */
#include "ui/font/GameFontManager.h"

#include <gtest/gtest.h>

#include "scene/core/RenderHost.h"
#include "scene/text/BitmapChar.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/KvTextField.h"
#include "ui/texture/UITextureUses.h"

namespace kv::ui {
namespace {

class GameFontManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.host.makeCurrent();
        // Every font atlas: "1" twice (the later frame wins), "2", each glyph 10 wide.
        for (std::size_t i = 0; i < GameFontManager::fontResList.size(); i += 2) {
            std::string res(GameFontManager::fontResList[i]);
            test::UiResources::addImage(res, 40, 20);
            test::UiResources::add(res + ".xml",
                                   std::string(R"(<TextureAtlas imagePath="f">)"
                                               R"(<SubTexture name="1a" x="0" y="0" width="10" height="20"/>)"
                                               R"(<SubTexture name="1b" x="10" y="0" width="12" height="20"/>)"
                                               R"(<SubTexture name="2" x="20" y="0" width="10" height="20"/>)"
                                               R"(</TextureAtlas>)"));
        }
    }
    void TearDown() override
    {
        // The font registry is reached through static calls and outlives the fixture. A registered
        // font left out of this list would stay there for later tests.
        for (auto name : {"smallnumber", "numberfont1", "numberfont2", "numberfont3", "numberfont4", "normaldamagefont",
                          "csdamagefont", "healthnumberfont", "combonumberfont", "hitnumberfont"})
            scene::TextField::unregisterBitmapFont(name, true);
    }

    test::RecordingScene scene;
    test::UiResources resources;
    test::UiClean clean;
};

TEST_F(GameFontManagerTest, FontsAdvanceByTheirAdjustmentsAndIgnoreCase)
{
    GameFontManager::init();
    struct Case {
        const char* name;
        double advance2;
    };
    // Glyph "2" is 10 wide, so the expected advance is 10 plus the font's adjustment: 2 means -8,
    // 4 means -6 and 10 means none. The mixed-case names go through resolveFontName first.
    const Case cases[] = {{"CSDamageFont", 2},
                          {"NormalDamageFont", 4},
                          {"HealthNumberFont", 4},
                          {"NumberFont2", 10},
                          {"hitnumberfont", 10}};
    for (const Case& c : cases) {
        auto font = scene::TextField::getBitmapFont(GameFontManager::resolveFontName(c.name));
        ASSERT_TRUE(font) << c.name;
        ASSERT_TRUE(font->getChar('2'));
        EXPECT_EQ(font->getChar('2')->xAdvance(), c.advance2) << c.name;
        EXPECT_EQ(font->size(), 14);
    }
    // The later of two frames starting with "1" is the glyph.
    auto font = scene::TextField::getBitmapFont("numberfont1");
    EXPECT_EQ(font->getChar('1')->xAdvance(), 12);
    // Three frames give two characters, since "1a" and "1b" both map to '1'.
    EXPECT_EQ(font->getCharIDs().size(), 2u);

    for (const char* name : {"numberfont2", "NumberFont2", "NUMBERFONT2"}) {
        auto field = std::make_shared<KvTextField>(100, 20, "12", name);
        EXPECT_FALSE(field->isRenderedText()) << name; // drawn with the bitmap font
    }
    // The fonts hold their atlases: closing a window that shares one leaves it counted.
    EXPECT_EQ(UITextureUses::useCount("ui/font/numberFont2.atf"), 1);
}

TEST_F(GameFontManagerTest, AMissingAtlasGivesTheEmptyFont)
{
    auto font = GameFontManager::getBitmapFontByRes("ui/font/none.atf", 0);
    // A missing atlas gives a font object without characters, not null, so a caller can tell the
    // failure only by its empty character list.
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->getCharIDs().empty());
}

} // namespace
} // namespace kv::ui
