#include "battle/BattleServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battle/config/BattleTables.h"
#include "battle/formation/FormationModel.h"
#include "battle/playback/BattleSession.h"
#include "battle/plot/PlotPlayer.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/roles/HeapNumberEffect.h"
#include "battle/roles/LearnedSkills.h"
#include "tests/battle/BattleEnvironmentStub.h"
#include "tests/battle/TestWinLoseModes.h"

namespace kv::battle {
namespace {

// The layer's instances, each made and dropped on its own, with what its class-wide forwarder answers.
struct Layer {
    test::BattleEnvironmentStub environment;
    std::optional<BattleTables> tables;
    std::optional<FormationModel> formations;
    std::optional<PlotPlayer> plot;
    std::optional<LearnedSkills> skills;
    std::unique_ptr<BattleSession> session;

    void make()
    {
        tables.emplace();
        formations.emplace();
        plot.emplace();
        skills.emplace();
        session = std::make_unique<BattleSession>(environment, nullptr, nullptr);
    }
    void drop()
    {
        session.reset();
        skills.reset();
        plot.reset();
        formations.reset();
        tables.reset();
    }
    // How many of the five the forwarders reach, and whether each is this layer's own.
    int reached() const
    {
        int count = 0;
        count += BattleTables::current() && BattleTables::current() == &*tables;
        count += FormationModel::current() && FormationModel::current() == &*formations;
        count += PlotPlayer::current() && PlotPlayer::current() == &*plot;
        count += LearnedSkills::current() && LearnedSkills::current() == &*skills;
        count += BattleSession::current() && BattleSession::current() == session.get();
        return count;
    }
    static int anyReached()
    {
        return (BattleTables::current() != nullptr) + (FormationModel::current() != nullptr) +
               (PlotPlayer::current() != nullptr) + (LearnedSkills::current() != nullptr) +
               (BattleSession::current() != nullptr);
    }
};

// Each instance fills its slot while it lives and empties it when it goes.
TEST(BattleServices, EachInstanceIsReachedThroughItsSlotWhileItLives)
{
    BattleServices services;
    Layer layer;
    EXPECT_EQ(Layer::anyReached(), 0);
    layer.make();
    EXPECT_EQ(layer.reached(), 5);
    EXPECT_EQ(services.tables.get(), &*layer.tables);
    EXPECT_EQ(services.session.get(), layer.session.get());
    layer.drop();
    EXPECT_EQ(Layer::anyReached(), 0);
}

// Instances made while no services are current are not reached (and end without harm); an instance of an
// earlier run that goes late does not empty the slot of the next run's own.
TEST(BattleServices, AnInstanceOfNoRunOrOfAnEarlierRunIsNotReached)
{
    std::optional<BattleServices> first(std::in_place);
    Layer early;
    early.make();
    first.reset();
    EXPECT_EQ(BattleServices::current(), nullptr);
    EXPECT_EQ(Layer::anyReached(), 0) << "the forwarders answer nothing without services";
    Layer orphan;
    orphan.make();
    EXPECT_EQ(Layer::anyReached(), 0) << "made with no services current: not reachable";
    orphan.drop();

    BattleServices next;
    Layer own;
    own.make();
    early.drop();
    EXPECT_EQ(own.reached(), 5) << "the earlier run's instances left the next run's slots alone";
    own.drop();
}

// The damage numbers and the result screen's modes are the run's: the next run starts without them, and without
// services there are none.
TEST(BattleServices, TheNumbersAndTheResultModesAreTheRunsOwn)
{
    std::optional<BattleServices> first(std::in_place);
    std::optional<test::TestWinLoseModes> modes(std::in_place);
    ASSERT_EQ(CommonWinLoseUI::modes(), &*modes);
    ShownNumbers* firstNumbers = HeapNumberEffect::shown();
    ASSERT_NE(firstNumbers, nullptr);
    EXPECT_EQ(firstNumbers, &first->numbers().shown);
    first.reset();

    EXPECT_EQ(HeapNumberEffect::shown(), nullptr);
    EXPECT_EQ(HeapNumberEffect::keptCount(), 0u);
    EXPECT_EQ(HeapTotleNumberEffect::renderTexture(), nullptr);
    EXPECT_EQ(CommonWinLoseUI::modes(), nullptr);
    modes.reset();
    test::TestWinLoseModes kept;
    EXPECT_EQ(CommonWinLoseUI::modes(), nullptr) << "no run holds what is handed over without one";

    BattleServices next;
    EXPECT_EQ(CommonWinLoseUI::modes(), nullptr) << "the next run starts without the last one's modes";
    ASSERT_NE(HeapNumberEffect::shown(), nullptr);
    EXPECT_TRUE(HeapNumberEffect::shown()->empty());
}

} // namespace
} // namespace kv::battle
