/*
 * Converts system and file timestamps to file-time ticks, with UtcNow asking the booted engine's
 * wall clock first and a SystemWallClock otherwise.
 */
#include "engine/FileTime.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/Engine_private.h"

namespace engine {

int64_t FileTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kPerSecond>>;
    return kUnixEpoch + std::chrono::duration_cast<Ticks>(tp.time_since_epoch()).count();
}

int64_t FileTime::UtcNow() {
    if (detail::EngineState* s = detail::State())
        if (s->options.wallClock) return s->options.wallClock->NowFileTime();
    return SystemWallClock().NowFileTime();
}

std::optional<int64_t> FileTime::CreationTime(const std::string& path) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return std::nullopt;
    // stx_mask tells which fields the file system really filled in, so the creation time is used
    // only when its bit is set.
    const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    return kUnixEpoch + static_cast<int64_t>(t.tv_sec) * kPerSecond + t.tv_nsec / 100;
}

}  // namespace engine
