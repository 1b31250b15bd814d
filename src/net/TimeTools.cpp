/*
 * Reads the system clock, so differences between stamps shift when it is set.
 */
#include "net/TimeTools.h"

#include <chrono>

namespace vaskor::net {

double TimeTools::GetUnixMillliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace vaskor::net
