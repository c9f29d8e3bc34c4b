#include "platform/SpareNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tests/counting/CountedNew.h"

namespace kv::platform {
namespace {

using test::gHeap;

// Every allocation from start() to count(), the maps' nodes and their keys' text alike (nothing else runs).
struct Allocations {
    static void start()
    {
        gHeap.allocations = 0;
        gHeap.counting = true;
    }
    static std::int64_t count()
    {
        gHeap.counting = false;
        return gHeap.allocations.load();
    }
};

using Text = std::string;
using Value = std::shared_ptr<int>;
struct TextHash {
    std::size_t operator()(const Text& text) const { return std::hash<std::string_view>()(std::string_view(text)); }
};
using Ordered = std::map<Text, Value, std::less<>>;
using Hashed = std::unordered_map<Text, Value, TextHash, std::equal_to<>>;

// Ids past the string's inner buffer, so a key that kept no room would allocate.
Text idOf(int n) { return Text("a-rather-long-member-id-") + Text(std::to_string(n)); }

template <class Map>
class SpareNodesTest : public testing::Test {
protected:
    static void makeRoom(Map& map)
    {
        if constexpr (requires { map.reserve(16); })
            map.reserve(16);
    }
};
using MapKinds = testing::Types<Ordered, Hashed>;
TYPED_TEST_SUITE(SpareNodesTest, MapKinds);

TYPED_TEST(SpareNodesTest, SteadyTurnoverReusesTheNodesOfEntriesThatLeft)
{
    // Two maps on one store, as a battle's two teams: a member leaving one side makes room on the other.
    TypeParam left;
    TypeParam right;
    this->makeRoom(left);
    this->makeRoom(right);
    SpareNodes<TypeParam> spares;
    std::vector<Text> ids;
    std::vector<Value> values;
    for (int i = 0; i < 64; ++i) {
        ids.push_back(idOf(i));
        values.push_back(std::make_shared<int>(i));
    }
    Allocations::start();
    spares.prepare(4, 32);
    EXPECT_GE(Allocations::count(), 8) << "four nodes and four keys' room are made up front";
    EXPECT_EQ(spares.size(), 4u);
    spares.prepare(3, 32);
    EXPECT_EQ(spares.size(), 4u) << "prepare tops up; it never adds past the count";

    // Each entry lives in one map for four turns; the map it goes to changes every turn.
    std::vector<TypeParam*> where(ids.size());
    Allocations::start();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i >= 4)
            spares.release(*where[i - 4], where[i - 4]->find(ids[i - 4]));
        where[i] = i % 3 ? &left : &right;
        EXPECT_TRUE(spares.insertOrAssign(*where[i], ids[i], values[i]).second);
    }
    EXPECT_EQ(Allocations::count(), 0);
    EXPECT_EQ(spares.size(), 0u);
    EXPECT_EQ(left.size() + right.size(), 4u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto entry = where[i]->find(ids[i]);
        if (i + 4 < ids.size()) {
            EXPECT_EQ(entry, where[i]->end()) << ids[i];
        } else {
            ASSERT_NE(entry, where[i]->end()) << ids[i];
            EXPECT_EQ(entry->second, values[i]);
        }
    }
}

TYPED_TEST(SpareNodesTest, ReleaseHandsBackTheValueAndKeepsNothingOfIt)
{
    TypeParam map;
    SpareNodes<TypeParam> spares;
    std::weak_ptr<int> left;
    {
        auto value = std::make_shared<int>(7);
        left = value;
        spares.insertOrAssign(map, idOf(1), std::move(value));
    }
    Value given = spares.release(map, map.find(idOf(1)));
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(*given, 7);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(spares.size(), 1u);
    given.reset();
    EXPECT_TRUE(left.expired()) << "the kept node's value is reset";

    // The kept node files the next entry under its own key, with its own value.
    spares.insertOrAssign(map, idOf(2), std::make_shared<int>(8));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, idOf(2));
    EXPECT_EQ(*map.begin()->second, 8);
    EXPECT_EQ(spares.size(), 0u);
}

TYPED_TEST(SpareNodesTest, AnExistingKeyTakesTheValueWithOrWithoutKeptNodes)
{
    for (const std::size_t kept : {0u, 2u}) {
        SCOPED_TRACE(kept);
        TypeParam map;
        SpareNodes<TypeParam> spares;
        spares.prepare(kept);
        const auto first = spares.insertOrAssign(map, idOf(1), std::make_shared<int>(1));
        EXPECT_TRUE(first.second);
        const std::size_t keptAfterFirst = spares.size();
        std::weak_ptr<int> old = first.first->second;
        const auto again = spares.insertOrAssign(map, idOf(1), std::make_shared<int>(2));
        EXPECT_FALSE(again.second);
        EXPECT_EQ(again.first, first.first);
        EXPECT_EQ(*again.first->second, 2);
        EXPECT_TRUE(old.expired());
        EXPECT_EQ(map.size(), 1u);
        EXPECT_EQ(spares.size(), keptAfterFirst) << "the node tried stays kept";
    }
}

// A value whose going files and releases entries of the same map through the same store, as a timer's function
// that cancels and sets timers when it is dropped.
struct Reentrant {
    std::function<void()> onDrop;
    ~Reentrant()
    {
        if (onDrop)
            onDrop();
    }
};

TEST(SpareNodes, AValueGoingMayUseTheStoreAndTheMap)
{
    using Map = std::unordered_map<int, std::shared_ptr<Reentrant>>;
    Map map;
    SpareNodes<Map> spares;
    spares.prepare(1);
    spares.insertOrAssign(map, 1, std::make_shared<Reentrant>());
    spares.insertOrAssign(map, 2, std::make_shared<Reentrant>());
    map.at(1)->onDrop = [&] {
        spares.release(map, map.find(2));
        spares.insertOrAssign(map, 3, std::make_shared<Reentrant>());
    };
    // Replacing entry 1's value drops the old one while a kept node waits for the next insert.
    spares.prepare(1);
    spares.insertOrAssign(map, 1, std::make_shared<Reentrant>());
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.contains(1));
    EXPECT_TRUE(map.contains(3));
    EXPECT_EQ(spares.size(), 1u);

    map.at(3)->onDrop = [&] { spares.release(map, map.find(1)); };
    spares.release(map, map.find(3));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(spares.size(), 3u);
}

TEST(SpareNodes, KeepsNoMoreThanItsLimit)
{
    SpareNodes<Hashed> spares(2);
    EXPECT_EQ(spares.limit(), 2u);
    spares.prepare(5, 32);
    EXPECT_EQ(spares.size(), 2u);

    Hashed map;
    map.reserve(16);
    std::vector<Text> ids;
    for (int i = 0; i < 6; ++i)
        ids.push_back(idOf(i));
    for (int i = 0; i < 5; ++i)
        spares.insertOrAssign(map, ids[i], nullptr);
    for (int i = 0; i < 5; ++i)
        spares.release(map, map.find(ids[i]));
    EXPECT_EQ(spares.size(), 2u) << "a node put away past the limit is freed";

    Allocations::start();
    spares.insertOrAssign(map, ids[0], nullptr);
    spares.insertOrAssign(map, ids[1], nullptr);
    EXPECT_EQ(Allocations::count(), 0);
    Allocations::start();
    spares.insertOrAssign(map, ids[5], nullptr);
    EXPECT_GE(Allocations::count(), 2) << "past the kept nodes an entry and its key are allocated";
    EXPECT_EQ(map.size(), 3u);
}

} // namespace
} // namespace kv::platform
