#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Durations as localised texts and back, and the daily time window test against the server clock. Unit texts
// come from the language pack (Environment::getString, section "TimePrompt": "W", "D", "H", "M", "S" with one
// argument, "inadequateOneD", "inadequateOneS"); durations are milliseconds, computed in 64 bits.
namespace kv::base {

class TimeUtil {
public:
    TimeUtil() = delete;

    static constexpr std::int32_t MS_PER_SECOND = 1000;
    static constexpr std::int32_t MS_PER_MINUTE = 60000;
    static constexpr std::int32_t MS_PER_HOUR = 3600000;
    static constexpr std::int32_t MS_PER_DAY = 86400000;
    static constexpr std::int32_t MS_PER_WEEK = 604800000;
    static constexpr std::string_view FORMAT_TIME = "ddhhmmss";
    static constexpr std::string_view FORMAT_DDHHMMSS = "ddhhmmss";
    static constexpr std::string_view FORMAT_DHMS = "dhms";
    static constexpr std::string_view FORMAT_HHMMSS = "hhmmss";
    static constexpr std::string_view FORMAT_HMS = "hms";
    static constexpr std::string_view FORMAT_MMSS = "mmss";
    static constexpr std::string_view FORMAT_MS = "ms";
    static constexpr std::string_view FORMAT_SS = "ss";
    static constexpr std::string_view FORMAT_S = "s";

    static std::string getTimeStringSec(double ms);
    static std::string getTimeStringMin(double ms);
    static std::string getTimeStringHour(double ms);
    static std::string getTimeStringDay(double ms);
    // Clock-style text such as 1:02:05; the format's tokens d, h/hh, m/mm, s/ss choose the parts and padding.
    static std::string getTimeStringHHMMSS(double ms, std::string_view format = FORMAT_DHMS, bool hideZero = false);
    static std::string getTimeStringWeek(double ms);
    static std::string getFullTimeString(std::int64_t time, bool isFull = true);
    // "D(n) hh:mm:ss", "mm:ss" or "ss" back to milliseconds.
    static std::int64_t getTimeByString(std::string_view timeStr);
    // True when the server's time of day lies in the window "hh:mm~hh:mm" (ends included). A window whose end
    // is before its start runs past midnight.
    static bool isTimeRegion(std::string_view str);

    // The moment of date's local calendar day at hour:minutes:00.000.
    static double getDateTime(double date, std::int32_t hour = 0, std::int32_t minutes = 0);
};

} // namespace kv::base
