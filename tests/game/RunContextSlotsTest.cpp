#include <gtest/gtest.h>

#include <optional>
#include <typeinfo>

#include "game/RunContext.h"
#include "game/arena/ArenaManager.h"
#include "game/friend/FriendModel.h"
#include "game/hero/MercenaryCopyManager.h"
#include "game/item/GemManager.h"
#include "game/macro/MacroRunner.h"
#include "game/map/ActMapManager.h"
#include "game/misc/CharManager.h"
#include "game/misc/CheckLevelManager.h"
#include "game/misc/GiftCodes.h"
#include "game/player/CountDowns.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/LocalPlayer.h"
#include "game/scenes/SceneStack.h"

namespace kv::game {
namespace {

class NoEquipment final : public WornEquipment {
public:
    std::int32_t allEquipLevel() const override { return 0; }
};

class NoLevels final : public FeatureOpenLevels {
public:
    std::int32_t heroOpenLevel() const override { return 0; }
    std::int32_t soulOpenLevel() const override { return 0; }
    std::int32_t arenaOpenLevel() const override { return 0; }
};

// What the class-wide way in of T answers through the current context over the lives of instances and contexts.
template <class T, class... Args>
void checkSlot(T* (*current)(), const Args&... args)
{
    SCOPED_TRACE(typeid(T).name());
    {
        // Made while no run is current: reached by nobody, and its end touches nothing.
        T orphan(args...);
        EXPECT_EQ(current(), nullptr);
    }
    std::optional<RunContext> context(std::in_place);
    EXPECT_EQ(current(), nullptr) << "a new context holds none";
    std::optional<T> first(std::in_place, args...);
    EXPECT_EQ(current(), &*first);
    {
        T second(args...);
        EXPECT_EQ(current(), &second) << "the later instance takes the slot";
        first.reset();
        EXPECT_EQ(current(), &second) << "the earlier one's end leaves the later one in place";
    }
    EXPECT_EQ(current(), nullptr) << "the slot empties with its instance";
    T survivor(args...);
    EXPECT_EQ(current(), &survivor);
    // A new context starts with none of the last one's instances, even those still alive.
    context.emplace();
    EXPECT_EQ(current(), nullptr);
    context.reset();
    EXPECT_EQ(current(), nullptr);
}

TEST(RunContextSlots, EachInstanceIsReachedThroughTheContextItWasMadeIn)
{
    const NoEquipment equipment;
    const NoLevels levels;
    checkSlot<LocalPlayer>(&LocalPlayer::current);
    checkSlot<DynamicVarStore>(&DynamicVarStore::current);
    checkSlot<CountDowns>(&CountDowns::current);
    checkSlot<MacroRunner>(&MacroRunner::current, static_cast<platform::EventLoop*>(nullptr));
    checkSlot<GiftCodes>(&GiftCodes::current);
    checkSlot<TemplateSources>(&TemplateSources::current, static_cast<const WornEquipment&>(equipment));
    checkSlot<LevelGates>(&LevelGates::current, static_cast<const FeatureOpenLevels&>(levels));
    checkSlot<SceneStack>(&SceneStack::current);
    checkSlot<ArenaManager>(&ArenaManager::current);
    checkSlot<FriendModel>(&FriendModel::current);
    checkSlot<MercenaryCopyManager>(&MercenaryCopyManager::current);
    checkSlot<GemManager>(&GemManager::current);
    checkSlot<CampaignModel>(&CampaignModel::current, CampaignSurroundings{}, 1u);
}

// A context made while another lives (a second session, a test's own) hands the run back when it ends, in
// either order of ending, and the outer context's instances are reached again.
TEST(RunContextSlots, AnInnerContextHandsTheRunBackWhenItEnds)
{
    std::optional<RunContext> outer(std::in_place);
    const LocalPlayer outerPlayer;
    {
        RunContext inner;
        EXPECT_EQ(RunContext::current(), &inner);
        EXPECT_EQ(LocalPlayer::current(), nullptr) << "the inner context holds none of the outer's";
    }
    EXPECT_EQ(RunContext::current(), &*outer);
    EXPECT_EQ(LocalPlayer::current(), &outerPlayer);

    std::optional<RunContext> middle(std::in_place);
    std::optional<RunContext> last(std::in_place);
    middle.reset();
    EXPECT_EQ(RunContext::current(), &*last) << "an earlier context's end leaves the latest current";
    last.reset();
    EXPECT_EQ(RunContext::current(), &*outer) << "the one that ended out of order is skipped";
    outer.reset();
    EXPECT_EQ(RunContext::current(), nullptr);
}

} // namespace
} // namespace kv::game
