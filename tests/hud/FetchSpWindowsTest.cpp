/*
 * Gives a window list, a clock reading and a last fetch time to one function and compares its
 * three-way answer: show, hide or no decision. The time is passed in, so the results do not depend
 * on the machine's clock.
 */
#include "hud/prompt/FetchSpWindows.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace kv::hud {
namespace {

// The default day makes 2026-12-17 today and 2026-12-16 yesterday in the cases below.
base::LocalFields at(int hour, int minute, int second = 0, int day = 17)
{
    base::LocalFields fields;
    fields.year = 2026;
    fields.month = 12;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    return fields;
}

rapidjson::Document windows(const char* json)
{
    rapidjson::Document doc;
    doc.Parse(json);
    return doc;
}

struct Case {
    const char* name;
    base::LocalFields now;
    std::string lastFetch;
    std::optional<bool> shows;
};

TEST(FetchSpWindows, TheFirstWindowHoldingTheMinuteDecides)
{
    const auto list = windows(R"([{"timeDuring":"08:00~09:00"},{"timeDuring":"12:00~14:00"},
        {"timeDuring":"23:00~01:00"},{"timeDuring":"broken"},{"timeDuring":"12:30~13:00"}])");
    // Both bounds are inclusive and count as whole minutes: 09:00:59 is still inside 08:00~09:00,
    // 09:01 is not. At 12:40 two windows match; 12:00~14:00 comes first, holds the fetch of 12:05
    // and answers no, though 12:30~13:00 alone had no fetch yet.
    const std::vector<Case> cases = {
        {"before every window", at(7, 59, 59), "", false},
        {"start is inside", at(8, 0), "", true},
        {"end is inside", at(9, 0, 59), "", true},
        {"a minute after the end", at(9, 1), "", false},
        {"never fetched", at(8, 30), "", true},
        {"fetched yesterday", at(8, 30), "2026-12-16 08:10:00", true},
        {"fetched in this window today", at(8, 40), "2026-12-17 08:30:12", false},
        {"fetched at the window's last minute", at(9, 0, 50), "2026-12-17 09:00:30", false},
        {"fetched in the morning, now at noon", at(12, 10), "2026-12-17 08:30:12", true},
        {"fetched at noon, the overlapping second window does not decide", at(12, 40), "2026-12-17 12:05:00", false},
        {"a window over midnight never matches", at(23, 30), "", false},
        {"just after midnight neither", at(0, 30), "", false},
        {"a fetch time without a time", at(8, 30), "2026-12-17", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FetchSpWindows::shows(&list, c.now, c.lastFetch), c.shows) << c.name;
}

TEST(FetchSpWindows, AMissingOrMalformedListLeavesTheButtonAlone)
{
    // A window outside an array is no list, even though 08:30 lies within it.
    const auto object = windows(R"({"timeDuring":"08:00~09:00"})");
    EXPECT_EQ(FetchSpWindows::shows(nullptr, at(8, 30), ""), std::nullopt);
    EXPECT_EQ(FetchSpWindows::shows(&object, at(8, 30), ""), std::nullopt);
}

TEST(FetchSpWindows, TimesOfDayAreReadAsMinutes)
{
    // 8 * 60 + 30 = 510. Seconds are dropped, so 09:00:30 gives 540.
    EXPECT_EQ(FetchSpWindows::minutesOf("08:30"), 510);
    EXPECT_EQ(FetchSpWindows::minutesOf("8:30"), 510);
    EXPECT_EQ(FetchSpWindows::minutesOf("09:00:30"), 540);
    EXPECT_EQ(FetchSpWindows::minutesOf("23:59"), 1439);
    // Hours end at 23 and minutes at 59. An hour may have one digit, but not none or three;
    // minutes need two, with no letters after them.
    for (const char* bad : {"", "24:00", "12:60", "ab:cd", "123:00", "12:3", "12:30x", ":30"})
        EXPECT_EQ(FetchSpWindows::minutesOf(bad), std::nullopt) << bad;
}

} // namespace
} // namespace kv::hud
