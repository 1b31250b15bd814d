#include "content/DownloadClock.h"

#include <thread>

namespace vaskor::content {

namespace {
class SystemDownloadClock final : public DownloadClock {
public:
    int64_t NowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    int64_t NowTicks() override {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    }
    void SleepMs(int32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
}  // namespace

std::shared_ptr<DownloadClock> DownloadClock::System() {
    static const std::shared_ptr<DownloadClock> clock = std::make_shared<SystemDownloadClock>();
    return clock;
}

}  // namespace vaskor::content
