#include "platform/JPushPlatform.h"

namespace vaskor::platform {

namespace {
// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

int64_t JPushPlatform::GetTimestamp(const engine::DateTime& t) {
    constexpr int64_t kMicros = 1000000;
    const int64_t seconds = DaysFromCivil(t.year, t.month, t.day) * 86400 + int64_t{t.hour} * 3600 +
                            int64_t{t.minute} * 60 + t.second;
    const int64_t total = seconds * kMicros + t.microsecond;
    int64_t whole = total / kMicros;
    int64_t rest = total % kMicros;
    if (rest < 0) {
        rest += kMicros;
        --whole;
    }
    if (rest > kMicros / 2 || (rest == kMicros / 2 && (whole & 1) != 0)) ++whole;
    return whole;
}

}  // namespace vaskor::platform
