/*
 * Checks the three progress bar looks against an atlas of known frame sizes: their layout in a
 * placeholder, how percent and cell progress cut the fill, and what happens when art is missing.
 * Every bar is built from a type name and a placeholder and takes its textures from the common
 * atlas, which loadAtlas() rebuilds and can leave one frame out of. The expected numbers follow
 * from the frame sizes in kFrames, so changing a frame there changes the tables in the cases too.
 */
#include "ui/controls/KvProgressBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "platform/Log.h"
#include "scene/display/Image.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/textures/Texture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/texture/UITextureCache.h"

namespace kv::ui {
namespace {

// The frames of the bars; "gridBarFill" is trimmed, so its image is its 198 x 32 frame placed 4, 6 inside it.
const char* const kFrames[] = {
    R"(<SubTexture name="barBg" x="0" y="0" width="220" height="26"/>)",
    R"(<SubTexture name="barFill" x="0" y="28" width="210" height="22"/>)",
    R"(<SubTexture name="gridBarBg" x="0" y="52" width="196" height="24"/>)",
    (R"(<SubTexture name="gridBarFill" x="0" y="80" width="190" height="20" frameX="-4" frameY="-6" )"
     R"(frameWidth="198" frameHeight="32"/>)"),
    R"(<SubTexture name="attrBarBg" x="0" y="104" width="100" height="10"/>)",
    R"(<SubTexture name="attrBar" x="0" y="116" width="90" height="6"/>)",
    R"(<SubTexture name="attrBarCorner" x="100" y="116" width="6" height="6"/>)",
};

// The resources are optional so that loadAtlas() can swap the whole set in the middle of a case.
class KvProgressBarTest : public ::testing::Test {
protected:
    // An empty name leaves nothing out, so every case starts with the full atlas.
    void SetUp() override { loadAtlas(""); }

    // The common atlas with every bar frame but `missing`, in a fresh resource manager.
    void loadAtlas(std::string_view missing)
    {
        // The cache is emptied before the resources are replaced. Textures kept from the previous
        // atlas would otherwise let a bar find a frame that is meant to be missing.
        UITextureCache::clearAll();
        resources.reset();
        resources.emplace();
        std::string xml = "<TextureAtlas>";
        // The name is searched with its quotes, so leaving out "attrBar" keeps "attrBarBg" and
        // "attrBarCorner", whose names begin the same way.
        for (const char* frame : kFrames)
            if (missing.empty() || std::string(frame).find('"' + std::string(missing) + '"') == std::string::npos)
                xml += frame;
        xml += "</TextureAtlas>";
        test::UiResources::addImage("ui/Common/common.atf", 256, 128);
        test::UiResources::add("ui/Common/common.atf.xml", xml);
        // Comes last, as the new image and its XML have to be there for the cache to pick up.
        UITextureCache::install();
    }

    static LayoutChild placeholder(std::string_view type, double width, double height,
                                   std::map<std::string, ParamValue, std::less<>> params = {})
    {
        return test::progressBarPlaceholder("bar", type, width, height, std::move(params));
    }

    // The bar's children by role, bottom first.
    static std::vector<std::string> roles(KvProgressBar& bar)
    {
        // Children are matched by pointer. One that is none of the three parts is listed as "?",
        // so an unexpected child fails the comparison, as does a wrong order.
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < bar.numChildren(); ++i) {
            const scene::DisplayObject* child = bar.getChildAt(i);
            out.push_back(child == bar.backgroundSkin().get() ? "bg"
                          : child == bar.fillSkin().get()     ? "fill"
                          : child == bar.cornorSkin().get()   ? "corner"
                                                              : "?");
        }
        return out;
    }

    test::RecordingScene scene;
    kv::test::UiRun m_run;
    std::optional<test::UiResources> resources;
    test::UiClean clean;
};

struct Box {
    double x, y, width, height;
};

Box boxOf(const scene::DisplayObject& object) { return {object.x(), object.y(), object.width(), object.height()}; }

// The trace names the part, as the failing line is the same for every box.
void expectBox(const Box& actual, const Box& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.height, expected.height);
}

