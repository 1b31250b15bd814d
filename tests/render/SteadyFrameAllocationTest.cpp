// The per-frame work of the depth textures, the post-processing layer's
// image step and the edge flood light allocates nothing once warm: the pool
// hands back the textures of the frame before and the hook is called
// without a copy of itself; the fluid's stencil switch sets the values it
// set the time before. Run outside a camera's render, whose record
// (the stand-in's log of each copy with its texts) is not theirs.
#include <gtest/gtest.h>

#include "RenderPassFixture.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Renderer.h"
#include "render/CameraRednerControl.h"
#include "render/EdgeFloodLight.h"
#include "render/RenderDepthRT.h"
#include "support/CountingAllocator.h"

namespace {

using namespace vaskor;

class SteadyRenderPassTest : public test::RenderPassTest {};

TEST_F(SteadyRenderPassTest, DepthTexturesLayerStepAndGlowAllocateNothingPerFrame) {
    AddShader(render::EdgeFloodLight::kBaseBloomShader);
    AddShader(render::EdgeFloodLight::kVertexExpansionShader);
    engine::Camera* cam = MakeCamera("Main");
    auto* layer = cam->gameObject()->AddComponent<engine::PostProcessLayer>();
    auto* depth = cam->gameObject()->AddComponent<render::RenderDepthRT>();
    depth->_bloomShader = AddShader("Hidden/DepthBlur");
    auto* glow = cam->gameObject()->AddComponent<render::EdgeFloodLight>();
    glow->ImageBlur = true;
    Frames(3);
    cam->set_enabled(false);  // from here the test runs the frame's steps itself
    engine::RenderTexture* image = engine::RenderTexture::GetTemporary(1920, 1080, 24);
    auto step = [&] {
        depth->OnPreRender(*cam);
        depth->OnPostRender(*cam);
        engine::RenderTexture::ReleaseTemporary(glow->BloomIteration(image));
        layer->RenderImage(image, nullptr);
    };
    for (int i = 0; i < 5; ++i) step();
    const int balance = Balance();
    test::AllocationCount counted;
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_EQ(Balance(), balance);
    engine::RenderTexture::ReleaseTemporary(image);
}

TEST_F(SteadyRenderPassTest, FluidStencilSwitchAllocatesNothingPerRender) {
    tags_ = {"FluidMask", "FluidObstacle"};
    Restart();
    engine::Camera* cam = MakeCamera("Main");
    auto* fluid = cam->gameObject()->AddComponent<render::CameraRednerControl>();
    fluid->_maskShader = engine::Ref<engine::Shader>(AddShader("Fluid/Mask"));
    for (const char* tag : {"FluidMask", "FluidObstacle"}) {
        auto* go = engine::GameObject::Create(tag);
        go->set_tag(tag);
        go->AddComponent<engine::MeshRenderer>();
    }
    Frames(3);
    cam->set_enabled(false);
    for (int i = 0; i < 5; ++i) fluid->OnPreRender(*cam);
    test::AllocationCount counted;
    for (int i = 0; i < 60; ++i) fluid->OnPreRender(*cam);
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_EQ(fluid->maskMaterial()->GetFloat("_ColorMask"), 15);
}

}  // namespace

#include "engine/render/SpriteRenderer.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectBehaviours.h"
#include "render/effects/EffectsFixture.h"
#include "render/effects/PositionShake.h"
#include "render/effects/VororShakeControl.h"

namespace {

class SteadyEffectsTest : public vaskor::test::EffectsTest {};

// Shakes in series, the viewport jitter, a looping building pulse and bob,
// a spin and a wobble: once warm, their frames allocate nothing.
TEST_F(SteadyEffectsTest, EffectFramesAllocateNothing) {
    using namespace vaskor::render;
    auto* camGo = engine::GameObject::Create("Main");
    camGo->set_tag("MainCamera");
    camGo->AddComponent<engine::Camera>();
    auto* jitter = camGo->AddComponent<VororShakeControl>();
    jitter->StartTime = 0;
    jitter->shakeTime = 100;
    auto* shake = camGo->AddComponent<PositionShake>(&services_);
    shake->Play(0, 1000, 0.2f, 0.1f, 0.3f, false);
    auto* building = engine::GameObject::Create("Building");
    auto* roof = engine::GameObject::Create("Roof");
    roof->set_tag("CityObjEffect");
    roof->transform()->SetParent(building->transform());
    roof->AddComponent<engine::SpriteRenderer>();
    auto* pulse = building->AddComponent<BuildEffect>(&services_);
    pulse->PlayEffect(1, 2, 0.5f);
    pulse->PlayMoveEffect(0.1f, 0.2f);
    building->AddComponent<HaloAutoRotation>();
    building->AddComponent<RandomPosition>();
    Frames(10);
    vaskor::test::AllocationCount counted;
    Frames(60);
    EXPECT_EQ(counted.Stop(), 0);
}

}  // namespace
