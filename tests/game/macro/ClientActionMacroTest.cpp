#include "game/macro/ClientActionMacro.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/RunContext.h"
#include "game/macro/MacroRunner.h"

#include "platform/EventLoop.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/KvUiEvent.h"

namespace kv::game {
namespace {

// A bag window that records what macros ask of it.
class RecordingBag : public ui::KvUIBase, public IMacroBag {
public:
    void useItemByItemCode(std::string_view itemCode) override { used.emplace_back(itemCode); }
    void onShowUI() override { ++shown; }
    void onCloseUI() override { ++closed; }
    std::vector<std::string> used;
    int shown = 0;
    int closed = 0;
};

class ClientActionMacroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::KvUIManager::initUI(std::make_shared<scene::Sprite>());
        bag = ui::KvUIBase::create<RecordingBag>();
        ui::KvUIManager::regUI("bagUI", std::static_pointer_cast<ui::KvUIBase>(bag));
    }

    test::UiClean clean;
    platform::ManualLoop loop;
    RunContext context;
    std::optional<MacroRunner> macros{std::in_place, &loop};
    std::shared_ptr<RecordingBag> bag;
};

TEST_F(ClientActionMacroTest, CommandsAndTheirRefusals)
{
    std::vector<std::string> calls;
    ClientActionMacro::regMacroMethod("bagUI", "selectTab", [&](const std::vector<std::string>& args) {
        if (args.size() != 1)
            return false;
        calls.push_back("selectTab " + args[0]);
        return true;
    });
    struct Case {
        const char* macro;
        bool done;
    };
    const Case cases[] = {
        {"showui bagUI", true}, // the command word in any case, the name as it is
        {"SHOWUI  bagUI", false}, // two blanks: an empty window name
        {"SHOWUI nothingUI", false},
        {"CLOSEUI bagUI", true},
        {"USEITEM potionRed", true},
        {"USEITEM", false},
        {"SETTIMEOUT 0 SHOWUI bagUI", false},
        {"SETTIMEOUT abc SHOWUI bagUI", false},
        {"CALLFUNCTION bagUI", false}, // needs a method
        {"CALLFUNCTION bagUI selectTab 2", true},
        {"CALLFUNCTION bagUI selectTab", false}, // its arguments do not fit
        {"CALLFUNCTION bagUI destory", false}, // not open to macros
        {"CALLFUNCTION otherUI selectTab 1", false},
        {"DANCE now", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientActionMacro::doClientActionMacro(c.macro), c.done) << c.macro;
    EXPECT_EQ(bag->used, (std::vector<std::string>{"potionRed"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"selectTab 2"}));
    EXPECT_EQ(ClientActionMacro::pendingTimers(), 0u);
}

TEST_F(ClientActionMacroTest, BooleanWordsAreTrueOrOne)
{
    for (const char* word : {"true", "TRUE", "True", "1"})
        EXPECT_TRUE(ClientActionMacro::parseBoolean(word)) << word;
    for (const char* word : {"false", "yes", "0", "", "truee", "2"})
        EXPECT_FALSE(ClientActionMacro::parseBoolean(word)) << word;
}

TEST_F(ClientActionMacroTest, DelaysAddUpOnTheManualClockAndLogoutCancelsThem)
{
    ui::KvUIManager::showUI("bagUI");
    ASSERT_TRUE(ClientActionMacro::doClientActionMacro("SETTIMEOUT 200 SETTIMEOUT 300 CLOSEUI bagUI"));
    loop.advance(499);
    EXPECT_EQ(bag->closed, 0);
    loop.advance(1);
    EXPECT_EQ(bag->closed, 1);

    ASSERT_TRUE(ClientActionMacro::doClientActionMacro("SETTIMEOUT 100 USEITEM gemRuby"));
    EXPECT_EQ(ClientActionMacro::pendingTimers(), 1u);
    ClientActionMacro::cancelAll();
    loop.advance(1000);
    EXPECT_TRUE(bag->used.empty());
}

TEST_F(ClientActionMacroTest, DelayChainsAndWaitingMacrosAreCapped)
{
    std::string chain = "USEITEM deep";
    for (int i = 0; i < ClientActionMacro::MAX_TIMEOUT_DEPTH + 1; ++i)
        chain = "SETTIMEOUT 1 " + chain;
    ASSERT_TRUE(ClientActionMacro::doClientActionMacro(chain));
    loop.advance(100);
    EXPECT_TRUE(bag->used.empty()); // the ninth delay was refused
    for (std::size_t i = 0; i < ClientActionMacro::MAX_PENDING_TIMERS; ++i)
        EXPECT_TRUE(ClientActionMacro::doClientActionMacro("SETTIMEOUT 50 USEITEM a"));
    EXPECT_FALSE(ClientActionMacro::doClientActionMacro("SETTIMEOUT 50 USEITEM a"));
    loop.advance(50);
    EXPECT_EQ(bag->used.size(), ClientActionMacro::MAX_PENDING_TIMERS);
}

TEST_F(ClientActionMacroTest, AMacroStartedWhileOneRunsWaitsForItAndChainsEnd)
{
    // A close listener that runs macros again (as the guides do) would otherwise recurse until the stack ends.
    std::vector<std::string> order;
    auto closes = ui::KvUIManager::uiSprite()->subscribe(ui::KvUiEvent::ONREMOVEDUI, [&](scene::Event&) {
        order.push_back("closed");
        ClientActionMacro::doClientActionMacro("USEITEM during");
        ClientActionMacro::doClientActionMacro("CLOSEUI bagUI");
        order.push_back("listener done");
    });
    EXPECT_TRUE(ClientActionMacro::doClientActionMacro("CLOSEUI bagUI"));
    // Each close queues one more: the first and MAX_CHAINED queued runs, then the chain is refused.
    EXPECT_EQ(bag->closed, static_cast<int>(1 + ClientActionMacro::MAX_CHAINED / 2));
    EXPECT_EQ(bag->used.size(), ClientActionMacro::MAX_CHAINED / 2);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[1], "listener done"); // the queued item use ran after the listener, not inside it
    // The next macro from outside runs at once again.
    closes.reset();
    EXPECT_TRUE(ClientActionMacro::doClientActionMacro("USEITEM after"));
    EXPECT_EQ(bag->used.back(), "after");
}

