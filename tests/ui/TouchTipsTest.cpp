/*
 * Sends touches straight to the stage and checks which tip the bubble shows, where it opens and
 * when it closes. TouchTipsManager keeps the registered displays and the time of the last tip,
 * TouchTips ties them to the stage for one run, and TouchTipsUI is the bubble itself. The
 * fixture's `now` serves as the app clock, so times are exact. Set-up has to go from engine to
 * stage to layer to window registration before TouchTips is made.
 */
#include "ui/tips/TouchTipsManager.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>

#include "base/Environment.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/tips/TouchTips.h"
#include "ui/tips/TouchTipsUI.h"

namespace kv::ui {
namespace {

class TouchTipsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::startEngine(fixture);
        stage = engine::KvEng::instance().sceneGraph()->stage();
        ASSERT_TRUE(stage);
        layer = std::make_shared<scene::Sprite>();
        stage->addChild(layer);
        KvUIManager::initUI(layer);
        tips = KvUIBase::create<TouchTipsUI>();
        KvUIManager::regUI(TouchTipsUI::REG_UI_NAME, tips);
        touchTips.emplace(stage);
        base::Environment::setAppClock([this] { return now; });
    }
    // The clock's lambda captures this fixture, so it must be taken back before the fixture dies.
    void TearDown() override
    {
        touchTips.reset();
        base::Environment::reset();
    }
    // The event is dispatched on the stage whatever was touched; the display under the finger
    // travels as the touch's target.
    void touch(scene::DisplayObject* target, std::string_view phase, double x = 100, double y = 100)
    {
        auto t = std::make_shared<scene::Touch>(0);
        t->setPhase(phase);
        t->setTarget(target);
        t->setGlobalX(x);
        t->setGlobalY(y);
        scene::TouchEvent event(scene::TouchEvent::TOUCH, {t});
        stage->dispatchEvent(event);
    }
    // An open bubble is a child of the UI layer, a closed one is not.
    bool shown() const { return tips->parent() == layer.get(); }
    std::string shownText() const { return tips->numChildren() ? lastText() : ""; }
    std::string lastText() const
    {
        for (std::int32_t i = 0; i < tips->numChildren(); ++i)
            if (auto* field = dynamic_cast<KvSTLTextField*>(tips->getChildAt(i)))
                return field->text();
        return "";
    }

    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    test::UiClean clean;
    scene::Stage* stage = nullptr;
    std::shared_ptr<scene::Sprite> layer;
    std::shared_ptr<TouchTipsUI> tips;
    // Optional so that a case can end the run halfway and start another on the same stage.
    std::optional<TouchTips> touchTips;
    std::int64_t now = 1000;
};

TEST_F(TouchTipsTest, TheBubbleOpensTowardTheLargerFreeSide)
{
    struct Case {
        std::int32_t px, py;
        double w, h, x, y;
    };
    // On a 1152 x 768 stage the middle is (576, 384). Up to it the bubble starts 50 right of and
    // 50 below the touch; past it, it starts at px - w - 150 and py - h - 120, so (1000, 700)
    // gives 1000 - 200 - 150 = 650 and 700 - 60 - 120 = 520.
    const Case cases[] = {
        {100, 100, 200, 60, 150, 150},
        {1000, 700, 200, 60, 650, 520},
        {576, 384, 200, 60, 626, 434}, // the middle lines count as the left and upper halves
        {577, 385, 200, 60, 227, 205},
    };
    for (const Case& c : cases) {
        const scene::Point at = TouchTipsUI::bubbleOrigin(c.px, c.py, c.w, c.h);
        EXPECT_EQ(at.x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(at.y, c.y) << c.px << "," << c.py;
    }
}

TEST_F(TouchTipsTest, ABeganTouchShowsTheTipAndAnEndedOneClosesIt)
{
    auto stamina = std::make_shared<scene::Quad>(50, 50);
    layer->addChild(stamina);
    int calls = 0;
    TouchTipsManager::regTouchTips(stamina, "first");
    // Registering the same display again replaces its text, and the function runs when the tip
    // shows, not here: `calls` is 1 after the touch.
    TouchTipsManager::regTouchTips(stamina, "", [&] {
        ++calls;
        return std::string("20/60");
    });
    touch(stamina.get(), scene::TouchPhase::BEGAN);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(TouchTipsUI::touchTipIsShow());
    EXPECT_EQ(lastText(), "20/60");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TouchTipsManager::lastTime(), 1000);
    EXPECT_EQ(tips->x(), 150);

    // The 200-ms rule: a click within 200 ms of the tip was a tap.
    EXPECT_TRUE(TouchTipsManager::isTap(1199));
    // The limit itself is outside: 1200 - 1000 is 200, no longer under 200 ms.
    EXPECT_FALSE(TouchTipsManager::isTap(1200));

    touch(layer.get(), scene::TouchPhase::ENDED); // a release anywhere closes it
    EXPECT_FALSE(shown());
    EXPECT_FALSE(TouchTipsUI::touchTipIsShow());

    TouchTipsManager::regTouchTips(stamina, ""); // no text, no function: unregistered
    touch(stamina.get(), scene::TouchPhase::BEGAN);
    EXPECT_FALSE(shown());
}

