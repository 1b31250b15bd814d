#pragma once
// Limits how fast the in-game downloader downloads. Three modes: None (no
// limit), Limit (a fixed total shared by the working pipes, at least
// DownloadPipe::MINDownloadSize each) and SmartLimit (measure unlimited for
// SpeedTestTime, then hold LimitRate of the measured speed for LimitRunTime,
// and measure again). Main thread only; the clock is injectable for tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "content/DownloadPipe.h"

namespace vaskor::content {

class SpeedAdapter;

class BaseAdapter {
public:
    virtual ~BaseAdapter() = default;
    virtual void Update(SpeedAdapter& data) {}
    virtual void OnEnter(SpeedAdapter& data, std::optional<int64_t> exParam) {}
    virtual void OnExit(SpeedAdapter& data) {}
    // Divides a total limit between the working pipes and gives every pipe
    // that share (or -1 for a negative total).
    void SetSpeeds(SpeedAdapter& data, int64_t speedLimit);
};

class NoneAdapter : public BaseAdapter {
public:
    void OnEnter(SpeedAdapter& data, std::optional<int64_t> exParam) override;
    void OnExit(SpeedAdapter& data) override;
};

class SpeedLimitAdapter : public BaseAdapter {
public:
    void Update(SpeedAdapter& data) override;
    void OnEnter(SpeedAdapter& data, std::optional<int64_t> exParam) override;
    void SetSpeedLimit(int64_t v) {
        speedLimit = v;
        speedDirty = true;
    }
    int64_t speedLimit = 524288;
    bool speedDirty = false;
};

class SmartAdapter : public BaseAdapter {
public:
    enum class Mode { SpeedTest = 0, Limit = 1 };
    void Update(SpeedAdapter& data) override;
    void OnEnter(SpeedAdapter& data, std::optional<int64_t> exParam) override;
    void OnExit(SpeedAdapter& data) override;
    void SetInfo(int32_t limitRunTime, int32_t testRunTime, float rate) {
        SpeedTestTime = testRunTime;
        LimitRunTime = limitRunTime;
        LimitRate = rate;
    }
    void ToSpeedTest(SpeedAdapter& data);
    void ToLimitMode(SpeedAdapter& data);

    Mode mMode = Mode::SpeedTest;
    int64_t speedTestStartTime = 0;
    int64_t limitStartTime = 0;
    int32_t SpeedTestTime = 7000;
    int32_t LimitRunTime = 300000;
    float LimitRate = 0.7f;
    int64_t testSpeed = -1;
};

class SpeedAdapter {
public:
    enum class Mode { None = 0, Limit = 1, SmartLimit = 2 };
    static constexpr int64_t DebugShowSpeedTime = 2000;

    SpeedAdapter();

    std::shared_ptr<DownloadPipe> RequestPipe();
    void ReleasePipe(const std::shared_ptr<DownloadPipe>& pipe);
    void Update();
    void ChangeMode(Mode nowMode, std::optional<int64_t> exParam = std::nullopt);
    void SetLimitModeSpeed(int64_t speed);
    void SetSmartModeInfo(int32_t limitRunTime, int32_t testRunTime, float rate);
    bool TestSpeed(bool isDebug);
    bool IsPipeDiry() const;

    Mode mode() const { return mMode; }
    BaseAdapter* adapter() const { return curAdapter.get(); }
    // Wall clock in ms; replaceable for tests.
    int64_t NowMs() const { return nowMs_(); }
    void SetClock(std::function<int64_t()> nowMs) { nowMs_ = std::move(nowMs); }

    std::vector<std::shared_ptr<DownloadPipe>> DownloadPipes;
    bool IsPipeCountDirty = false;
    int64_t Speed = -1;
    int64_t lastTestTime = 0;

private:
    Mode mMode = Mode::None;
    std::unique_ptr<BaseAdapter> curAdapter;
    std::function<int64_t()> nowMs_;
};

std::string_view SpeedModeName(SpeedAdapter::Mode m);

}  // namespace vaskor::content
