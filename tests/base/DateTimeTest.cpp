/*
 * Checks date formatting, parsing, schedule searches and duration texts, with moments held as
 * milliseconds in a double. Most expected values are built by local(), which reads the same
 * current time zone as the code under test, so both sides shift together when the zone changes.
 * Unit words come from a small lookup that the fixture installs in Environment for each test and
 * removes afterwards. The last test also replaces the wall clock and the server offset, which the
 * same reset follows.
 */
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "base/BaseServices.h"
#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/TimeUtil.h"
#include "base/TimeZone.h"

namespace kv::base {
namespace {

// Turns a wall-clock reading in the current zone into a moment, so the result depends on the zone
// set at the time of the call.
double local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return TimeZone::fromLocal(y, mo, d, h, mi, s); }

using Texts = std::vector<std::string>;

// Language-pack texts of the "TimePrompt" section, with the "_%i_" placeholders of the pack.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Environment::setLanguageLookup(
            [](std::string_view section, std::string_view key, std::span<const std::string> args) {
                static const std::map<std::string, std::string, std::less<>> texts = {
                    {"W", "_%0_周"},
                    {"D", "_%0_天"},
                    {"H", "_%0_小时"},
                    {"M", "_%0_分"},
                    {"S", "_%0_秒"},
                    {"inadequateOneD", "不足1天"},
                    {"inadequateOneS", "不足1分钟"},
                };
                const auto found = texts.find(key);
                // Another section or an unknown key gives an empty text instead of failing.
                if (section != "TimePrompt" || found == texts.end())
                    return std::string();
                std::string text = found->second;
                // Argument 0 replaces the first "_%0_", so the day text with "1" becomes "1天".
                for (std::size_t i = 0; i < args.size(); ++i) {
                    const std::string placeholder = "_%" + std::to_string(i) + "_";
                    if (const auto at = text.find(placeholder); at != std::string::npos)
                        text.replace(at, placeholder.size(), args[i]);
                }
                return text;
            });
    }
    void TearDown() override { Environment::reset(); }

    // The zone is the run's: it goes with this.
    BaseServices run;
};

TEST_F(DateTimeTest, FormatTime)
{
    // Month, day, hour, minute and second all have one digit, so padded and unpadded patterns give
    // different texts.
    const double moment = local(2015, 3, 7, 9, 5, 3);
    EXPECT_EQ(DateUtil::getFormatTime(moment), "2015-03-07 09:05:03");
    EXPECT_EQ(DateUtil::getFormatTime(moment, "YY/M/D h:m"), "15/3/7 9:5");
    EXPECT_EQ(DateUtil::getFormatTime(moment, DateUtil::FORMAT_hhmm), "09:05");
    EXPECT_EQ(DateUtil::getFullTimeString(7), "07");
    EXPECT_EQ(DateUtil::getFullTimeString(7, false), "7");
    EXPECT_EQ(DateUtil::getFullTimeString(12), "12");
    // Each field of a moment that is not a number prints as NaN; the separators stay.
    EXPECT_EQ(DateUtil::getFormatTime(NAN, "hh:mm"), "NaN:NaN");
}

TEST_F(DateTimeTest, TimeZoneIsInjectable)
{
    const double utcMidnight = local(2015, 3, 7); // TZ=UTC under ctest
    // Eight hours ahead: the moment stays the same and only its reading moves from 00:00 to 08:00.
    TimeZone::setFixedOffsetMinutes(8 * 60);
    EXPECT_EQ(DateUtil::getFormatTime(utcMidnight), "2015-03-07 08:00:00");
    {
        // A run made inside reads the system's zone until it sets one, and the outer one's is back after it.
        BaseServices inner;
        EXPECT_EQ(DateUtil::getFormatTime(utcMidnight), "2015-03-07 00:00:00");
    }
    // Runs after the inner run has ended, so 08:00 is read eight hours ahead again and gives back
    // the first moment.
    EXPECT_EQ(DateUtil::parseDate("2015-03-07 08:00:00"), utcMidnight);
    EXPECT_EQ(DateUtil::getDay(local(2015, 3, 8, 23, 30)), 7); // Sunday, local
}

