/*
 * Splits a system-clock time point into calendar fields, local or UTC, and formats them by a
 * pattern. The C library conversion stops at whole seconds, so FromFields takes the fraction from
 * the time point itself. ToString reads the pattern as runs of one repeated character, and the
 * run's length chooses the form of the field.
 */
#include "engine/DateTime.h"

#include <ctime>

namespace engine {

DateTime DateTime::Now() { return FromTimePoint(std::chrono::system_clock::now()); }

namespace {
DateTime FromFields(const std::tm& tm, std::chrono::system_clock::time_point tp) {
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count() % 1000000;
    // A remainder takes the sign of its dividend, so a time point before 1970 can give a negative
    // one: -250000 becomes 750000.
    d.microsecond = static_cast<int>(us < 0 ? us + 1000000 : us);
    return d;
}
}  // namespace

DateTime DateTime::UtcNow() {
    return UtcFromTimePoint(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
}

DateTime DateTime::UtcFromTimePoint(std::chrono::system_clock::time_point tp) {
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    std::tm tm{};
    // Fills the caller's tm, so threads converting at once share no static buffer.
    gmtime_r(&t, &tm);
    return FromFields(tm, tp);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
    std::time_t t = std::chrono::system_clock::to_time_t(tp);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromFields(tm, tp);
}

std::string DateTime::ToString(std::string_view p) const {
    std::string out;
    auto pad = [&](int v, size_t width) {
        std::string s = std::to_string(v);
        while (s.size() < width) s.insert(s.begin(), '0');
        out += s;
    };
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        switch (c) {
            // For 2024, yyyy gives 2024 and yy gives 24.
            case 'y': n >= 4 ? pad(year, n) : pad(year % 100, n); break;
            case 'M': pad(month, n >= 2 ? 2 : 1); break;
            case 'd': pad(day, n >= 2 ? 2 : 1); break;
            case 'H': pad(hour, n >= 2 ? 2 : 1); break;
            // Hours 0 and 12 both read 12, and 15 reads 3.
            case 'h': pad(hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1); break;
            case 'm': pad(minute, n >= 2 ? 2 : 1); break;
            case 's': pad(second, n >= 2 ? 2 : 1); break;
            case 'f': {
                size_t digits = n > 6 ? 6 : n;
                int v = microsecond;
                // Cuts digits off without rounding: fff on 45678 divides three times to 45, which
                // pad turns into 045.
                for (size_t k = digits; k < 6; ++k) v /= 10;
                pad(v, digits);
                break;
            }
            case 't': out += hour < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P"); break;
            default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

}  // namespace engine
