// The demo content's generated window art (tools/content/ui_art.py): the common atlases serve every skin of the
// tables and every common frame the demo layouts name, the number fonts have their digits, and a window built
// from a demo layout draws with the skins on headless Mesa. Set KV_DEMO_SKINS_PNG=FILE to keep that picture.
#include <gtest/gtest.h>
#include <optional>

#include <rapidjson/document.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/KitMobileTheme.h"
#include "kit/Scale3Textures.h"
#include "kit/Scale9Textures.h"
#include "platform/gpu/PngWriter.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/text/BitmapChar.h"
#include "scene/text/TextField.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/ui/DemoContentSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/common/CommonSkins.h"
#include "ui/controls/KvButton.h"
#include "ui/font/GameFontManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {
namespace {

using CCM = CommonComponentManager;

using test::addDemoAtlas;
using test::readFile;

void addDemoArt()
{
    addDemoAtlas(CCM::UI_RES);
    addDemoAtlas(CCM::UI_RES_2X);
    // Held for the run, as the client's common setup holds them: nothing else counts them here.
    UITextureCache::holdAtlas(CCM::UI_RES);
    UITextureCache::holdAtlas(CCM::UI_RES_2X);
    for (std::size_t i = 0; i < GameFontManager::fontResList.size(); i += 2)
        addDemoAtlas(GameFontManager::fontResList[i]);
}

class DemoSkins : public ::testing::Test {
protected:
    void SetUp() override { addDemoArt(); }
    void TearDown() override { skins.reset(); }

