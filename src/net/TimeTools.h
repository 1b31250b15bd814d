#pragma once
// Wall-clock time stamps of the speed tests.

namespace vaskor::net {

struct TimeTools {
    // Milliseconds since 1970-01-01 00:00:00 UTC, fraction included.
    static double GetUnixMillliseconds();
};

}  // namespace vaskor::net
