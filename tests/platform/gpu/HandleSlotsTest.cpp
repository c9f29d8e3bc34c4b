#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/gpu/HandleSlots.h"

using kv::platform::HandleSlots;

// A handle finds its object until that is erased or everything is cleared; after that neither it nor any
// number that never was a handle finds anything, however often the slots are reused.
TEST(HandleSlots, HandlesFindOnlyTheirOwnObject)
{
    HandleSlots<std::string> slots;
    const std::uint32_t a = slots.insert("a"), b = slots.insert("b"), c = slots.insert("c");
    EXPECT_TRUE(a && b && c);
    EXPECT_EQ(std::set<std::uint32_t>({a, b, c}).size(), 3u);
    ASSERT_NE(slots.find(b), nullptr);
    EXPECT_EQ(*slots.find(b), "b");
    for (const std::uint32_t junk : {0u, 0xFFFFFFFFu, c + 1, b | 0xFFF00000u})
        EXPECT_EQ(slots.find(junk), nullptr) << junk;

    EXPECT_TRUE(slots.erase(b));
    EXPECT_FALSE(slots.erase(b));
    EXPECT_FALSE(slots.contains(b));
    const std::uint32_t d = slots.insert("d"); // b's slot again
    EXPECT_NE(d, b);
    EXPECT_FALSE(slots.contains(b));
    EXPECT_EQ(*slots.find(d), "d");
    EXPECT_EQ(slots.size(), 3u);

    std::vector<std::string> live;
    slots.forEach([&](std::uint32_t id, const std::string& value) {
        EXPECT_EQ(slots.find(id), &value);
        live.push_back(value);
    });
    EXPECT_EQ(live, (std::vector<std::string>{"a", "d", "c"}));

    slots.clear();
    EXPECT_EQ(slots.size(), 0u);
    const std::uint32_t e = slots.insert("e");
    for (const std::uint32_t old : {a, b, c, d}) {
        EXPECT_FALSE(slots.contains(old)) << old;
        EXPECT_NE(e, old);
    }
}

// One slot freed and taken again, as a label's texture is each frame, for longer than its generations last:
// no handle is ever given twice, so none held from long ago finds a newer object.
TEST(HandleSlots, ASlotNeverGivesAHandleTwice)
{
    HandleSlots<int> slots;
    std::set<std::uint32_t> given;
    for (int i = 0; i < 10000; ++i) {
        const std::uint32_t id = slots.insert(i);
        ASSERT_TRUE(given.insert(id).second) << "handle " << id << " given again at " << i;
        ASSERT_TRUE(slots.erase(id));
        // A clear now and then moves every slot's generation on as well.
        if (i % 1000 == 999) {
            const std::uint32_t held = slots.insert(-1);
            slots.clear();
            ASSERT_FALSE(slots.contains(held));
            ASSERT_TRUE(given.insert(held).second);
        }
    }
    EXPECT_EQ(slots.size(), 0u);
}
