/*
 * Hands out download pipes and, on each Update, lets the current mode's adapter set their limits.
 * SpeedAdapter owns the adapter and the pipe list; adapters keep their own settings and timers and
 * are passed the SpeedAdapter on each call. RequestPipe and ReleasePipe change the list and raise
 * IsPipeCountDirty, which the limiting modes act on at a later Update. In smart mode, samples
 * recorded by the pipes go through TestSpeed into Speed and from there into the limit. A limit of
 * -1 stands for unlimited.
 */
#include "content/SpeedAdapter.h"

#include <algorithm>
#include <chrono>

#include "core/Logman.h"

namespace vaskor::content {

using core::Logman;

namespace {
int64_t SystemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
void AllUnlimited(SpeedAdapter& data) {
    for (auto& p : data.DownloadPipes) p->SetSpeedLimit(-1);
}
}  // namespace

std::string_view SpeedModeName(SpeedAdapter::Mode m) {
    switch (m) {
        case SpeedAdapter::Mode::None: return "None";
        case SpeedAdapter::Mode::Limit: return "Limit";
        case SpeedAdapter::Mode::SmartLimit: return "SmartLimit";
    }
    return "None";
}

// The total is divided by the working pipes, but idle ones get the same share. 524288 over 3
// working pipes gives 174762 each, the remainder dropped. Smaller shares are raised to
// MINDownloadSize, so with many pipes the sum can exceed the total. With no working pipe nothing
// changes, dirty flags included.
void BaseAdapter::SetSpeeds(SpeedAdapter& data, int64_t speedLimit) {
    int64_t working = 0;
    for (auto& p : data.DownloadPipes)
        if (p->IsWorking()) ++working;
    if (working == 0) return;
    int64_t perPipe = -1;
    if (speedLimit >= 0) {
        perPipe = speedLimit / working;
        if (perPipe <= DownloadPipe::MINDownloadSize) perPipe = DownloadPipe::MINDownloadSize;
    }
    Logman::Log("[SpeedAdapter] Limit SetSpeeds:" + std::to_string(perPipe));
    for (auto& p : data.DownloadPipes) {
        p->SetSpeedLimit(perPipe);
        p->SetIsDirty(false);
    }
}

void NoneAdapter::OnEnter(SpeedAdapter& data, std::optional<int64_t>) { AllUnlimited(data); }
void NoneAdapter::OnExit(SpeedAdapter& data) { AllUnlimited(data); }

void SpeedLimitAdapter::OnEnter(SpeedAdapter& data, std::optional<int64_t> exParam) {
    if (exParam) speedLimit = *exParam;
    // Needed because SetSpeeds leaves the pipes untouched when none is working; they then hold the
    // whole limit until a later division.
    for (auto& p : data.DownloadPipes) p->SetSpeedLimit(speedLimit);
    SetSpeeds(data, speedLimit);
}

void SpeedLimitAdapter::Update(SpeedAdapter& data) {
    if (!data.IsPipeCountDirty && !data.IsPipeDiry() && !speedDirty) return;
    data.IsPipeCountDirty = false;
    for (auto& p : data.DownloadPipes) p->SetIsDirty(false);
    SetSpeeds(data, speedLimit);
    speedDirty = false;
}

void SmartAdapter::OnEnter(SpeedAdapter& data, std::optional<int64_t>) { ToSpeedTest(data); }

void SmartAdapter::ToSpeedTest(SpeedAdapter& data) {
    Logman::Log("[SpeedAdapter] Smart To Test Speed");
    mMode = Mode::SpeedTest;
    for (auto& p : data.DownloadPipes) {
        p->SetSpeedLimit(-1);
        p->SetIsRecord(true);
    }
    speedTestStartTime = data.NowMs();
}

void SmartAdapter::ToLimitMode(SpeedAdapter& data) {
    Logman::Log("[SpeedAdapter] Smart To Limit");
    // Reset before measuring, so that after a failed test Update keeps passing -1 to SetSpeeds and
    // the pipes stay unlimited until the next test. A measured 1000000 at rate 0.7 gives a total
    // of about 700000.
    testSpeed = -1;
    mMode = Mode::Limit;
    limitStartTime = data.NowMs();
    if (data.TestSpeed(false)) {
        testSpeed = static_cast<int64_t>(LimitRate * static_cast<float>(data.Speed));
        Logman::Log("[SpeedAdapter] Smart To Limit New:" + std::to_string(testSpeed));
        SetSpeeds(data, testSpeed);
    } else {
        AllUnlimited(data);
    }
}

void SmartAdapter::Update(SpeedAdapter& data) {
    const int64_t now = data.NowMs();
    if (mMode == Mode::Limit) {
        if (data.IsPipeCountDirty || data.IsPipeDiry()) {
            SetSpeeds(data, testSpeed);
            data.IsPipeCountDirty = false;
        }
        if (now - limitStartTime > LimitRunTime) ToSpeedTest(data);
    } else {
        // A pipe requested during the test starts at MINDownloadSize; this lifts it to unlimited.
        if (data.IsPipeCountDirty) {
            AllUnlimited(data);
            data.IsPipeCountDirty = false;
        }
        if (now - speedTestStartTime > SpeedTestTime) ToLimitMode(data);
    }
}

void SmartAdapter::OnExit(SpeedAdapter& data) {
    for (auto& p : data.DownloadPipes) {
        p->SetSpeedLimit(-1);
        p->SetIsRecord(false);
        p->ResetSpeedInfoQueue();
    }
}

SpeedAdapter::SpeedAdapter() : curAdapter(std::make_unique<NoneAdapter>()), nowMs_(SystemNowMs) {}

std::shared_ptr<DownloadPipe> SpeedAdapter::RequestPipe() {
    auto pipe = std::make_shared<DownloadPipe>();
    if (mMode == Mode::SmartLimit) pipe->SetSpeedLimit(DownloadPipe::MINDownloadSize);
    DownloadPipes.push_back(pipe);
    IsPipeCountDirty = true;
    return pipe;
}

void SpeedAdapter::ReleasePipe(const std::shared_ptr<DownloadPipe>& pipe) {
    IsPipeCountDirty = true;
    DownloadPipes.erase(std::remove(DownloadPipes.begin(), DownloadPipes.end(), pipe), DownloadPipes.end());
}

void SpeedAdapter::Update() {
    if (curAdapter) curAdapter->Update(*this);
    if (Logman::DownloadSpeedLogEnable) {
        int64_t now = NowMs();
        if (now - lastTestTime > DebugShowSpeedTime) {
            // Overwrites Speed too, but drains DebugInfoQueue, so it takes no samples from the
            // smart test.
            TestSpeed(true);
            lastTestTime = now;
        }
    }
}

// Asking for the current mode does nothing, even with a new exParam; SetLimitModeSpeed changes a
// running limit. OnExit must run while the old adapter still exists. Each switch builds a new
// adapter, so settings made through SetLimitModeSpeed or SetSmartModeInfo end with the mode.
void SpeedAdapter::ChangeMode(Mode nowMode, std::optional<int64_t> exParam) {
    if (nowMode == mMode) return;
    Logman::Log("[SpeedAdapter] " + std::string(SpeedModeName(nowMode)));
    if (curAdapter) curAdapter->OnExit(*this);
    curAdapter.reset();
    mMode = nowMode;
    switch (nowMode) {
        case Mode::None: curAdapter = std::make_unique<NoneAdapter>(); break;
        case Mode::Limit: curAdapter = std::make_unique<SpeedLimitAdapter>(); break;
        case Mode::SmartLimit: curAdapter = std::make_unique<SmartAdapter>(); break;
    }
    curAdapter->OnEnter(*this, exParam);
}

void SpeedAdapter::SetLimitModeSpeed(int64_t speed) {
    if (mMode != Mode::Limit) return;
    // The cast holds because ChangeMode sets mMode and curAdapter together; SetSmartModeInfo
    // relies on the same rule.
    static_cast<SpeedLimitAdapter*>(curAdapter.get())->SetSpeedLimit(speed);
}

void SpeedAdapter::SetSmartModeInfo(int32_t limitRunTime, int32_t testRunTime, float rate) {
    if (mMode != Mode::SmartLimit) return;
    static_cast<SmartAdapter*>(curAdapter.get())->SetInfo(limitRunTime, testRunTime, rate);
}

bool SpeedAdapter::TestSpeed(bool isDebug) {
    int64_t bytes = 0, time = 0;
    for (auto& p : DownloadPipes) {
        engine::ConcurrentQueue<TaskSpeedInfo>* q = nullptr;
        std::shared_ptr<engine::ConcurrentQueue<TaskSpeedInfo>> keep;
        if (isDebug) {
            q = &p->DebugInfoQueue;
        } else {
            // Recording is switched off before draining, and keep holds the queue alive through
            // the loop even if the pipe lets go of it.
            p->SetIsRecord(false);
            keep = p->SpeedInfoQueue();
            q = keep.get();
        }
        // Bounded: a worker that keeps pushing cannot hold the frame.
        for (int attempt = 0; attempt < 1001 && !q->IsEmpty(); ++attempt) {
            TaskSpeedInfo info;
            if (!q->TryDequeue(info)) continue;
            bytes += info.DownloadSize;
            time += info.EndTime - info.StartTime;
        }
    }
    // Time is the sum of task durations, not elapsed time: two tasks of 500000 bytes and 1000 ms
    // each give 1000000 bytes over 2000 ms, a Speed of 500000 per second. A sum of 1000 ms or less
    // counts as no measurement.
    if (time <= 1000 || bytes <= 0) {
        Speed = -1;
        return false;
    }
    const float seconds = static_cast<float>(time) / 1000.0f;
    Speed = static_cast<int64_t>(static_cast<double>(bytes) / static_cast<double>(seconds));
    Logman::Log("[SpeedAdapter] Test Speed:" + std::to_string(Speed));
    return true;
}

bool SpeedAdapter::IsPipeDiry() const {
    for (auto& p : DownloadPipes)
        if (p->IsDirty()) return true;
    return false;
}

}  // namespace vaskor::content
