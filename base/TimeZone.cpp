/*
 * Converts between moments and calendar fields in one of two ways. With a fixed offset, the moment
 * is shifted and read as if it were UTC, using the day-number arithmetic here. Without one, the C
 * library applies the system's zone rules. fromLocal() first normalises its fields through the
 * same arithmetic in both cases. The offset belongs to the current run in BaseServices and is
 * looked up on each conversion, so changing it affects later calls at once.
 */
#include "base/TimeZone.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "base/BaseServices.h"
#include "base/Debugger.h"

namespace kv::base {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Moments beyond +-8.64e15 ms are no dates.
constexpr double kMaxMs = 8.64e15;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // January and February count to the previous year, so the year starts in March and a leap day
    // falls at its end.
    y -= m <= 2;
    // Division rounds toward zero; the shift by 399 makes it round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days before the month, counted from March: April is index 1, (153 + 2) / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: era 4, doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil(), with the same March-based year; the last line moves January and
// February back into the next calendar year.
void civilFromDays(std::int64_t z, std::int32_t& year, std::int32_t& month, std::int32_t& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so that the last day of a leap year does not
    // count as a new year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<std::int32_t>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<std::int32_t>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<std::int32_t>(yoe + era * 400 + (month <= 2));
}

LocalFields fieldsOfUtc(double ms)
{
    LocalFields f;
    // Rounding down keeps the time of day non-negative before 1970: -1 ms is day -1 with 86399999
    // ms left, 23:59:59.999.
    const double days = std::floor(ms / kMsPerDay);
    std::int64_t rest = static_cast<std::int64_t>(ms - days * kMsPerDay);
    civilFromDays(static_cast<std::int64_t>(days), f.year, f.month, f.day);
    f.millisecond = static_cast<std::int32_t>(rest % 1000);
    rest /= 1000;
    f.second = static_cast<std::int32_t>(rest % 60);
    rest /= 60;
    f.minute = static_cast<std::int32_t>(rest % 60);
    f.hour = static_cast<std::int32_t>(rest / 60);
    // The remainder can be as low as -6; adding 11 (7 + 4) makes it positive and puts day 0 on 4.
    // Day -1 gives 10 % 7 = 3, Wednesday.
    f.weekday = static_cast<std::int32_t>(((static_cast<std::int64_t>(days) % 7) + 11) % 7); // 1970-01-01: Thursday
    return f;
}

double utcOfFields(double year, double month, double day, double hour, double minute, double second, double ms)
{
    // Month overflow moves the year; the day, time and milliseconds roll over through plain arithmetic.
    const double monthIndex = month - 1;
    // Month 0 has index -1, which gives the previous year and month 12.
    const double y = year + std::floor(monthIndex / 12);
    const double m = monthIndex - std::floor(monthIndex / 12) * 12 + 1;
    if (std::fabs(y) > 400000)
        return kNaN;
    // The day is added to the first of the month, so day 0 or 32 runs into the neighbouring month.
    const double days =
        static_cast<double>(daysFromCivil(static_cast<std::int64_t>(y), static_cast<std::int64_t>(m), 1)) + day - 1;
    return days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + ms;
}

} // namespace

void TimeZone::setFixedOffsetMinutes(std::optional<std::int32_t> minutesEastOfUtc)
{
    if (BaseServices* run = BaseServices::current())
        run->setTimeZoneOffsetMinutes(minutesEastOfUtc);
    else
        Debugger::log("TimeZone.setFixedOffsetMinutes: no run to hold the zone; ignored");
}

std::optional<std::int32_t> TimeZone::fixedOffsetMinutes()
{
    const BaseServices* run = BaseServices::current();
    return run ? run->timeZoneOffsetMinutes() : std::nullopt;
}

std::optional<LocalFields> TimeZone::toLocal(double ms)
{
    if (!std::isfinite(ms) || std::fabs(ms) > kMaxMs)
        return std::nullopt;
    ms = std::floor(ms);
    // An offset of 480 moves moment 0 to 08:00 of the same day.
    if (const auto fixed = fixedOffsetMinutes())
        return fieldsOfUtc(ms + *fixed * 60000.0);
    // Rounded down, so the milliseconds taken from it below stay within 0 to 999 before 1970 as
    // well.
    const double seconds = std::floor(ms / 1000);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return std::nullopt;
    LocalFields f;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    f.millisecond = static_cast<std::int32_t>(ms - seconds * 1000);
    f.weekday = tm.tm_wday;
    return f;
}

double TimeZone::fromLocal(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                           std::int32_t minute, std::int32_t second, std::int32_t millisecond)
{
    // The local fields are read as if they were UTC; the zone's offset is still to be taken off.
    const double local = utcOfFields(year, month, day, hour, minute, second, millisecond);
    if (std::isnan(local))
        return kNaN;
    if (const auto fixed = fixedOffsetMinutes())
        return local - *fixed * 60000.0;
    // Let the system resolve the zone's offset (and daylight saving) for the normalised local fields.
    const LocalFields n = fieldsOfUtc(local);
    std::tm tm{};
    tm.tm_year = n.year - 1900;
    tm.tm_mon = n.month - 1;
    tm.tm_mday = n.day;
    tm.tm_hour = n.hour;
    tm.tm_min = n.minute;
    tm.tm_sec = n.second;
    // A negative value makes mktime() decide whether daylight saving applies; 0 would claim
    // standard time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // -1 is both mktime()'s failure value and the last second before 1970 in UTC, so on local date
    // 1969-12-31 it is accepted as a time.
    if (t == static_cast<std::time_t>(-1) && !(n.year == 1969 && n.month == 12 && n.day == 31))
        return kNaN;
    // mktime() works in whole seconds, so the milliseconds are added back here.
    return static_cast<double>(t) * 1000 + n.millisecond;
}

} // namespace kv::base
