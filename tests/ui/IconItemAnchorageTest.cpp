/*
 * Drives a 100 by 100 IconItemAnchorage slot and checks what it shows around its icon: rank
 * images, name label, sub label and backgrounds. Each test puts icons in with addIcon() or clears
 * them, then reads the slot's children and their positions. The fixture supplies item and skill
 * rows that the icons look up by code, so the rows are set before an icon is created. Pictures are
 * told apart by frame width, since the test textures differ in size.
 */
#include "ui/icon/IconItemAnchorage.h"

#include <gtest/gtest.h>

#include "scene/text/TextField.h"
#include "tests/ui/IconTestSupport.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::ui {
namespace {

class IconItemAnchorageTest : public test::IconFixture {
protected:
    void SetUp() override
    {
        IconFixture::SetUp();
        setItems(R"({"ring": {"name": "Ring", "rank": 8}, "cap": {"name": "Cap", "rank": 2},
                     "helm": {"name": "Helm", "type": 4, "rank": 1}})");
        setSkills(R"({"fire": {"skillName": "Fire", "rank": 4}})");
    }
    // Gives -1 for a null child, so a part the slot never made fails the index comparison instead
    // of being passed on to getChildIndex().
    std::int32_t indexOf(IconItemAnchorage& slot, const scene::DisplayObject* child)
    {
        return child ? slot.getChildIndex(child) : -1;
    }
};

TEST_F(IconItemAnchorageTest, ChildrenStackInTheirOrder)
{
    auto slot = IconItemAnchorage::create(100, 100);
    slot->setAutoShowIconBg(true);
    slot->setIconLabelPosition("bottom");
    // The skin is set before the background is switched on. At 72 wide in a slot of 100 it lands
    // at (100 - 72) / 2 = 14.
    slotSkins.enabled = CommonAtlas::getCommonTexture("iconBag");
    slot->setAutoShowAnchorageBg(true);
    slot->addIcon(IconItem::create("ring"));
    slot->setAutoShowIconLabel(true);
    ASSERT_EQ(slot->numChildren(), 6);
    EXPECT_EQ(indexOf(*slot, slot->labelBg()), 0);
    EXPECT_EQ(indexOf(*slot, slot->bgImage()), 1);
    EXPECT_EQ(indexOf(*slot, slot->rankBG()), 2);
    EXPECT_EQ(indexOf(*slot, slot->iconCon()), 3);
    EXPECT_EQ(indexOf(*slot, slot->rankFG()), 4);
    EXPECT_EQ(indexOf(*slot, slot->labelCon()), 5);
    // The slot background: the enabled texture (72 square) centred in the square.
    EXPECT_EQ(slot->bgImage()->x(), 14);
    EXPECT_EQ(slot->bgImage()->y(), 14);
    // Switching the option off keeps the image, which is still read here, but puts it back at 0.
    slot->setAutoShowAnchorageBg(false);
    EXPECT_EQ(slot->bgImage()->x(), 0);
}

