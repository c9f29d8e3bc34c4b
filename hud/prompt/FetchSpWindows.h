#pragma once

#include <optional>
#include <string_view>

#include "base/JSONUtil.h"
#include "base/TimeZone.h"

namespace kv::hud {

// The daily stamina-fetch windows ("spSetting" / "fetchSpList", entries with "timeDuring" "HH:MM~HH:MM").
// Times of day are compared as minutes of the day, both ends inclusive; a window whose end is before its start
// never matches. The first listed window holding the moment decides.
class FetchSpWindows {
public:
    FetchSpWindows() = delete;

    // Minutes of the day of "HH:MM" (also the "HH:MM" that starts "HH:MM:SS"); nullopt when unreadable.
    static std::optional<int> minutesOf(std::string_view hhmm);

    // Whether the fetch button shows at `now` (the server's clock in the server's zone) for a player whose last
    // fetch was `lastFetchSpTime` ("YYYY-MM-DD hh:mm:ss" in the same zone, empty: never). nullopt when the
    // list is missing or not a list: the button keeps what it shows.
    static std::optional<bool> shows(const base::JsonValue* fetchSpList, const base::LocalFields& now,
                                     std::string_view lastFetchSpTime);
};

} // namespace kv::hud
