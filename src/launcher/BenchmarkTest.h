#pragma once
// The GPU benchmark step (not in the launcher's list; a launcher that wants
// it adds it): while no recommended quality level is known, loads the
// benchmark object, samples the frame rate for the benchmark's TestCount
// frames at an unlimited target frame rate (one sample at most 1e6), rates the device 0, 1 or 2
// against its pass line, stores that as the recommended level, switches to
// the Recommend preset and goes on 5 frames later.
//
// Frames of zero length give no rate and are not counted; a benchmark with
// no frames to sample (TestCount 0 or less) rates nothing and only switches
// to the Recommend preset.
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "launcher/LauncherStep.h"

namespace vaskor::render {
class Benchmark;
}

namespace vaskor::launcher {

class BenchmarkTest : public LauncherStep {
    LAUNCHER_STEP_CLASS("BenchmarkTest")
public:
    static constexpr const char* BenchmarkPath = "DynLoad/Launcher/Benchmark.prefab";
    static constexpr int kFramesAfterResult = 5;
    static constexpr double kMaxFrameRate = 1.0e6;  // one sample's cap

    std::string StepName() override { return "基准测试"; }
    std::string Tips() const override;
    int64_t Total() const override;
    int64_t Current() const override { return mIndex; }
    LauncherOperation Init(bool first) override;
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
    void FinishStep() override;

protected:
    // Whether a rating is needed: no recommended level known yet.
    virtual bool NeedsBenchmark();
    // A copy of the benchmark object through the asset loader, and back.
    virtual engine::GameObject* LoadBenchmarkObject();
    virtual void UnloadBenchmarkObject(engine::GameObject* go);

private:
    void ApplyResult(int frameCount);

    engine::Ref<engine::GameObject> mBenchmarkGo;
    engine::Ref<render::Benchmark> mBenchmark;
    int32_t mFinishFrameCount = -1;
    int64_t mTotal = 0;
    int64_t mIndex = 0;
    mutable std::string mTip;
};

}  // namespace vaskor::launcher
