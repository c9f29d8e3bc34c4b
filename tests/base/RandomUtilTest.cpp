#include "base/RandomUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

namespace kv::base {
namespace {

// A scripted random source: the given draws in turn, then a deterministic sweep.
class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Environment::setRandomSource([this] {
            if (next < draws.size())
                return draws[next++];
            sweep = std::fmod(sweep + 0.618033988749895, 1.0);
            return sweep;
        });
        Environment::setAppClock([] { return std::int64_t{4321}; });
    }
    void TearDown() override { Environment::reset(); }

    void script(std::vector<double> values)
    {
        draws = std::move(values);
        next = 0;
    }

    std::vector<double> draws;
    std::size_t next = 0;
    double sweep = 0;
};

TEST_F(RandomUtilTest, RandomInt)
{
    EXPECT_EQ(RandomUtil::getRandomInt(5, 5), 5);
    script({0.0, 0.999999, 0.5});
    EXPECT_EQ(RandomUtil::getRandomInt(7, 3), 3);
    EXPECT_EQ(RandomUtil::getRandomInt(7, 3), 7);
    EXPECT_EQ(RandomUtil::getRandomInt(3, 7), 5);
    script({std::nextafter(1.0, 0.0), 0.0});
    EXPECT_EQ(RandomUtil::getRandomInt(INT32_MIN, INT32_MAX), INT32_MAX);
    EXPECT_EQ(RandomUtil::getRandomInt(INT32_MIN, INT32_MAX), INT32_MIN);
    for (int i = 0; i < 200; ++i) {
        const auto v = RandomUtil::getRandomInt(7, 3);
        EXPECT_TRUE(v >= 3 && v <= 7) << v;
    }
}

TEST_F(RandomUtilTest, RandomString)
{
    const std::string text = RandomUtil::getRandomString(10, "rbt");
    ASSERT_EQ(text.size(), 3u + 10 + 4);
    EXPECT_EQ(text.substr(0, 3), "rbt");
    EXPECT_TRUE(std::all_of(text.begin() + 3, text.begin() + 13,
                            [](char c) { return RandomUtil::randomString.find(c) != std::string_view::npos; }));
    EXPECT_EQ(text.substr(13), "4321");
}

TEST_F(RandomUtilTest, RandomIntList)
{
    using Ints = std::vector<std::int32_t>;
    EXPECT_EQ(RandomUtil::getRandomIntList(1, 5, 10), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(RandomUtil::getRandomIntList(3, 3, 1), (Ints{3}));
    EXPECT_EQ(RandomUtil::getRandomIntList(3, 3, 0), Ints{});
    EXPECT_EQ(RandomUtil::getRandomIntList(5, 1, 2), Ints{});
    // Draw order: each draw takes the k-th value still left, as taking it out of the list would.
    script({0.5, 0.0, 0.99});
    EXPECT_EQ(RandomUtil::getRandomIntList(1, 5, 3), (Ints{3, 1, 5}));
    const Ints two = RandomUtil::getRandomIntList(1, 5, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    const Ints wide = RandomUtil::getRandomIntList(INT32_MIN, INT32_MAX, 5);
    EXPECT_EQ(std::set<std::int32_t>(wide.begin(), wide.end()).size(), 5u);
}

TEST_F(RandomUtilTest, RandomList)
{
    auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    EXPECT_EQ(RandomUtil::getRandomList(list, 3), list);
    EXPECT_EQ(RandomUtil::getRandomList(list, 9), list);
    EXPECT_TRUE(RandomUtil::getRandomList<std::string>(nullptr, 2)->empty());
    EXPECT_TRUE(RandomUtil::getRandomList(list, 0)->empty());
    script({0.99, 0.0});
    EXPECT_EQ(*RandomUtil::getRandomList(list, 2), (std::vector<std::string>{"c", "a"}));
}

TEST_F(RandomUtilTest, NormalRandomInt)
{
    script(std::vector<double>(7, 0.999999));
    EXPECT_EQ(RandomUtil::getNormalRandomInt(10, 5, 20), 20);
    script(std::vector<double>(7, 0.0));
    EXPECT_EQ(RandomUtil::getNormalRandomInt(10, 5, 20), 5);
    script(std::vector<double>(7, 0.5));
    EXPECT_EQ(RandomUtil::getNormalRandomInt(10, 5, 20), 10);
    EXPECT_EQ(RandomUtil::getNormalRandomInt(10, 5, 20, 0), 10);
    script({0.75});
    EXPECT_EQ(RandomUtil::getNormalRandomInt(10, 5, 20, 1), 15);
    for (int i = 0; i < 300; ++i) {
        const auto v = RandomUtil::getNormalRandomInt(10, 5, 20);
        EXPECT_TRUE(v >= 5 && v <= 20) << v;
    }
}

TEST_F(RandomUtilTest, RandomListInSum)
{
    const auto values = RandomUtil::getRandomListInSum(100, 10);
    ASSERT_EQ(values.size(), 10u);
    for (auto v : values)
        EXPECT_TRUE(v >= 5 && v <= 11) << v;
    EXPECT_EQ(RandomUtil::getRandomListInSum(5, 10), std::vector<std::int32_t>(10, 1));
    EXPECT_TRUE(RandomUtil::getRandomListInSum(5, 0).empty());
}

} // namespace
} // namespace kv::base
