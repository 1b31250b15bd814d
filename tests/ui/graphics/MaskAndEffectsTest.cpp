/*
 * Exercises the custom UI graphics against a live engine: a guide mask, a greying component, a
 * mesh image with progress, a mesh renderer and UI particles. Most fixtures build their scene in
 * SetUp after the base fixture has booted the engine, and the tests then drive the components
 * through setters, direct DoUpdate or Rebuild calls, or whole frames. Results are read from the
 * generated meshes, the chosen materials and counters of rebuilds and allocations. Shader
 * registrations and the time scale are static state, so the code that changes them also puts them
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GraphicsScene.h"
#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/Time.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "support/AllocationCount.h"
#include "ui/graphics/FakeImage.h"
#include "ui/graphics/GuideHighlightMask.h"
#include "ui/graphics/ImageGray.h"
#include "ui/graphics/ParticleSystemCustomUGUI.h"
#include "ui/graphics/UIMeshRenderer.h"

namespace {

using namespace vaskor;
using engine::Vector2;
using engine::Vector3;

// The target is 100 x 40 and centred at (200, 100); the expected radii, hole positions and touch
// results below are derived from these numbers.
class GuideMaskTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        target_ = MakeUi("Target", {100, 40});
        engine::ui::GetRectTransform(target_)->SetAnchoredPosition({200, 100});
        mask_ = MakeUi("Mask", {10, 10})->AddComponent<ui::GuideHighlightMask>();
        Frame();  // the mask starts
    }
    engine::GameObject* target_ = nullptr;
    ui::GuideHighlightMask* mask_ = nullptr;
};

// The half diagonal of the target is sqrt(50² + 20²), about 53.85. The radius starts at 1000,
// shrinks with the updates and stops at 54.09, slightly outside the corners, which is when isDraw
// turns false.
TEST_F(GuideMaskTest, CircleShrinksOntoTheTargetAndSettles) {
    mask_->SetArrow(target_);
    EXPECT_FLOAT_EQ(mask_->curRadius, 1000);
    EXPECT_TRUE(mask_->isDraw);
    for (int i = 0; i < 16; ++i) mask_->DoUpdate();
    EXPECT_NEAR(mask_->curRadius, 54.09f, 0.01f);
    EXPECT_FALSE(mask_->isDraw);
    // The counter is compared relatively, because the shrinking has already marked the vertices
    // dirty a number of times.
    const int dirty = mask_->verticesDirtyCount();
    mask_->DoUpdate();
    EXPECT_EQ(mask_->verticesDirtyCount(), dirty) << "settled: no rebuild while the target stays";
    // Only the position changes, not the size, so one rebuild is due and the circle must not start
    // again from 1000.
    engine::ui::GetRectTransform(target_)->SetAnchoredPosition({210, 100});
    mask_->DoUpdate();
    EXPECT_EQ(mask_->verticesDirtyCount(), dirty + 1) << "the target moved";
    EXPECT_NEAR(mask_->curRadius, 54.09f, 0.01f);
}

// With lightSize set, size is taken from it instead of the 100 x 40 target. This mode has no
// settled state: two further updates after twenty still add two rebuilds.
TEST_F(GuideMaskTest, FixedLightSizeIgnoresTheTargetAndRebuildsEveryFrame) {
    mask_->lightSize = {200, 80};
    mask_->SetArrow(target_);
    EXPECT_EQ(mask_->size, (Vector2{200, 80}));
    for (int i = 0; i < 20; ++i) mask_->DoUpdate();
    const int dirty = mask_->verticesDirtyCount();
    mask_->DoUpdate();
    mask_->DoUpdate();
    EXPECT_EQ(mask_->verticesDirtyCount(), dirty + 2);
}

TEST_F(GuideMaskTest, MeshesOfTheCircleAndTheRectangle) {
    mask_->SetArrow(target_);
    mask_->Rebuild();
    const auto& circle = mask_->mesh();
    EXPECT_EQ(mask_->segements, 20);
    // 44 vertices are 4 outer corners plus two rings of 20. The 64 triangles are 40 between the
    // rings and 24 joining the corners to the outer ring.
    EXPECT_EQ(circle.currentVertCount(), 44);
    EXPECT_EQ(circle.currentIndexCount(), (40 + 24) * 3);
    EXPECT_EQ(circle.vertices()[30].color, (engine::Color32{0, 0, 0, 0})) << "the inner ring fades out";
    // Vertex 4 is the first of the ring and lies at angle zero, so taking the starting radius of
    // 1000 off its x gives the centre. This works only because no update has shrunk the circle
    // yet.
    const Vector3 c = circle.vertices()[4].position - Vector3{1000, 0, 0};
    EXPECT_NEAR(c.x, 200, 1e-3) << "the hole is centred on the target";
    EXPECT_NEAR(c.y, 100, 1e-3);

    mask_->lightType = 2;
    mask_->Rebuild();
    // Changing lightType takes effect at the next Rebuild, which also replaces the segment count:
    // 16 vertices are four rings of four corners, and 72 indices are three bands of 8 triangles.
    EXPECT_EQ(mask_->segements, 4);
    EXPECT_EQ(mask_->mesh().currentVertCount(), 16);
    EXPECT_EQ(mask_->mesh().currentIndexCount(), 3 * 8 * 3);
    // The centre (200, 100) plus half the size (50, 20) gives (250, 120).
    EXPECT_EQ(mask_->mesh().vertices()[8].position, (Vector3{250, 120, 0})) << "size / 2 from the centre";
    // The mesh is refilled after the larger circle, so an index of 16 or more would be a leftover
    // pointing past the vertices.
    for (int i : mask_->mesh().indices()) EXPECT_LT(i, 16);
}

// True means that the mask takes the touch, false that it goes through to what lies below. No
// update runs here, so curRadius is still 1000; the touch 60 units from the centre is nevertheless
// taken, so the touch area does not follow the shrinking circle.
TEST_F(GuideMaskTest, TouchesPassOnlyOverTheTarget) {
    EXPECT_TRUE(mask_->IsRaycastLocationValid(ScreenOf(target_, {0, 0}), nullptr)) << "no target: the mask takes all";
    mask_->SetArrow(target_);
    EXPECT_FALSE(mask_->IsRaycastLocationValid(ScreenOf(target_, {0, 0}), nullptr));
    EXPECT_FALSE(mask_->IsRaycastLocationValid(ScreenOf(target_, {45, 15}), nullptr));
    EXPECT_TRUE(mask_->IsRaycastLocationValid(ScreenOf(target_, {60, 0}), nullptr)) << "on the soft edge";
}

// Registers a shader under the name that ImageGray looks for, then builds a panel with one active
// and one inactive image, so that tests can tell whether inactive children are reached.
class ImageGrayTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        auto sh = std::make_shared<engine::Shader>();
        sh->set_name(ui::ImageGray::kShaderName);
        content::ShaderHelper::Init(4);
        content::ShaderHelper::AddShader(static_cast<engine::Shader*>(engine::KeepAsset(sh)));
        root_ = MakeUi("Panel", {100, 100});
        a_ = MakeUi("A", {10, 10}, root_->transform())->AddComponent<engine::ui::Image>();
        engine::GameObject* hidden = MakeUi("B", {10, 10}, root_->transform());
        b_ = hidden->AddComponent<engine::ui::Image>();
        hidden->SetActive(false);
    }
    void TearDown() override {
        // The registry is static. Left filled, it would hand the shader to
        // ImageGrayWithoutShaderTest, which depends on its absence.
        content::ShaderHelper::Clear();
        GraphicsTest::TearDown();
    }
    engine::GameObject* root_ = nullptr;
    engine::ui::Image* a_ = nullptr;
    engine::ui::Image* b_ = nullptr;
};

// Full grey uses one shared material, an amount in between uses a private copy carrying that
// amount, and zero returns the graphics to the default material. The setters clamp: 1.5 becomes 1
// for grey, and 12 becomes 10 for light.
TEST_F(ImageGrayTest, ClampsAndChoosesTheMaterialForEveryGraphicBelow) {
    auto* gray = root_->AddComponent<ui::ImageGray>();
    engine::Material* shared = gray->grayMaterial();
    ASSERT_NE(shared, nullptr) << "full grey at creation";
    EXPECT_EQ(shared->name(), "GrayMaterial");
    EXPECT_TRUE(engine::HasFlags(shared->hideFlags(), engine::HideFlags::HideAndDontSave));
    EXPECT_EQ(a_->material(), shared);
    EXPECT_EQ(b_->material(), shared) << "inactive graphics too";

    gray->set_grayScaleAmount(1.5f);
    EXPECT_FLOAT_EQ(gray->grayScaleAmount(), 1);
    gray->set_lightScaleAmount(12);
    EXPECT_FLOAT_EQ(gray->lightScaleAmount(), 10);

    gray->set_lightScaleAmount(1);
    gray->set_grayScaleAmount(0.5f);
    engine::Material* self = gray->selfMaterial();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->name(), "TempGrayMaterial");
    EXPECT_FLOAT_EQ(self->GetFloat("_LuminosityAmount"), 0.5f);
    EXPECT_EQ(a_->material(), self);

    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::Material> selfRef(self);
    gray->set_grayScaleAmount(0);
    EXPECT_EQ(a_->material(), engine::ui::Graphic::defaultGraphicMaterial());
    EXPECT_EQ(b_->material(), engine::ui::Graphic::defaultGraphicMaterial());
    EXPECT_FALSE(selfRef) << "the private copy is dropped at once";
}

// A particle graphic below the panel is skipped and keeps its additive material. The check on a_
// proves that greying really ran, since otherwise the first expectation would hold trivially.
TEST_F(ImageGrayTest, UiParticlesKeepTheirMaterialAndAMissingShaderKeepsTheDefault) {
    engine::GameObject* fx = MakeUi("Fx", {10, 10}, root_->transform());
    fx->AddComponent<engine::ParticleSystem>();
    auto* particles = fx->AddComponent<ui::ParticleSystemCustomUGUI>();
    auto own = std::make_shared<engine::Material>("Particles/Additive");
    auto* ownMat = static_cast<engine::Material*>(engine::KeepAsset(own));
    particles->set_material(ownMat);
    root_->AddComponent<ui::ImageGray>();
    EXPECT_EQ(particles->material(), ownMat);
    EXPECT_NE(a_->material(), engine::ui::Graphic::defaultGraphicMaterial());
}

// Registers no shader, so ImageGray has nothing to build its material from and must leave the
// images as they are.
class ImageGrayWithoutShaderTest : public test::GraphicsTest {};

TEST_F(ImageGrayWithoutShaderTest, GraphicsKeepTheDefaultMaterial) {
    engine::GameObject* other = MakeUi("Other", {10, 10});
    auto* img = MakeUi("C", {10, 10}, other->transform())->AddComponent<engine::ui::Image>();
    auto* g2 = other->AddComponent<ui::ImageGray>();
    EXPECT_EQ(g2->grayMaterial(), nullptr);
    EXPECT_EQ(img->material(), engine::ui::Graphic::defaultGraphicMaterial());
}

class MeshEffectsTest : public test::GraphicsTest {};

TEST_F(MeshEffectsTest, LoadingProgressGoesIntoTheMeshImagesOwnMaterialOnly) {
    engine::GameObject* go = MakeUi("Bar", {100, 20});
    // The object stays inactive while the field and the material are set, so activation is what
    // first pushes 0.25 into the material. m_progress is written directly, without the setter's
    // clamping.
    go->SetActive(false);
    auto* fake = go->AddComponent<ui::FakeImage>();
    auto* loading = go->AddComponent<ui::ImageLoading>();
    loading->m_progress = 0.25f;
    auto* mat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("UI/Loading")));
    fake->set_material(mat);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Progress"), 0.25f);
    loading->set_progress(3);
    EXPECT_FLOAT_EQ(loading->progress(), 1);
    EXPECT_FLOAT_EQ(mat->GetFloat("_Progress"), 1);

    // This image has no material of its own and would draw with the default one shared by other
    // graphics. Writing the progress there would change them too, so curMaterial stays null.
    auto* plain = MakeUi("Plain", {10, 10})->AddComponent<ui::FakeImage>();
    auto* other = plain->gameObject()->AddComponent<ui::ImageLoading>();
    other->set_progress(0.5f);
    EXPECT_EQ(other->curMaterial(), nullptr);
    EXPECT_FALSE(engine::ui::Graphic::defaultGraphicMaterial()->HasProperty("_Progress")) << "the shared default is left alone";
}

TEST_F(MeshEffectsTest, MeshRendererShowsTheMeshAsItIsAndConvertsTrianglesToQuads) {
    engine::GameObject* go = MakeUi("Mesh", {10, 10});
    auto* cr = go->AddComponent<engine::ui::CanvasRenderer>();
    auto* r = go->AddComponent<ui::UIMeshRenderer>();
    // The mesh is checked before the material, each with its own message, and nothing reaches the
    // canvas renderer until both are present.
    r->SetMesh();
    EXPECT_TRUE(console_->Contains("Mesh is null."));
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}};
    m->uv = {{0, 0}, {1, 0}, {1, 1}};
    m->triangles = {0, 1, 2};
    r->mesh = engine::Ref<engine::Mesh>(static_cast<engine::Mesh*>(engine::KeepAsset(m)));
    r->SetMesh();
    EXPECT_TRUE(console_->Contains("Material is null."));
    EXPECT_FALSE(cr->hasMesh());
    r->material = engine::Ref<engine::Material>(static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("UI/Default"))));
    r->SetMesh();
    ASSERT_TRUE(cr->hasMesh());
    EXPECT_EQ(cr->mesh().currentVertCount(), 3);
    EXPECT_EQ(cr->GetMaterial(), r->material.get());
    EXPECT_FALSE(cr->hasRectClipping());

    // The bounds run from (0, 0) to (4, 2) with centre (2, 1). The first vertex becomes (0 - 2, 0
    // - 1) * 2 = (-4, -2). A triangle fills a quad by repeating its first vertex, so entry 3 is
    // the triangle's third vertex.
    r->scale = 2;
    const auto quads = r->ConvertMesh();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].position, (Vector3{-4, -2, 0})) << "centred on the bounds, scaled";
    EXPECT_EQ(quads[1].position, quads[0].position) << "the first vertex twice";
    EXPECT_EQ(quads[3].uv0, (engine::Vector4{1, 1, 0, 0}));
    r->set_enabled(false);
    EXPECT_FALSE(cr->hasMesh());
}

// The component is added by Add() and not in SetUp, so a test can configure the particle system
// before it is taken over.
class UiParticlesTest : public test::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        fx_ = MakeUi("Fx", {10, 10});
        ps_ = fx_->AddComponent<engine::ParticleSystem>();
        ps_->main.playOnAwake = false;
        renderer_ = fx_->AddComponent<engine::ParticleSystemRenderer>();
        auto m = std::make_shared<engine::Material>("Particles/Additive");
        renderer_->set_sharedMaterial(engine::KeepAsset(m));
    }
    ui::ParticleSystemCustomUGUI* Add() { return fx_->AddComponent<ui::ParticleSystemCustomUGUI>(); }
    // With a lifetime of 1 the age is also the normalized age at which the frame curve is read.
    engine::Particle Aged(float age) {
        engine::Particle p;
        p.startLifetime = 1;
        p.remainingLifetime = 1 - age;
        return p;
    }
    engine::GameObject* fx_ = nullptr;
    engine::ParticleSystem* ps_ = nullptr;
    engine::ParticleSystemRenderer* renderer_ = nullptr;
};

TEST_F(UiParticlesTest, TakesOverTheSystemAndDrawsTurnedQuads) {
    auto* ui = Add();
    EXPECT_FALSE(renderer_->enabled());
    EXPECT_EQ(renderer_->sharedMaterial(), nullptr);
    EXPECT_EQ(ps_->main.scalingMode, engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_FALSE(ui->raycastTarget);

    engine::ParticleSystem::EmitParams e;
    e.position = Vector3{10, 20, 0};
    e.velocity = Vector3{};
    e.startSize = 5;
    e.startLifetime = 10;
    e.startColor = engine::Color32{255, 0, 0, 128};
    ps_->Emit(e, 1);
    // GetParticles fills a local array, so the rotation reaches the system only through
    // SetParticles.
    engine::Particle p[1];
    ps_->GetParticles(p);
    p[0].rotation3D.z = 90;
    ps_->SetParticles(p);
    ui->Rebuild();
    const auto& v = ui->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Corners lie 5 units from the centre (10, 20) on both axes, the full start size. A square
    // turned by 90 degrees covers the same area, so only the order of the corners, vertex 0 at (5,
    // 25) and vertex 2 at (15, 15), reveals the rotation.
    EXPECT_NEAR(v[0].position.x, 5, 1e-4);
    EXPECT_NEAR(v[0].position.y, 25, 1e-4);
    EXPECT_NEAR(v[2].position.x, 15, 1e-4);
    EXPECT_NEAR(v[2].position.y, 15, 1e-4);
    EXPECT_EQ(v[1].color, (engine::Color32{255, 0, 0, 128}));
    EXPECT_EQ(v[0].uv0, (engine::Vector4{0, 0, 0, 0}));
    EXPECT_EQ(v[2].uv0, (engine::Vector4{1, 1, 0, 0}));
}

TEST_F(UiParticlesTest, SheetFramesFollowTheFrameCurve) {
    auto& tsa = ps_->textureSheetAnimation;
    tsa.enabled = true;
    tsa.numTilesX = 4;
    tsa.numTilesY = 4;
    tsa.frameOverTime.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    auto* ui = Add();
    EXPECT_EQ(ui->frames(), 16);
    // 0.35 * 16 = 5.6 gives frame 5, which is column 1 of row 1 in a 4 x 4 sheet. Rows count from
    // the top, so its v range is 0.75 down to 0.5.
    const engine::Vector4 f5 = ui->FrameUV(Aged(0.35f));
    EXPECT_NEAR(f5.x, 0.25f, 1e-6);
    EXPECT_NEAR(f5.z, 0.5f, 1e-6);
    EXPECT_NEAR(f5.y, 0.75f, 1e-6) << "top";
    EXPECT_NEAR(f5.w, 0.5f, 1e-6) << "bottom";
    const engine::Vector4 f15 = ui->FrameUV(Aged(0.995f));
    // This curve already reaches 1 at age 0.99, so at 0.995 the index would be 16 and wraps to 0.
    // Showing frame 0 would flash the first picture at the end of a particle's life; the last
    // frame is held instead.
    tsa.frameOverTime.curve = engine::AnimationCurve::Linear(0, 0, 0.99f, 1);
    const engine::Vector4 end = ui->FrameUV(Aged(0.995f));
    EXPECT_NEAR(end.x, 0.75f, 1e-6) << "wrapped index 0 shows as frame 15";
    EXPECT_NEAR(end.y, 0.25f, 1e-6);
    EXPECT_NEAR(f15.x, 0.75f, 1e-6);
}

TEST_F(UiParticlesTest, KeepsAnimatingWhileTheGameIsPaused) {
    Add();
    engine::ParticleSystem::EmitParams e;
    e.position = Vector3{};
    e.velocity = Vector3{30, 0, 0};
    e.startLifetime = 100;
    ps_->Emit(e, 1);
    // At scale 0 scaled time stands still, so the 3 units moved (30 per second for 0.1 s) can only
    // come from unscaled time.
    engine::Time::set_timeScale(0);
    Frame(0.1);
    engine::Particle p[1];
    ASSERT_EQ(ps_->GetParticles(p), 1);
    EXPECT_NEAR(p[0].position.x, 3, 1e-3) << "unscaled time";
    engine::Time::set_timeScale(1);
}

TEST_F(UiParticlesTest, ASteadyFrameRebuildsEveryParticleWithoutAllocating) {
    auto* ui = Add();
    engine::ParticleSystem::EmitParams e;
    e.velocity = Vector3{1, 0, 0};
    // Particles that do not expire keep the count at 200, hence 200 * 4 = 800 vertices, and no
    // buffer has a reason to grow.
    e.startLifetime = engine::ParticleSystem::kInfiniteLifetime;
    for (int i = 0; i < 200; ++i) {
        e.position = Vector3{static_cast<float>(i), 0, 0};
        ps_->Emit(e, 1);
    }
    // Warm-up frames let the buffers reach their final capacity before allocations are counted.
    Frames(3);
    const int rebuilds = ui->rebuildCount();
    test::AllocationCount counted;
    Frame();
    // Counting stops before the other expectations run, so they cannot add allocations of their
    // own.
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_EQ(ui->rebuildCount(), rebuilds + 1);
    EXPECT_EQ(ui->mesh().currentVertCount(), 800);
}

// The component needs a ParticleSystem on its own object; without one it disables itself when
// added.
TEST_F(UiParticlesTest, WithoutASystemItSwitchesItselfOff) {
    engine::GameObject* bare = MakeUi("Bare", {10, 10});
    auto* ui = bare->AddComponent<ui::ParticleSystemCustomUGUI>();
    EXPECT_FALSE(ui->enabled());
}

}  // namespace
