#pragma once
// Local (or, from UtcNow, UTC) date and time with the runtime's custom format patterns:
// yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, f..ffffff (fractions),
// tt (AM/PM); any other character is copied.

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static DateTime Now();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point tp);
    // The current UTC date and time, to the whole second (microsecond 0).
    static DateTime UtcNow();
    static DateTime UtcFromTimePoint(std::chrono::system_clock::time_point tp);
    std::string ToString(std::string_view pattern) const;
    // The platform's default text: "yyyy/M/d H:mm:ss".
    std::string ToString() const { return ToString("yyyy/M/d H:mm:ss"); }
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int microsecond = 0;
};

}  // namespace engine