// Each row gives a placeholder and the layout that must come out of it. The bar starts at progress
// 0 but with its fill at full size; the cut is made only once progress is set.
TEST_F(KvProgressBarTest, EachLookFitsItsPlaceholder)
{
    struct Case {
        const char* what;
        const char* type;
        double width, height;
        std::map<std::string, ParamValue, std::less<>> params;
        std::vector<std::string> children;
        Box bg, fill, corner;
        double scaleX, scaleY;
        std::uint32_t tint;
        bool filtered;
    };
    // The normal bar carries the difference between placeholder and 220-wide background over to
    // its 210-wide fill, in whole pixels: 300 gives 210 + 80 = 290, and 150.7 gives 210 - 69 =
    // 141, with 69.3 cut to 69. The grid bar scales by the fill's frame, 396 / 198 = 2 and 48 / 32
    // = 1.5. The colour bar scales by its 100 x 10 background, so at 200 x 20 the 90 x 6 fill
    // becomes 180 x 12 and is centred at y = (20 - 12) / 2 = 4.
    const Case cases[] = {
        {"normalBar stretches across and keeps its inset",
         "normalBar",
         300,
         30,
         {},
         {"bg", "fill"},
         {0, 0, 300, 26},
         {5, 2.2, 290, 22},
         {},
         290.0 / 210,
         1,
         0xFFFFFF,
         false},
        {"normalBar without its background",
         "normalBar",
         300,
         30,
         {{"isShowBg", false}},
         {"fill"},
         {0, 0, 300, 26},
         {5, 2.2, 290, 22},
         {},
         290.0 / 210,
         1,
         0xFFFFFF,
         false},
        {"normalBar narrower than its art drops whole pixels",
         "normalBar",
         150.7,
         30,
         {},
         {"bg", "fill"},
         {0, 0, 150.7, 26},
         {5, 2.2, 141, 22},
         {},
         141.0 / 210,
         1,
         0xFFFFFF,
         false},
        {"gridBar fits both images and undoes the trim",
         "gridBar",
         396,
         48,
         {{"isShowBg", true}},
         {"bg", "fill"},
         {0, 0, 396, 48},
         {4, 3, 396, 48},
         {},
         2,
         1.5,
         0xFFFFFF,
         false},
        {"colorBar scales fill and end piece like the background",
         "colorBar",
         200,
         20,
         {{"color", 0x3366CC * 1.0}},
         {"bg", "fill", "corner"},
         {0, 0, 200, 20},
         {0, 4, 180, 12},
         {0, 4, 12, 12},
         2,
         2,
         0x3366CC,
         false},
        {"colorBar brightened, without background, untinted",
         "colorBar",
         300,
         10,
         {{"isShowBg", false}, {"bright", 0.3}},
         {"fill", "corner"},
         {0, 0, 300, 10},
         {0, 2, 270, 6},
         {0, 2, 18, 6},
         3,
         1,
         0x000000,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = std::make_shared<KvProgressBar>(c.type, placeholder(c.type, c.width, c.height, c.params));
        EXPECT_EQ(roles(*bar), c.children);
        EXPECT_EQ(bar->barWidth(), c.width);
        EXPECT_EQ(bar->barHeight(), c.height);
        EXPECT_EQ(bar->progress(), 0);
        // The background exists with its size even when isShowBg is false; it is just not a child.
        ASSERT_TRUE(bar->backgroundSkin());
        expectBox(boxOf(*bar->backgroundSkin()), c.bg, "background");
        expectBox(boxOf(*bar->fillSkin()), c.fill, "fill");
        EXPECT_DOUBLE_EQ(bar->currScaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(bar->currScaleY(), c.scaleY);
        EXPECT_EQ(bar->fillSkin()->color(), c.tint);
        EXPECT_EQ(bar->fillSkin()->filter() != nullptr, c.filtered);
        // Until cells are set, the fill shows the full texture that the bar keeps.
        EXPECT_EQ(bar->fillTexture(), bar->fillSkin()->texture());
        // The end piece is the topmost child, so it is enough to look at the last role.
        if (c.children.back() == "corner") {
            expectBox(boxOf(*bar->cornorSkin()), c.corner, "end piece");
            EXPECT_EQ(bar->cornorSkin()->color(), c.tint);
            EXPECT_EQ(bar->cornorSkin()->filter() != nullptr, c.filtered);
            if (c.filtered) {
                // Fill and end piece each need a filter object of their own, though both are
                // brightened alike.
                EXPECT_NE(bar->fillSkin()->filter(), bar->cornorSkin()->filter());
                auto* filter = dynamic_cast<scene::ColorMatrixFilter*>(bar->fillSkin()->filter().get());
                ASSERT_TRUE(filter);
                EXPECT_TRUE(filter->isCached());
                // Entry 4 is the constant added to red. The brightness is a share of the 0 to 255
                // range, so 0.3 becomes 76.5.
                EXPECT_DOUBLE_EQ(filter->matrix()[4], 0.3 * 255);
            }
        } else {
            EXPECT_FALSE(bar->cornorSkin());
        }
    }
}

// Percent progress changes the width of the fill and its right texture edge together, so the
// picture is cut off and not squeezed.
TEST_F(KvProgressBarTest, ProgressCutsTheFillAndMovesTheEndPiece)
{
    // 200 wide; the end piece is 12 wide. Applied in order, so a hidden end piece must show again.
    auto bar = std::make_shared<KvProgressBar>("colorBar", placeholder("colorBar", 200, 20, {{"color", 255.0}}));
    struct Step {
        std::int32_t given, kept;
        double fillWidth, u;
        bool cornerShown;
        double cornerX;
    };
    // The width is 5 plus the share of the 200, at most 200: 37 gives 5 + 74 = 79, 0 still leaves
    // 5, and 100 stops at 200. The end piece lies at the share minus its own 12: 37 gives 74 - 12
    // = 62 and 7 gives 2. At 5 it would be -2, so it is hidden, as it is on a full bar. Input
    // outside 0 to 100 is clamped.
    const Step steps[] = {
        {50, 50, 105, 0.5, true, 88}, {100, 100, 200, 1, false, 0}, {37, 37, 79, 0.37, true, 62},
        {5, 5, 15, 0.05, false, 0},   {150, 100, 200, 1, false, 0}, {-3, 0, 5, 0, false, 0},
        {7, 7, 19, 0.07, true, 2},    {0, 0, 5, 0, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.given);
        bar->setProgress(s.given);
        EXPECT_EQ(bar->progress(), s.kept);
        EXPECT_DOUBLE_EQ(bar->fillSkin()->width(), s.fillWidth);
        EXPECT_EQ(bar->fillSkin()->getTexCoords(0), (scene::Point{0, 0}));
        // Vertices 1 and 3 are the right corners. Both move to the same u, while vertex 0 stays at
        // the origin.
        EXPECT_FLOAT_EQ(bar->fillSkin()->getTexCoords(1).x, s.u);
        EXPECT_DOUBLE_EQ(bar->fillSkin()->getTexCoords(1).y, 0);
        EXPECT_FLOAT_EQ(bar->fillSkin()->getTexCoords(3).x, s.u);
        EXPECT_DOUBLE_EQ(bar->fillSkin()->getTexCoords(3).y, 1);
        EXPECT_EQ(bar->cornorSkin()->visible(), s.cornerShown);
        if (s.cornerShown) {
            EXPECT_DOUBLE_EQ(bar->cornorSkin()->x(), s.cornerX);
        }
    }

    auto plain = std::make_shared<KvProgressBar>("normalBar", placeholder("normalBar", 300, 30));
    plain->setProgress(50);
    // The same rule on a bar 300 wide: 5 + 150 = 155.
    EXPECT_DOUBLE_EQ(plain->fillSkin()->width(), 155);
    EXPECT_DOUBLE_EQ(plain->fillSkin()->x(), 5); // the inset stays
}

// A cell is 19 texture pixels wide for both looks. Three cells give 57 and ten give the full 190,
// while the shorter attribute fill reaches its end at five, as 95 is cut to 90. Negative counts
// give 0.
TEST_F(KvProgressBarTest, GridProgressShowsWholeCells)
{
    struct Case {
        const char* type;
        std::int32_t cells;
        double textureWidth;
    };
    // The grid fill texture is 190 wide; the attribute fill only 90.
    const Case cases[] = {
        {"gridBar", 3, 57},   {"gridBar", 0, 0},   {"gridBar", -4, 0},  {"gridBar", 10, 190},
        {"gridBar", 12, 190}, {"colorBar", 4, 76}, {"colorBar", 5, 90}, {"colorBar", 12, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.cells));
        auto bar = std::make_shared<KvProgressBar>(c.type, placeholder(c.type, 396, 40));
        bar->setProgress(40);
        bar->setGridProgress(c.cells);
        // Showing cells leaves the percent value alone.
        EXPECT_EQ(bar->progress(), 40);
        const auto& texture = bar->fillSkin()->texture();
        // The fill gets a texture cut from the full one, which stays available through
        // fillTexture(), so a later call can show more cells again.
        ASSERT_NE(texture, bar->fillTexture());
        EXPECT_DOUBLE_EQ(texture->width(), c.textureWidth);
        EXPECT_DOUBLE_EQ(texture->height(), bar->fillTexture()->height());
        EXPECT_EQ(texture->frame() ? texture->frame()->x : 0, 0); // no trim of its own
        // The fill's size has to follow the new texture at the current scale; keeping the old
        // width would stretch the cells.
        EXPECT_DOUBLE_EQ(bar->fillSkin()->width(), c.textureWidth * bar->fillSkin()->scaleX());
    }
}

// Background and end piece are optional: without them the bar is built from what is left. The fill
// is required, and so is a known type; in both cases the constructor throws. "roundBar" fails with
// the atlas complete.
TEST_F(KvProgressBarTest, MissingArtIsLoggedAndNeverCrashes)
{
    struct Case {
        const char* missing;
        const char* type;
        bool built;
        std::vector<std::string> children;
    };
    const Case cases[] = {
        {"barBg", "normalBar", true, {"fill"}},
        {"gridBarBg", "gridBar", true, {"fill"}},
        {"attrBarCorner", "colorBar", true, {"bg", "fill"}},
        {"attrBarBg", "colorBar", true, {"fill", "corner"}},
        {"barFill", "normalBar", false, {}},
        {"attrBar", "colorBar", false, {}},
        {"", "roundBar", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " without " + c.missing);
        loadAtlas(c.missing);
        // Capturing starts after the atlas is loaded, so messages from loading it cannot satisfy
        // the checks.
        platform::LogCapture log;
        const LayoutChild child = placeholder(c.type, 200, 20);
        if (c.built) {
            auto bar = std::make_shared<KvProgressBar>(c.type, child);
            EXPECT_EQ(roles(*bar), c.children);
            EXPECT_TRUE(log.contains(c.missing));
            // Both kinds of progress must also work on a bar that lacks its background or end
            // piece, and the cells must not change the 60.
            bar->setProgress(60);
            bar->setGridProgress(2);
            EXPECT_EQ(bar->progress(), 60);
        } else {
            EXPECT_THROW(std::make_shared<KvProgressBar>(c.type, child), base::ArgumentError);
        }
        // The common conversion gives the child back to the window instead.
        log.clear();
        // The log is empty again at this point, so the text found below comes from the conversion
        // and not from the constructor. Where the constructor throws, this call returns null
        // instead of passing the exception on.
        auto converted = CommonComponentManager::getCommonCompenent(child);
        EXPECT_EQ(converted != nullptr, c.built);
        if (!c.built) {
            EXPECT_TRUE(log.contains("bar"));
        }
    }
}

} // namespace
} // namespace kv::ui
