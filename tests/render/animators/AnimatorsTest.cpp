/*
 * Runs the effect components over frames of fixed length and compares the material colours,
 * texture offsets, particles and ghost meshes they leave with values worked out by hand.
 * AnimatorsTest supplies materials and a helper that configures a component before it wakes; the
 * derived fixtures add a model, a particle system or a ghost trail. Most tests also follow
 * ownership: what a component creates must go with it, while a material handed to it must stay
 * alive. Steps of 0.25 or 0.125 seconds add up exactly in floating point, so thresholds are met on
 * a known frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ShaderHelper.h"
#include "engine/AnimationCurve.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "render/animators/AboutVFXGhostTrail.h"
#include "render/animators/AdditiveAlphaController.h"
#include "render/animators/BaseMaterial.h"
#include "render/animators/FX_Light.h"
#include "render/animators/Script_FadeInOut_new.h"
#include "render/animators/UVAnimation.h"
#include "render/animators/Vortex.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace vaskor::render;

// About 0.502, the alpha at which the renderer fade peaks by default. Halfway through the fade-in
// the tests expect half of it, about 0.251.
constexpr float kHalfAlpha = 128.0f / 255.0f;

class AnimatorsTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        vaskor::content::ShaderHelper::Init(4);
    }
    void TearDown() override {
        // The time scale is global. A test that pauses the game leaves it at 0, which would stop
        // game time for the tests after it.
        Time::set_timeScale(1);
        vaskor::content::ShaderHelper::Clear();
        EngineTest::TearDown();
    }
    // KeepAsset holds the shared pointer, so the plain pointer returned here outlives this
    // function.
    static Material* NewMaterial(const char* shader = "Effect/Additive") {
        return static_cast<Material*>(KeepAsset(std::make_shared<Material>(shader)));
    }
    // A material with both fade colours, red-ish and opaque.
    static Material* FadeMaterial() {
        Material* m = NewMaterial();
        m->SetColor("_Color", {0.8f, 0.2f, 0.1f, 1});
        m->SetColor("_TintColor", {0.3f, 0.3f, 0.3f, 1});
        return m;
    }
    static Renderer* WithRenderer(GameObject* go, Material* m) {
        auto* r = go->AddComponent<MeshRenderer>();
        r->set_sharedMaterial(m);
        return r;
    }
    // Null if the slot is empty or holds something that is not a Material, so callers check the
    // result before using it.
    static Material* Own(Renderer* r) { return dynamic_cast<Material*>(r->sharedMaterial()); }
    // Adds T inactive, lets `setup` set it up, then wakes it.
    template <class T, class F>
    static T* Add(GameObject* go, F setup) {
        // With the object inactive, the component does not wake inside AddComponent and so cannot
        // read default values before `setup` has run. The object ends up active, even if it was
        // inactive before the call.
        go->SetActive(false);
        T* t = go->AddComponent<T>();
        setup(*t);
        go->SetActive(true);
        return t;
    }
};

TEST_F(AnimatorsTest, RendererFadeWritesBothColoursOnEachOwnMaterialAndDestroysThem) {
    Material* shared = FadeMaterial();
    GameObject* root = GameObject::Create("Fx");
    Renderer* a = WithRenderer(root, shared);
    // The child is inactive before it gets its renderer, so the fade has to include renderers on
    // inactive children as well.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform(), false);
    hidden->SetActive(false);
    Renderer* b = WithRenderer(hidden, shared);
    Ref<Script_FadeInOut_new> fade(root->AddComponent<Script_FadeInOut_new>());
    // Two frames of 0.25 bring the fade to 0.5 seconds, where alpha is half of its peak.
    Frames(2, 0.25);
    Ref<Material> ownA(Own(a)), ownB(Own(b));
    ASSERT_TRUE(ownA && ownB);
    ASSERT_NE(ownA.get(), shared);
    for (Material* m : {ownA.get(), ownB.get()}) {
        EXPECT_NEAR(m->GetColor("_Color").a, 0.5f * kHalfAlpha, 1e-5f);
        EXPECT_NEAR(m->GetColor("_TintColor").a, 0.5f * kHalfAlpha, 1e-5f);
        EXPECT_FLOAT_EQ(m->GetColor("_Color").r, 0.8f) << "red, green and blue are kept";
    }
    EXPECT_EQ(shared->GetColor("_Color").a, 1) << "the shared material is not touched";
    // Five more seconds go well past the end of the fade-out, leaving alpha at exactly 0.
    Frames(20, 0.25);
    EXPECT_TRUE(fade->over());
    EXPECT_EQ(ownA->GetColor("_Color").a, 0);

    // The component alone is destroyed and its object stays, so the two materials must go through
    // the component's own clean-up.
    Object::Destroy(fade.get());
    Frames(2);
    EXPECT_FALSE(fade);
    EXPECT_FALSE(ownA);
    EXPECT_FALSE(ownB);
}

TEST_F(AnimatorsTest, MaterialFadeHidesALateFadeInAndFadesTheSharedMaterialAgainWhenReEnabled) {
    Material* shared = NewMaterial();
    shared->SetColor("_TintColor", {1, 1, 1, 1});  // no "_Color": only the tint fades
    GameObject* go = GameObject::Create("Fx");
    auto* fade = Add<Script_FadeInOut_new_Material>(go, [&](Script_FadeInOut_new_Material& f) {
        // This variant writes straight into the given material instead of a copy, so the checks
        // read `shared` itself.
        f.ShareMaterial = Ref<Material>(shared);
        f.FadeInStartAt = 1;
        f.FadeOutStartAt = 2;
        f.UseAlpha = false;
    });
    // At 0.25 the fade-in, due at 1, has not begun. The material must already be hidden, or it
    // would show at full strength and then vanish.
    Frame(0.25);
    EXPECT_EQ(shared->GetColor("_TintColor").a, 0);
    // Fading must not add a colour that the material did not have.
    EXPECT_FALSE(shared->HasProperty("_Color"));
    // The fade-in starts at 1, so alpha is 1.25 - 1 = 0.25 here.
    Frames(4, 0.25);  // E = 1.25
    EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 0.25f);
    Frames(20, 0.25);
    EXPECT_TRUE(fade->over());
    fade->set_enabled(false);
    // Enabling again restarts the clock. After 1.5 seconds alpha is 1.5 - 1 = 0.5, so the second
    // run is not scaled by the 0 that the first run left in the material.
    fade->set_enabled(true);
    Frames(6, 0.25);  // E = 1.5 after enabling again
    EXPECT_FALSE(fade->over());
    EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 0.5f);
}

TEST_F(AnimatorsTest, UVAnimationWrapsTheOffsetAndAPausedGameStopsAPausableScroll) {
    Material* shared = NewMaterial();
    GameObject* go = GameObject::Create("Belt");
    Renderer* r = WithRenderer(go, shared);
    auto* uv = Add<UVAnimation>(go, [](UVAnimation& u) {
        u.uvOffsetSpeed = {0.5f, 0};
        u.uvDefaultTiling = {2, 3};
        u.matDefaultColor = {0.1f, 0.2f, 0.3f, 0.4f};
    });
    // No frame has run yet: the own material and its colour are set up while the component wakes.
    Ref<Material> own(Own(r));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetColor("_TintColor"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    std::vector<float> seen;
    for (int i = 0; i < 9; ++i) {
        // Each frame scrolls 0.5 * 0.25 = 0.125. The fourth value is 0.5 and the eighth exactly 1;
        // the ninth would be 1.125 and wraps to 0.125.
        Frame(0.25);
        seen.push_back(own->mainTextureOffset().x);
    }
    EXPECT_EQ(own->mainTextureScale(), (Vector2{2, 3}));
    EXPECT_FLOAT_EQ(seen[3], 0.5f);
    EXPECT_FLOAT_EQ(seen[7], 1.0f) << "1 itself is kept";
    EXPECT_FLOAT_EQ(seen[8], 0.125f) << "past 1 it wraps just above 0";

    // Unscaled time by default: a paused game goes on scrolling.
    Time::set_timeScale(0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(own->mainTextureOffset().x, 0.25f);
    // The time scale is still 0. With pauseTimer set the scroll follows it, so three more frames
    // leave the offset at 0.25.
    uv->pauseTimer = true;
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(own->mainTextureOffset().x, 0.25f);

    // DestroyImmediate runs the clean-up inside the call, so the material is checked without a
    // frame in between.
    Object::DestroyImmediate(uv);
    EXPECT_FALSE(own) << "its own material goes at once";
}

TEST_F(AnimatorsTest, UVAnimationWithoutARendererDisablesItself) {
    auto* uv = GameObject::Create("Bare")->AddComponent<UVAnimation>();
    EXPECT_FALSE(uv->enabled());
}

TEST_F(AnimatorsTest, BaseMaterialTintsByGameTimeScrollsAndEndsTheObjectAfterItsLife) {
    Material* shared = NewMaterial();
    GameObject* go = GameObject::Create("Glow");
    Renderer* r = WithRenderer(go, shared);
    // One second passes before the component exists, which tells game time apart from the
    // component's own age in the tint check below.
    Frames(4, 0.25);  // the game runs for a while before the component starts
    auto* bm = Add<BaseMaterial>(go, [](BaseMaterial& b) {
        b.life = 3;
        b._TintColor = {0.2f, 0.4f, 0.6f, 0.8f};
        b.alphaCurve = AnimationCurve::Linear(0, 0, 2, 1);
        b.UVSpeed = {1, 0};
    });
    Frame(0.25);
    Ref<Material> own(Own(r));
    ASSERT_TRUE(own);
    const float t = static_cast<float>(Time::time());
    EXPECT_GT(t, 1.0f);
    // The curve rises from 0 to 1 over two seconds and is multiplied by the tint's own alpha. At t
    // = 1.25 that is 0.625 * 0.8 = 0.5; an age of 0.25 would have given only 0.1.
    EXPECT_NEAR(own->GetColor("_TintColor").a, t / 2 * 0.8f, 1e-5f) << "game time since the game started";
    EXPECT_FLOAT_EQ(own->GetColor("_TintColor").b, 0.6f);
    // The scroll, unlike the tint, counts only the component's own frames: one frame of 0.25 at
    // speed 1.
    EXPECT_FLOAT_EQ(own->mainTextureOffset().x, 0.25f);
    EXPECT_EQ(own->mainTextureScale(), (Vector2{1, 1})) << "a tile of (1, 1) is not written";
    // One more second takes game time past the last key at 2, so the curve gives 1 and alpha is
    // the full 0.8.
    Frames(4, 0.25);
    EXPECT_NEAR(own->GetColor("_TintColor").a, 0.8f, 1e-5f) << "past the last key the curve holds";

    Ref<GameObject> object(go);
    Ref<BaseMaterial> ref(bm);
    // The component has lived 1.25 seconds, and eight more frames bring it to 3.25, past its life
    // of 3.
    Frames(8, 0.25);
    EXPECT_FALSE(object) << "QuillonDelete ends the object after its life";
    EXPECT_FALSE(ref);
    // The material gets one frame more than the object before it must be gone.
    Frame();
    EXPECT_FALSE(own);
}

TEST_F(AnimatorsTest, AdditiveAlphaControllerColoursEveryMaterialAlikeEachFixedStep) {
    Material* shared = NewMaterial();
    GameObject* go = GameObject::Create("Flash");
    std::vector<Renderer*> renderers;
    // Three renderers start from the same material, yet each ends up with its own copy, and the
    // copies must stay equal.
    for (const char* n : {"A", "B", "C"}) {
        GameObject* c = GameObject::Create(n);
        c->transform()->SetParent(go->transform(), false);
        renderers.push_back(WithRenderer(c, shared));
    }
    auto* ctl = Add<AdditiveAlphaController>(go, [&](AdditiveAlphaController& a) {
        // Alpha equals the timer and red is 1 minus the timer, so one colour shows which moment
        // was sampled: at 0.3 it has alpha 0.3 and red 0.7.
        a.m_AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
        a.m_RedCurve = AnimationCurve::Linear(0, 1, 1, 0);
        a.m_GreenCurve = AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
        a.m_BlueCurve = AnimationCurve::Linear(0, 0, 1, 0);
        for (Renderer* r : renderers) a.m_Objects.emplace_back(r);
        a.m_Objects.emplace_back(nullptr);  // an empty entry stays empty
        a.m_Loop = true;
    });
    Frame(0.1);
    std::vector<Ref<Material>> own;
    for (Renderer* r : renderers) own.emplace_back(Own(r));
    // The length of the animation comes from the curves: 1 while all of them end at 1, and 4
    // below, once the alpha curve ends at 4.
    EXPECT_EQ(ctl->animTime(), 1);
    for (int i = 0; i < 30; ++i) {
        Frame(0.1);
        const float shown = ctl->timer() - Time::fixedDeltaTime();  // the colour is taken before the step
        if (shown < 0) continue;  // the timer looped in this step
        const Color c = own[0]->GetColor("_Color");
        EXPECT_NEAR(c.a, shown, 1e-4f);
        EXPECT_NEAR(c.r, 1 - shown, 1e-4f);
        for (const auto& m : own) EXPECT_EQ(m->GetColor("_Color"), c);
    }
    // The timer may pass the end by at most one fixed step before the loop takes it back.
    EXPECT_LE(ctl->timer(), 1.0f + Time::fixedDeltaTime()) << "the loop brings the timer back";

    ctl->m_AlphaCurve = AnimationCurve::Linear(0, 0, 4, 1);
    // m_Reset is a request: the component reads its curves again and clears the flag itself.
    // Without it, the new alpha curve would leave animTime as it was.
    ctl->m_Reset = true;
    Frame(0.02);
    EXPECT_FALSE(ctl->m_Reset);
    EXPECT_EQ(ctl->animTime(), 4);

    Object::Destroy(ctl);
    Frames(2);
    for (const auto& m : own) EXPECT_FALSE(m) << "the materials it took go with it";
    EXPECT_TRUE(IsAlive(shared));
}

// Gives the light what it needs to build its material: a shader registered in ShaderHelper under
// the expected name, and a skinned model with one body material in slot 0.
class FxLightTest : public AnimatorsTest {
protected:
    void SetUp() override {
        AnimatorsTest::SetUp();
        auto shader = std::make_shared<Shader>();
        shader->set_name(FX_Light::kShaderName);
        // The helper is handed only a plain pointer, so the shader is kept as an asset first.
        KeepAsset(shader);
        vaskor::content::ShaderHelper::AddShader(shader.get());
        model = GameObject::Create("Hero");
        skin = model->AddComponent<SkinnedMeshRenderer>();
        body = NewMaterial("Unit/Body");
        skin->set_sharedMaterial(body);
    }
    FX_Light* AddLight(bool loop) {
        return Add<FX_Light>(model, [&](FX_Light& l) {
            // The AllPower curve ends at 1 second, which sets the length of a run, while RimPower
            // is down to 0 after half a second.
            l.AllPower = AnimationCurve::Linear(0, 0, 1, 2);  // above 1 it is capped
            l.RimPower = AnimationCurve::Linear(0, 1, 0.5f, 0);
            l.RimColor = {1, 0, 0, 1};
            l.isLoop = loop;
        });
    }
    GameObject* model = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    Material* body = nullptr;
};

TEST_F(FxLightTest, AddsItsMaterialForOneRunOfTheCurvesThenRemovesItAndItself) {
    // The light destroys itself at the end of its run, so the test holds a Ref and not the
    // pointer.
    Ref<FX_Light> light(AddLight(false));
    Frame(0.25);
    ASSERT_EQ(skin->materialCount(), 2);
    // The body material keeps slot 0 and the light's own is added behind it in slot 1, so the
    // model's normal look stays.
    EXPECT_EQ(skin->sharedMaterialAt(0), body);
    Ref<Material> rim(dynamic_cast<Material*>(skin->sharedMaterialAt(1)));
    ASSERT_TRUE(rim);
    EXPECT_EQ(rim->name(), "material1");
    EXPECT_EQ(rim->shaderName(), FX_Light::kShaderName);
    EXPECT_EQ(rim->GetColor("RimColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(rim->GetColor("_RimColor"), (Color{1, 0, 0, 1}));
    // The clock moves on after the curves are read, so the frames read them at 0, 0.25, 0.5 and
    // 0.75.
    EXPECT_FLOAT_EQ(rim->GetFloat("_AllPower"), 0) << "the first frame reads the curves at 0";
    // The RimPower curve is 1 at time 0 and its maximum is 5; AllPower is scaled by 10 in the same
    // way.
    EXPECT_FLOAT_EQ(rim->GetFloat("_RimPower"), 5);
    Frame(0.25);
    EXPECT_FLOAT_EQ(rim->GetFloat("_AllPower"), 0.5f * 10);
    Frame(0.25);
    EXPECT_FLOAT_EQ(rim->GetFloat("_AllPower"), 10) << "min(curve, 1) x maximum";
    EXPECT_FLOAT_EQ(rim->GetFloat("_RimPower"), 0);
    // After this fourth frame the clock stands at 1, so the added material comes off in the same
    // frame. The component itself is given two more frames to go.
    Frame(0.25);  // the AllPower time reaches 1
    EXPECT_EQ(skin->materialCount(), 1);
    EXPECT_EQ(skin->sharedMaterialAt(0), body);
    Frames(2);
    EXPECT_FALSE(light);
    EXPECT_FALSE(rim) << "the material it made goes with it";
}

TEST_F(FxLightTest, ALoopingLightRestartsItsCurvesAndKeepsItsMaterial) {
    Ref<FX_Light> light(AddLight(true));
    // 2.5 seconds cover two full runs and part of a third.
    Frames(10, 0.25);
    EXPECT_TRUE(light);
    EXPECT_TRUE(light->isOpen());
    ASSERT_EQ(skin->materialCount(), 2);
    Ref<Material> rim(dynamic_cast<Material*>(skin->sharedMaterialAt(1)));
    // Below 10 means that the curve is being read early in a run again; a light stuck at the end
    // of its curve would show the capped 10.
    EXPECT_LT(rim->GetFloat("_AllPower"), 10);
    Object::Destroy(light.get());
    Frames(2);
    EXPECT_EQ(skin->materialCount(), 1) << "destroyed mid-flash, it takes its material off the model";
    EXPECT_FALSE(rim);
}

TEST_F(FxLightTest, AGivenMaterialIsUsedAndLeftAlive) {
    Material* given = NewMaterial("effect/TransparentRim");
    Ref<FX_Light> light(Add<FX_Light>(model, [&](FX_Light& l) {
        // The run lasts half a second, so five frames of 0.25 are more than enough for it to end.
        l.AllPower = AnimationCurve::Linear(0, 0, 0.5f, 1);
        l.materialLight = Ref<Material>(given);
    }));
    Frame(0.25);
    EXPECT_EQ(skin->sharedMaterialAt(1), given);
    Frames(4, 0.25);
    EXPECT_FALSE(light);
    // The light destroys a material it made itself, but one it was given belongs to the caller and
    // is only taken off the model.
    EXPECT_TRUE(IsAlive(given));
}

class VortexTest : public AnimatorsTest {
protected:
    void SetUp() override {
        AnimatorsTest::SetUp();
        go = GameObject::Create("Swirl");
        // The object stays inactive until the particle system and the vortex are both in place, so
        // neither runs half set up.
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        // With no start speed, any swirl read later comes from the vortex. A lifetime of 100
        // seconds keeps particles from dying during a test.
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 100;
        vortex = go->AddComponent<Vortex>();
        go->SetActive(true);
    }
    void EmitAt(Vector3 p, Vector3 v = {}) {
        ParticleSystem::EmitParams e;
        e.position = p;
        e.velocity = v;
        ps->Emit(e, 1);
    }
    std::vector<Particle> Read() {
        // GetParticles fills the vector it is given, so it is sized first. The result is a
        // snapshot and must be read again after each frame.
        std::vector<Particle> out(static_cast<size_t>(ps->particleCount()));
        ps->GetParticles(out);
        return out;
    }
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
    Vortex* vortex = nullptr;
};

TEST_F(VortexTest, SwirlsRoundTheAxisKeepingTheAxialVelocity) {
    EmitAt({1, 0, 0});
    EmitAt({0, 2, 0}, {0, 0, 3});
    EmitAt({0, 0, 2}, {1, 0, 4});  // on the axis: no swirl direction
    // A frame of length 0 runs the update without moving or ageing the particles, so velocities
    // follow from the emitted positions alone.
    Frame(0.0);
    const auto p = Read();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[0].velocity.x, 0, 1e-6f);
    // The swirl is the position crossed with the z axis: (1, 0, 0) gives (0, -1, 0), and (0, 2, 0)
    // gives (2, 0, 0).
    EXPECT_NEAR(p[0].velocity.y, -1, 1e-6f);
    EXPECT_NEAR(p[0].velocity.z, 0, 1e-6f);
    EXPECT_NEAR(p[1].velocity.x, 2, 1e-5f) << "grows with the distance";
    EXPECT_NEAR(p[1].velocity.z, 3, 1e-6f);
    // The velocity across the axis is replaced, not added to, so the emitted x of 1 is lost. Only
    // the part along the axis, 4, remains.
    EXPECT_EQ(p[2].velocity, (Vector3{0, 0, 4})) << "no NaN for a particle on the axis";

    ps->Stop();
    EmitAt({1, 0, 0});
    Frame(0.0);
    // The particle emitted last comes last in the buffer. It keeps its zero velocity although it
    // sits off the axis.
    EXPECT_EQ(Read().back().velocity, Vector3::zero()) << "a stopped system is left alone";
}

TEST_F(VortexTest, TheCurveScalesTheSwirlByNormalisedAge) {
    vortex->useCurve = true;
    vortex->vortexOverLifetime = AnimationCurve::Linear(0, 0, 1, 1);
    ParticleSystem::EmitParams e;
    e.position = Vector3{1, 0, 0};
    // Overrides the fixture's 100 seconds. A frame of 0.25 is then a quarter of the life, where
    // the curve gives 0.25, so the swirl of 1 at radius 1 becomes 0.25.
    e.startLifetime = 1;
    e.velocity = Vector3::zero();
    ps->Emit(e, 1);
    Frame(0.25);  // a quarter of its life gone
    EXPECT_NEAR(Read()[0].velocity.y, -0.25f, 1e-4f);
}

TEST_F(VortexTest, WithCustomDataEachParticleSwirlsByItsOwnStrength) {
    ps->customData.enabled = true;
    // The authored strength has to be remembered, because per-particle strengths take its place
    // while custom data is on.
    vortex->strength = 2;
    EmitAt({1, 0, 0});
    Frame(0.0);  // the buffer grows: the custom stream is set up for new particles
    EXPECT_EQ(vortex->strength, 0) << "the first particle was emitted before the set-up";
    for (int i = 0; i < 5; ++i) EmitAt({0, 3, 0});
    Frame(0.0);
    std::vector<Vector4> custom;
    ps->GetCustomParticleData(custom, 0);
    const auto p = Read();
    // Starts at 1 because particle 0 was emitted before the stream existed. The others drew a
    // strength between 0 and 5, and at distance 3 their speed is three times that.
    for (size_t i = 1; i < p.size(); ++i) {
        EXPECT_GE(custom[i].x, 0);
        EXPECT_LE(custom[i].x, 5);
        EXPECT_NEAR(p[i].velocity.Magnitude(), custom[i].x * 3, 1e-4f);
    }
    ps->customData.enabled = false;
    Frame(0.0);
    EXPECT_EQ(vortex->strength, 2) << "the authored strength comes back";
}

class GhostTrailTest : public AnimatorsTest {
protected:
    void SetUp() override {
        AnimatorsTest::SetUp();
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->triangles = {0, 1, 2};
        KeepAsset(mesh);
        ghostMat = NewMaterial("Effect/Ghost");
        ghostMat->SetFloat("_Opacity", 1);
        model = GameObject::Create("Runner");
        // An unusual layer, so the test can tell that ghosts are drawn on the model's layer and
        // not on a default one.
        model->set_layer(5);
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(model->transform(), false);
        body->AddComponent<SkinnedMeshRenderer>()->set_sharedMesh(mesh.get());
        trail = Add<AboutVFXGhostTrail>(model, [&](AboutVFXGhostTrail& t) {
            t.openGhostTrail = true;
            t.ghostMaterial = Ref<Material>(ghostMat);
            t.intervalTime = 0.25f;
            t.lifeTime = 0.5f;
            t.fadeTime = 0.25f;
        });
    }
    static int Draws() {
        int n = 0;
        // Only records of the current frame count; the comparison adds 1 or 0 for each.
        for (const MeshDrawRecord& d : DrawRecorder::Draws()) n += d.frame == Time::frameCount();
        return n;
    }
    Material* ghostMat = nullptr;
    GameObject* model = nullptr;
    AboutVFXGhostTrail* trail = nullptr;
};

TEST_F(GhostTrailTest, GhostsComeAtEachIntervalFadeAfterTheirLifeAndAreDrawnWhileTheyLive) {
    Frame(0.125);
    EXPECT_EQ(trail->ghosts().size(), 0u);
    // Moved just before the ghost is due, so its matrix shows where the model stood at that
    // moment.
    model->transform()->SetPosition({3, 0, 0});
    Frame(0.125);  // 0.25: the first ghost, drawn once before it ages
    ASSERT_EQ(trail->ghosts().size(), 1u);
    EXPECT_EQ(Draws(), 1);
    // A reference into the list, used only until the next frame, when new ghosts may move its
    // elements. The two Refs below follow the material and mesh from then on.
    const AboutVFXGhostItem& first = trail->ghosts()[0];
    EXPECT_EQ(first.Matrix, model->transform()->localToWorldMatrix());
    EXPECT_EQ(first.Mesh->vertices.size(), 3u) << "the pose is baked";
    EXPECT_NE(first.Mat.get(), ghostMat) << "each ghost has its own material";
    EXPECT_EQ(DrawRecorder::Draws()[0].layer, 5);
    Ref<Material> firstMat(first.Mat.get());
    Ref<Mesh> firstMesh(first.Mesh.get());

    // The first ghost is older than its life after 4 more frames, then
    // fades over 2.
    std::vector<float> opacity;
    for (int i = 0; i < 8; ++i) {
        Frame(0.125);
        // Each live ghost is drawn once a frame, including those that are fading.
        EXPECT_EQ(Draws(), static_cast<int>(trail->ghosts().size()));
        if (firstMat) opacity.push_back(firstMat->GetFloat("_Opacity"));
    }
    EXPECT_FALSE(firstMat);
    EXPECT_FALSE(firstMesh);
    // Four frames at full opacity, then 0.125 / 0.25 = half is lost in each frame: 0.5 and 0. By
    // the seventh frame the material is gone and nothing more is added.
    EXPECT_EQ(opacity, (std::vector<float>{1, 1, 1, 1, 0.5f, 0}));

    // Off: no new ghosts, the others fade out.
    trail->openGhostTrail = false;
    // 1.25 seconds is longer than life and fade together, 0.75, so even the newest ghost is gone.
    Frames(10, 0.125);
    EXPECT_EQ(trail->ghosts().size(), 0u);
    EXPECT_EQ(Draws(), 0);
}

TEST_F(GhostTrailTest, TheGhostsLeftGoWithTheComponent) {
    // Half a second gives ghosts at 0.25 and at 0.5, both too young to fade, so only the
    // component's destruction can remove them.
    Frames(4, 0.125);
    ASSERT_EQ(trail->ghosts().size(), 2u);
    std::vector<Ref<Material>> mats;
    std::vector<Ref<Mesh>> meshes;
    for (const auto& g : trail->ghosts()) {
        mats.emplace_back(g.Mat.get());
        meshes.emplace_back(g.Mesh.get());
    }
    Object::Destroy(trail);
    Frames(2);
    for (const auto& m : mats) EXPECT_FALSE(m);
    for (const auto& m : meshes) EXPECT_FALSE(m);
    // The ghosts' copies are destroyed, but the material they were copied from was handed in and
    // stays.
    EXPECT_TRUE(IsAlive(ghostMat));
}

}  // namespace
