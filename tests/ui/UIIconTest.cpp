#include "ui/icon/UIIconItemBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/texture/KvTexture.h"
#include "engine/texture/KvTextureManager.h"
#include "scene/display/Image.h"
#include "scene/textures/Texture.h"
#include "tests/ui/DragTestSupport.h"
#include "ui/WindowSystem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/SlotSkins.h"
#include "ui/icon/UIIconManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::ui {
namespace {

class UIIconTest : public ::testing::Test {
protected:
    // A touch at stage point (x, y), as the scene graph hands it over.
    static std::shared_ptr<scene::Touch> touchAt(double x, double y)
    {
        auto touch = std::make_shared<scene::Touch>(0);
        touch->setGlobalX(x);
        touch->setGlobalY(y);
        return touch;
    }
    // A slot placed at (300, 200) of a holder sprite, so its own coordinates differ from the stage's.
    std::shared_ptr<UIIconAnchorage> placedSlot()
    {
        auto slot = std::make_shared<UIIconAnchorage>(100, 100);
        slot->setX(300);
        slot->setY(200);
        holder->addChild(slot);
        return slot;
    }
    bool loaded(const UIIconItemBase& icon)
    {
        for (int i = 0; i < 50 && icon.iconTexture() && !icon.iconTexture()->textureLoaded(); ++i)
            world.fixture.loop.advance(10);
        return icon.iconTexture() && icon.iconTexture()->textureLoaded();
    }

