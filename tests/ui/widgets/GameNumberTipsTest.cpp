#include "ui/widgets/GameNumberTips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JugglerManager.h"
#include "scene/animation/Juggler.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/WindowSystem.h"
#include "ui/controls/KvTextField.h"

namespace kv::ui {
namespace {

using engine::JugglerManager;

struct PlainWindow : KvUIBase {
    PlainWindow()
        : KvUIBase(LayoutDefPtr{})
    {
    }
};

// Tips on the UI juggler, moved 10 ms at a time; each tip's start (first time in a container) and end
// (disposed) are recorded in milliseconds.
class GameNumberTipsTest : public ::testing::Test {
protected:
    void SetUp() override { JugglerManager::initJuggler(); }

    struct Record {
        std::shared_ptr<GameNumberTips> tip;
        std::optional<int> startedAt;
        std::optional<int> endedAt;
    };

    // Queues a tip "name" now.
    void show(const std::string& name, const std::shared_ptr<scene::Sprite>& at, double delay = 0,
              const std::shared_ptr<KvUIBase>& window = nullptr)
    {
        auto tip = GameNumberTips::showNumberTips(at, "+" + name, 0x00FF00, 10, 20, 70.9, -40.2, 1.0, 30, "easeOutBack",
                                                  nullptr, "", delay, window);
        tips[name] = {tip, std::nullopt, std::nullopt};
        observe();
    }
    void runTo(int ms)
    {
        while (nowMs < ms) {
            JugglerManager::uiJuggler()->advanceTime(0.01);
            nowMs += 10;
            observe();
        }
    }
    void observe()
    {
        for (auto& [name, record] : tips) {
            if (!record.startedAt && record.tip->parent())
                record.startedAt = nowMs;
            if (!record.endedAt && record.tip->isDisposed())
                record.endedAt = nowMs;
        }
    }
    int startOf(const std::string& name) { return tips.at(name).startedAt.value_or(-1); }
    int endOf(const std::string& name) { return tips.at(name).endedAt.value_or(-1); }