TEST_F(DateTimeTest, DayAndParse)
{
    // Weekdays run from 1 for Monday to 7 for Sunday, which leaves 0 free for an invalid date.
    EXPECT_EQ(DateUtil::getDay(local(2015, 3, 8)), 7);
    EXPECT_EQ(DateUtil::getDay(local(2015, 3, 2)), 1);
    EXPECT_EQ(DateUtil::getDay(NAN), 0);
    EXPECT_EQ(DateUtil::parseDate("2015-03-07 09:05:03"), local(2015, 3, 7, 9, 5, 3));
    EXPECT_EQ(DateUtil::parseDate("2015/3/7"), local(2015, 3, 7));
    EXPECT_EQ(DateUtil::parseDate("2015-3-7 9:05"), local(2015, 3, 7, 9, 5));
    // No text at all gives 0, while text that cannot be read gives NaN, so callers can tell the
    // two apart.
    EXPECT_EQ(DateUtil::parseDate(std::nullopt), 0);
    // Month 13, hour 25, trailing letters and a missing day are each refused rather than rolled
    // over or cut short.
    for (const char* bad : {"", "yesterday", "2015-13-01", "2015-03-07x", "2015-03-07 25:00:00", "2015-03"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(std::isnan(DateUtil::parseDate(bad)));
    }
}

TEST_F(DateTimeTest, SpaceTime)
{
    const char* range = "2015-03-01 00:00:00~2015-03-02 00:00:00";
    const double end = local(2015, 3, 2);
    // The result is the time left until the end: from noon to midnight is 12 hours, or 43,200,000
    // ms.
    EXPECT_EQ(DateUtil::spaceTime(local(2015, 3, 1, 12), range), 43200000);
    // The end itself still belongs to the range with 0 left; one millisecond later the answer is
    // -1. A test for "greater than 0" would therefore miss the last moment.
    EXPECT_EQ(DateUtil::spaceTime(end, range), 0);
    EXPECT_EQ(DateUtil::spaceTime(end + 1, range), -1);
    // A range without "~", or with a start that cannot be read, gives the same -1 as one that is
    // over.
    EXPECT_EQ(DateUtil::spaceTime(local(2015, 3, 1, 12), "2015-03-01 00:00:00"), -1);
    EXPECT_EQ(DateUtil::spaceTime(local(2015, 3, 1, 12), "bad~2015-03-02"), -1);
    EXPECT_TRUE(DateUtil::isInSpaceTime(local(2015, 3, 1, 12), range));
    EXPECT_FALSE(DateUtil::isInSpaceTime(end + 1, range));
}

TEST_F(DateTimeTest, NextWeekDate)
{
    // 2 March 2015 is a Monday, so the first day within 6-7 is Saturday the 7th.
    EXPECT_EQ(DateUtil::getNextWeekDate("2015-03-02", "2015-03-31", Texts{"6-7"}), "2015-03-07");
    EXPECT_EQ(DateUtil::getNextWeekDate("2015-03-02", "2015-03-31", Texts{"3"}), "2015-03-04");
    // The range closes on Tuesday, before any Saturday, so the answer is empty.
    EXPECT_EQ(DateUtil::getNextWeekDate("2015-03-02", "2015-03-03", Texts{"6-7"}), "");
    // With no weekdays listed the first day of the range is taken as it is.
    EXPECT_EQ(DateUtil::getNextWeekDate("2015-03-02", "2015-03-31", Texts{}), "2015-03-02");
    // A span written backwards matches no day; it is not read as Saturday through Tuesday.
    EXPECT_EQ(DateUtil::getNextWeekDate("2015-03-02", "2015-03-31", Texts{"6-2"}), "");
    EXPECT_EQ(DateUtil::getNextWeekDate("2015-03-07", "2015-03-31", Texts{"1-2"}), "2015-03-09"); // wraps the week
    EXPECT_EQ(DateUtil::getNextWeekDate("bad", "2015-03-31", Texts{"1"}), "");
}

TEST_F(DateTimeTest, NextStartTime)
{
    // The empty entry and the one without a dash are passed over, and the two real windows still
    // count.
    const Texts windows = {"", "09:00-11:00", "nodash", "20:00-21:00"};
    const Texts none;
    // At 10:00 the first window is already running, so the answer is the next start at 20:00. At
    // 21:30 both starts are past and the search moves to 09:00 the next day.
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 10), 0, windows, none, none, none), "2015-03-02 20:00:00");
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 21, 30), 0, windows, none, none, none),
              "2015-03-03 09:00:00");
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 10), 0, none, none, none, none), "");
    // Weekdays only: no window, so from tomorrow at midnight.
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 10), 0, none, Texts{"6-7"}, none, none),
              "2015-03-07 00:00:00");
    // Date ranges: one that began before today is skipped.
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 10), 0, Texts{"20:00-21:00"}, none,
                                         Texts{"2015-03-01~2015-03-05", "2015-03-04~2015-03-06"}, none),
              "2015-03-04 20:00:00");
    // A single date without "~" is not a range, so no start is found.
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 10), 0, none, none, Texts{"2015-03-01"}, none), "");
    // Opening days: tomorrow is day 3 of the server; range day 3 is the open date plus three days.
    EXPECT_EQ(DateUtil::getNextStartTime(local(2015, 3, 2, 10), local(2015, 3, 1), Texts{"09:00-10:00"}, none, none,
                                         Texts{"1-1", "3-5"}),
              "2015-03-04 09:00:00");
}

