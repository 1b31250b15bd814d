/*
 * Measures the frame rate over a fixed number of frames and turns the average into a recommended
 * quality level. Init loads the benchmark object and decides whether sampling takes place; Update
 * then goes through sampling, rating and a short wait, told apart by mIndex and mFinishFrameCount.
 * FinishStep releases the object and restores the counters, so that a later run starts from zero.
 */
#include "launcher/BenchmarkTest.h"

#include <algorithm>
#include <cmath>

#include "content/GameLoader.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "launcher/LauncherMultiLanguage.h"
#include "render/Benchmark.h"
#include "render/QualityManager.h"

namespace vaskor::launcher {

using render::EQualityPresetLevel;
using render::QualityManager;

bool BenchmarkTest::NeedsBenchmark() { return QualityManager::Instance().RecommendLevel() == EQualityPresetLevel::None; }

engine::GameObject* BenchmarkTest::LoadBenchmarkObject() {
    content::GameLoader* loader = content::GameLoader::Instance();
    return loader ? dynamic_cast<engine::GameObject*>(loader->LoadAssetSync(BenchmarkPath, {}, true, false)) : nullptr;
}

void BenchmarkTest::UnloadBenchmarkObject(engine::GameObject* go) {
    if (content::GameLoader* loader = content::GameLoader::Instance()) loader->UnLoadGameObject(go);
    else engine::Object::Destroy(go);
}

std::string BenchmarkTest::Tips() const {
    if (mTip.empty()) mTip = LauncherMultiLanguage::Instance().GetText("BENCHMARK_TEST");
    return mTip;
}

int64_t BenchmarkTest::Total() const {
    // Without a benchmark the total is -1, which keeps that case apart from a TestCount of 0.
    const render::Benchmark* b = mBenchmark.get();
    return b ? b->TestCount : -1;
}

LauncherOperation BenchmarkTest::Init(bool) {
    if (!NeedsBenchmark()) return LauncherOperation::NextStep;
    engine::Debug::Log("BenchmarkTest");
    engine::GameObject* go = LoadBenchmarkObject();
    if (!go) {
        engine::Debug::LogError("加载基准测试对象失败!");
        return LauncherOperation::NextStep;
    }
    // Stored before the component is looked up, so that FinishStep can hand the object back even
    // when Init gives up below.
    mBenchmarkGo = engine::Ref<engine::GameObject>(go);
    auto* benchmark = go->GetComponent<render::Benchmark>();
    if (!benchmark) {
        engine::Debug::LogError("获取基准测试脚本失败!");
        return LauncherOperation::NextStep;
    }
    mBenchmark = engine::Ref<render::Benchmark>(benchmark);
    if (benchmark->Init()) {
        // The target is raised so that a lower frame cap does not hold down the samples.
        engine::Application::set_targetFrameRate(999);
        return LauncherOperation::UpdateProgressUI;
    }
    QualityManager::Instance().SwitchPresetLevel(EQualityPresetLevel::Recommend);
    return LauncherOperation::NextStep;
}

void BenchmarkTest::ApplyResult(int frameCount) {
    render::Benchmark* b = mBenchmark.get();
    if (b->TestCount > 0) {
        const int64_t average = mTotal / b->TestCount;
        engine::Debug::Log("Benchmark Average : " + std::to_string(average));
        const auto& line = b->AndroidBenchmarkPassLine;
        // Both comparisons are strict and y is tested first, so y has to be the higher line. With
        // x = 30 and y = 50, an average of 51 gives 2, 50 gives 1 and 30 gives 0.
        const int level = average > line.y ? 2 : average > line.x ? 1 : 0;
        engine::Debug::Log("Benchmark Level : " + std::to_string(level));
        QualityManager::Instance().SetRecommendLevel(static_cast<EQualityPresetLevel>(level));
    }
    QualityManager::Instance().SwitchPresetLevel(EQualityPresetLevel::Recommend);
    mFinishFrameCount = frameCount;
}

LauncherOperation BenchmarkTest::Update(int frameCount, float unscaledDeltaTime) {
    render::Benchmark* b = mBenchmark.get();
    if (!b) return LauncherOperation::NextStep;
    const int64_t count = b->TestCount > 0 ? b->TestCount : 0;
    if (mIndex < count) {
        // A frame of zero (or negative) length has no rate.
        if (unscaledDeltaTime > 0) {
            // Bounded so a near-zero frame cannot overflow the sum.
            mTotal += static_cast<int64_t>(std::floor(std::min(1.0 / unscaledDeltaTime, kMaxFrameRate)));
            // Only a frame that gave a rate advances the index, so the number of samples in the
            // sum matches the divisor TestCount. A frame of 0.016 s adds 62.
            ++mIndex;
        }
        return LauncherOperation::UpdateProgressUI;
    }
    if (mFinishFrameCount < 0) {
        ApplyResult(frameCount);
        return LauncherOperation::UpdateProgressUI;
    }
    // With the result applied at frame 100, frames 101 to 104 keep the progress shown and frame
    // 105 goes on.
    return frameCount - mFinishFrameCount < kFramesAfterResult ? LauncherOperation::UpdateProgressUI
                                                               : LauncherOperation::NextStep;
}

void BenchmarkTest::FinishStep() {
    if (render::Benchmark* b = mBenchmark.get()) b->Release();
    if (engine::GameObject* go = mBenchmarkGo.get()) UnloadBenchmarkObject(go);
    mBenchmark.reset();
    mBenchmarkGo.reset();
    mTotal = 0;
    mIndex = 0;
    mFinishFrameCount = -1;
}

}  // namespace vaskor::launcher
