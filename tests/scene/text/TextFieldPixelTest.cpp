// Text fields drawn on headless Mesa, compared with stored images (2/255 per channel). After a deliberate
// change, regenerate and look at them: KV_UPDATE_GOLDEN=1 build/test/tests/scene_tests --gtest_filter='TextFieldPixel*'
#include <gtest/gtest.h>

#include "platform/text/TextFilter.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/filters/BlurFilter.h"
#include "scene/text/TextField.h"
#include "scene/text/TextFieldAutoSize.h"
#include "scene/textures/ConcreteTexture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace kv::scene;
using kv::platform::PixelBuffer;

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 96;
constexpr std::uint32_t kBackground = 0x202020;
const char* const kParagraph = "<b>Bold</b> words start a <font color='#FF5050'>red</font> and plain paragraph<br>"
                               "that wraps inside its box.";

class TextFieldPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KV_OPEN_GPU_OR_SKIP(gpu, kWidth, kHeight);
        stage = std::make_shared<Stage>(kWidth, kHeight, kBackground);
    }

    std::shared_ptr<TextField> show(std::shared_ptr<TextField> field)
    {
        field->setHAlign("left");
        field->setVAlign("top");
        field->setX(4);
        field->setY(4);
        stage->addChild(field);
        return field;
    }

    void expectGolden(const std::string& name)
    {
        const PixelBuffer pixels = stage->drawToBitmapData(false);
        EXPECT_GT(kv::test::pixelsOtherThan(pixels, kBackground), 100) << "nothing drawn";
        EXPECT_TRUE(kv::test::matchesGolden(pixels, "text/" + name + ".png"));
    }

    kv::test::GpuScene gpu;
    std::shared_ptr<Stage> stage;
};

TEST_F(TextFieldPixelTest, LatinParagraphWithMarkup)
{
    auto field = show(std::make_shared<TextField>(248, 88, kParagraph, "DejaVu Sans", 14, 0xFFFFFF));
    field->setIsHtml(true);
    expectGolden("field_latin");
}

TEST_F(TextFieldPixelTest, CjkLine)
{
    show(std::make_shared<TextField>(248, 40, "勇者的世界，你好！", "WenQuanYi Micro Hei", 20, 0xFFE080));
    expectGolden("field_cjk");
}

TEST_F(TextFieldPixelTest, LatinParagraphWithGlow)
{
    auto field = show(std::make_shared<TextField>(248, 88, kParagraph, "DejaVu Sans", 14, 0xFFFFFF));
    field->setIsHtml(true);
    field->setNativeFilters({kv::platform::TextFilter::glow(0x3060FF, 1, 4, 4, 3)});
    expectGolden("field_glow");
}

TEST_F(TextFieldPixelTest, BitmapFontLabel)
{
    show(std::make_shared<TextField>(248, 88, "Score: 1234\nÀ bientôt! 5€", "mini", 16, 0x80FF80));
    expectGolden("field_mini");
}

// A label that grows past its texture gets a new one; shortened again, it is drawn into that texture, and the
// frame is the one a new label with the short text draws: nothing of the longer text is left.
TEST_F(TextFieldPixelTest, AShortenedLabelDrawnIntoItsTextureShowsOnlyItsText)
{
    const auto label = [&](const char* text) {
        auto field = show(std::make_shared<TextField>(10, 24, text, "DejaVu Sans", 14, 0xFFFFFF));
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        return field;
    };
    auto fresh = label("Lv 9");
    const PixelBuffer expected = stage->drawToBitmapData(false);
    stage->removeChild(fresh.get(), true);

    auto reused = label("Lv 42 hero and sword");
    stage->drawToBitmapData(false);
    const auto* root = reused->image()->texture()->root();
    const double wide = reused->image()->texture()->nativeWidth();
    gpu.context->resetCounters();
    reused->setText("Lv 9");
    const PixelBuffer pixels = stage->drawToBitmapData(false);
    EXPECT_EQ(gpu.context->counters().texturesCreated, 0);
    EXPECT_EQ(reused->image()->texture()->root(), root);
    EXPECT_LT(reused->image()->texture()->nativeWidth(), wide);
    EXPECT_GT(kv::test::pixelsOtherThan(pixels, kBackground), 20) << "nothing drawn";
    EXPECT_EQ(pixels.rgba, expected.rgba);
}

