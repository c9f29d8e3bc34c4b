#pragma once

#include <cstdint>
#include <optional>

// Calendar fields of a moment in the device's local time zone, and back. By default the zone is the system's
// (the TZ variable; tests run with TZ=UTC); a fixed offset from UTC can be installed instead.
// Moments are milliseconds since 1970-01-01 UTC in doubles; NaN is an invalid date.
namespace kv::base {

struct LocalFields {
    std::int32_t year = 1970;
    std::int32_t month = 1; // 1-12
    std::int32_t day = 1; // 1-31
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;
    std::int32_t weekday = 4; // 0 Sunday .. 6 Saturday
};

class TimeZone {
public:
    TimeZone() = delete;

    // nullopt: the system's zone. The current run's (BaseServices); without one the system's, and the setter is
    // logged and ignored.
    static void setFixedOffsetMinutes(std::optional<std::int32_t> minutesEastOfUtc);
    static std::optional<std::int32_t> fixedOffsetMinutes();

    // nullopt for NaN, infinities and moments the system cannot represent.
    static std::optional<LocalFields> toLocal(double ms);
    // The moment of the local fields; out-of-range fields roll over (month 13 is January of the next year,
    // day 0 the last day of the previous month). NaN when the system cannot represent it.
    static double fromLocal(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
                            std::int32_t minute = 0, std::int32_t second = 0, std::int32_t millisecond = 0);
};

} // namespace kv::base
