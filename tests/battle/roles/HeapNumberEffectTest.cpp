/*
 * Checks the numbers shown for a hit and the total of a chain, from creation through their timed
 * pass to disposal or reuse. A number is created with a value and an optional critical flag, may
 * be entered in a table under its role id, is played, and on disposal leaves the table and is kept
 * for a later create. The table, the kept numbers and the total's panel are reached through
 * class-wide calls and so are shared by all numbers. Time is advanced by hand, in milliseconds
 * through AdvTimeInv and in seconds through advanceTime.
 */
#include "battle/roles/HeapNumberEffect.h"

#include <gtest/gtest.h>

#include "engine/core/JugglerManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "scene/textures/RenderTexture.h"
#include "tests/engine/MapTestSupport.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/font/GameFontManager.h"

namespace kv::battle {
namespace {

class HeapNumberEffectTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this is set up again before every test
    // body that uses it.
    engine::test::MapFixture fixture;
};

// The eighth of a second is 125 ms, walked as 62 and then 63. After the first part the size must
// lie strictly between start and normal, which leaves the curve of the tween open; after the
// second it must be exactly 1.
TEST_F(HeapNumberEffectTest, ANumberShrinksFromItsStartSizeToNormalInAnEighthOfASecond)
{
    struct Case {
        bool cs;
        double startScale;
        std::string_view font;
    };
    for (const Case& c : {Case{false, 2.0, ui::GameFontManager::NORMAL_DAMAGE_NUMBER_FONT},
                          Case{true, 2.5, ui::GameFontManager::CS_DAMAGE_NUMBER_FONT}}) {
        auto number = HeapNumberEffect::create(1234, c.cs);
        ASSERT_TRUE(number->numberText());
        EXPECT_EQ(number->numberText()->text(), "1234");
        EXPECT_EQ(number->numberText()->fontName(), c.font);
        EXPECT_DOUBLE_EQ(number->numberText()->scaleX(), c.startScale);
        // The whole pass in milliseconds; the shrinking takes up only the first 125 of them.
        EXPECT_EQ(number->effectTimeLimit(), 1200);
        number->playEffect(1, 0, nullptr, true);
        number->AdvTimeInv(62, 62);
        EXPECT_GT(number->numberText()->scaleX(), 1.0);
        EXPECT_LT(number->numberText()->scaleX(), c.startScale);
        number->AdvTimeInv(63, 63);
        EXPECT_DOUBLE_EQ(number->numberText()->scaleX(), 1.0);
        number->dispose();
    }
}

// Both numbers carry the role id "r1" but the table holds only the newer. Disposal therefore has
// to compare the number in the row with itself: removing by id alone would drop the newer number's
// row while that number is still in use.
TEST_F(HeapNumberEffectTest, DisposingANumberTakesItsRoleOutOfTheShownTableButNotANewerOne)
{
    auto older = HeapNumberEffect::create(10);
    older->setRoleId("r1");
    auto newer = HeapNumberEffect::create(20);
    newer->setRoleId("r1");
    (*HeapNumberEffect::shown())["r1"] = newer;
    older->dispose();
    EXPECT_EQ(HeapNumberEffect::shown()->at("r1"), newer);
    newer->dispose();
    EXPECT_FALSE(HeapNumberEffect::shown()->contains("r1"));
}

// A number that ends its pass leaves the scene and the table and waits to be shown again, never in the
// floating numbers' pool; the chain total is disposed.
TEST_F(HeapNumberEffectTest, NumbersThatEndTheirPassAreKeptApartFromTheFloatingNumbersPool)
{
    // The pool is shared, so it is emptied first; otherwise the size of 0 expected at the end
    // could be upset by numbers from elsewhere.
    engine::KvNumberEffect::clearPool();
    auto root = std::make_shared<scene::Sprite>();
    auto number = HeapNumberEffect::create(10);
    number->setRoleId("r1");
    (*HeapNumberEffect::shown())["r1"] = number;
    auto total = HeapTotleNumberEffect::create(30);
    // The two kinds are cast to their common base so that one loop can play both, and what differs
    // afterwards comes from their own way of ending.
    for (const std::shared_ptr<engine::KvNumberEffect>& effect :
         {std::static_pointer_cast<engine::KvNumberEffect>(number),
          std::static_pointer_cast<engine::KvNumberEffect>(total)}) {
        root->addChild(effect);
        effect->playEffect(1, 0, nullptr, true);
        // At most 40 steps of 0.05 s, or 2 s, which leaves room beyond the 1.2 s pass. The loop
        // stops as soon as the effect has left its parent, and the check after it fails if it
        // never did.
        for (int i = 0; i < 40 && effect->parent(); ++i)
            effect->advanceTime(0.05);
        EXPECT_EQ(effect->parent(), nullptr) << "its pass of 1.2 s ended";
    }
    EXPECT_FALSE(number->isDisposed());
    EXPECT_TRUE(total->isDisposed());
    EXPECT_EQ(HeapNumberEffect::keptCount(), 1u);
    EXPECT_FALSE(HeapNumberEffect::shown()->contains("r1"));
    EXPECT_EQ(engine::KvNumberEffect::poolSize(), 0u);
    // Called through the total's class, yet it disposes the kept plain numbers too.
    HeapTotleNumberEffect::clearAll();
    EXPECT_TRUE(number->isDisposed()) << "the kept numbers go at the end of the run";
    EXPECT_EQ(HeapNumberEffect::keptCount(), 0u);
}

// A gone number is the next one, from its start: its text field and tween, the new value, font and size.
TEST_F(HeapNumberEffectTest, AGoneNumberIsShownAgainAsANewOne)
{
    auto first = HeapNumberEffect::create(10);
    // A raw pointer identifies the object later without counting as an owner. A second shared
    // pointer would keep the number in use and so prevent its reuse.
    HeapNumberEffect* const raw = first.get();
    const scene::TextField* text = first->numberText().get();
    first->setRoleId("r1");
    first->playEffect(1, 0, nullptr, true);
    // Runs past the 125 ms shrink, so the number is put away at normal size. The 2.5 expected
    // after reuse then proves that the size was set again and not carried over.
    first->AdvTimeInv(300, 300);
    first->dispose();
    // The first number is already put away, but the test still owns it. Handing it out now would
    // give two callers the same object, so create has to make another.
    auto held = HeapNumberEffect::create(11);
    EXPECT_NE(held.get(), raw) << "handed out while its caller still held it";
    // With this reference gone, only the store of kept numbers still owns the first number, and
    // the next create may take it.
    first.reset();
    auto second = HeapNumberEffect::create(99, true);
    ASSERT_EQ(second.get(), raw);
    EXPECT_EQ(HeapNumberEffect::keptCount(), 0u);
    EXPECT_FALSE(second->isDisposed());
    EXPECT_TRUE(second->roleId().empty());
    EXPECT_EQ(second->currentLoop(), 0);
    // The same text field is used again, still attached to the number, so reuse changes its text,
    // font and size without building a new one.
    EXPECT_EQ(second->numberText().get(), text);
    EXPECT_EQ(second->numberText()->parent(), second.get());
    EXPECT_EQ(second->numberText()->text(), "99");
    EXPECT_EQ(second->numberText()->fontName(), ui::GameFontManager::CS_DAMAGE_NUMBER_FONT);
    EXPECT_DOUBLE_EQ(second->numberText()->scaleX(), 2.5);
    second->playEffect(1, 0, nullptr, true);
    second->AdvTimeInv(125, 125);
    EXPECT_DOUBLE_EQ(second->numberText()->scaleX(), 1.0) << "its tween ran again";
    held->dispose();
    second->dispose();
}

// Works on a local table, so no fixture is needed. A long key stands among the one-letter ones so
// that storing, finding and moving are tried with both lengths.
TEST(ShownNumbersTest, RowsAreFoundReplacedAndLetGoByRoleId)
{
    ShownNumbers table;
    auto a = std::make_shared<HeapNumberEffect>();
    auto b = std::make_shared<HeapNumberEffect>();
    auto c = std::make_shared<HeapNumberEffect>();
    table["a"] = a;
    table["a role id longer than any short text"] = b;
    table["c"] = c;
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("a role id longer than any short text"), b);
    // Assigning to an existing key replaces the number and lets go of the old one. The size stays
    // at 3, and the same number may stand under two ids, here "a" and "c".
    table["a"] = c;
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("a"), c);
    EXPECT_EQ(table.erase("a"), 1u);
    // Erasing an id that is already gone is allowed and reports 0 rows.
    EXPECT_EQ(table.erase("a"), 0u);
    EXPECT_FALSE(table.contains("a"));
    EXPECT_EQ(table.at("c"), c);
    EXPECT_EQ(table.at("a role id longer than any short text"), b);
    // Reading a missing id with at() throws and adds nothing, unlike the square brackets used
    // above to add rows.
    EXPECT_THROW(table.at("a"), std::out_of_range);
    table.erase(table.find("c"));
    EXPECT_EQ(table.size(), 1u);
    table["d"] = a;
    // The move carries over both remaining rows, the long id with b and "d" with a, and leaves the
    // source empty.
    ShownNumbers moved = std::move(table);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(moved.size(), 2u);
    std::size_t seen = 0;
    // Matches are counted instead of compared in sequence, so the test does not depend on the
    // order in which the table yields its rows.
    for (auto& [id, number] : moved)
        seen += (id == "d" && number == a) || (id == "a role id longer than any short text" && number == b);
    EXPECT_EQ(seen, 2u);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    // The number a was in the table twice, first replaced under "a" and then cleared under "d". A
    // count of 1 shows that both rows released it; a reference left behind would keep a number
    // alive after its row is gone.
    EXPECT_EQ(a.use_count(), 1);
}