// An object made at the address of a destroyed registered one must not show the old tip.
TEST_F(TouchTipsTest, AReusedAddressNeverShowsAnotherObjectsTip)
{
    alignas(scene::Quad) unsigned char storage[sizeof(scene::Quad)];
    auto inPlace = [&] {
        // The deleter runs the destructor alone, since the memory is the local buffer and must not
        // be freed.
        return std::shared_ptr<scene::Quad>(new (storage) scene::Quad(50, 50), [](scene::Quad* q) { q->~Quad(); });
    };
    auto first = inPlace();
    TouchTipsManager::regTouchTips(first, "old tip");
    // Ends the first quad without unregistering it, so its entry is stale when the second one
    // takes the same address.
    first.reset();
    auto second = inPlace();
    layer->addChild(second);
    touch(second.get(), scene::TouchPhase::BEGAN);
    EXPECT_FALSE(shown());
    EXPECT_EQ(TouchTipsManager::registeredCount(), 0u);
    // The layer outlives this function but the buffer does not; left in place, the quad would be
    // destroyed later in memory that is gone.
    layer->removeChild(second.get());
}

// The tips are the run's: between runs nothing registers and no touch shows a tip, and the next run's tips
// know nothing of the last one's, neither its displays nor when its last tip showed.
TEST_F(TouchTipsTest, ANewRunStartsWithNoTipsAndBetweenRunsNoneRegisters)
{
    auto stamina = std::make_shared<scene::Quad>(50, 50);
    layer->addChild(stamina);
    TouchTipsManager::regTouchTips(stamina, "first run");
    touch(stamina.get(), scene::TouchPhase::BEGAN);
    ASSERT_TRUE(shown());
    // Closed before the run ends, so that a bubble seen later can only have been opened by a later
    // touch.
    touch(layer.get(), scene::TouchPhase::ENDED);
    ASSERT_EQ(TouchTipsManager::registeredCount(), 1u);

    touchTips.reset();
    EXPECT_EQ(TouchTipsManager::registeredCount(), 0u);
    EXPECT_EQ(TouchTipsManager::lastTime(), 0);
    TouchTipsManager::regTouchTips(stamina, "between runs");
    touch(stamina.get(), scene::TouchPhase::BEGAN);
    EXPECT_FALSE(shown());

    // Moved away from 1000 so that a time kept from the first run could not pass for one of the
    // second.
    now = 5000;
    touchTips.emplace(stage);
    EXPECT_EQ(TouchTipsManager::registeredCount(), 0u);
    EXPECT_EQ(TouchTipsManager::lastTime(), 0);
    // The display is still on the stage, but its registration went with the first run and the one
    // tried in between was dropped.
    touch(stamina.get(), scene::TouchPhase::BEGAN);
    EXPECT_FALSE(shown());
    TouchTipsManager::regTouchTips(stamina, "second run");
    touch(stamina.get(), scene::TouchPhase::BEGAN);
    EXPECT_TRUE(shown());
    EXPECT_EQ(lastText(), "second run");
    EXPECT_EQ(TouchTipsManager::lastTime(), 5000);
}

} // namespace
} // namespace kv::ui
