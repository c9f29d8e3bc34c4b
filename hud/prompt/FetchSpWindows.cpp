/*
 * Turns the configured fetch windows into an answer for the fetch button, keeping no state between
 * calls. shows() splits an entry's text at the tilde, reads both ends and the last fetch time
 * through minutesOf(), and lets the first window holding the moment decide. Entries that cannot be
 * read are passed over, so one bad entry does not block the windows after it.
 */
#include "hud/prompt/FetchSpWindows.h"

#include <cstdio>
#include <string>

namespace kv::hud {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD" of the fields.
std::string dayOf(const base::LocalFields& when)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(when.year), static_cast<int>(when.month),
                  static_cast<int>(when.day));
    return text;
}

} // namespace

std::optional<int> FetchSpWindows::minutesOf(std::string_view hhmm)
{
    // One or two digits of hours, a colon, two digits of minutes; seconds after them are ignored.
    std::size_t colon = hhmm.find(':');
    // The size test keeps the two minute reads after the colon inside the text: "9:05" has its
    // colon at 1 and size 4, just enough, and gives 9 * 60 + 5 = 545.
    if (colon == 0 || colon == std::string_view::npos || colon > 2 || hhmm.size() < colon + 3)
        return std::nullopt;
    int hours = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (!digit(hhmm[i]))
            return std::nullopt;
        hours = hours * 10 + (hhmm[i] - '0');
    }
    if (!digit(hhmm[colon + 1]) || !digit(hhmm[colon + 2]))
        return std::nullopt;
    const int minutes = (hhmm[colon + 1] - '0') * 10 + (hhmm[colon + 2] - '0');
    const std::string_view rest = hhmm.substr(colon + 3);
    if (!rest.empty() && rest.front() != ':')
        return std::nullopt;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

std::optional<bool> FetchSpWindows::shows(const base::JsonValue* fetchSpList, const base::LocalFields& now,
                                          std::string_view lastFetchSpTime)
{
    if (!fetchSpList || !fetchSpList->IsArray())
        return std::nullopt;
    const int nowMinutes = now.hour * 60 + now.minute;
    for (const auto& entry : fetchSpList->GetArray()) {
        const std::string during = base::JSONUtil::getStr(&entry, {"timeDuring"}, "");
        const std::size_t tilde = during.find('~');
        if (tilde == std::string::npos)
            continue;
        const auto start = minutesOf(std::string_view(during).substr(0, tilde));
        const auto end = minutesOf(std::string_view(during).substr(tilde + 1));
        if (!start || !end || *end < *start || nowMinutes < *start || nowMinutes > *end)
            continue;
        if (lastFetchSpTime.empty())
            return true;
        const std::string today = dayOf(now);
        // substr() clamps, so a last fetch shorter than a full date simply differs from today and
        // the button shows.
        if (lastFetchSpTime.substr(0, today.size()) != today)
            return true;
        const std::size_t space = lastFetchSpTime.find(' ');
        if (space == std::string_view::npos)
            return true;
        const auto fetched = minutesOf(lastFetchSpTime.substr(space + 1));
        // For 12:00~14:00 (720 to 840) a fetch today at 12:10 is minute 730 and hides the button,
        // while one at 09:00 (540) or an unreadable time leaves it showing.
        const bool fetchedHere = fetched && *fetched >= *start && *fetched <= *end;
        return !fetchedHere;
    }
    return false;
}

} // namespace kv::hud
