// The trusteeship settlement built from the demo content's layout and atlas: what it sums while listening, how
// the gold counts up on the loop's timers, and the rows of gained items.
#include <gtest/gtest.h>

#include <string>

#include "battle/results/TrusteeshipUI.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/items.h"
#include "tests/battle/DemoScreenFixture.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/list/KvCommonList.h"
#include "ui/text/DiversityManager.h"

namespace kv::battle {
namespace {

using namespace net::messages;

std::shared_ptr<PlayerGoldCheckNotify> gold(std::int32_t change)
{
    auto cmd = std::make_shared<PlayerGoldCheckNotify>();
    cmd->goldChange = change;
    return cmd;
}

std::shared_ptr<PlayerExpCheckNotify> exp(std::int32_t change)
{
    auto cmd = std::make_shared<PlayerExpCheckNotify>();
    cmd->expChange = change;
    return cmd;
}

class TrusteeshipUITest : public test::DemoScreenTest {
protected:
    // A failed ASSERT here ends SetUp and gtest then skips the test body, so no test runs against
    // a window that was never built. The layout, atlas and language pack are loaded before the
    // window is created from them.
    void SetUp() override
    {
        ASSERT_TRUE(test::addDemoLayouts({TrusteeshipUI::LAYOUT}));
        ASSERT_TRUE(test::addDemoAtlas(TrusteeshipUI::UI_RES));
        ASSERT_TRUE(test::loadDemoLanguagePack());
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        // The window gets the test's own loop, so its gold count moves only when a test advances
        // that loop and each tick can be read exactly.
        window = ui::KvUIBase::create<TrusteeshipUI>(nullptr, &loop);
        ui::KvUIManager::regUI(TrusteeshipUI::REG_UI_NAME, window);
    }
    // Declared ahead of the window, so the fixture drops its own reference to the window before
    // this member is destroyed.
    kv::test::UiRun m_run;
    // The gold text after each of the count's ticks, 10 ms apart, until the count stops.
    std::vector<std::string> goldTicks()
    {
        std::vector<std::string> shown;
        for (int i = 0; i < 30; ++i) {
            const std::string before = window->txtGold()->text();
            loop.advance(10);
            // The first 20 ticks are recorded even when the text stands still, because a small sum
            // shows "0" for most of the count. From then on an unchanged text means the count is
            // over, and that extra tick is not recorded. The bound of 30 keeps a count that never
            // settles from looping forever.
            if (i >= 20 && window->txtGold()->text() == before)
                break;
            shown.push_back(window->txtGold()->text());
        }
        return shown;
    }

    std::shared_ptr<TrusteeshipUI> window;
};

// The step is the sum divided by 20 and cut toward zero, and the last tick sets the exact sum. For
// 95 the step is 4, so the fourth tick shows 16, and the twentieth shows 95 where plain steps
// would have reached only 80. For 7 the step is 0, so the text stays "0" until the last tick.
TEST_F(TrusteeshipUITest, TheGoldCountEndsOnTheExactSumWhateverItsSign)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> changes;
        std::string fourth;
        std::size_t ticks;
    };
    const Case cases[] = {
        {"95 in steps of 4", {60, 35}, "16", 20},
        {"100 in steps of 5", {100}, "20", 20},
        {"spent more than gained: -100 in steps of -5", {20, -120}, "-20", 20},
        {"a sum below the step count: 7 shows at the last tick", {7}, "0", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves all the cases, so listening has to start again from zero; a sum left
        // from the case before would show in the final text.
        window->setAddListener(true);
        std::int32_t sum = 0;
        for (std::int32_t change : c.changes) {
            window->onPlayerGoldCheck(*gold(change));
            sum += change;
        }
        // Ending the listening is what settles: it shows the window and starts the count that
        // goldTicks() then follows.
        window->setAddListener(false);
        ASSERT_TRUE(window->thisUiIsShow()) << "settling pops the window up";
        const std::vector<std::string> shown = goldTicks();
        ASSERT_EQ(shown.size(), c.ticks);
        EXPECT_EQ(shown[3], c.fourth);
        EXPECT_EQ(shown.back(), std::to_string(sum));
        window->onClickOk();
        EXPECT_FALSE(window->thisUiIsShow());
        EXPECT_EQ(window->txtGold()->text(), "0");
    }
}

// Losses and zero are skipped, not subtracted: 40 and 2 give 42, where a plain sum would give 27.
// One 10 ms tick is enough to see the whole value, while gold needs its full count.
TEST_F(TrusteeshipUITest, OnlyGainedExperienceCountsAndShowsAtOnce)
{
    window->setAddListener(true);
    window->onPlayerExpCheck(*exp(40));
    window->onPlayerExpCheck(*exp(-15));
    window->onPlayerExpCheck(*exp(0));
    window->onPlayerExpCheck(*exp(2));
    window->setAddListener(false);
    loop.advance(10);
    EXPECT_EQ(window->txtexp()->text(), "42");
    EXPECT_EQ(window->txtGold()->text(), "0") << "no gold changed";
}

// The two notifies bring 3 and 4 items, and repeated codes are not merged: four different codes
// still make seven cells. The inner list counts rows, not items, so seven cells at five to a row
// give a size of 2.
TEST_F(TrusteeshipUITest, SevenGainedItemsMakeARowOfFiveAndARowOfTwo)
{
    window->setAddListener(true);
    for (const auto& codes : {std::vector<std::string>{"potionRed", "potionBlue", "oreIron"},
                              std::vector<std::string>{"potionRed", "bookFire", "oreIron", "potionBlue"}}) {
        auto added = std::make_shared<PlayerItemAddedNotify>();
        for (const auto& code : codes) {
            auto item = std::make_shared<GameItemInfo>();
            item->itemCode = code;
            added->itemsAdded.push_back(item);
        }
        window->onItemAddedNotify(*added);
    }
    window->setAddListener(false);
    ASSERT_EQ(window->itemList()->cells().size(), 7U);
    EXPECT_EQ(window->itemList()->list()->listSize(), 2);
    EXPECT_EQ(window->itemList()->parent(), window.get());
}

TEST_F(TrusteeshipUITest, LeavingTheWorldForgetsWhatTheLastPlayerEarned)
{
    window->setAddListener(true);
    window->onPlayerGoldCheck(*gold(50));
    window->onPlayerExpCheck(*exp(9));
    // Called while still listening, with 50 gold and 9 experience summed but not settled, so it
    // has to stop the listening as well as drop the sums.
    window->clearPlayerState();
    EXPECT_FALSE(window->listening());
    // The next player opens the window by name: zeros and no rows.
    ui::KvUIManager::showUI(TrusteeshipUI::REG_UI_NAME, true, true);
    // Longer than a full count of 20 ticks of 10 ms, so any gold left over would have shown by
    // now.
    loop.advance(300);
    EXPECT_EQ(window->txtGold()->text(), "0");
    EXPECT_EQ(window->txtexp()->text(), "0");
    EXPECT_TRUE(window->itemList()->cells().empty());
}

} // namespace
} // namespace kv::battle