// A label changed again and again is drawn into the texture it has while the text fits, and each frame is the
// one a new label with its last text and colour draws: shrinking, growing within the texture, ink moving up or
// down, a colour changed, no ink at all.
TEST_F(TextFieldPixelTest, ALabelChangedAgainAndAgainShowsWhatANewLabelDraws)
{
    struct Change {
        const char* text;
        std::uint32_t colour;
    };
    const std::vector<std::vector<Change>> cases = {
        {{"Lv 42 hero and sword", 0xFFFFFF}, {"Lv 9", 0xFFFFFF}, {"Lv 42 hero", 0xFFFFFF}},
        {{"gjpqy yqpjg", 0xFFFFFF}, {"TTTT ^^^", 0xFFFFFF}, {"gjp", 0xFFFFFF}},
        {{"Colour", 0xFFFFFF}, {"Colour", 0xFF8040}, {"Colours", 0x40FF80}},
        {{"Wide wide wide", 0xFFFFFF}, {"", 0xFFFFFF}, {"x", 0x8080FF}},
    };
    const auto label = [&](const Change& change) {
        auto field = show(std::make_shared<TextField>(10, 24, change.text, "DejaVu Sans", 14, change.colour));
        field->setAutoSize(TextFieldAutoSize::HORIZONTAL);
        return field;
    };
    for (const auto& changes : cases) {
        SCOPED_TRACE(changes.front().text);
        auto reused = label(changes.front());
        stage->drawToBitmapData(false);
        const auto* root = reused->image()->texture()->root();
        for (std::size_t i = 1; i < changes.size(); ++i) {
            SCOPED_TRACE(changes[i].text);
            reused->setText(changes[i].text);
            reused->setColor(changes[i].colour);
            const PixelBuffer pixels = stage->drawToBitmapData(false);
            // Hidden rather than taken off the stage, which would give its texture back.
            reused->setVisible(false);
            auto fresh = label(changes[i]);
            const PixelBuffer expected = stage->drawToBitmapData(false);
            stage->removeChild(fresh.get(), true);
            reused->setVisible(true);
            EXPECT_EQ(reused->image()->texture()->root(), root) << "a new texture for a text that fits";
            EXPECT_EQ(pixels.rgba, expected.rgba);
        }
        stage->removeChild(reused.get(), true);
    }
}

// A window closed gives back its label's texture and its filter's; shown again, its first frame is the frame it
// drew before: nothing blank, nothing moved (the box is not whole pixels, which the first layout snaps to).
// Plain, through a filter, through a cached filter.
TEST_F(TextFieldPixelTest, ALabelBackOnTheStageDrawsItsFirstFrameAsBefore)
{
    enum class Filter { None, Shadow, CachedShadow };
    for (const Filter filter : {Filter::None, Filter::Shadow, Filter::CachedShadow}) {
        SCOPED_TRACE(static_cast<int>(filter));
        const std::size_t empty = gpu.context->liveTextures();
        auto window = std::make_shared<Sprite>();
        stage->addChild(window);
        auto field = std::make_shared<TextField>(200, 40, "勇者 Hero 42", "DejaVu Sans", 18, 0xFFE080);
        field->setX(10);
        field->setY(20);
        field->setWidth(200.5);
        field->setHeight(40.7);
        if (filter != Filter::None) {
            auto shadow = BlurFilter::createDropShadow(3, 0.785, 0x000000, 1, 0.5, 0.5);
            if (filter == Filter::CachedShadow)
                shadow->cache();
            field->setFilter(shadow);
        }
        window->addChild(field);
        const PixelBuffer shown = stage->drawToBitmapData(false);
        ASSERT_GT(kv::test::pixelsOtherThan(shown, kBackground), 50) << "nothing drawn";
        ASSERT_GT(gpu.context->liveTextures(), empty);

        stage->removeChild(window.get());
        EXPECT_EQ(gpu.context->liveTextures(), empty);
        EXPECT_EQ(kv::test::pixelsOtherThan(stage->drawToBitmapData(false), kBackground), 0);

        stage->addChild(window);
        EXPECT_EQ(stage->drawToBitmapData(false).rgba, shown.rgba);
        stage->removeChild(window.get(), true);
        EXPECT_EQ(gpu.context->liveTextures(), empty);
    }
}

} // namespace