    test::RecordingScene scene;
    test::UiResources resources;
    test::UiClean clean;
    std::optional<CommonSkins> skins;
};

TEST_F(DemoSkins, EverySkinOfTheTablesIsBuiltInBothDirections)
{
    skins.emplace();
    for (const auto& row : CCM::SCALE9_TABLE) {
        auto textures = CCM::getScale9Textures(row.skin);
        ASSERT_TRUE(textures) << row.skin;
        // The grid lies inside the frame with room beyond it, so no part is clamped away.
        const auto& texture = *textures->texture();
        EXPECT_GT(texture.width(), row.x + row.width) << row.skin;
        EXPECT_GT(texture.height(), row.y + row.height) << row.skin;
    }
    for (const auto& row : CCM::SCALE3_TABLE) {
        EXPECT_TRUE(CCM::getScale3Textures(row.skin, kit::Scale3Textures::DIRECTION_HORIZONTAL)) << row.skin;
        EXPECT_TRUE(CCM::getScale3Textures(row.skin, kit::Scale3Textures::DIRECTION_VERTICAL)) << row.skin;
    }
    for (const auto& row : CCM::BUTTON_SKIN_TABLE) {
        auto texture = CommonAtlas::getCommonTexture(row.frame);
        ASSERT_TRUE(texture) << row.frame;
        // Both caps and the stretched middle fit.
        EXPECT_GE(texture->width(), 2 * row.firstRegion + row.secondRegion) << row.frame;
    }
    for (const char* frame : {"scrollBarUp", "scrollBarUp_down", "scrollBarDown", "scrollBarDown_down"})
        EXPECT_TRUE(CommonAtlas::getCommonTexture(frame)) << frame;
}

TEST_F(DemoSkins, EveryCommonFrameTheDemoLayoutsNameIsThere)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::demoContent() / "ui" / "layout")) {
        rapidjson::Document doc;
        const std::string text = readFile(entry.path());
        doc.Parse(text.c_str(), text.size());
        ASSERT_TRUE(doc.IsObject()) << entry.path();
        for (const auto& child : doc["children"].GetArray()) {
            const std::string kind = child["kind"].GetString();
            if (!child.HasMember("params"))
                continue;
            const auto& params = child["params"];
            SCOPED_TRACE(entry.path().filename().string() + " " + child["name"].GetString());
            if (kind == "UICommonImageTP") {
                EXPECT_TRUE(CommonAtlas::getCommonTexture(params["imageName"].GetString()));
                ++checked;
            } else if (kind == "UICommonButtonPT") {
                const std::string type = params["typeName"].GetString();
                EXPECT_TRUE(UITextureCache::getSubUITextureByRes(CCM::UI_RES, type));
                EXPECT_TRUE(UITextureCache::getSubUITextureByRes(CCM::UI_RES, type + "_down"));
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 4);
    // The second atlas answers for frames the first lacks.
    EXPECT_TRUE(CommonAtlas::getCommonTexture("fetched"));
}

TEST_F(DemoSkins, EveryNumberFontHasItsDigits)
{
    GameFontManager::init();
    for (const std::string_view name :
         {GameFontManager::SMALL_NUMBER_FONT, GameFontManager::NUMBER_FONT1, GameFontManager::NUMBER_FONT2,
          GameFontManager::NUMBER_FONT3, GameFontManager::NUMBER_FONT4, GameFontManager::NORMAL_DAMAGE_NUMBER_FONT,
          GameFontManager::CS_DAMAGE_NUMBER_FONT, GameFontManager::HEALTH_NUMBER_FONT,
          GameFontManager::COMBO_NUMBER_FONT, GameFontManager::HIT_NUMBER_FONT}) {
        SCOPED_TRACE(std::string(name));
        auto font = scene::TextField::getBitmapFont(GameFontManager::lowerCase(name));
        ASSERT_TRUE(font);
        for (const char c : std::string("0123456789+-")) {
            const scene::BitmapChar* glyph = font->getChar(c);
            ASSERT_TRUE(glyph) << c;
            EXPECT_GT(glyph->xAdvance(), 0) << c;
        }
        scene::TextField::unregisterBitmapFont(GameFontManager::lowerCase(name), true);
    }
}

class MessageWindow : public KvUIBase {
public:
    MessageWindow()
        : KvUIBase(LayoutLibrary::get("MessageBoxUIMC"))
    {
    }
};

// A window from a demo layout, skinned by the theme with the common initialisers, on headless Mesa: the panel,
// its gold rim and the red button show in their colours.
TEST(DemoSkinsPixels, AWindowDrawsWithTheCommonSkins)
{
    constexpr int kWidth = 480;
    constexpr int kHeight = 300;
    test::GpuScene gpu;
    KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
    test::UiClean clean;
    test::UiResources resources;
    addDemoArt();
    LayoutLibrary::add("MessageBoxUIMC", readFile(test::demoContent() / "ui" / "layout" / "MessageBoxUIMC.json"));
    std::optional<CommonSkins> skins;
    skins.emplace();
    auto stage = std::make_shared<scene::Stage>(kWidth, kHeight, 0x000000);
    auto root = std::make_shared<scene::Sprite>();
    stage->addChild(root);
    platform::PixelBuffer frame;
    {
        kit::KitMobileTheme theme(root, false);
        CCM::registerInitializers(theme);
        auto window = KvUIBase::create<MessageWindow>();
        window->setX(kWidth / 2);
        window->setY(kHeight / 2);
        root->addChild(window);
        frame = stage->drawToBitmapData(false);
        root->removeChildren(0, -1, true);
    }
    skins.reset();
    if (const char* keep = std::getenv("KV_DEMO_SKINS_PNG"))
        platform::writePng(keep, frame);

    ASSERT_EQ(frame.width, kWidth);
    auto at = [&](int x, int y) {
        const std::uint32_t p = frame.pixel(x, y);
        return std::array<int, 3>{int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    };
    const int cx = kWidth / 2, cy = kHeight / 2;
    const auto panel = at(cx - 220, cy + 40); // inside the 9s_0 panel, below the inset
    EXPECT_GT(panel[2], panel[0] + 10);
    EXPECT_GT(panel[2], 40);
    EXPECT_LT(panel[2], 120);
    const auto rim = at(cx - 226, cy); // the panel's gold rim
    EXPECT_GT(rim[0], rim[2] + 40);
    const auto buttonFace = at(cx - 60, cy + 78); // the red button, left of its label
    EXPECT_GT(buttonFace[0], buttonFace[1] + 60);
    const auto outside = at(5, 5);
    EXPECT_EQ(outside, (std::array<int, 3>{0, 0, 0}));
}

} // namespace
} // namespace kv::ui
