/*
 * Checks the item icon on its own: its count badge, star row, level-up badge, the values read from
 * the item row, and the tooltip with its sell action. Icons are created from a code whose row
 * SetUp() has put in place, then changed through setters and read back through their child
 * objects. Selling runs from the tooltip flag to a quantity picker, whose confirm callback sends a
 * request that the fake player records. The last tests cover release, both through a disposed
 * parent and through a direct destory().
 */
#include "ui/icon/IconItem.h"

#include <gtest/gtest.h>

#include "net/messages/bag/playerBag.h"
#include "scene/display/Sprite.h"
#include "tests/ui/IconTestSupport.h"
#include "ui/controls/KvTextField.h"
#include "ui/widgets/StarBarUI.h"

namespace kv::ui {
namespace {

using Tips = GameTipsUI;

class IconItemTest : public test::IconFixture {
protected:
    void SetUp() override
    {
        IconFixture::SetUp();
        // The rows differ in just what the tests compare: dust has more stars than its maximum,
        // shard fewer, plainShard has none and no maximum, and rock cannot be sold.
        setItems(R"({
            "gem": {"name": "Gem", "icon": "icon/item.atf#gem", "starNum": 3, "subtype": 513, "rank": 5,
                    "remark": "Shiny", "recycleGoldPrice": 40, "canRecycle": true, "baseExp": 7.9, "iconType": 1},
            "dust": {"name": "Dust", "starNum": 7, "properties": {"maxStarNum": 3}},
            "shard": {"name": "Shard", "starNum": 2, "properties": {"maxStarNum": 3}},
            "plainShard": {"name": "Plain shard", "starNum": 0},
            "rock": {"name": "Rock", "canRecycle": false}})");
    }
    // Lists the direct image children in drawing order. A null holder gives an empty list, so
    // callers need no check for a star row that does not exist.
    static std::vector<const scene::Image*> images(const scene::Sprite* holder)
    {
        std::vector<const scene::Image*> list;
        for (std::int32_t i = 0; holder && i < holder->numChildren(); ++i)
            if (auto* image = dynamic_cast<const scene::Image*>(holder->getChildAt(i)))
                list.push_back(image);
        return list;
    }
};

TEST_F(IconItemTest, TheBadgeShowsCountsAboveOneUnlessForced)
{
    auto icon = IconItem::create("gem");
    EXPECT_EQ(icon->txtItemCount(), nullptr);
    icon->setItemCount(3);
    ASSERT_NE(icon->txtItemCount(), nullptr);
    EXPECT_EQ(icon->txtItemCount()->text(), "3");
    EXPECT_EQ(icon->txtItemCount()->parent(), icon.get());
    EXPECT_EQ(icon->txtItemCount()->x(), 35);
    EXPECT_EQ(icon->txtItemCount()->y(), 65);
    // A count of 1 takes the badge off the icon but keeps the text object, which is why its parent
    // can still be read. Forcing the badge puts it back with "1".
    icon->setItemCount(1);
    EXPECT_EQ(icon->txtItemCount()->parent(), nullptr);
    icon->setAlwaysShowItemCount(true);
    EXPECT_EQ(icon->txtItemCount()->parent(), icon.get());
    EXPECT_EQ(icon->txtItemCount()->text(), "1");
    // Put back on top when refreshed.
    icon->setIconUpPrompt(true);
    // The level-up badge was added after the count, so it would cover the number if the refresh
    // did not move the text to the end of the child list.
    icon->setItemCount(2);
    EXPECT_EQ(icon->getChildIndex(icon->txtItemCount()), icon->numChildren() - 1);
}

TEST_F(IconItemTest, ABadgeColourSetBeforeTheBadgeIsNotKept)
{
    auto icon = IconItem::create("gem");
    // No count has been set, so there is no text field to take the colour: it reads as white and
    // stays white once the badge appears. A colour has to be set after the badge exists.
    icon->setCountTxtColor(0xFF0000);
    EXPECT_EQ(icon->countTxtColor(), 0xFFFFFFu);
    icon->setItemCount(4);
    EXPECT_EQ(icon->countTxtColor(), 0xFFFFFFu);
    icon->setCountTxtColor(0x00FF00);
    EXPECT_EQ(icon->countTxtColor(), 0x00FF00u);
}

TEST_F(IconItemTest, DefaultStarsAreTheConfiguredOnesCentredOnTheBottomEdge)
{
    auto icon = IconItem::create("gem");
    const auto stars = images(icon->starSprite());
    ASSERT_EQ(stars.size(), 3u);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        EXPECT_EQ(frameWidth(stars[i]), 20) << i; // lit
        // Star positions are in the sprite's own space, before its scale of 0.7, so they step by
        // the full 20.
        EXPECT_EQ(stars[i]->x(), 20.0 * i) << i;
    }
    // 60 points of stars at 0.7 are 42 wide: x 50 - 21, bottom at 100.
    EXPECT_DOUBLE_EQ(icon->starSprite()->x(), 29);
    EXPECT_DOUBLE_EQ(icon->starSprite()->y() + icon->starSprite()->height(), 100);
    const auto bg = images(icon->starBg());
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(frameWidth(bg[0]), 80);
    // The 80 wide strip is centred in the icon: (100 - 80) / 2 = 10.
    EXPECT_DOUBLE_EQ(icon->starBg()->x(), 10);
    EXPECT_DOUBLE_EQ(icon->starBg()->y(), 81);
}