// Both totals start at x 80. The plain one travels 260 to the left and ends at -180, the critical
// one 310 and ends at -230.
TEST_F(HeapNumberEffectTest, ACriticalTotalSitsHigherAndEndsFurtherLeft)
{
    struct Case {
        bool cs;
        double startY, endX;
    };
    for (const Case& c : {Case{false, -220, -180}, Case{true, -260, -230}}) {
        auto total = HeapTotleNumberEffect::create(5000, c.cs);
        EXPECT_DOUBLE_EQ(total->numberPoint().x(), 80);
        EXPECT_DOUBLE_EQ(total->numberPoint().y(), c.startY);
        EXPECT_EQ(total->numberText()->text(), "5000");
        total->playEffect(1, 0, nullptr, true);
        // 30 steps of 16 ms make 480 ms, by which time the sideways move has to be complete.
        for (int i = 0; i < 30; ++i)
            total->AdvTimeInv(16, 16);
        EXPECT_DOUBLE_EQ(total->numberPoint().x(), c.endX);
        total->dispose();
    }
}

// The total's panel is the common quarter "heapBG" mirrored into four corners, drawn into one texture the first
// time and shared by every later total.
TEST_F(HeapNumberEffectTest, TheTotalPanelIsDrawnOnceFromTheMirroredQuarter)
{
    test::GpuScene gpu;
    KV_OPEN_GPU_OR_SKIP(gpu, 400, 100);
    test::UiClean clean;
    // A quarter that is clear but for a red block in its top-left corner.
    constexpr int kQuarterW = 178, kQuarterH = 34;
    auto quarter = std::make_shared<platform::Image>();
    quarter->width = kQuarterW;
    quarter->height = kQuarterH;
    quarter->pixels.assign(static_cast<std::size_t>(kQuarterW * kQuarterH * 4), 0);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Four bytes per pixel, row after row: the block's last pixel, x 19 and y 9, starts at
            // byte (9 * 178 + 19) * 4 = 6484. Only red and alpha are written, since the buffer was
            // filled with zeros.
            std::uint8_t* px = &quarter->pixels[static_cast<std::size_t>((y * kQuarterW + x) * 4)];
            px[0] = 255;
            px[3] = 255;
        }
    }
    // Straight into the fixture's resource manager, already loaded.
    const std::string res(ui::CommonComponentManager::UI_RES);
    test::UiResources::add(res, quarter);
    // The one region covers the whole picture, so its 178 by 34 must stay equal to kQuarterW and
    // kQuarterH.
    test::UiResources::add(res + ".xml", std::string(R"(<TextureAtlas><SubTexture name="heapBG" x="0" y="0" )") +
                                             R"(width="178" height="34"/></TextureAtlas>)");

    auto first = HeapTotleNumberEffect::create(300);
    const std::shared_ptr<scene::RenderTexture> panel = HeapTotleNumberEffect::renderTexture();
    ASSERT_TRUE(panel);
    EXPECT_EQ(HeapTotleNumberEffect::backgroundDrawCount(), 1);
    auto second = HeapTotleNumberEffect::create(900, true);
    EXPECT_EQ(HeapTotleNumberEffect::renderTexture(), panel) << "a later total reuses the panel";
    EXPECT_EQ(HeapTotleNumberEffect::backgroundDrawCount(), 1) << "a later total does not draw it again";

    // The panel is drawn at the stage's origin, so panel and stage coordinates agree. The stage is
    // black, so a clear spot of the panel reads as not red.
    auto stage = std::make_shared<scene::Stage>(400, 100, 0x000000);
    stage->addChild(std::make_shared<scene::Image>(panel));
    const platform::PixelBuffer pixels = stage->drawToBitmapData(false);
    // Limits instead of exact values leave room for small colour differences from drawing and
    // reading back.
    auto redAt = [&](int x, int y) {
        const std::uint8_t* px = &pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4)];
        return px[0] > 200 && px[1] < 50 && px[2] < 50;
    };
    // A pixel at x mirrors to w - 1 - x, so 5 becomes w - 6, and h - 6 follows in the same way.
    // Each point lies well inside its 20 by 10 corner block.
    const int w = HeapTotleNumberEffect::PANEL_WIDTH, h = HeapTotleNumberEffect::PANEL_HEIGHT;
    EXPECT_TRUE(redAt(5, 5)) << "top left";
    EXPECT_TRUE(redAt(w - 6, 5)) << "top right, mirrored sideways";
    EXPECT_TRUE(redAt(5, h - 6)) << "bottom left, mirrored upside down";
    EXPECT_TRUE(redAt(w - 6, h - 6)) << "bottom right, mirrored both ways";
    EXPECT_FALSE(redAt(w / 2, h / 2)) << "the middle stays clear";
    first->dispose();
    second->dispose();
}

} // namespace
} // namespace kv::battle