TEST_F(ClientActionMacroTest, OnlyAllowedSourcesUseItems)
{
    EXPECT_FALSE(ClientActionMacro::doClientActionMacro("USEITEM a", MacroSource::GmConsole));
    EXPECT_TRUE(ClientActionMacro::doClientActionMacro("USEITEM b", MacroSource::Tutorial));
    ClientActionMacro::setUseItemSources({});
    EXPECT_FALSE(ClientActionMacro::doClientActionMacro("USEITEM c", MacroSource::Server));
    EXPECT_EQ(bag->used, (std::vector<std::string>{"b"}));
}

// Each run has its own interpreter: what a window opened to macros, the sources allowed and the delays
// waiting end with it, and between runs every macro is refused.
TEST_F(ClientActionMacroTest, TheInterpreterBelongsToTheRun)
{
    std::vector<std::string> calls;
    ClientActionMacro::regMacroMethod("bagUI", "selectTab", [&](const std::vector<std::string>& args) {
        calls.push_back("selectTab " + args.at(0));
        return true;
    });
    ClientActionMacro::setUseItemSources({});
    ui::KvUIManager::showUI("bagUI");
    ASSERT_TRUE(ClientActionMacro::doClientActionMacro("SETTIMEOUT 100 CLOSEUI bagUI"));
    macros.reset(); // the run ends: its delay is cancelled
    EXPECT_EQ(ClientActionMacro::pendingTimers(), 0u);
    EXPECT_FALSE(ClientActionMacro::doClientActionMacro("USEITEM between"));
    ClientActionMacro::regMacroMethod("bagUI", "selectTab", [](const std::vector<std::string>&) { return true; });
    loop.advance(1000);
    EXPECT_EQ(bag->closed, 0);

    macros.emplace(&loop);
    EXPECT_FALSE(ClientActionMacro::doClientActionMacro("CALLFUNCTION bagUI selectTab 1"));
    EXPECT_TRUE(ClientActionMacro::doClientActionMacro("USEITEM second"));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bag->used, (std::vector<std::string>{"second"}));
}

} // namespace
} // namespace kv::game