    test::RecordingScene scene;
    kv::test::EngineRun m_run;
    test::UiClean clean;
    std::shared_ptr<scene::Sprite> window = std::make_shared<scene::Sprite>();
    std::map<std::string, Record> tips;
    int nowMs = 0;
};

// Within one 10 ms step.
#define EXPECT_AT(actual, expected) EXPECT_NEAR(actual, expected, 10)

TEST_F(GameNumberTipsTest, QueuedTipsStartHalfASecondApart)
{
    show("a", window);
    EXPECT_EQ(startOf("a"), 0);
    EXPECT_EQ(tips["a"].tip->scaleX(), 4);
    runTo(100);
    show("b", window);
    runTo(200);
    show("c", window);
    EXPECT_EQ(GameNumberTips::tipsArray().size(), 2u); // a has left the queue after its pop-in
    runTo(3000);
    EXPECT_AT(startOf("b"), 500);
    EXPECT_AT(startOf("c"), 1000);
    // Pop-in 0.2 s, then a 1 s glide; then the tip is gone.
    EXPECT_AT(endOf("a"), 1200);
    EXPECT_AT(endOf("c"), 2200);
    EXPECT_TRUE(GameNumberTips::tipsArray().empty());
    EXPECT_EQ(window->numChildren(), 0);
}

TEST_F(GameNumberTipsTest, ATipOnAnEmptyQueueStartsAtOnce)
{
    show("a", window);
    runTo(300);
    show("b", window);
    EXPECT_EQ(startOf("b"), 300);
    runTo(400);
    show("c", window); // b is still popping in
    runTo(3000);
    // c waits for the check half a second after b started.
    EXPECT_AT(startOf("c"), 800);
}

TEST_F(GameNumberTipsTest, TheGlideEndsAtTheTruncatedPointAtHalfOpacity)
{
    show("a", window);
    const auto tip = tips["a"].tip;
    EXPECT_EQ(tip->x(), 10);
    EXPECT_EQ(tip->y(), 20);
    EXPECT_FALSE(tip->touchable());
    runTo(200);
    EXPECT_DOUBLE_EQ(tip->scaleX(), 1);
    runTo(1190);
    EXPECT_NEAR(tip->x(), 70, 1);
    EXPECT_NEAR(tip->y(), -40, 1);
    EXPECT_NEAR(tip->alpha(), 0.5, 0.02);
    runTo(1300);
    EXPECT_TRUE(tip->isDisposed());
    EXPECT_EQ(tip->parent(), nullptr);
    EXPECT_EQ(tip->txt(), nullptr);
}

TEST_F(GameNumberTipsTest, TipsBehindADelayedTipAreStillShown)
{
    // The first tip pops in from 0.4 s to 0.6 s, so it is still queued at the first check.
    show("a", window, 0.4);
    runTo(100);
    show("b", window, 0.4);
    runTo(5000);
    EXPECT_AT(startOf("b"), 1000);
    EXPECT_GT(endOf("b"), 0);
    EXPECT_TRUE(GameNumberTips::tipsArray().empty());
}

TEST_F(GameNumberTipsTest, AnotherContainerDropsAndDisposesTheWaitingTips)
{
    auto other = std::make_shared<scene::Sprite>();
    show("a", window);
    runTo(100);
    show("b", window);
    runTo(150);
    show("c", other);
    EXPECT_EQ(startOf("c"), 150);
    EXPECT_TRUE(tips["b"].tip->isDisposed());
    runTo(3000);
    EXPECT_EQ(startOf("b"), -1);
    EXPECT_AT(endOf("a"), 1200); // already started there: it finishes
    EXPECT_AT(endOf("c"), 1350);
}

TEST_F(GameNumberTipsTest, ATipWhoseWindowHasGoneStillShowsAndDropsTheRest)
{
    auto closed = KvUIBase::create<PlainWindow>();
    show("a", window);
    runTo(100);
    show("b", window, 0, closed);
    show("c", window);
    runTo(3000);
    EXPECT_AT(startOf("b"), 500);
    EXPECT_EQ(startOf("c"), -1);
    EXPECT_TRUE(tips["c"].tip->isDisposed());
    EXPECT_GT(endOf("b"), 0);

    // A window that is shown keeps the queue.
    auto shown = KvUIBase::create<PlainWindow>();
    shown->onShowUI();
    show("d", window, 0, shown);
    show("e", window);
    runTo(4000);
    EXPECT_AT(startOf("e"), 3500);
}

// What the exit to the login scene and the end of a run do: no tip of the old windows is left to start.
TEST_F(GameNumberTipsTest, ClearAllDropsTheWaitingTipsAndTheChecks)
{
    show("a", window);
    show("b", window);
    GameNumberTips::clearAll();
    EXPECT_TRUE(GameNumberTips::tipsArray().empty());
    EXPECT_TRUE(tips["b"].tip->isDisposed());
    runTo(3000);
    EXPECT_EQ(startOf("b"), -1);
    EXPECT_GT(endOf("a"), 0); // the started one finishes
    // The next tip starts a new queue at once.
    show("c", window);
    EXPECT_EQ(startOf("c"), 3000);
}

// The queue is the run's: a run that ends disposes its waiting tips and stops its checks, and the run before it
// (here the fixture's) finds its own queue as it left it.
TEST_F(GameNumberTipsTest, TheQueueEndsWithItsRun)
{
    show("a", window);
    show("b", window);
    {
        WindowSystem run;
        EXPECT_TRUE(GameNumberTips::tipsArray().empty()) << "a new run waits for nothing";
        show("c", window);
        show("d", window);
        EXPECT_EQ(GameNumberTips::tipsArray().size(), 2u); // c popping in, d waiting
    }
    EXPECT_TRUE(tips["d"].tip->isDisposed());
    EXPECT_FALSE(tips["c"].tip->isDisposed()) << "a started tip finishes its glide";
    ASSERT_EQ(GameNumberTips::tipsArray().size(), 2u);
    EXPECT_EQ(GameNumberTips::tipsArray().front(), tips["a"].tip);
    EXPECT_EQ(GameNumberTips::tipsArray().back(), tips["b"].tip);
    runTo(3000);
    EXPECT_EQ(startOf("d"), -1);
    EXPECT_AT(startOf("b"), 500);
    EXPECT_GT(endOf("c"), 0);
}

TEST_F(GameNumberTipsTest, TheTipHasItsTextRightOfItsPictures)
{
    const std::vector<std::string> pictures{"noSuchFrame"};
    GameNumberTips tip("+5", 0x00FF00, 0, 0, 1, 30, "linear", &pictures, "", 0);
    ASSERT_NE(tip.txt(), nullptr);
    EXPECT_EQ(tip.numChildren(), 1); // the missing picture adds nothing
    EXPECT_EQ(tip.txt()->fontName(), "GameNormalFont");
    EXPECT_EQ(tip.txt()->x(), 35);
    EXPECT_EQ(tip.txt()->width(), 128);
    EXPECT_EQ(tip.txt()->hAlign(), "left");
    EXPECT_EQ(tip.txt()->text(), "+5");
    tip.dispose();
}

} // namespace
} // namespace kv::ui