TEST_F(DateTimeTest, DurationTexts)
{
    // 3,725,000 ms is 1 hour, 2 minutes and 5 seconds. Where the format has no hour field, the
    // hour goes into the minutes: 60 + 2 = 62.
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(3725000), "1:2:5");
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(3725000, TimeUtil::FORMAT_HHMMSS), "01:02:05");
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(3725000, TimeUtil::FORMAT_MMSS), "62:05");
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(90000000, TimeUtil::FORMAT_DDHHMMSS), "1天 01:00:00");
    // Exactly one day still prints as 24 hours. The 25 hours above are split into a day and one
    // hour.
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(86400000, TimeUtil::FORMAT_DDHHMMSS), "24:00:00");
    // The flag leaves out the hour field when it is zero: 125 seconds is 02:05, not 00:02:05.
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(125000, TimeUtil::FORMAT_HHMMSS, true), "02:05");
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(3725000, TimeUtil::FORMAT_HMS.substr(0, 2)), "1:2:");
    EXPECT_EQ(TimeUtil::getTimeStringHHMMSS(30.0 * 86400000, TimeUtil::FORMAT_HHMMSS), "720:00:00"); // past 2^31 ms

    // Hours are rounded: 20 minutes comes to none and gives an empty text, 45 minutes gives 1. A
    // duration of exactly zero still gets a text.
    EXPECT_EQ(TimeUtil::getTimeStringHour(1200000), "");
    EXPECT_EQ(TimeUtil::getTimeStringHour(2700000), "1小时");
    EXPECT_EQ(TimeUtil::getTimeStringHour(0), "0小时");
    // 23.5 hours rounds up to 24 and is not carried into the day, so this reads 1 day 24 hours
    // rather than 2 days.
    EXPECT_EQ(TimeUtil::getTimeStringHour(86400000 + 23.5 * 3600000), "1天24小时");

    // Under a minute has its own text. Above it minutes are rounded, so 90 seconds reads as 2, and
    // a negative duration counts as 0.
    EXPECT_EQ(TimeUtil::getTimeStringMin(30000), "不足1分钟");
    EXPECT_EQ(TimeUtil::getTimeStringMin(90000000), "1天1小时0分");
    EXPECT_EQ(TimeUtil::getTimeStringMin(90000), "2分");
    EXPECT_EQ(TimeUtil::getTimeStringMin(-1), "0分");

    // Seconds keep their fraction. Once a larger unit appears, the smaller ones follow even when
    // they are zero.
    EXPECT_EQ(TimeUtil::getTimeStringSec(1500), "1.5秒");
    EXPECT_EQ(TimeUtil::getTimeStringSec(61000), "1分1秒");
    EXPECT_EQ(TimeUtil::getTimeStringSec(3600000), "1小时0分0秒");

    EXPECT_EQ(TimeUtil::getTimeStringDay(3 * 86400000.0), "3天");
    // A positive duration below one day gets its own text, while a negative one reads as 0 days.
    EXPECT_EQ(TimeUtil::getTimeStringDay(1000), "不足1天");
    EXPECT_EQ(TimeUtil::getTimeStringDay(-5), "0天");

    EXPECT_EQ(TimeUtil::getTimeStringWeek(2 * 604800000.0), "2周");
    // Here 90 seconds gives 1 minute, not the 2 of getTimeStringMin: only the largest unit is
    // shown, and it is not rounded up.
    EXPECT_EQ(TimeUtil::getTimeStringWeek(90000), "1分");
    EXPECT_EQ(TimeUtil::getTimeStringWeek(0), "0秒");
}

