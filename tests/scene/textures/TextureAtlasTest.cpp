/*
 * Parses atlas XML and checks the names, regions, frames and textures that come out of it.
 * Coordinates are divided by the scale of the atlas texture, and a region's texture is shared by
 * later lookups until the region changes. Malformed input leads to NaN values, an empty atlas or a
 * log entry, not to an exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.h"
#include "scene/textures/ConcreteTexture.h"
#include "scene/textures/SubTexture.h"
#include "scene/textures/TextureAtlas.h"

using namespace kv::scene;

namespace {

std::shared_ptr<Texture> atlasTexture(double scale = 1)
{
    // An empty handle is enough: these tests look at regions and sizes and neither upload nor
    // draw.
    return std::make_shared<ConcreteTexture>(kv::platform::TextureHandle{}, "bgra", 256, 256, false, true, false,
                                             scale);
}

} // namespace

TEST(TextureAtlas, NamesSortCaseInsensitivelyAsText)
{
    // The elements are out of order on purpose, so a sorted result cannot come from document
    // order. Elements other than SubTexture are skipped.
    TextureAtlas atlas(atlasTexture(), R"(<TextureAtlas imagePath="a.png">
        <SubTexture name="run_2" x="0" y="0" width="1" height="1"/>
        <SubTexture name="run_10" x="0" y="0" width="1" height="1"/>
        <SubTexture name="run_1" x="0" y="0" width="1" height="1"/>
        <SubTexture name="walk_02" x="0" y="0" width="1" height="1"/>
        <SubTexture name="Walk_01" x="0" y="0" width="1" height="1"/>
        <Other name="ignored" x="0" y="0" width="1" height="1"/>
    </TextureAtlas>)");
    // Names compare as text, character by character: the 1 of run_10 sorts before the 2 of run_2.
    EXPECT_EQ(atlas.getNames("run_"), (std::vector<std::string>{"run_1", "run_10", "run_2"}));
    std::vector<std::string> existing{"kept"};
    // Names already in the list stay in front and are not filtered by the prefix.
    EXPECT_EQ(atlas.getNames("run_1", existing), (std::vector<std::string>{"kept", "run_1", "run_10"}));
    // A case-sensitive sort would put the capital W ahead of every run_ name.
    EXPECT_EQ(atlas.getNames(), (std::vector<std::string>{"run_1", "run_10", "run_2", "Walk_01", "walk_02"}));
    // The names have been listed before this, so a list remembered from those calls must not
    // survive the removal.
    atlas.removeRegion("run_10");
    EXPECT_EQ(atlas.getNames("run_"), (std::vector<std::string>{"run_1", "run_2"}));
    std::vector<std::shared_ptr<Texture>> result;
    atlas.getTextures("none", result);
    EXPECT_TRUE(result.empty());
    atlas.getTextures("run_", result);
    EXPECT_EQ(result.size(), 2u);
    EXPECT_EQ(atlas.getTextures("run_1")[0], atlas.getTexture("run_1")) << "one texture per region, shared";
    const std::shared_ptr<Texture> before = atlas.getTexture("run_2");
    // Adding under a name already in use replaces the region and drops the shared texture made for
    // the old one.
    atlas.addRegion("run_2", Rectangle{4, 4, 2, 3});
    const std::shared_ptr<Texture> after = atlas.getTexture("run_2");
    EXPECT_NE(after, before) << "a changed region makes its texture anew";
    EXPECT_EQ(after->width(), 2);
    EXPECT_EQ(before->width(), 1) << "what was handed out stays as it was";
    EXPECT_EQ(atlas.getTexture("missing"), nullptr);
}

TEST(TextureAtlas, AttributeRules)
{
    // At scale 2 each coordinate is halved: for "plain", 100 gives 50, 12.5 gives 6.25, "40px"
    // gives 20 and " 20" gives 10.
    TextureAtlas atlas(atlasTexture(2), R"(<atlas>
        <SubTexture name="plain" x="100" y="12.5" width="40px" height=" 20"/>
        <SubTexture name="framed" x="0" y="0" width="40" height="40" frameX="-10" frameY="-20" frameWidth="100" frameHeight="120"/>
        <SubTexture name="zeroFrame" x="0" y="0" width="4" height="4" frameX="0" frameY="0" frameWidth="0" frameHeight="8"/>
        <SubTexture name="upper" x="0" y="0" width="4" height="6" rotated="TRUE"/>
        <SubTexture name="one" x="0" y="0" width="4" height="4" rotated="1"/>
        <SubTexture name="yes" x="0" y="0" width="4" height="4" rotated="yes"/>
        <SubTexture name="bad" x="px" width="4" height="4"/>
        <SubTexture name="twice" x="1" y="0" width="4" height="4"/>
        <SubTexture name="twice" x="2" y="0" width="4" height="4"/>
        <SubTexture x="3" y="0" width="4" height="4"/>
    </atlas>)");
    const Rectangle* plain = atlas.getRegion("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(*plain, (Rectangle{50, 6.25, 20, 10}));
    EXPECT_EQ(atlas.getFrame("plain"), nullptr);
    // Without frame attributes the atlas reports no frame, yet the texture answers with its own
    // full area at the origin.
    EXPECT_EQ(*atlas.getTexture("plain")->frame(), (Rectangle{0, 0, 20, 10}));
    EXPECT_EQ(*atlas.getFrame("framed"), (Rectangle{-5, -10, 50, 60}));
    // One zero side is enough to discard a frame, even with a frameHeight of 8.
    EXPECT_EQ(atlas.getFrame("zeroFrame"), nullptr);
    EXPECT_TRUE(atlas.getRotation("upper"));
    // The 4x6 region is 2x3 after scaling, and rotation swaps the sides, so the width is 3.
    EXPECT_EQ(atlas.getTexture("upper")->width(), 3);
    EXPECT_FALSE(atlas.getRotation("one"));
    EXPECT_FALSE(atlas.getRotation("yes"));
    EXPECT_TRUE(std::isnan(atlas.getRegion("bad")->x));
    // A missing attribute reads as NaN, just like one without digits.
    EXPECT_TRUE(std::isnan(atlas.getRegion("bad")->y));
    // The later duplicate wins: its x of 2 is halved to 1, where the first would have given 0.5.
    EXPECT_EQ(atlas.getRegion("twice")->x, 1);
    // An element without a name is stored under the empty name.
    EXPECT_NE(atlas.getRegion(""), nullptr);
}

TEST(TextureAtlas, NumbersReadTheLongestDecimalPrefix)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue a decimal number. "1e" has no
    // exponent digits, so the e is left over and 1 remains; "0x10" stops at the x and gives 0.
    const Case cases[] = {{"12px", 12}, {"  -3.5", -3.5}, {"+7", 7}, {".5", 0.5},
                          {"1e2", 100}, {"1e", 1},        {"2.", 2}, {"0x10", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TextureAtlas::parseNumber(c.text), c.value) << c.text;
    // Without a digit in the number proper there is nothing to read, so the result is NaN and not
    // 0.
    for (const char* text : {"", "px", "-", ".", "e5"})
        EXPECT_TRUE(std::isnan(TextureAtlas::parseNumber(text))) << text;
}

TEST(TextureAtlas, BadXmlIsLoggedAndEntitiesStayUnexpanded)
{
    kv::platform::LogCapture log;
    // The element is cut off in the middle. The constructor still returns a usable atlas, with no
    // regions in it.
    TextureAtlas broken(atlasTexture(), "<atlas><SubTexture name=\"a\"");
    EXPECT_TRUE(broken.getNames().empty());
    EXPECT_TRUE(log.contains("Invalid atlas XML"));

    TextureAtlas external(atlasTexture(), R"(<?xml version="1.0"?>
        <!DOCTYPE atlas [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
        <atlas><SubTexture name="&secret;" x="1" y="1" width="1" height="1"/></atlas>)");
    // The entity points at a local file, and the search is for text that file would bring in. An
    // external entity must not be loaded into a region name.
    for (const std::string& name : external.getNames())
        EXPECT_EQ(name.find("root"), std::string::npos);
}