TEST_F(IconItemAnchorageTest, QualityImagesFollowTheRank)
{
    auto slot = IconItemAnchorage::create(100, 100);
    slot->addIcon(IconItem::create("ring"));
    ASSERT_TRUE(slot->rankBG() && slot->rankFG());
    // The widths encode the picture number: 90 + n for a background and 60 + n for a foreground.
    // Rank 8 shares background 7 (97) but has a foreground of its own (68), while rank 2 gives 92
    // and 62.
    EXPECT_EQ(frameWidth(slot->rankBG()), 97); // "itemRankBg7"
    EXPECT_EQ(frameWidth(slot->rankFG()), 68); // "itemRank8"
    EXPECT_EQ(slot->rankBG()->x(), 50);
    EXPECT_EQ(slot->rankBG()->pivotX(), 97 / 2.0);
    const scene::Image* bg = slot->rankBG();
    const scene::Image* fg = slot->rankFG();
    // A refresh with the rank unchanged must keep the same image objects, hence the pointer
    // comparison.
    slot->refreshRankBG();
    EXPECT_EQ(slot->rankBG(), bg);
    EXPECT_EQ(slot->rankFG(), fg);
    slot->addIcon(IconItem::create("cap"));
    EXPECT_EQ(frameWidth(slot->rankBG()), 92); // "itemRankBg2"
    EXPECT_EQ(frameWidth(slot->rankFG()), 62); // "itemRank2"
    // Counts the direct image children to show that the two images of rank 8 left the slot when
    // rank 2 came in; leftovers would make it 5.
    std::int32_t images = 0;
    for (std::int32_t i = 0; i < slot->numChildren(); ++i)
        images += dynamic_cast<scene::Image*>(slot->getChildAt(i)) ? 1 : 0;
    EXPECT_EQ(images, 3); // the slot background and the two of rank 2

    // The switch takes effect at once on the icon already in the slot, in both directions, without
    // another addIcon().
    slot->setDisableRankBG(true);
    EXPECT_FALSE(slot->rankBG() || slot->rankFG());
    slot->setDisableRankBG(false);
    EXPECT_TRUE(slot->rankBG() && slot->rankFG());
    // A skill shows the images of its rank too.
    slot->addIcon(IconSkill::create("fire"));
    EXPECT_EQ(frameWidth(slot->rankBG()), 94);
    EXPECT_EQ(frameWidth(slot->rankFG()), 64);
}

TEST_F(IconItemAnchorageTest, TheNameLabelSitsAboveOrBelow)
{
    struct Case {
        const char* position;
        double y;
    };
    // The y values are relative to a slot 100 high: "bottom" starts at the lower edge, "top" lies
    // 32 above the upper edge, and "side" is level with the top.
    for (const Case& c : {Case{"bottom", 100}, Case{"top", -32}, Case{"side", 0}}) {
        SCOPED_TRACE(c.position);
        auto slot = IconItemAnchorage::create(100, 100);
        slot->setIconLabelPosition(c.position);
        slot->setIconLabelPosition(""); // an empty position keeps the one before
        slot->setAutoShowIconLabel(true); // nothing to show yet
        EXPECT_EQ(slot->labelText(), nullptr);
        slot->addIcon(IconItem::create("ring"));
        ASSERT_NE(slot->labelText(), nullptr);
        EXPECT_EQ(slot->labelText()->text(), "Ring");
        EXPECT_EQ(slot->labelText()->y(), c.y);
    }
}

TEST_F(IconItemAnchorageTest, SubLabelsOfEquipmentAndSkills)
{
    auto slot = IconItemAnchorage::create(100, 100);
    // The last argument is the level, which becomes the "+5" of the sub label; the 1 before it is
    // the count.
    infos["h"] = test::itemInfo("h", "helm", 1, 5);
    slot->addIcon(EquipIconItem::create(infos["h"]));
    ASSERT_NE(slot->subLabelText(), nullptr);
    EXPECT_EQ(slot->subLabelText()->text(), "+5");
    EXPECT_TRUE(slot->labelCon()->visible());
    infos["z"] = test::itemInfo("z", "helm", 1, 0);
    slot->addIcon(EquipIconItem::create(infos["z"]));
    // At level 0 the text is still written as "+0" and only the holder is hidden. The next icon
    // with a sub label therefore has to make the holder visible again, as the skill below does.
    EXPECT_EQ(slot->subLabelText()->text(), "+0");
    EXPECT_FALSE(slot->labelCon()->visible()); // the whole holder, name label included
    auto skill = IconSkill::create("fire");
    slot->addIcon(skill);
    EXPECT_EQ(slot->subLabelText()->text(), "Lv 1");
    EXPECT_TRUE(slot->labelCon()->visible());
    // The default backgrounds: solid 64 × 32 until the bootstrap sets the atlas's.
    ASSERT_NE(slot->subLabelBG(), nullptr);
    EXPECT_EQ(slot->subLabelBG()->texture()->width(), 64);
    // With the pivot at its full width of 64, the background ends at the slot's right edge: it
    // covers x 36 to 100.
    EXPECT_EQ(slot->subLabelBG()->x(), 100);
    EXPECT_EQ(slot->subLabelBG()->pivotX(), 64);
}