TEST_F(DateTimeTest, TimeByString)
{
    // Two days are 172,800 seconds and 01:00:05 adds 3,605, so the sum is 176,405 seconds.
    EXPECT_EQ(TimeUtil::getTimeByString("2天 01:00:05"), 176405000);
    // Parts count from the right: the last is seconds, the one before it minutes. Four parts, or
    // parts that are not numbers, give 0.
    EXPECT_EQ(TimeUtil::getTimeByString("1:30"), 90000);
    EXPECT_EQ(TimeUtil::getTimeByString("45"), 45000);
    EXPECT_EQ(TimeUtil::getTimeByString("1:2:3:4"), 0);
    EXPECT_EQ(TimeUtil::getTimeByString("x:y"), 0);
    EXPECT_EQ(TimeUtil::getTimeByString("30天 00:00:00"), 2592000000); // does not wrap at 2^31
    // Without a lookup there is no day word to search for, yet a plain clock text must still
    // parse.
    Environment::setLanguageLookup(nullptr);
    EXPECT_EQ(TimeUtil::getTimeByString("01:00:05"), 3605000);
}

TEST_F(DateTimeTest, TimeRegionAgainstTheServerClock)
{
    double device = 0;
    // The clock reads the variable by reference, so each later assignment to device moves the time
    // without installing a new clock.
    Environment::setWallClock([&] { return device; });
    const struct {
        const char* window;
        double at;
        bool inside;
    } cases[] = {
        {"09:00~18:00", local(2015, 3, 2, 12), true},    {"09:00~18:00", local(2015, 3, 2, 18, 0, 30), false},
        {"09:00~18:00", local(2015, 3, 2, 18), true},    {"09:00~18:00", local(2015, 3, 2, 8, 59, 59), false},
        {"22:00~02:00", local(2015, 3, 2, 12), false},   {"22:00~02:00", local(2015, 3, 2, 23), true},
        {"22:00~02:00", local(2015, 3, 2, 1, 30), true}, {"22:00~02:00", local(2015, 3, 2, 2, 1), false},
        {"nonsense", local(2015, 3, 2, 12), false},
    };
    // The cases cover both edges: 18:00:00 is inside and 18:00:30 is not. A window whose end is
    // earlier than its start runs over midnight, so 22:00~02:00 holds 23:00 and 01:30 but not
    // noon.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " at " + DateUtil::getFormatTime(c.at));
        device = c.at;
        EXPECT_EQ(TimeUtil::isTimeRegion(c.window), c.inside);
    }
    // The device runs four hours behind the server: the server's 12:00 is inside.
    device = local(2015, 3, 2, 8);
    // The offset is device time minus server time: 08:00 less -4 hours is 12:00. The device's own
    // 08:00 lies outside the window, so this passes only if the offset is applied.
    Environment::setServerTimeRatio(-4 * 3600000.0);
    EXPECT_TRUE(TimeUtil::isTimeRegion("09:00~18:00"));
}

} // namespace
} // namespace kv::base
