#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Calendar dates and times: formatting and parsing, date ranges ("from~to"), and the next allowed day or start
// time of scheduled events. Moments are milliseconds since 1970-01-01 UTC in doubles (NaN: an invalid date);
// calendar fields are local (TimeZone).
//
// Limit lists are lists of texts: weekday ranges "a-b" or "a" (1 Monday .. 7 Sunday), time-of-day windows
// "hh:mm-hh:mm", date ranges "YYYY-MM-DD~YYYY-MM-DD" or one date, opening-day ranges "a-b" or "a". A number
// from data is passed as its decimal text. An empty list means no limit of that kind.
namespace kv::base {

using TextList = std::span<const std::string>;

class DateUtil {
public:
    DateUtil() = delete;

    static constexpr double MS_PER_SECOND = 1000;
    static constexpr double MS_PER_MINUTE = 60000;
    static constexpr double MS_PER_HOUR = 3600000;
    static constexpr double MS_PER_DAY = 86400000;
    static constexpr std::string_view FORMAT_YYYYMMDD_hhmmss = "YYYY-MM-DD hh:mm:ss";
    static constexpr std::string_view FORMAT_YYYYMMDD = "YYYY-MM-DD";
    static constexpr std::string_view FORMAT_hhmmss = "hh:mm:ss";
    static constexpr std::string_view FORMAT_hhmm = "hh:mm";
    static constexpr std::string_view FORMAT_mmss = "mm:ss";

    // The moment written in the pattern: YYYY/YY, MM/M, DD/D, hh/h, mm/m, ss/s (first occurrence of each).
    static std::string getFormatTime(double timeMS, std::string_view format = FORMAT_YYYYMMDD_hhmmss);
    // "07" for 7 when isFull, else the plain decimal.
    static std::string getFullTimeString(std::int64_t time, bool isFull = true);
    // The local weekday, 1 Monday .. 7 Sunday; 0 for an invalid date.
    static std::int32_t getDay(double dt);
    // "YYYY-MM-DD" or "YYYY/MM/DD", optionally followed by " hh:mm:ss" (or " hh:mm"); NaN when unreadable;
    // 0 for an absent text.
    static double parseDate(std::optional<std::string_view> dateString);

    // Milliseconds from nowTime to the end of the range when nowTime lies within it (ends included), else -1.
    static double spaceTime(double nowTime, std::string_view str);
    static bool isInSpaceTime(double time, std::string_view str) { return spaceTime(time, str) != -1; }

    // The first day from fromeDate to toDate (both included, at most seven days) whose weekday is in one of
    // the ranges, as "YYYY-MM-DD"; fromeDate itself when there are no ranges; empty when no day fits.
    static std::string getNextWeekDate(std::string_view fromeDate, std::string_view toDate, TextList dayLimitInWeek);
    // The next start of an event under the limits, as "YYYY-MM-DD hh:mm:ss", or empty.
    static std::string getNextStartTime(double serverMS, double serverOpenMS, TextList timeLimitInDay,
                                        TextList dayLimitInWeek, TextList dateLimit, TextList openDayLimit);
};

} // namespace kv::base
