/*
 * Turns durations into texts by peeling off the larger units first and passing the remainder down
 * to the smaller ones. The wording comes from the language pack through the unit() helpers, and
 * getTimeByString() uses the same day wording in reverse to recognise a day part. The daily window
 * test builds both ends on the server clock's current local day, so its result depends on the zone
 * that TimeZone uses. Apart from the language pack, clock and zone, the functions hold no state.
 */
#include "base/TimeUtil.h"

#include <cmath>
#include <limits>
#include <regex>
#include <vector>

#include "base/DateUtil.h"
#include "base/Environment.h"
#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "base/TextScan.h"
#include "base/TimeZone.h"

namespace kv::base {
namespace {

std::string unit(std::string_view key, std::string argument)
{
    const std::string args[] = {std::move(argument)};
    return Environment::getString("TimePrompt", key, args);
}

std::string unit(std::string_view key, std::int64_t count) { return unit(key, std::to_string(count)); }

std::string unit(std::string_view key) { return Environment::getString("TimePrompt", key); }

// Whole units toward zero, in 64 bits.
std::int64_t whole(double ms, double per) { return toInt64(std::trunc(ms / per)); }

// Round to nearest, halves up.
std::int64_t roundHalfUp(double value) { return toInt64(std::floor(value + 0.5)); }

// The number with exactly one decimal, halves up.
std::string oneDecimal(double value)
{
    // Rounding in tenths first lets a carry reach the whole part: 2.96 gives 30 tenths, "3.0".
    const std::int64_t tenths = roundHalfUp(value * 10);
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    // The sign is written apart because -5 / 10 is 0 and would lose it; -0.5 gives "-0.5".
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10);
    text += '.';
    text += static_cast<char>('0' + magnitude % 10);
    return text;
}

std::int64_t intOf(std::string_view text)
{
    // Text that converts to NaN counts as 0, so one unreadable field does not spoil the rest of a
    // time; fractions are dropped.
    const double number = JSONUtil::textToNumber(text);
    return std::isnan(number) ? 0 : toInt64(std::trunc(number));
}

std::string escapeRegex(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // Language pack wording may hold regex syntax, such as brackets or dots, which must match
        // literally.
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// "D" for whole days when there are any, then "H" for whole hours when there are any or days were shown;
// what they took is taken off `ms`.
std::string takeDaysAndHours(double& ms)
{
    std::string result;
    const auto days = whole(ms, TimeUtil::MS_PER_DAY);
    if (days >= 1)
        result = unit("D", days);
    // The caller's `ms` shrinks as well: 86460000 gives 1 day, 0 hours and leaves 60000 for the
    // minutes.
    ms -= static_cast<double>(days) * TimeUtil::MS_PER_DAY;
    const auto hours = whole(ms, TimeUtil::MS_PER_HOUR);
    if (hours > 0 || !result.empty())
        result += unit("H", hours);
    ms -= static_cast<double>(hours) * TimeUtil::MS_PER_HOUR;
    return result;
}

} // namespace

std::string TimeUtil::getFullTimeString(std::int64_t time, bool isFull)
{
    return DateUtil::getFullTimeString(time, isFull);
}

std::string TimeUtil::getTimeStringWeek(double ms)
{
    // Only the largest unit that fits is shown and the remainder is dropped: 9 days read as 1
    // week. Anything under a minute, negative values included, ends at seconds.
    if (const auto weeks = whole(ms, MS_PER_WEEK); weeks >= 1)
        return unit("W", weeks);
    if (const auto days = whole(ms, MS_PER_DAY); days >= 1)
        return unit("D", days);
    if (const auto hours = whole(ms, MS_PER_HOUR); hours >= 1)
        return unit("H", hours);
    if (const auto minutes = whole(ms, MS_PER_MINUTE); minutes >= 1)
        return unit("M", minutes);
    return unit("S", whole(ms, MS_PER_SECOND));
}

std::string TimeUtil::getTimeStringDay(double ms)
{
    if (ms < 0)
        return unit("D", 0);
    const auto days = whole(ms, MS_PER_DAY);
    // From 0 up to one day the "less than a day" text is used; only negative input shows 0 days.
    return days == 0 ? unit("inadequateOneD") : unit("D", days);
}

std::string TimeUtil::getTimeStringHour(double ms)
{
    // Written as a negation so that NaN also gives 0 hours.
    if (!(ms > 0))
        return unit("H", 0);
    std::string result;
    const auto days = whole(ms, MS_PER_DAY);
    if (days >= 1) {
        result = unit("D", days);
        ms -= static_cast<double>(days) * MS_PER_DAY;
    }
    const double hours = ms / MS_PER_HOUR;
    // Hours are the last unit here, so they are rounded: 5400000 ms is 1.5 and shows 2. Below half
    // an hour this part is left out, and without days the result is empty.
    if (hours >= 0.5)
        result += unit("H", roundHalfUp(hours));
    return result;
}

std::string TimeUtil::getTimeStringMin(double ms)
{
    if (ms < 0)
        return unit("M", 0);
    std::string result = takeDaysAndHours(ms);
    const double minutes = ms / MS_PER_MINUTE;
    // The test uses the unrounded value, so 45000 ms (0.75 minutes) takes the short text below
    // instead of rounding up to 1 minute.
    if (minutes >= 1 || !result.empty())
        return result + unit("M", roundHalfUp(minutes));
    return unit("inadequateOneS");
}

std::string TimeUtil::getTimeStringSec(double ms)
{
    std::string result = takeDaysAndHours(ms);
    // Cut off, not rounded, because the seconds that follow show the remainder.
    const auto minutes = whole(ms, MS_PER_MINUTE);
    if (minutes > 0 || !result.empty())
        result += unit("M", minutes);
    ms -= static_cast<double>(minutes) * MS_PER_MINUTE;
    const double seconds = ms / 1000;
    // Only fractional seconds get a decimal: 61500 ms gives 1 minute and "1.5", 61000 ms gives 1
    // minute and "1".
    if (seconds != std::trunc(seconds))
        return result + unit("S", oneDecimal(seconds));
    return result + unit("S", toInt64(seconds));
}

std::string TimeUtil::getTimeStringHHMMSS(double ms, std::string_view format, bool hideZero)
{
    // A plain substring test, so "h" is also found in "hh". A unit whose token is missing keeps
    // its time for the next one: 3725000 ms with "mmss" gives 62 minutes and 5 seconds.
    const auto has = [&](std::string_view token) { return format.find(token) != std::string_view::npos; };
    std::string result;
    std::int64_t hours = whole(ms, MS_PER_HOUR);
    if (has("h")) {
        // Kept because `hours` may be reduced to the part beyond whole days, while `ms` must lose
        // all of them.
        const std::int64_t allHours = hours;
        if (!(hours < 1 && hideZero)) {
            // 50 hours become 2 days and 2 hours; exactly 24 still print as 24 hours.
            if (hours >= 25 && has("d")) {
                result += unit("D", hours / 24) + " ";
                hours %= 24;
            }
            result += getFullTimeString(hours, has("hh")) + ":";
        }
        ms -= static_cast<double>(allHours) * MS_PER_HOUR;
    }
    const std::int64_t minutes = whole(ms, MS_PER_MINUTE);
    if (has("m")) {
        if (!(minutes == 0 && hideZero))
            result += getFullTimeString(minutes, has("mm")) + ":";
        ms -= static_cast<double>(minutes) * MS_PER_MINUTE;
    }
    // hideZero does not apply to seconds, so a zero duration still yields text.
    if (has("s"))
        result += getFullTimeString(whole(ms, MS_PER_SECOND), has("ss"));
    return result;
}

std::int64_t TimeUtil::getTimeByString(std::string_view timeStr)
{
    std::int64_t seconds = 0;
    std::string rest(timeStr);
    // The day unit's own text, with its argument replaced by a number pattern; the rest of the text is literal.
    static constexpr std::string_view kMarker = "\x01";
    // Formatting a marker in place of the count shows which words stand before and after the
    // number in the current language.
    const std::string dayText = unit("D", std::string(kMarker));
    const std::size_t marker = dayText.find(kMarker);
    if (marker != std::string::npos) {
        // The closing space is the one getTimeStringHHMMSS() puts behind the day text.
        const std::regex dayPattern(escapeRegex(dayText.substr(0, marker)) + "([0-9.]+)" +
                                        escapeRegex(dayText.substr(marker + kMarker.size())) + " ",
                                    std::regex::icase);
        std::smatch match;
        if (std::regex_search(rest, match, dayPattern)) {
            seconds = intOf(match[1].str()) * 86400;
            // str() makes a copy first, which matters because the match refers into `rest`. Text
            // in front of the day part is dropped.
            rest = match.suffix().str();
        }
    }
    // The pieces are views into `rest`, which must not change from here on. "1:02:05" gives 3600 +
    // 120 + 5 = 3725 seconds; with more than three pieces only the day part counts.
    const auto pieces = splitView(rest, ':');
    if (pieces.size() == 3)
        seconds += intOf(pieces[0]) * 3600 + intOf(pieces[1]) * 60 + intOf(pieces[2]);
    else if (pieces.size() == 2)
        seconds += intOf(pieces[0]) * 60 + intOf(pieces[1]);
    else if (pieces.size() == 1)
        seconds += intOf(pieces[0]);
    return seconds * 1000;
}

double TimeUtil::getDateTime(double date, std::int32_t hour, std::int32_t minutes)
{
    const auto fields = TimeZone::toLocal(date);
    if (!fields)
        return std::numeric_limits<double>::quiet_NaN();
    // Out-of-range values roll over, so hour 24 is midnight of the next day.
    return TimeZone::fromLocal(fields->year, fields->month, fields->day, hour, minutes);
}

bool TimeUtil::isTimeRegion(std::string_view str)
{
    const auto sides = splitView(str, '~');
    if (sides.size() < 2)
        return false;
    const auto start = splitView(sides[0], ':');
    const auto end = splitView(sides[1], ':');
    const auto field = [](const std::vector<std::string_view>& parts, std::size_t i) {
        // A missing field is 0, so "8~20:30" starts at 8:00.
        return i < parts.size() ? toInt32(static_cast<double>(intOf(parts[i]))) : 0;
    };
    // Read once, so that both ends fall on the same day and are compared with the same moment.
    const double now = Environment::serverTime();
    const double from = getDateTime(now, field(start, 0), field(start, 1));
    const double to = getDateTime(now, field(end, 0), field(end, 1));
    // For "22:00~06:00" both ends lie on today's date: 23:00 passes the first test, 05:00 the
    // second. An invalid date makes the ends NaN, and the comparisons then give false.
    if (to < from)
        return now >= from || now <= to;
    return from <= now && now <= to;
}

} // namespace kv::base
