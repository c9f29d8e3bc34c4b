// The HUD's run object: the instances of a run reached through its slots, and the sources' defaults.
#include "hud/HudServices.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "hud/HudArt.h"
#include "hud/guide/NoviceGroups.h"
#include "hud/guide/NoviceGuide.h"
#include "hud/right/PromptTimer.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "tests/hud/TestHud.h"
#include "tests/support/TestRun.h"

namespace kv::hud {
namespace {

// Checks that the static current() lookups follow the lifetimes of real instances: null without a
// run, filled on construction, handed to a newer instance and emptied on destruction.
// HudServices::ask() takes a member of HudSources and a fallback, and the cases tell that fallback
// apart from the default of a run without sources and from the answer of a real source. Scopes and
// reset() calls set the order in which objects end, so moving a declaration changes what a case
// proves. The last case counts log lines for each run.
class NoTown : public NoviceGuideEnvironment {
public:
    MainMap* mainMap() override { return nullptr; }
};

// The slot case compares only addresses, so this town needs no map.
class OneTown : public Town {
public:
    MainMap* mainMap() const override { return nullptr; }
};

TEST(HudServices, WithoutARunNothingIsReachedAndEverySourceAnswersItsDefault)
{
    // Asserted first, because a run still alive here would make the null checks below prove
    // nothing.
    ASSERT_EQ(HudServices::current(), nullptr);
    platform::ManualLoop loop;
    NoTown environment;
    NoviceGuide guide(environment);
    NoviceGroups groups;
    PromptTimer prompts(nullptr, &loop);
    EXPECT_EQ(NoviceGuide::current(), nullptr);
    EXPECT_EQ(NoviceGroups::current(), nullptr);
    EXPECT_EQ(PromptTimer::current(), nullptr);
    // With no run the caller's own fallback comes back unchanged, here 7 and an empty optional.
    EXPECT_EQ(HudServices::ask(&HudSources::arenaChallengeNum, 7), 7);
    EXPECT_EQ(HudServices::ask(&HudSources::shopRandomType, std::nullopt), std::nullopt);
    // A run without sources shows the defaults.
    HudServices run;
    // The fallbacks differ from the defaults on purpose: 3 is passed and 0 comes back, true is
    // passed and false comes back, so a run is seen to override the fallback.
    EXPECT_EQ(HudServices::ask(&HudSources::inviteBattleCount, 3), 0);
    EXPECT_FALSE(HudServices::ask(&HudSources::heroCanUp, true));
    EXPECT_EQ(HudServices::ask(&HudSources::loginBonusOpenLevel, 9), 0);
}

TEST(HudServices, EachInstanceFillsItsSlotForItsLifetimeOnly)
{
    test::TestHud hud;
    HudServices& run = hud.services();
    ASSERT_EQ(HudServices::current(), &run);
    platform::ManualLoop loop;
    NoTown environment;
    auto guide = std::make_unique<NoviceGuide>(environment);
    auto groups = std::make_unique<NoviceGroups>();
    auto prompts = std::make_unique<PromptTimer>(nullptr, &loop);
    auto town = std::make_unique<OneTown>();
    // The town does not register itself as the other three do: it is filled by hand and has to be
    // emptied by hand.
    run.fillTown(town.get());
    EXPECT_EQ(NoviceGuide::current(), guide.get());
    EXPECT_EQ(NoviceGroups::current(), groups.get());
    EXPECT_EQ(PromptTimer::current(), prompts.get());
    EXPECT_EQ(run.town(), town.get());

    // A second instance takes the slot; the first one's end leaves it to the second.
    auto nextGuide = std::make_unique<NoviceGuide>(environment);
    auto nextPrompts = std::make_unique<PromptTimer>(nullptr, &loop);
    // The older two end while the newer two hold the slots, so a destructor that cleared its slot
    // without comparing would fail the next checks.
    guide.reset();
    prompts.reset();
    EXPECT_EQ(NoviceGuide::current(), nextGuide.get());
    EXPECT_EQ(PromptTimer::current(), nextPrompts.get());
    // Emptying with a pointer other than the registered one leaves the town in place.
    run.emptyTown(nullptr);
    EXPECT_EQ(run.town(), town.get());

    nextGuide.reset();
    nextPrompts.reset();
    groups.reset();
    run.emptyTown(town.get());
    EXPECT_EQ(NoviceGuide::current(), nullptr);
    EXPECT_EQ(NoviceGroups::current(), nullptr);
    EXPECT_EQ(PromptTimer::current(), nullptr);
    EXPECT_EQ(run.town(), nullptr);
}

TEST(HudServices, TheRunsSourcesAnswerAndTheRunEndsWithoutItsInstances)
{
    platform::ManualLoop loop;
    // Declared outside the inner block so that the timer outlives the run, and after the loop
    // whose address it is given.
    std::optional<PromptTimer> outlives;
    {
        test::TestHud hud;
        std::int32_t challenges = 4;
        // Captured by reference, so the change from 4 to 0 reaches the next ask. That 0 is a real
        // answer and must not be replaced by the fallback 9.
        hud.arenaChallenges = [&challenges] { return challenges; };
        hud.now = [] { return std::int64_t{1234}; };
        EXPECT_EQ(HudServices::ask(&HudSources::arenaChallengeNum, 0), 4);
        challenges = 0;
        EXPECT_EQ(HudServices::ask(&HudSources::arenaChallengeNum, 9), 0);
        EXPECT_EQ(HudServices::ask(&HudSources::clock, 0), 1234);
        outlives.emplace(nullptr, &loop);
        EXPECT_EQ(PromptTimer::current(), &*outlives);
    }
    // The run went first: its timer is reached no more and ends on its own.
    EXPECT_EQ(HudServices::current(), nullptr);
    EXPECT_EQ(PromptTimer::current(), nullptr);
    outlives.reset();
    EXPECT_EQ(HudServices::current(), nullptr);
}

TEST(HudServices, AMissingPictureIsLoggedOnceARun)
{
    platform::LogCapture log;
    // Two rounds, each with a fresh run: three requests for the same picture give one line in each
    // round, so the memory of what was logged ends with the run.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        kv::test::UiRun windows;
        test::TestHud hud;
        // Without this the second round would also count the line of the first and find 2.
        log.clear();
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(HudArt::image("noSuchAtlas", "noSuchFrame", 8, 8, 0x102030), nullptr);
        EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                                [](const std::string& line) {
                                    return line.find("no picture \"noSuchFrame\"") != std::string::npos;
                                }),
                  1);
    }
}

} // namespace
} // namespace kv::hud