TEST_F(IconItemTest, StarRowsByLitAndTotal)
{
    struct Case {
        int starNum, totle;
        bool maxImage;
        std::vector<double> widths; // of the single stars, in order
    };
    // A full row of 5/5 is one combined image instead of single stars. Otherwise lit stars (20
    // wide) come first and unlit ones (18 wide) fill up to the total, so 2/5 gives two and three.
    const Case cases[] = {
        {5, 5, true, {}},
        {2, 5, false, {20, 20, 18, 18, 18}},
        {0, 0, false, {}},
        {0, 2, false, {18, 18}},
    };
    // One icon goes through all the cases, so each setStar() must also clear what the case before
    // it left, such as the combined image of 5/5.
    auto icon = IconItem::create("gem");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.starNum) + "/" + std::to_string(c.totle));
        icon->setStar(c.starNum, c.totle);
        std::vector<double> widths;
        for (const auto* star : images(icon->starSprite()))
            widths.push_back(frameWidth(star));
        EXPECT_EQ(widths, c.widths);
        ASSERT_EQ(icon->starMaxImg() != nullptr, c.maxImage);
        if (c.maxImage) {
            EXPECT_EQ(frameWidth(icon->starMaxImg()), 60);
            EXPECT_DOUBLE_EQ(icon->starMaxImg()->y() + icon->starMaxImg()->height(), 100);
        }
        // The strip behind the stars depends on either number: 0/2 still draws it, 0/0 removes it.
        const bool drawn = c.starNum > 0 || c.totle > 0;
        EXPECT_EQ(images(icon->starBg()).size(), drawn ? 1u : 0u);
    }
}

TEST_F(IconItemTest, TheLevelUpBadgeIsOneImageWhileAsked)
{
    auto icon = IconItem::create("gem");
    icon->setIconUpPrompt(true);
    // Asking twice must not add a second image. The badge is recognised by its width of 30, which
    // no other direct image child of this icon has.
    icon->setIconUpPrompt(true);
    int badges = 0;
    for (const auto* image : images(icon.get()))
        badges += frameWidth(image) == 30 ? 1 : 0;
    EXPECT_EQ(badges, 1);
    icon->setIconUpPrompt(false);
    EXPECT_EQ(icon->itemUpPromptImage(), nullptr);
    for (const auto* image : images(icon.get()))
        EXPECT_NE(frameWidth(image), 30);
}

TEST_F(IconItemTest, ConfigurationGivesLabelSubIconRankAndExperience)
{
    icons.absorbRate = 2.0;
    auto icon = IconItem::create("gem");
    EXPECT_EQ(icon->anchorLabel(), "Gem");
    ASSERT_NE(icon->subIconImage(), nullptr);
    EXPECT_EQ(frameWidth(icon->subIconImage()), 24);
    EXPECT_EQ(icon->itemRank(), 5);
    // The product is cut, not the factor: 7.9 × 2 = 15.8 gives 15, where cutting 7.9 first would
    // give 14 and rounding would give 16.
    EXPECT_EQ(icon->swallowExp(), 15); // 7.9 × 2, truncated
    EXPECT_EQ(icon->tipsTypeText(), "Material");
    EXPECT_EQ(icon->tipsContentText1(), "Shiny");
    EXPECT_EQ(icon->tipsSellPrice(), 40);

    // A code without a row still makes a usable icon, with empty or zero values and no stars.
    auto unknown = IconItem::create("nothing");
    EXPECT_EQ(unknown->anchorLabel(), "");
    EXPECT_EQ(unknown->itemRank(), 0);
    EXPECT_EQ(unknown->subIconImage(), nullptr);
    EXPECT_TRUE(images(unknown->starSprite()).empty());
}

