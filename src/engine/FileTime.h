#pragma once
// The calendar clock in file-time units: 100-nanosecond steps since
// 1601-01-01 00:00 UTC, the unit the partner analytics events count in.
// The running engine reads it from an injectable IWallClock (EngineOptions),
// so tests set the date by hand; outside a booted engine it is the system's.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    // UTC now as a file time.
    virtual int64_t NowFileTime() = 0;
};

struct FileTime {
    // 1970-01-01 UTC as a file time.
    static constexpr int64_t kUnixEpoch = 116'444'736'000'000'000LL;
    static constexpr int64_t kPerSecond = 10'000'000;

    static int64_t FromTimePoint(std::chrono::system_clock::time_point tp);
    // The booted engine's wall clock, else the system's.
    static int64_t UtcNow();
    // The creation time of a file or folder (its last change where the file
    // system keeps no creation time); nullopt when it cannot be read.
    static std::optional<int64_t> CreationTime(const std::string& path);
};

class SystemWallClock final : public IWallClock {
public:
    int64_t NowFileTime() override { return FileTime::FromTimePoint(std::chrono::system_clock::now()); }
};

class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(int64_t start = 0) : now_(start) {}
    int64_t NowFileTime() override { return now_; }
    void Set(int64_t fileTime) { now_ = fileTime; }
    void AdvanceSeconds(double seconds) { now_ += static_cast<int64_t>(seconds * FileTime::kPerSecond); }

private:
    int64_t now_;
};

}  // namespace engine
