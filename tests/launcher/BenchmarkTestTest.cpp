/*
 * Feeds the benchmark step made-up frame times and checks which quality level it settles on. A
 * subclass builds the benchmark object in code and can leave out its camera or its component, so
 * each early way out of Init can be reached. The outcome is read from the console log and from the
 * QualityManager singleton, which is destroyed after each test so that no level carries over. A
 * full run goes through Init, then Update with rising frame numbers, then FinishStep, which hands
 * the object back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/render/Camera.h"
#include "launcher/BenchmarkTest.h"
#include "render/Benchmark.h"
#include "render/QualityManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::launcher;
using vaskor::render::Benchmark;
using vaskor::render::EQualityPresetLevel;
using vaskor::render::QualityManager;
using engine::GameObject;
using Op = LauncherOperation;

// The step with its benchmark object built in code.
class CodeBenchmarkTest : public BenchmarkTest {
public:
    bool needs = true;
    int testCount = 4;
    bool withCamera = true;
    bool withComponent = true;
    int unloads = 0;
    // Owns the shader for the life of the step; the component gets only a Ref made from the raw
    // pointer.
    std::shared_ptr<engine::Shader> shader = std::make_shared<engine::Shader>();

protected:
    bool NeedsBenchmark() override { return needs; }
    GameObject* LoadBenchmarkObject() override {
        GameObject* go = GameObject::Create("Benchmark");
        if (withCamera) {
            GameObject* cam = GameObject::Create("BenchmarkCamera");
            cam->transform()->SetParent(go->transform(), false);
            cam->AddComponent<engine::Camera>()->set_depth(Benchmark::kCameraDepth);
        }
        if (withComponent) {
            auto* b = go->AddComponent<Benchmark>();
            b->TestCount = testCount;
            // Two pass lines split the averages into three levels: below 30 gives 0, 40 lies
            // between them and gives 1, 60 passes both and gives 2.
            b->AndroidBenchmarkPassLine = {30.0f, 50.0f};
            b->PixelTestShader = engine::Ref<engine::Shader>(shader.get());
        }
        return go;
    }
    void UnloadBenchmarkObject(GameObject* go) override {
        // Counted so that a test can tell that the object was given back exactly once, even when
        // Init stopped early.
        ++unloads;
        engine::Object::Destroy(go);
    }
};

class BenchmarkStepTest : public vaskor::test::EngineTest {
protected:
    void TearDown() override {
        QualityManager::DestroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(BenchmarkStepTest, RatesTheDeviceFromTheAverageFrameRate) {
    struct Row {
        float dt;
        int level;
    };
    // The average is the inverse of the frame time, so the rows stand for 60, 40 and 20 frames per
    // second.
    for (Row r : {Row{1.0f / 60, 2}, Row{1.0f / 40, 1}, Row{1.0f / 20, 0}}) {
        console_->Clear();
        CodeBenchmarkTest step;
        ASSERT_EQ(step.Init(true), Op::UpdateProgressUI);
        EXPECT_EQ(engine::Application::targetFrameRate(), 999);
        EXPECT_EQ(step.Total(), 4);
        int frame = 0;
        // Four calls fill the four samples, yet none of them rates the device; that happens in the
        // fifth call.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(step.Update(++frame, r.dt), Op::UpdateProgressUI);
        EXPECT_EQ(step.Current(), 4);
        EXPECT_EQ(step.Update(++frame, r.dt), Op::UpdateProgressUI);  // the result
        EXPECT_TRUE(console_->Contains("Benchmark Level : " + std::to_string(r.level))) << r.level;
        EXPECT_EQ(QualityManager::Instance().RecommendLevel(), static_cast<EQualityPresetLevel>(r.level));
        EXPECT_EQ(QualityManager::Instance().PresetLevel(), EQualityPresetLevel::Recommend);
        // Remembers the frame of the result, so that the loop below can count how long the step
        // keeps showing it. The limit of 100 frames ends the test if the step never moves on.
        const int result = frame;
        while (step.Update(++frame, r.dt) == Op::UpdateProgressUI) ASSERT_LT(frame, 100);
        EXPECT_EQ(frame - result, BenchmarkTest::kFramesAfterResult);
        step.FinishStep();
        EXPECT_EQ(step.unloads, 1);
        // With the benchmark object gone there is no count to report, and Total falls back to -1.
        EXPECT_EQ(step.Total(), -1);
    }
}

TEST_F(BenchmarkStepTest, ZeroLengthFramesAreNotSampled) {
    CodeBenchmarkTest step;
    ASSERT_EQ(step.Init(true), Op::UpdateProgressUI);
    // A frame time of zero has no frame rate, so ten such frames must leave the sample count at 0.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(step.Update(i, 0.0f), Op::UpdateProgressUI);
    EXPECT_EQ(step.Current(), 0);
    // 0.0625 is a power of two and exact in binary, so the logged average is 16 with no rounding
    // error.
    for (int i = 0; i < 4; ++i) step.Update(10 + i, 0.0625f);  // exactly 16 per second
    step.Update(20, 0.0625f);
    EXPECT_TRUE(console_->Contains("Benchmark Average : 16"));
}

TEST_F(BenchmarkStepTest, NonPositiveTestCountRatesNothing) {
    for (int count : {0, -3}) {
        console_->Clear();
        CodeBenchmarkTest step;
        step.testCount = count;
        ASSERT_EQ(step.Init(true), Op::UpdateProgressUI);
        // With no samples to take, the first Update must finish without logging an average.
        EXPECT_EQ(step.Update(1, 1.0f / 60), Op::UpdateProgressUI);
        EXPECT_FALSE(console_->Contains("Benchmark Average"));
        EXPECT_EQ(QualityManager::Instance().PresetLevel(), EQualityPresetLevel::Recommend);
        step.FinishStep();
    }
}

TEST_F(BenchmarkStepTest, MissingPartsGoOnAtOnce) {
    {
        CodeBenchmarkTest step;
        step.needs = false;
        EXPECT_EQ(step.Init(true), Op::NextStep);
        EXPECT_FALSE(console_->Contains("BenchmarkTest"));
    }
    {
        CodeBenchmarkTest step;
        step.withComponent = false;
        EXPECT_EQ(step.Init(true), Op::NextStep);
        EXPECT_TRUE(console_->Contains("获取基准测试脚本失败!"));
        // The object was loaded before its component turned out to be missing, so FinishStep still
        // has to unload it.
        step.FinishStep();
        EXPECT_EQ(step.unloads, 1);
    }
    {
        CodeBenchmarkTest step;
        step.withCamera = false;  // Init fails: Recommend, go on
        EXPECT_EQ(step.Init(true), Op::NextStep);
        EXPECT_EQ(QualityManager::Instance().PresetLevel(), EQualityPresetLevel::Recommend);
        EXPECT_EQ(step.Update(1, 0.1f), Op::UpdateProgressUI);  // a benchmark was taken, its camera is missing
        step.FinishStep();
    }
}

TEST_F(BenchmarkStepTest, BenchmarkInstallsAndRemovesItsBuffer) {
    GameObject* go = GameObject::Create("Benchmark");
    GameObject* camObj = GameObject::Create("Cam");
    camObj->transform()->SetParent(go->transform(), false);
    auto* cam = camObj->AddComponent<engine::Camera>();
    auto* b = go->AddComponent<Benchmark>();
    EXPECT_FALSE(b->Init());  // no test assets
    EXPECT_EQ(cam->depth(), Benchmark::kCameraDepth);
    auto shader = std::make_shared<engine::Shader>();
    b->PixelTestShader = engine::Ref<engine::Shader>(shader.get());
    ASSERT_TRUE(b->Init());
    // Exactly one buffer hangs on the camera after Init; Release has to take it off again, or it
    // would stay on a camera that outlives the benchmark.
    EXPECT_EQ(cam->GetCommandBuffers(Benchmark::kBufferEvent).size(), 1u);
    b->Release();
    EXPECT_TRUE(cam->GetCommandBuffers(Benchmark::kBufferEvent).empty());
}

}  // namespace
