#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/KeyedMap.h"

namespace kv::net {

TEST(KeyedMap, KeepsArrivalOrderAndTheLaterOfEqualKeysOnEitherSideOfItsIndex)
{
    for (const std::size_t count : {std::size_t{5}, KeyedMap<int>::kIndexFrom - 1, KeyedMap<int>::kIndexFrom,
                                    std::size_t{200}}) {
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

} // namespace kv::net
