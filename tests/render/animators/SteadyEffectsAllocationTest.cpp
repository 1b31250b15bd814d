// The effect helpers' per-frame work allocates nothing once warm: a scene
// with every animator running and the camera being dragged.
#include <gtest/gtest.h>

#include <memory>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "render/animators/AdditiveAlphaController.h"
#include "render/animators/BaseMaterial.h"
#include "render/animators/FX_Light.h"
#include "render/animators/Script_FadeInOut_new.h"
#include "render/animators/UVAnimation.h"
#include "render/animators/Vortex.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraMove.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace vaskor::render;

class SteadyEffectHelpersTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        CameraManager::DestroyInstance();
        vaskor::content::ShaderHelper::Init(4);
    }
    void TearDown() override {
        Input::Reset();
        CameraManager::DestroyInstance();
        vaskor::content::ShaderHelper::Clear();
        EngineTest::TearDown();
        Screen::Reset();
    }
    static Material* NewMaterial(const char* shader) {
        auto* m = static_cast<Material*>(KeepAsset(std::make_shared<Material>(shader)));
        m->SetColor("_Color", Color::white());
        m->SetColor("_TintColor", Color::white());
        return m;
    }
    static GameObject* WithRenderer(const char* name, Material* m) {
        auto* go = GameObject::Create(name);
        go->AddComponent<MeshRenderer>()->set_sharedMaterial(m);
        return go;
    }
};

TEST_F(SteadyEffectHelpersTest, AnimatorsAndCameraDragAllocateNothingPerFrame) {
    auto shader = std::make_shared<Shader>();
    shader->set_name(FX_Light::kShaderName);
    KeepAsset(shader);
    vaskor::content::ShaderHelper::AddShader(shader.get());
    Material* shared = NewMaterial("Effect/Additive");

    auto* bm = WithRenderer("Glow", shared)->AddComponent<BaseMaterial>();
    bm->UVSpeed = {0.3f, 0.1f};
    bm->UVTile = {2, 2};
    auto* uvGo = WithRenderer("Belt", shared);
    uvGo->SetActive(false);
    uvGo->AddComponent<UVAnimation>()->uvOffsetSpeed = {0.5f, 0.25f};
    uvGo->SetActive(true);
    WithRenderer("Fade", shared)->AddComponent<Script_FadeInOut_new>()->FadeLoopCount = 0;
    GameObject* flashGo = WithRenderer("Flash", shared);
    auto* flash = flashGo->AddComponent<AdditiveAlphaController>();
    flash->m_AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
    flash->m_Loop = true;
    flash->m_Objects.emplace_back(flashGo->GetComponent<Renderer>());

    GameObject* hero = GameObject::Create("Hero");
    hero->AddComponent<SkinnedMeshRenderer>()->set_sharedMaterial(shared);
    auto* light = hero->AddComponent<FX_Light>();
    light->AllPower = AnimationCurve::Linear(0, 0, 0.5f, 1);
    light->isLoop = true;
    hero->AddComponent<TrailRenderer>();

    GameObject* swirl = GameObject::Create("Swirl");
    auto* ps = swirl->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 0;
    ps->main.startLifetime = ParticleSystem::kInfiniteLifetime;
    ps->customData.enabled = true;
    swirl->AddComponent<Vortex>();
    for (int i = 0; i < 20; ++i) {
        ParticleSystem::EmitParams e;
        e.position = Vector3{1.0f + static_cast<float>(i), 0, 0};
        ps->Emit(e, 1);
    }

    auto* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
    ground->center = {0, -0.5f, 0};
    ground->size = {1000, 1, 1000};
    auto* camGo = GameObject::Create("Main");
    camGo->set_tag("MainCamera");
    camGo->transform()->SetPosition({0, 10, -10});
    camGo->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
    camGo->AddComponent<Camera>();
    GameObject::Create("Controls")->AddComponent<CameraMove>();

    Touch t;
    t.position = {960, 540};
    t.phase = TouchPhase::Began;
    Input::SetTouches({&t, 1});
    float x = 960;
    auto frame = [&] {
        x += 3;
        t.position = {x, 540};
        t.phase = TouchPhase::Moved;
        Input::SetTouches({&t, 1});
        Frame(0.02);
    };
    for (int i = 0; i < 10; ++i) frame();  // buffers grow to their size
    vaskor::test::AllocationCount counted;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_NE(camGo->transform()->position().x, 0) << "the drag ran";
    EXPECT_EQ(ps->particleCount(), 20);
}

}  // namespace