TEST_F(IconItemTest, TheTipsStarBarLightsAtMostFiveAndHidesUnreachableOnes)
{
    struct Case {
        const char* code;
        int lit;
        int drawn;
    };
    // Lit stars always show; of the unlit ones, those past the item's reach are left out.
    for (const Case& c : {Case{"dust", 5, 5}, Case{"shard", 2, 3}, Case{"gem", 3, 5}, Case{"plainShard", 0, 5}}) {
        SCOPED_TRACE(c.code);
        auto bar = std::dynamic_pointer_cast<StarBarUI>(IconItem::create(c.code)->getTopTipsFunctionDisplay());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->starNum(), 5);
        int lit = 0;
        int drawn = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            lit += bar->starLightImgList()[i]->visible() ? 1 : 0;
            // A position counts as drawn when either its lit or its unlit image is visible. For
            // shard, positions 0 and 1 are lit, 2 is unlit and 3 and 4 are hidden, giving 3. For
            // dust, 7 stars are capped at 5, and its maximum of 3 does not hide lit ones.
            drawn += bar->starLightImgList()[i]->visible() || bar->starImgList()[i]->visible() ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(IconItemTest, SellIsOfferedOnlyForASellableItemFromABagCellTheRequestCanCarry)
{
    struct Case {
        const char* what;
        const char* code;
        int bagIndex;
        bool picker;
        bool offered;
    };
    // The cell number travels in one byte, so 0 and 255 are the accepted ends, while -1 and 256
    // fall outside.
    const Case cases[] = {
        {"bag cell 12", "gem", 12, true, true},          {"bag cell 0", "gem", 0, true, true},
        {"bag cell 255", "gem", 255, true, true},        {"not from the bag", "gem", -1, true, false},
        {"bag cell 256", "gem", 256, true, false},       {"not sellable", "rock", 12, true, false},
        {"no quantity picker", "gem", 12, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without a picker; otherwise the one registered by an earlier case would
        // still be there for the last.
        KvUIManager::unregUI(IBatchUI::REG_UI_NAME);
        if (c.picker)
            registerWindow<test::FakeBatchUI>(IBatchUI::REG_UI_NAME);
        auto icon = IconItem::create(c.code);
        icon->setAtBagIndex(c.bagIndex);
        EXPECT_EQ(icon->tipsControlFlag() == Tips::SELL_CONTROL_FLAG, c.offered);
    }
}

TEST_F(IconItemTest, SellingFiveOfCellTwelveSendsTheRequestWithTheseBytes)
{
    auto picker = registerWindow<test::FakeBatchUI>(IBatchUI::REG_UI_NAME);
    // A reference to the player's list, so requests sent later show up here.
    std::vector<net::NetCommandPtr>& sent = player.sent;
    auto icon = IconItem::create("gem");
    icon->setItemCount(300);
    icon->setAtBagIndex(12);
    icon->onTipsControl(Tips::SELL_CONTROL_FLAG);
    // The count does not fit the request's byte: the picker stops at 255.
    EXPECT_EQ(picker->shown, "gem info=- max=255 show_type_sale price_mode_gold 40");
    ASSERT_TRUE(picker->confirm);
    // The picker only stores the callback, so nothing is sent until the test calls it with a
    // quantity.
    picker->confirm(5);
    ASSERT_EQ(sent.size(), 1u);
    auto* request = dynamic_cast<net::messages::PlayerSellItemRequest*>(sent[0].get());
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->code(), 816);
    EXPECT_EQ(request->itemIndex, 12u);
    EXPECT_EQ(request->itemNum, 5u);

    // A quantity or a cell the bytes cannot carry sends nothing.
    picker->confirm(0);
    picker->confirm(256);
    // The cell is checked again at sending, so a direct sendSellItem() is refused for cell 300
    // although the quantity is fine.
    icon->setAtBagIndex(300);
    icon->sendSellItem(5);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(IconItemTest, DisposingASlotWithItsOnlyIconReleasesTheIconSafely)
{
    // The slot holds the last reference: disposing the window's content must not run on a freed icon.
    auto holder = std::make_shared<scene::Sprite>();
    auto slot = std::make_shared<UIIconAnchorage>(100, 100);
    holder->addChild(slot);
    std::weak_ptr<IconItem> icon;
    {
        // The inner scope drops the test's own pointer, leaving the slot as owner; the weak
        // pointer watches without keeping the icon alive.
        auto made = IconItem::create("gem");
        made->setItemCount(4);
        icon = made;
        slot->addIcon(made);
    }
    slot.reset();
    holder->removeChildren(0, -1, true);
    EXPECT_TRUE(icon.expired());
}

TEST_F(IconItemTest, DestroyReleasesEveryPieceOnce)
{
    auto holder = std::make_shared<scene::Sprite>();
    auto icon = IconItem::create("gem");
    holder->addChild(icon);
    icon->setItemCount(5);
    icon->setIconUpPrompt(true);
    icon->destory();
    // The second call must do nothing, as the pieces are already released and their pointers null.
    icon->destory();
    EXPECT_TRUE(icon->isDestoryed());
    EXPECT_EQ(icon->parent(), nullptr);
    EXPECT_EQ(icon->txtItemCount(), nullptr);
    EXPECT_EQ(icon->itemUpPromptImage(), nullptr);
    EXPECT_EQ(icon->subIconImage(), nullptr);
    EXPECT_EQ(icon->itemConfig(), nullptr);
}

} // namespace
} // namespace kv::ui
