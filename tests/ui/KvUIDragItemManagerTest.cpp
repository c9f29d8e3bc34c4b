#include "ui/drag/KvUIDragItemManager.h"

#include <gtest/gtest.h>

#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/ui/DragTestSupport.h"

namespace kv::ui {
namespace {

using Kind = test::DragScene::Kind;

// Stage layout (the UI layer is not scaled at the design size):
//   A (100,100) 400x300: slots A0 (0,0), A1 (200,0) empty, A2 (0,150) locked, A3 (200,150) icon without cursor
//   B (600,100) 400x300: slots B0 (0,0), B1 (200,0) empty
//   C (600,350) 200x100: a plain window over B's bottom edge
//   G (100,500) 400x200: plain items g0 (0,0,100,100), g1 (200,0,100,100) disabled
class KvUIDragItemManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = KvUIBase::create<test::IconWindow>(&log, 400, 300);
        a->addSlot("A0", 0, 0, std::make_shared<UIIconItemBase>());
        a->addSlot("A1", 200, 0);
        auto locked = a->addSlot("A2", 0, 150);
        locked->setLockDrag(true);
        locked->addIcon(std::make_shared<UIIconItemBase>());
        a->addSlot("A3", 200, 150, std::make_shared<test::NoCursorIcon>());
        b = KvUIBase::create<test::IconWindow>(&log, 400, 300);
        b->addSlot("B0", 0, 0, std::make_shared<UIIconItemBase>());
        b->addSlot("B1", 200, 0);
        g = KvUIBase::create<test::ItemWindow>(&log, 400, 200);
        g0 = g->addItem("g0", {0, 0, 100, 100});
        g->addItem("g1", {200, 0, 100, 100})->disabled = true;
        KvUIManager::regUI("A", a);
        KvUIManager::regUI("B", b);
        KvUIManager::regUI("C", KvUIManager::WindowPtr(KvUIBase::create<PlainWindow>(200, 100)));
        KvUIManager::regUI("G", g);
        showAll();
    }
    class PlainWindow : public KvUIBase {
    public:
        PlainWindow(double width, double height) { addChild(std::make_shared<scene::Quad>(width, height)); }
    };
    void showAll()
    {
        const std::pair<const char*, scene::Point> at[] = {
            {"A", {100, 100}}, {"B", {600, 100}}, {"C", {600, 350}}, {"G", {100, 500}}};
        for (const auto& [name, point] : at) {
            auto window = KvUIManager::showUI(name);
            window->setX(point.x);
            window->setY(point.y);
        }
    }
    bool idle() const
    {
        return !KvUIDragItemManager::readyToDrag() && !KvUIDragItemManager::isDraging() &&
               !KvUIDragItemManager::dragItem() && !KvUIDragItemManager::iconCursorDisplay();
    }

    test::DragLog log; // outlives the windows that write to it
    test::DragScene world;
    std::shared_ptr<test::IconWindow> a, b;
    std::shared_ptr<test::ItemWindow> g;
    std::shared_ptr<test::RectItem> g0;
};