TEST_F(IconItemAnchorageTest, ClearingAlwaysDropsSubLabelAndQualityButTheNameOnlyWhenAutomatic)
{
    auto slot = IconItemAnchorage::create(100, 100);
    slot->addIcon(IconSkill::create("fire"));
    // This label is set by hand while the automatic option is off, so clearIcon() leaves it alone.
    // Once the option is on, the next clear removes it as well, even though no icon is left.
    slot->showLabel("Kept");
    slot->clearIcon();
    EXPECT_EQ(slot->subLabelText(), nullptr);
    EXPECT_EQ(slot->rankBG(), nullptr);
    ASSERT_NE(slot->labelText(), nullptr); // not automatic: stays
    slot->setAutoShowIconLabel(true);
    slot->showSubLabel("x", 1);
    slot->clearIcon(); // on an empty slot too
    EXPECT_EQ(slot->labelText(), nullptr);
    EXPECT_EQ(slot->subLabelText(), nullptr);
}

// A minimal window with one slot. The name given to member() must match the child's name in the
// layout, and the field has the base slot type, so the test casts it to reach the game slot.
class SlotWindow : public IconItemUIBase {
public:
    SlotWindow()
        : IconItemUIBase(LayoutLibrary::get("ItemSlotUIMC"))
    {
        member("slotA", m_slot);
    }
    std::shared_ptr<UIIconAnchorage> m_slot;
};

TEST_F(IconItemAnchorageTest, APlaceholderBecomesAGameSlotWithItsOptions)
{
    // The layout has to be registered before the window is created, because the SlotWindow
    // constructor fetches it by name.
    LayoutLibrary::add("ItemSlotUIMC",
                       R"({"class": "ItemSlotUIMC", "children": [{"name": "slotA", "kind": "UIIconAnchorageTP",)"
                       R"( "x": 30, "y": 40, "width": 80, "height": 80, "params": {"lockDrag": true,)"
                       R"( "autoShowIconLabel": true, "iconLabelPosition": "top", "hideRankBg": true,)"
                       R"( "autoShowIconBg": true}}]})");
    auto window = KvUIBase::create<SlotWindow>();
    auto slot = std::dynamic_pointer_cast<IconItemAnchorage>(window->m_slot);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->name(), "slotA");
    // The slot's own rectangle stays 100 by 100, although the placeholder is 80 by 80.
    EXPECT_EQ(slot->rect(), (scene::Rectangle{0, 0, 100, 100}));
    EXPECT_TRUE(slot->lockDrag());
    EXPECT_TRUE(slot->autoShowIconLabel());
    EXPECT_TRUE(slot->disableRankBG());
    EXPECT_EQ(slot->iconLabelPosition(), "top");
    slot->addIcon(IconItem::create("ring"));
    EXPECT_EQ(slot->rankBG(), nullptr);
    ASSERT_NE(slot->labelText(), nullptr);
    EXPECT_EQ(slot->labelText()->y(), -32);
    ASSERT_NE(slot->labelBg(), nullptr);
    // The slot's lockDrag is handed on to the icon it receives.
    EXPECT_TRUE(slot->uiIcon()->dragDisabled());
}

TEST_F(IconItemAnchorageTest, DestroyReleasesLabelsImagesAndTheIcon)
{
    auto holder = std::make_shared<scene::Sprite>();
    auto slot = IconItemAnchorage::create(100, 100);
    // The slot gets a parent so that the test can see destory() detach it. The local pointers keep
    // slot and icon alive for the checks afterwards.
    holder->addChild(slot);
    auto icon = IconItem::create("ring");
    slot->addIcon(icon);
    slot->showLabel("Ring");
    slot->showSubLabel("+1", 1);
    slot->destory();
    EXPECT_TRUE(icon->isDestoryed());
    EXPECT_EQ(slot->parent(), nullptr);
    EXPECT_FALSE(slot->labelText() || slot->subLabelText() || slot->rankBG() || slot->rankFG());
}

} // namespace
} // namespace kv::ui
