/*
 * Converts between millisecond moments and local calendar text, and searches for the next day or
 * start time that a set of limits allows. Both conversions go through TimeZone, and unreadable
 * dates travel as NaN. getNextStartTime settles the time of day first, then hands candidate date
 * ranges to getNextWeekDate, which applies the weekday limit. Dates pass between the two as
 * zero-padded "YYYY-MM-DD" text, so comparing them as strings gives calendar order.
 */
#include "base/DateUtil.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "base/TextScan.h"
#include "base/TimeZone.h"

namespace kv::base {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A text read as a whole number the loose way: NaN (no number) gives 0.
std::int32_t intOf(std::string_view text) { return toInt32(JSONUtil::textToNumber(text)); }

// One or two (up to maxDigits) decimal digits at text[i]; advances i.
std::optional<std::int32_t> readNumber(std::string_view text, std::size_t& i, std::size_t maxDigits)
{
    // maxDigits also keeps value from overflowing; the callers here ask for at most 6 digits. With
    // a limit of 2, "123" gives 12 and leaves i at the "3".
    std::int32_t value = 0;
    std::size_t digits = 0;
    while (i < text.size() && digits < maxDigits && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

bool expect(std::string_view text, std::size_t& i, char c)
{
    // i moves only on a match, so a caller can try another character at the same place.
    if (i < text.size() && text[i] == c) {
        ++i;
        return true;
    }
    return false;
}

// Replaces the first occurrence of token in text.
void replaceFirst(std::string& text, std::string_view token, std::string_view value)
{
    const std::size_t at = text.find(token);
    if (at != std::string::npos)
        text.replace(at, token.size(), value);
}

bool inWeekdayRanges(std::int32_t weekday, TextList ranges)
{
    for (const std::string& range : ranges) {
        const auto pieces = splitView(range, '-');
        const std::int32_t a = intOf(pieces[0]);
        const std::int32_t b = pieces.size() > 1 ? intOf(pieces[1]) : a;
        // A range must run upwards: "6-7" covers the weekend, while "6-2" matches no day.
        if (a <= weekday && weekday <= b)
            return true;
    }
    return false;
}

} // namespace

std::string DateUtil::getFullTimeString(std::int64_t time, bool isFull)
{
    std::string text = std::to_string(time);
    if (time < 10 && isFull)
        text.insert(text.begin(), '0');
    return text;
}

std::string DateUtil::getFormatTime(double timeMS, std::string_view format)
{
    const auto fields = TimeZone::toLocal(timeMS);
    const auto text = [&](std::int32_t value, bool full) {
        return fields ? getFullTimeString(value, full) : std::string("NaN");
    };
    std::string result(format);
    const std::string year = fields ? std::to_string(fields->year) : "NaN";
    // The longer token is tried first, since "YY" is also found inside "YYYY". For 2024 the short
    // form gives "24".
    if (format.find("YYYY") != std::string_view::npos)
        replaceFirst(result, "YYYY", year);
    else if (format.find("YY") != std::string_view::npos)
        replaceFirst(result, "YY", year.size() > 2 ? year.substr(2) : std::string());
    const struct {
        std::string_view longToken;
        std::string_view shortToken;
        std::int32_t value;
    } parts[] = {
        {"MM", "M", fields ? fields->month : 0},  {"DD", "D", fields ? fields->day : 0},
        {"hh", "h", fields ? fields->hour : 0},   {"mm", "m", fields ? fields->minute : 0},
        {"ss", "s", fields ? fields->second : 0},
    };
    // Only one form of each field is replaced, the long one if the pattern has it: 7 March is
    // "03/07" under "MM/DD" and "3/7" under "M/D". The digits or "NaN" already put in contain no
    // token letters, so later searches cannot hit them.
    for (const auto& part : parts) {
        if (format.find(part.longToken) != std::string_view::npos)
            replaceFirst(result, part.longToken, text(part.value, true));
        else if (format.find(part.shortToken) != std::string_view::npos)
            replaceFirst(result, part.shortToken, text(part.value, false));
    }
    return result;
}

std::int32_t DateUtil::getDay(double dt)
{
    const auto fields = TimeZone::toLocal(dt);
    if (!fields)
        return 0;
    // The fields count Sunday as 0, while the limit lists use 7.
    return fields->weekday == 0 ? 7 : fields->weekday;
}

double DateUtil::parseDate(std::optional<std::string_view> dateString)
{
    if (!dateString)
        return 0;
    std::string_view text = *dateString;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Each separator is matched on its own, so "2024/5-1" is read too.
    const auto separator = [&](std::size_t& i) { return expect(text, i, '/') || expect(text, i, '-'); };
    std::size_t i = 0;
    const auto year = readNumber(text, i, 6);
    if (!year || !separator(i))
        return kNaN;
    const auto month = readNumber(text, i, 2);
    if (!month || !separator(i))
        return kNaN;
    const auto day = readNumber(text, i, 2);
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return kNaN;
    std::int32_t hour = 0, minute = 0, second = 0;
    if (i < text.size()) {
        if (!expect(text, i, ' '))
            return kNaN;
        while (expect(text, i, ' ')) { }
        const auto h = readNumber(text, i, 2);
        if (!h || !expect(text, i, ':'))
            return kNaN;
        const auto m = readNumber(text, i, 2);
        if (!m)
            return kNaN;
        // Starts at 0 so that "08:30" means 08:30:00; a second colon with no digits after it makes
        // this empty, and the text is refused.
        std::optional<std::int32_t> s = 0;
        if (expect(text, i, ':'))
            s = readNumber(text, i, 2);
        // Text left over after the time makes the whole date invalid. Hour 24 is let through to
        // TimeZone::fromLocal.
        if (!s || i != text.size() || *h > 24 || *m > 59 || *s > 59)
            return kNaN;
        hour = *h;
        minute = *m;
        second = *s;
    }
    return TimeZone::fromLocal(*year, *month, *day, hour, minute, second);
}

double DateUtil::spaceTime(double nowTime, std::string_view str)
{
    const auto pieces = splitView(str, '~');
    if (pieces.size() < 2)
        return -1;
    const double from = parseDate(pieces[0]);
    const double to = parseDate(pieces[1]);
    // Comparisons with NaN are false, so an unreadable end gives -1. An end without a time means
    // the midnight that begins that day.
    if (from <= nowTime && nowTime <= to)
        return to - nowTime;
    return -1;
}

std::string DateUtil::getNextWeekDate(std::string_view fromeDate, std::string_view toDate, TextList dayLimitInWeek)
{
    if (dayLimitInWeek.empty())
        return std::string(fromeDate);
    // Both arguments must be bare dates; one that already carries a time becomes unreadable here
    // and the result is empty.
    const double from = parseDate(std::string(fromeDate) + " 00:00:00");
    const double to = parseDate(std::string(toDate) + " 00:00:00");
    if (std::isnan(from) || std::isnan(to))
        return {};
    const double span = std::trunc((to - from) / MS_PER_DAY);
    const std::int32_t firstDay = getDay(from);
    // Seven steps reach every weekday once. From the 1st to the 3rd span is 2, so k takes 0, 1 and
    // 2; a negative span tries no day.
    for (std::int32_t k = 0; k <= 6 && k <= span; ++k) {
        std::int32_t weekday = firstDay + k;
        // Wraps past Sunday: starting on Saturday (6), k = 3 gives 9, which becomes 2, Tuesday.
        if (weekday > 7)
            weekday -= 7;
        if (inWeekdayRanges(weekday, dayLimitInWeek))
            return getFormatTime(from + k * MS_PER_DAY, FORMAT_YYYYMMDD);
    }
    return {};
}

std::string DateUtil::getNextStartTime(double serverMS, double serverOpenMS, TextList timeLimitInDay,
                                       TextList dayLimitInWeek, TextList dateLimit, TextList openDayLimit)
{
    double day = serverMS;
    const std::string now = getFormatTime(serverMS, FORMAT_hhmm);

    std::string first;
    std::string next;
    bool haveFirst = false;
    for (const std::string& window : timeLimitInDay) {
        const std::size_t dash = window.find('-');
        if (window.empty() || dash == std::string::npos)
            continue;
        const std::string start = window.substr(0, dash);
        if (!haveFirst) {
            first = start;
            haveFirst = true;
        }
        // Compared as text, so starts need two-digit hours: "9:30" would sort after "10:00". The
        // first later start in list order wins, so the list should be ascending. A start equal to
        // the current minute counts as gone.
        if (start > now) {
            next = start;
            break;
        }
    }
    // With windows starting 09:00 and 14:00, 12:00 gives today at 14:00, and 15:00 gives tomorrow
    // at 09:00. Without a usable window, next stays empty but day still moves to tomorrow.
    if (next.empty()) {
        day = serverMS + MS_PER_DAY;
        next = first;
    }
    std::string startTime = next.empty() ? std::string() : next + ":00";

    if (dayLimitInWeek.empty() && dateLimit.empty() && openDayLimit.empty())
        return next.empty() ? std::string() : getFormatTime(day, FORMAT_YYYYMMDD) + " " + startTime;

    // Day limits without a time window mean a start at midnight; today's has passed, which is why
    // day is already tomorrow.
    if (next.empty())
        startTime = "00:00:00";
    const std::string today = getFormatTime(day, FORMAT_YYYYMMDD);
    // Counted from 1: the first 24 hours after serverOpenMS are day 1.
    const double dayNo = std::trunc((day - serverOpenMS) / MS_PER_DAY) + 1;

    if (!dateLimit.empty()) {
        for (const std::string& range : dateLimit) {
            if (range.empty())
                continue;
            const auto pieces = splitView(range, '~');
            const std::string start(pieces[0]);
            const std::string end(pieces.size() > 1 ? pieces[1] : pieces[0]);
            // Passes over a range that began before the candidate day, even if it has not ended.
            if (start < today)
                continue;
            const std::string date = getNextWeekDate(start, end, dayLimitInWeek);
            if (!date.empty())
                return date + " " + startTime;
        }
        // Date ranges, when given, decide alone: opening-day ranges are not tried after them.
        return {};
    }
    if (!openDayLimit.empty()) {
        for (const std::string& range : openDayLimit) {
            const auto pieces = splitView(range, '-');
            const std::int32_t a = intOf(pieces[0]);
            const std::int32_t b = pieces.size() > 1 ? intOf(pieces[1]) : a;
            if (a < dayNo)
                continue;
            const std::string start = getFormatTime(serverOpenMS + a * MS_PER_DAY, FORMAT_YYYYMMDD);
            const std::string end = getFormatTime(serverOpenMS + b * MS_PER_DAY, FORMAT_YYYYMMDD);
            const std::string date = getNextWeekDate(start, end, dayLimitInWeek);
            if (!date.empty())
                return date + " " + startTime;
        }
        return {};
    }
    // Here dayLimitInWeek is not empty, as the case without any day limit returned above. The end
    // lies 7 days ahead so that getNextWeekDate can test a full week.
    const std::string date =
        getNextWeekDate(today, getFormatTime(day + 7 * MS_PER_DAY, FORMAT_YYYYMMDD), dayLimitInWeek);
    return date.empty() ? std::string() : date + " " + startTime;
}

} // namespace kv::base
