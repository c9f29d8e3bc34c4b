#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/KeyedMap.h"
#include "base/Value.h"

namespace kv::base {

TEST(KeyedMap, KeepsArrivalOrderAndTheLaterOfEqualKeysOnEitherSideOfItsIndex)
{
    for (const std::size_t count :
         {std::size_t{5}, KeyedMap<int>::kIndexFrom - 1, KeyedMap<int>::kIndexFrom, std::size_t{200}}) {
        SCOPED_TRACE(count);
        KeyedMap<int> map;
        std::vector<std::string> order;
        for (std::size_t i = 0; i < count; ++i) {
            map.set(std::to_string(i * 7), static_cast<int>(i));
            order.push_back(std::to_string(i * 7));
        }
        map.set("0", -1); // replaces in place
        map.set(std::to_string((count - 1) * 7), -2);
        ASSERT_EQ(map.size(), count);
        std::vector<std::string> keys;
        for (const auto& [key, value] : map)
            keys.push_back(key);
        EXPECT_EQ(keys, order);
        EXPECT_EQ(*map.find("0"), -1);
        EXPECT_EQ(*map.find(order.back()), -2);
        for (std::size_t i = 1; i + 1 < count; ++i)
            EXPECT_EQ(*map.find(order[i]), static_cast<int>(i));
        EXPECT_FALSE(map.contains("1"));

        KeyedMap<int> copy = map;
        EXPECT_EQ(copy, map);
        copy.set("new", 3);
        EXPECT_TRUE(copy.contains("new"));
        EXPECT_FALSE(map.contains("new"));
        map.clear();
        EXPECT_FALSE(map.contains("0"));
        map.set("0", 4);
        EXPECT_EQ(*map.find("0"), 4);
    }
}

TEST(KeyedMap, EraseKeepsTheOrderOfTheRestOnEitherSideOfItsIndex)
{
    for (const std::size_t count :
         {std::size_t{5}, KeyedMap<int>::kIndexFrom, KeyedMap<int>::kIndexFrom + 1, std::size_t{200}}) {
        SCOPED_TRACE(count);
        KeyedMap<int> map;
        for (std::size_t i = 0; i < count; ++i)
            map.set("k" + std::to_string(i), static_cast<int>(i));
        EXPECT_FALSE(map.erase("absent"));
        EXPECT_TRUE(map.erase("k1"));
        EXPECT_FALSE(map.erase("k1"));
        EXPECT_EQ(map.size(), count - 1);
        EXPECT_FALSE(map.contains("k1"));
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 1) {
                EXPECT_EQ(*map.find("k" + std::to_string(i)), static_cast<int>(i));
            }
        }
        EXPECT_EQ(map.entries()[1].first, "k2");
        map.set("k1", 100); // back at the end
        EXPECT_EQ(map.entries().back().first, "k1");
        EXPECT_EQ(*map.find("k1"), 100);
        EXPECT_EQ(*map.find("k2"), 2);
    }
}

// Objects read off the wire with many distinct member names keep their order and lookups through the index.
TEST(ValueObject, ManyMembersKeepArrivalOrderReplacementAndErase)
{
    ValueObject object;
    const int count = 5000;
    for (int i = 0; i < count; ++i)
        object.set("m" + std::to_string(i), Value(i));
    object.set("m0", Value("first"));
    ASSERT_EQ(object.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(object.entries().front().first, "m0");
    EXPECT_EQ(object.find("m0")->toString(), "first");
    EXPECT_EQ(object.find("m4999")->toInt32(), 4999);
    EXPECT_TRUE(object.erase("m2500"));
    EXPECT_FALSE(object.contains("m2500"));
    EXPECT_EQ(object.entries()[2500].first, "m2501");
    EXPECT_EQ(object.find("m2501")->toInt32(), 2501);
    ValueObject copy = object;
    copy.set("extra", Value(1));
    EXPECT_FALSE(object.contains("extra"));
    EXPECT_EQ(copy.find("m4999")->toInt32(), 4999);
}

} // namespace kv::base
