#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CamerasFixture.h"

namespace {

using namespace engine;
using vaskor::render::BlurManager;
using vaskor::render::CameraUnit;

class BlurManagerTest : public vaskor::test::CamerasTest {
protected:
    void SetUp() override {
        CamerasTest::SetUp();
        LoadBlurShader();
    }
    static BlurManager& Blur() { return *BlurManager::Instance(); }
    static std::vector<CameraRenderRecord::Op> BlurOps(const Camera& cam) {
        std::vector<CameraRenderRecord::Op> out;
        for (const auto& op : cam.lastRender().ops)
            if (op.buffer == "Blur") out.push_back(op);
        return out;
    }
};

TEST_F(BlurManagerTest, HalfSizeCopyThenTwoBlurRoundTripsThenOneCallback) {
    CameraUnit* unit = MakeUnitCamera("Main", ECameraType::Main);
    Camera* cam = unit->Camera();
    Frames(2);

    int calls = 0;
    RenderTexture* copy = Blur().Blur(1, 2, false, [&] { ++calls; });
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 960);
    EXPECT_EQ(copy->height(), 540);
    EXPECT_EQ(copy->depth(), 16);
    EXPECT_EQ(copy->format(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(copy->name(), "Blur RT " + std::to_string(copy->GetInstanceID()));
    Vector4 texel = Blur().material()->GetVector("_MainTex_TexelSize");
    EXPECT_FLOAT_EQ(texel.x, 1.0f / 960);
    EXPECT_FLOAT_EQ(texel.y, 1.0f / 540);

    auto buffers = unit->Buffers(CameraEvent::AfterForwardAlpha);
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0]->name(), "Blur");
    const RenderCommand& temp = buffers[0]->commands().front();
    EXPECT_EQ(temp.type, CommandType::GetTemporaryRT);
    EXPECT_EQ(temp.nameId, BlurManager::BlurTempTexId());
    EXPECT_EQ(temp.desc.width, 960);
    EXPECT_EQ(temp.desc.height, 540);
    EXPECT_EQ(temp.desc.depthBufferBits, 0);
    EXPECT_EQ(temp.filter, FilterMode::Bilinear);
    EXPECT_EQ(buffers[0]->commands().back().type, CommandType::ReleaseTemporaryRT);

    Frame();
    auto ops = BlurOps(*cam);
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].source, "CameraTarget");
    EXPECT_EQ(ops[0].destTexture.get(), copy);
    EXPECT_EQ(ops[0].pass, static_cast<int>(BlurManager::PassSettings::Copy));
    for (size_t i = 1; i < ops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ops[i].pass, static_cast<int>(BlurManager::PassSettings::Blur));
        EXPECT_EQ(ops[i].material.get(), Blur().material());
        const bool toTemp = i % 2 == 1;
        EXPECT_EQ(toTemp ? ops[i].sourceTexture.get() : ops[i].destTexture.get(), copy);
        RenderTexture* tempTex = toTemp ? ops[i].destTexture.get() : ops[i].sourceTexture.get();
        ASSERT_NE(tempTex, nullptr);
        EXPECT_EQ(tempTex->width(), 960);
        EXPECT_EQ(tempTex->height(), 540);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cam->commandBufferCount(), 0) << "one render only";
    Frame();
    EXPECT_TRUE(BlurOps(*cam).empty());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Blur().screenShot(), copy) << "the copy stays until released";
}

TEST_F(BlurManagerTest, EachBlurGivesThePreviousCopyBackAndReleaseForgetsIt) {
    MakeUnitCamera("Main", ECameraType::Main);
    Frames(2);
    const int releasedBefore = RenderTexture::poolStats().released;
    ASSERT_NE(Blur().Blur(1, 1, false, {}), nullptr);
    ASSERT_NE(Blur().Blur(2, 1, false, {}), nullptr);
    EXPECT_EQ(RenderTexture::poolStats().released, releasedBefore + 1);
    EXPECT_EQ(Blur().screenShot()->width(), 480);
    Blur().Release();
    EXPECT_EQ(Blur().screenShot(), nullptr);
    EXPECT_EQ(RenderTexture::poolStats().released, releasedBefore + 2);
    Blur().Release();
    EXPECT_EQ(RenderTexture::poolStats().released, releasedBefore + 2);
}

TEST_F(BlurManagerTest, UICameraWhenIncludingUI) {
    MakeUnitCamera("Main", ECameraType::Main);
    CameraUnit* ui = MakeUnitCamera("UI", ECameraType::UI);
    Frames(2);
    int calls = 0;
    ASSERT_NE(Blur().Blur(1, 2, true, [&] { ++calls; }), nullptr);
    EXPECT_EQ(ui->Buffers(CameraEvent::AfterForwardAlpha).size(), 1u);
    Frame();
    EXPECT_EQ(BlurOps(*ui->Camera()).size(), 5u);
    EXPECT_EQ(calls, 1);
}

TEST_F(BlurManagerTest, ATinyCameraGivesAOnePixelCopyWithFiniteTexels) {
    CameraUnit* unit = MakeUnitCamera("Main", ECameraType::Main);
    unit->Camera()->set_targetTexture(RenderTexture::New(3, 2));
    RenderTexture* copy = Blur().Blur(4, 1, false, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 1);
    EXPECT_EQ(copy->height(), 1);
    Vector4 texel = Blur().material()->GetVector("_MainTex_TexelSize");
    EXPECT_FLOAT_EQ(texel.x, 1.0f);
    EXPECT_FLOAT_EQ(texel.y, 1.0f);
}

TEST_F(BlurManagerTest, WithoutCameraUnitOrShaderThereIsNoCopy) {
    struct Case {
        const char* name;
        bool mainUnit, uiUnit, plainTaggedCamera, shader, includeUI;
    };
    const Case cases[] = {
        {"no camera at all", false, false, false, true, false},
        {"main camera without a unit", false, false, true, true, false},
        {"no UI camera", true, false, false, true, true},
        {"shader not loaded", true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        vaskor::render::CameraManager::DestroyInstance();
        vaskor::content::ShaderHelper::Clear();
        if (c.shader) LoadBlurShader();
        if (c.mainUnit) MakeUnitCamera("Main", ECameraType::Main);
        if (c.plainTaggedCamera) MakeCamera("Tagged", "MainCamera");
        console_->Clear();
        const int inUse = RenderTexture::poolStats().inUse;
        bool called = false;
        EXPECT_EQ(Blur().Blur(1, 2, c.includeUI, [&] { called = true; }), nullptr);
        EXPECT_FALSE(console_->Texts(LogType::Error).empty());
        EXPECT_EQ(RenderTexture::poolStats().inUse, inUse);
        Frames(2);
        EXPECT_FALSE(called);
    }
}

}  // namespace