    test::UiResources resources; // outlives the icon cache, which lets its textures go at the end
    test::DragScene world;
    std::optional<SlotSkins> slotSkins{std::in_place};
    std::shared_ptr<scene::Sprite> holder = std::make_shared<scene::Sprite>();
};

class SlotWindow : public KvIconUIBase {
public:
    SlotWindow()
        : KvIconUIBase(LayoutLibrary::get("SlotUIMC"))
    {
        member("slot", m_slot);
    }
    std::shared_ptr<UIIconAnchorage> m_slot;
};

TEST_F(UIIconTest, APlaceholderBecomesASquareSlotWhateverItsSize)
{
    LayoutLibrary::add("SlotUIMC", R"({"class": "SlotUIMC", "children": [{"name": "slot", "kind": "UIIconAnchorageTP",)"
                                   R"( "x": 30, "y": 40, "width": 120, "height": 80, "params": {"lockDrag": true}}]})");
    auto window = KvUIBase::create<SlotWindow>();
    ASSERT_TRUE(window->m_slot);
    EXPECT_EQ(window->m_slot->rect(), (scene::Rectangle{0, 0, 100, 100}));
    EXPECT_EQ(window->m_slot->x(), 30);
    EXPECT_EQ(window->m_slot->y(), 40);
    // The window lists no slots of its own: nothing is found under a touch.
    EXPECT_FALSE(window->getTouchingIconAnchorage(*touchAt(50, 50)));
    EXPECT_FALSE(window->getTouchingDragItem(*touchAt(50, 50)));
}

TEST_F(UIIconTest, SlotAndIconTakeTouchesInTheirSquareOnly)
{
    auto slot = placedSlot();
    auto icon = std::make_shared<UIIconItemBase>();
    slot->addIcon(icon);
    struct Case {
        double x, y;
        bool slot, icon;
    };
    const Case cases[] = {
        {300, 200, true, true}, // the top-left corner is inside, the icon's origin too
        {399.9, 299.9, true, true}, // just inside the bottom-right corner
        {400, 250, false, false}, // the right edge is outside
        {350, 300, false, false}, // the bottom edge is outside
        {299.9, 250, false, false}, // left of the square
        {250, 150, false, false}, // above and to the left: outside the icon too
    };
    for (const Case& c : cases) {
        auto touch = touchAt(c.x, c.y);
        EXPECT_EQ(slot->isTouching(touch.get()), c.slot) << c.x << "," << c.y;
        EXPECT_EQ(icon->isTouchingDragItem(*touch), c.icon) << c.x << "," << c.y;
    }
    EXPECT_FALSE(slot->isTouching(nullptr));
    slotSkins->disabled = scene::Texture::fromColor(40, 30);
    slot->setIsDisabled(true);
    EXPECT_FALSE(slot->isTouching(touchAt(350, 250).get()));
    slot->setIsDisabled(false);
    EXPECT_TRUE(slot->isTouching(touchAt(350, 250).get()));
}

TEST_F(UIIconTest, ASlotHoldsOneIconAndDestroysOnlyWhatItLetsGo)
{
    struct CountingSlot : UIIconAnchorage {
        CountingSlot()
            : UIIconAnchorage(100, 100)
        {
        }
        void flattenIconAnchorage() override { ++changes; }
        int changes = 0;
    };
    auto first = std::make_shared<CountingSlot>();
    auto second = std::make_shared<CountingSlot>();
    auto icon = std::make_shared<UIIconItemBase>();

    first->addIcon(icon);
    first->addIcon(icon); // the icon it already holds: kept as it is
    EXPECT_FALSE(icon->isDestoryed());
    EXPECT_TRUE(icon->iconImage());
    EXPECT_EQ(icon->parent(), first->iconCon());
    EXPECT_EQ(icon->parentIconAnchorage(), first.get());
    EXPECT_EQ(first->changes, 1);

    // Moved to another slot: the first lets it go, so clearing it later cannot destroy the icon.
    second->addIcon(first->uiIcon());
    EXPECT_FALSE(first->uiIcon());
    EXPECT_EQ(second->uiIcon(), icon);
    EXPECT_EQ(icon->parent(), second->iconCon());
    first->clearIcon();
    EXPECT_FALSE(icon->isDestoryed());

    // Replacing destroys the old icon; clearing without destroying only takes it out.
    auto next = std::make_shared<UIIconItemBase>();
    second->addIcon(next);
    EXPECT_TRUE(icon->isDestoryed());
    EXPECT_FALSE(icon->parentIconAnchorage());
    second->clearIcon(false);
    EXPECT_FALSE(next->isDestoryed());
    EXPECT_FALSE(next->parent());

    // An icon destroyed in its slot leaves the slot empty; a destroyed icon is not taken in again.
    second->addIcon(next);
    next->destory();
    next->destory();
    EXPECT_FALSE(second->uiIcon());
    EXPECT_FALSE(next->iconImage());
    EXPECT_EQ(second->iconCon()->numChildren(), 0);
    second->addIcon(next);
    EXPECT_FALSE(second->uiIcon());
    second->addIcon(nullptr);

    auto last = std::make_shared<UIIconItemBase>();
    second->addIcon(last);
    holder->addChild(second);
    second->destory();
    EXPECT_TRUE(last->isDestoryed());
    EXPECT_FALSE(second->parent());
}

TEST_F(UIIconTest, TheDragLockIsReadWhenAnIconIsAdded)
{
    auto slot = std::make_shared<UIIconAnchorage>(100, 100);
    auto early = std::make_shared<UIIconItemBase>();
    slot->addIcon(early);
    slot->setLockDrag(true);
    EXPECT_FALSE(early->dragDisabled());
    auto late = std::make_shared<UIIconItemBase>();
    slot->addIcon(late);
    EXPECT_TRUE(late->dragDisabled());
    auto open = std::make_shared<UIIconAnchorage>(100, 100);
    open->addIcon(late);
    EXPECT_FALSE(late->dragDisabled());
}

TEST_F(UIIconTest, OverlaysStackInOrderAndAreDisposedWhenSwitchedOff)
{
    slotSkins->selected = scene::Texture::fromColor(100, 100);
    slotSkins->disabled = scene::Texture::fromColor(40, 30);
    auto slot = std::make_shared<UIIconAnchorage>(100, 100);
    slot->setIsSelected(true);
    slot->setIsDisabled(true);
    ASSERT_TRUE(slot->selectedImage() && slot->disabledImage());
    EXPECT_EQ(slot->getChildIndex(slot->selectedImage()), 2);
    EXPECT_EQ(slot->getChildIndex(slot->disabledImage()), 3);
    EXPECT_EQ(slot->disabledImage()->x(), 30); // the lock centred in 100 x 100
    EXPECT_EQ(slot->disabledImage()->y(), 35);
    EXPECT_EQ(slot->selectedImage()->x(), 0);

    auto removed = slot->selectedImage()->shared_from_this();
    auto probe = removed->subscribe("probe", [] {});
    slot->setIsSelected(false);
    EXPECT_FALSE(removed->parent());
    EXPECT_FALSE(removed->hasEventListener("probe")) << "the removed overlay was not disposed";
    for (int i = 0; i < 5; ++i) {
        slot->setIsSelected(true);
        slot->setIsSelected(false);
    }
    EXPECT_EQ(slot->numChildren(), 3); // background, icon container, lock
    slot->setIsDisabled(false);
    EXPECT_FALSE(slot->disabledImage());
    EXPECT_EQ(slot->numChildren(), 2);

    // Without the skins (between runs) the state still changes; the picture is left out and logged.
    slotSkins.reset();
    slot->setIsSelected(true);
    slot->setIsDisabled(true);
    EXPECT_TRUE(slot->isSelected() && slot->isDisabled());
    EXPECT_EQ(slot->numChildren(), 2);
}

// The slots' looks are the run's: a skin set between runs is dropped, and the next run's slots start with none
// of the last run's skins, label backgrounds included.
TEST_F(UIIconTest, TheNextRunsSlotsKnowNothingOfTheLastRunsSkins)
{
    const auto lock = scene::Texture::fromColor(40, 30);
    const auto label = scene::Texture::fromColor(64, 20);
    UIIconAnchorage::setIconAnchorageTextures(nullptr, lock, nullptr);
    IconItemAnchorage::setLabelBGTexture(label);
    EXPECT_EQ(UIIconAnchorage::iconAnchorageDisableTexture(), lock);
    EXPECT_EQ(IconItemAnchorage::labelBGTexture(), label);

    slotSkins.reset();
    EXPECT_FALSE(UIIconAnchorage::iconAnchorageDisableTexture());
    UIIconAnchorage::setIconAnchorageTextures(lock, lock, lock);
    IconItemAnchorage::setLabelBGTexture(label);
    EXPECT_FALSE(UIIconAnchorage::iconAnchorageEnableTexture());
    const auto plain = IconItemAnchorage::labelBGTexture();
    ASSERT_TRUE(plain); // a label still has a background to show
    EXPECT_NE(plain, label);

    slotSkins.emplace();
    EXPECT_FALSE(UIIconAnchorage::iconAnchorageDisableTexture());
    EXPECT_FALSE(UIIconAnchorage::iconAnchorageSelecteTexture());
    const auto nextLabel = IconItemAnchorage::labelBGTexture();
    EXPECT_NE(nextLabel, label);
    EXPECT_EQ(IconItemAnchorage::labelBGTexture(), nextLabel); // made once for the run
    EXPECT_EQ(nextLabel->width(), 64);
    auto slot = std::make_shared<UIIconAnchorage>(100, 100);
    slot->setIsDisabled(true);
    EXPECT_FALSE(slot->disabledImage());
}

TEST_F(UIIconTest, AnIconShowsTheFrameItNamesOrFallsBack)
{
    // Texture handles load through a resource bag on the manual loop.
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(world.fixture.loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
    test::UiResources::addImage("icon/items.png", 8, 4);
    test::UiResources::add("icon/items.png.xml",
                           std::string(R"(<TextureAtlas imagePath="items.png">)"
                                       R"(<SubTexture name="sword" x="0" y="0" width="4" height="2"/>)"
                                       R"(<SubTexture name="shield" x="0" y="2" width="3" height="2"/>)"
                                       R"(</TextureAtlas>)"));
    test::UiResources::addImage("icon/plain.png", 6, 5);
    // Icons hold their pictures on the stage.
    world.layer->addChild(holder);
    struct Case {
        const char* urd;
        double width, height;
    };
    const Case cases[] = {
        {"icon/items.png#sword", 4, 2},
        {"icon/items.png#shield", 3, 2},
        {"icon/items.png#missing", 8, 4}, // an unknown frame: the whole texture
        {"icon/plain.png", 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.urd);
        auto icon = std::make_shared<UIIconItemBase>();
        holder->addChild(icon);
        const auto empty = icon->iconImage()->texture();
        icon->setIconTextureByFrameUrd(c.urd);
        ASSERT_TRUE(loaded(*icon));
        EXPECT_NE(icon->iconImage()->texture(), empty);
        EXPECT_EQ(icon->iconImage()->width(), c.width);
        EXPECT_EQ(icon->iconImage()->height(), c.height);

        auto cursor = icon->getDragDisplay();
        ASSERT_TRUE(cursor);
        EXPECT_NE(cursor.get(), icon->iconImage());
        EXPECT_EQ(cursor->pivotX(), c.width / 2);
        EXPECT_EQ(cursor->pivotY(), c.height / 2);
        auto copy = icon->clone();
        holder->addChild(copy);
        EXPECT_EQ(copy->iconTexture(), icon->iconTexture());
        EXPECT_EQ(copy->iconImage()->width(), c.width);
        copy->removeFromParent();

        icon->clearIconTexture();
        EXPECT_EQ(icon->iconImage()->texture(), UIIconItemBase::iconEmptyTexture());
        EXPECT_EQ(icon->iconImage()->width(), 2);
        EXPECT_FALSE(icon->iconTexture());
    }

    // Nothing to show changes nothing.
    auto icon = std::make_shared<UIIconItemBase>();
    holder->addChild(icon);
    icon->setIconTextureByFrameUrd("icon/plain.png");
    ASSERT_TRUE(loaded(*icon));
    auto handle = icon->iconTexture();
    icon->setIconTexture(nullptr);
    icon->setIconTextureByFrameUrd("");
    EXPECT_EQ(icon->iconTexture(), handle);
    EXPECT_EQ(icon->iconImage()->width(), 6);

    // Destroyed once: the handle is let go into the icon cache's buffer, the picture is gone.
    icon->destory();
    icon->destory();
    EXPECT_TRUE(icon->isDestoryed());
    EXPECT_FALSE(icon->iconImage());
    EXPECT_FALSE(icon->parent());
    EXPECT_FALSE(icon->getDragDisplay());
    EXPECT_FALSE(icon->isTouchingDragItem(*touchAt(0, 0)));
    const auto& buffered = UIIconManager::iconTextureManager().bufferedIds();
    EXPECT_EQ(std::count(buffered.begin(), buffered.end(), "icon/plain.png"), 1);
    EXPECT_EQ(UIIconManager::iconTextureManager().bufferSize(), 0xFFFF);
}

// Each icon on the stage counts a use of the handle it shows: one icon let go leaves the handle live for the
// others, and the last one (destroyed or taken off the stage) puts it into the buffer. Showing it again revives the
// same handle.
TEST_F(UIIconTest, IconsCountTheirHandleWhileTheyHoldIt)
{
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(world.fixture.loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
    test::UiResources::addImage("icon/shared.png", 6, 5);
    engine::KvTextureManager& icons = UIIconManager::iconTextureManager();
    const auto buffered = [&icons] {
        const auto ids = icons.bufferedIds();
        return std::count(ids.begin(), ids.end(), "icon/shared.png") == 1;
    };

    world.layer->addChild(holder);
    auto first = std::make_shared<UIIconItemBase>();
    holder->addChild(first);
    first->setIconTextureByFrameUrd("icon/shared.png");
    ASSERT_TRUE(loaded(*first));
    auto second = first->clone();
    holder->addChild(second);
    auto third = std::make_shared<UIIconItemBase>();
    holder->addChild(third);
    third->setIconTextureByFrameUrd("icon/shared.png");
    EXPECT_EQ(icons.useCount("icon/shared.png"), 3);

    first->clearIconTexture();
    second->destory();
    EXPECT_EQ(icons.useCount("icon/shared.png"), 1);
    EXPECT_FALSE(buffered());
    EXPECT_EQ(third->iconImage()->width(), 6);

    const auto handle = third->iconTexture();
    third->removeFromParent();
    third.reset();
    EXPECT_TRUE(buffered());
    first->setIconTextureByFrameUrd("icon/shared.png");
    EXPECT_EQ(first->iconTexture(), handle);
    EXPECT_EQ(icons.useCount("icon/shared.png"), 1);
    EXPECT_FALSE(buffered());
}

// The icon cache keeps a released small sheet for the next icon that asks, but not a screen-sized atlas.
TEST_F(UIIconTest, TheIconCacheKeepsSmallSheetsButNotLargeAtlases)
{
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(world.fixture.loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
    struct Case {
        const char* res;
        int side;
        bool kept;
    };
    const Case cases[] = {{"icon/small.png", 256, true}, {"icon/atlas.png", 1024, false}};
    world.layer->addChild(holder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        test::UiResources::addImage(c.res, c.side, c.side);
        auto icon = std::make_shared<UIIconItemBase>();
        holder->addChild(icon);
        icon->setIconTextureByFrameUrd(c.res);
        ASSERT_TRUE(loaded(*icon));
        icon->destory();
        const auto ids = UIIconManager::iconTextureManager().bufferedIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.res) == 1, c.kept);
    }
}

// An icon holds no use of its sheet off the stage, built and fed there or taken off it: a closed window keeps no
// sheet. Back on the stage it takes the cache's handle again, and a sheet whose files the resource manager has at
// hand shows on that very frame, whether the cache kept it (a small one) or freed it with its last icon.
TEST_F(UIIconTest, AnIconOffTheStageHoldsNoUseAndShowsAtOnceWhenBack)
{
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(world.fixture.loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
    world.layer->addChild(holder);
    engine::KvTextureManager& icons = UIIconManager::iconTextureManager();
    struct Case {
        const char* res;
        int side;
        bool keptOffTheStage;
    };
    const Case cases[] = {{"icon/bag.png", 256, true}, {"icon/item.png", 1024, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        const std::string res = c.res;
        test::UiResources::addImage(res, c.side, c.side);
        test::UiResources::add(res + ".xml",
                               std::string(R"(<TextureAtlas imagePath="x">)"
                                           R"(<SubTexture name="sword" x="0" y="0" width="40" height="20"/>)"
                                           R"(</TextureAtlas>)"));
        const auto empty = UIIconItemBase::iconEmptyTexture();
        const auto held = [&] { return icons.hasKvTexture(res) ? icons.useCount(res) : 0; };
        const auto buffered = [&] {
            const auto ids = icons.bufferedIds();
            return std::count(ids.begin(), ids.end(), res) == 1;
        };

        // Fed while closed: nothing is asked of the cache.
        auto window = std::make_shared<scene::Sprite>();
        auto icon = std::make_shared<UIIconItemBase>();
        window->addChild(icon);
        icon->setIconTextureByFrameUrd(res + "#sword");
        EXPECT_FALSE(icon->iconTexture());
        EXPECT_EQ(icon->iconTextureRes(), res);
        EXPECT_FALSE(icons.hasKvTexture(res));
        EXPECT_FALSE(engine::KvTexture::sharedLoader(res));

        for (int shown = 0; shown < 2; ++shown) {
            SCOPED_TRACE(shown);
            holder->addChild(window);
            ASSERT_TRUE(icon->iconTexture());
            EXPECT_TRUE(icon->iconTexture()->textureLoaded()) << "made at once, no frame of placeholder";
            EXPECT_EQ(held(), 1);
            EXPECT_NE(icon->iconImage()->texture(), empty);
            EXPECT_EQ(icon->iconImage()->width(), 40);
            EXPECT_EQ(icon->iconImage()->height(), 20);
            // A copy made off the stage holds nothing until it is shown, then counts its own use.
            auto copy = icon->clone();
            EXPECT_FALSE(copy->iconTexture());
            EXPECT_EQ(held(), 1);
            holder->addChild(copy);
            EXPECT_EQ(copy->iconTexture(), icon->iconTexture());
            EXPECT_EQ(copy->iconImage()->width(), 40);
            EXPECT_EQ(held(), 2);
            copy->destory();
            EXPECT_EQ(held(), 1);

            window->removeFromParent();
            EXPECT_FALSE(icon->iconTexture());
            EXPECT_EQ(held(), 0);
            EXPECT_EQ(icon->iconTextureName(), "sword");
            EXPECT_EQ(buffered(), c.keptOffTheStage);
            EXPECT_EQ(engine::KvTexture::sharedLoader(res) != nullptr, c.keptOffTheStage)
                << "a sheet over the cache's bound goes with its last icon";
        }
        icon->destory();
    }
}

// An icon kept off the stage (a box a battle throws later) holds its sheet and shows its picture before it is
// shown, through a trip onto the stage and back; let go, it gives the sheet back like any icon off the stage.
TEST_F(UIIconTest, AKeptIconHoldsItsSheetOffTheStage)
{
    auto context = std::make_shared<base::ResourceLoaderContext>();
    context->setPlatform(world.fixture.loop, nullptr);
    base::ResourceManager::initializeInstance(R"({"resources":[]})", context);
    world.layer->addChild(holder);
    test::UiResources::addImage("icon/box.png", 8, 4);
    test::UiResources::add("icon/box.png.xml",
                           std::string(R"(<TextureAtlas imagePath="x">)"
                                       R"(<SubTexture name="box" x="0" y="0" width="4" height="2"/>)"
                                       R"(</TextureAtlas>)"));
    engine::KvTextureManager& icons = UIIconManager::iconTextureManager();
    const auto held = [&icons] { return icons.hasKvTexture("icon/box.png") ? icons.useCount("icon/box.png") : 0; };

    auto icon = std::make_shared<UIIconItemBase>();
    icon->setIconTextureByFrameUrd("icon/box.png#box");
    EXPECT_EQ(held(), 0);
    icon->keepIconTexture(true);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(icon->iconImage()->width(), 4);
    holder->addChild(icon);
    EXPECT_EQ(held(), 1) << "one use, on the stage or off it";
    icon->removeFromParent();
    EXPECT_EQ(held(), 1);
    ASSERT_TRUE(icon->iconTexture());
    icon->keepIconTexture(false);
    EXPECT_EQ(held(), 0);
    EXPECT_FALSE(icon->iconTexture());
}

// The icons' shared parts are the run's: a second window system makes its own empty picture, cache and pip
// holder, and ends them with itself, while the first one's stay as they were.
TEST_F(UIIconTest, EachRunHasItsOwnEmptyPictureAndIconCache)
{
    const std::shared_ptr<scene::Texture> first = UIIconItemBase::iconEmptyTexture();
    engine::KvTextureManager* firstCache = &UIIconManager::iconTextureManager();
    std::weak_ptr<scene::Texture> second;
    std::weak_ptr<scene::Sprite> secondPips;
    {
        WindowSystem run;
        second = UIIconItemBase::iconEmptyTexture();
        EXPECT_NE(second.lock(), first);
        EXPECT_NE(&UIIconManager::iconTextureManager(), firstCache);
        secondPips = IconSkill::EnergySkill();
        holder->addChild(secondPips.lock());
        EXPECT_EQ(holder->numChildren(), 1);
    }
    EXPECT_TRUE(second.expired()) << "the GPU texture ends with its run";
    EXPECT_TRUE(secondPips.expired());
    EXPECT_EQ(holder->numChildren(), 0) << "the pip holder left the screen with its run";
    EXPECT_EQ(UIIconItemBase::iconEmptyTexture(), first);
    EXPECT_EQ(&UIIconManager::iconTextureManager(), firstCache);
}

} // namespace
} // namespace kv::ui