TEST_F(KvUIDragItemManagerTest, TimedTouchSequences)
{
    enum class Cursor { Any, None, AtFinger };
    struct Step {
        std::int64_t at;
        Kind kind;
        double x, y;
        Cursor cursor = Cursor::Any;
        std::function<void()> before = {};
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"lift at 50 ms is a tap", {{0, Kind::Down, 150, 150}, {50, Kind::Up, 150, 150}}, {"50 click A0 x1"}},
        {"a second quick tap counts two",
         {{0, Kind::Down, 150, 150}, {50, Kind::Up, 150, 150}, {100, Kind::Down, 152, 150}, {150, Kind::Up, 152, 150}},
         {"50 click A0 x1", "150 click A0 x2"}},
        {"moves at 60 and 150 ms drag from 150; drop on a slot of the same window",
         {{0, Kind::Down, 150, 150},
          {60, Kind::Move, 160, 160, Cursor::None},
          {150, Kind::Move, 340, 140, Cursor::AtFinger},
          {200, Kind::Up, 350, 150}},
         {"150 start A0", "200 in A:A1 from A", "200 out A0 to A at A1"}},
        {"a drop over another window reaches that window, then the origin",
         {{0, Kind::Down, 150, 150}, {150, Kind::Move, 700, 150, Cursor::AtFinger}, {200, Kind::Up, 850, 150}},
         {"150 start A0", "200 in B:B1 from A", "200 out A0 to B at -"}},
        {"a plain window on top takes the drop from the drag window beneath",
         {{0, Kind::Down, 150, 150}, {150, Kind::Move, 650, 380}, {200, Kind::Up, 650, 380}},
         {"150 start A0", "200 out A to none"}},
        {"moving only within 100 ms and lifting on the item is a tap",
         {{0, Kind::Down, 150, 150},
          {40, Kind::Move, 170, 170},
          {100, Kind::Move, 180, 180},
          {120, Kind::Up, 180, 180}},
         {"120 click A0 x1"}},
        {"moving only within 100 ms and lifting off the item is nothing",
         {{0, Kind::Down, 150, 150}, {50, Kind::Move, 250, 150}, {90, Kind::Up, 250, 150}},
         {}},
        {"a locked icon is not dragged but still tapped",
         {{0, Kind::Down, 150, 300}, {150, Kind::Move, 160, 310, Cursor::None}, {200, Kind::Up, 160, 310}},
         {"200 click A2 x1"}},
        {"an icon without a drag picture drags without a cursor",
         {{0, Kind::Down, 350, 300}, {150, Kind::Move, 360, 300, Cursor::None}, {200, Kind::Up, 360, 300}},
         {"150 start A3", "200 in A:A3 from A", "200 out A3 to A at A3"}},
        {"a touch outside every window does nothing",
         {{0, Kind::Down, 50, 50}, {150, Kind::Move, 150, 150}, {200, Kind::Up, 150, 150}},
         {}},
        {"a touch between slots does nothing",
         {{0, Kind::Down, 150, 225}, {150, Kind::Move, 150, 150}, {200, Kind::Up, 150, 150}},
         {}},
        {"a slot's right edge is outside it", {{0, Kind::Down, 200, 150}, {50, Kind::Up, 200, 150}}, {}},
        {"a disabled item readies nothing",
         {{0, Kind::Down, 350, 550}, {150, Kind::Move, 360, 560}, {200, Kind::Up, 350, 550}},
         {}},
        {"a plain item is tapped and dragged within its window",
         {{0, Kind::Down, 150, 550},
          {50, Kind::Up, 150, 550},
          {400, Kind::Down, 150, 550},
          {550, Kind::Move, 200, 560, Cursor::AtFinger},
          {600, Kind::Up, 450, 650}},
         {"50 click g0 x1", "550 start g0", "600 in G g0 from G", "600 out g0 to G"}},
        {"an item disabled after it was readied is neither dragged nor tapped",
         {{0, Kind::Down, 150, 550},
          {150, Kind::Move, 160, 560, Cursor::None, [this] { g0->disabled = true; }},
          {200, Kind::Up, 150, 550}},
         {}},
        {"a window removed mid-drag hears only the end of its drag",
         {{0, Kind::Down, 150, 150},
          {150, Kind::Move, 160, 160, Cursor::AtFinger},
          {200, Kind::Up, 160, 160, Cursor::Any, [] { KvUIManager::closeUI("A"); }}},
         {"150 start A0", "200 out A to none"}},
    };
    for (const Case& sequence : cases) {
        SCOPED_TRACE(sequence.what);
        g0->disabled = false;
        showAll();
        log.lines.clear();
        const std::int64_t start = world.fixture.loop.now() + 1000; // past any multitap of the last case
        log.origin = start;
        for (const Step& step : sequence.steps) {
            world.fixture.loop.advance(start + step.at - world.fixture.loop.now());
            if (step.before)
                step.before();
            world.mouse(step.kind, step.x, step.y);
            auto* cursor = KvUIDragItemManager::iconCursorDisplay();
            if (step.cursor == Cursor::None) {
                EXPECT_FALSE(cursor) << "at " << step.at;
            } else if (step.cursor == Cursor::AtFinger) {
                ASSERT_TRUE(cursor) << "at " << step.at;
                EXPECT_EQ(world.layer->getChildAt(world.layer->numChildren() - 1), cursor);
                EXPECT_EQ(cursor->x(), step.x);
                EXPECT_EQ(cursor->y(), step.y);
                EXPECT_FALSE(cursor->touchable());
            }
        }
        EXPECT_EQ(log.lines, sequence.log);
        EXPECT_TRUE(idle());
        for (std::int32_t i = 0; i < world.layer->numChildren(); ++i)
            EXPECT_TRUE(dynamic_cast<KvUIBase*>(world.layer->getChildAt(i))) << "the cursor is gone";
    }
}

TEST_F(KvUIDragItemManagerTest, ATouchThatBeginsDuringADragStartsNothing)
{
    // A began event for another finger while an item is ready: the first finger's item stays the one.
    const std::int64_t start = world.fixture.loop.now();
    log.origin = start;
    world.mouse(Kind::Down, 150, 150);
    auto ready = KvUIDragItemManager::dragItem();
    ASSERT_TRUE(ready);
    auto second = std::make_shared<scene::Touch>(7);
    second->setPhase(scene::TouchPhase::BEGAN);
    second->setTarget(b->getChildAt(0));
    second->setGlobalX(650);
    second->setGlobalY(150);
    scene::TouchEvent event(scene::TouchEvent::TOUCH, {second});
    b->getChildAt(0)->dispatchEvent(event);
    EXPECT_EQ(KvUIDragItemManager::dragItem(), ready);
    world.fixture.loop.advance(40);
    world.mouse(Kind::Up, 150, 150);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"40 click A0 x1"}));
    EXPECT_TRUE(idle());
}

// The drags belong to the UI layer they listen to: given another layer, the window system drops the drag in
// progress with its cursor, and the old layer's touches reach no window any more.
TEST_F(KvUIDragItemManagerTest, ANewLayerEndsTheDragInProgress)
{
    log.origin = world.fixture.loop.now();
    world.mouse(Kind::Down, 150, 150);
    world.fixture.loop.advance(150);
    world.mouse(Kind::Move, 700, 150);
    ASSERT_TRUE(KvUIDragItemManager::isDraging());
    ASSERT_TRUE(KvUIDragItemManager::iconCursorDisplay());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"150 start A0"}));
    KvUIManager::initUI(std::make_shared<scene::Sprite>());
    EXPECT_TRUE(idle());
    for (std::int32_t i = 0; i < world.layer->numChildren(); ++i)
        EXPECT_TRUE(dynamic_cast<KvUIBase*>(world.layer->getChildAt(i))) << "the cursor is gone";
    world.fixture.loop.advance(50);
    world.mouse(Kind::Up, 850, 150);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"150 start A0"}));
    EXPECT_TRUE(idle());
}

} // namespace
} // namespace kv::ui
