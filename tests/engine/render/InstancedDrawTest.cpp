// Mesh draws without renderers (recorded per frame and camera, with the
// instanced call's limits), culling groups in the camera's cull step, and
// probe lighting handed to instanced draws through property blocks.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "RenderFixture.h"
#include "engine/Assets.h"
#include "engine/SystemInfo.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Graphics.h"
#include "engine/render/SphericalHarmonics.h"
#include "support/CountingAllocator.h"

namespace {

using namespace engine;

// Builds a single triangle, which gives the mesh sub-mesh 0 and no other; the refusal test relies
// on that. The caller gets a plain pointer, so KeepAsset has to hold the mesh after the local
// shared pointer is gone.
Mesh* NewMesh(const char* name) {
    auto m = std::make_shared<Mesh>();
    m->set_name(name);
    m->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m->triangles = {0, 1, 2};
    return static_cast<Mesh*>(KeepAsset(m));
}

// Instancing is a parameter because an instanced draw refuses a material that has it off.
Material* NewMaterial(const char* name, bool instancing) {
    auto m = std::make_shared<Material>("vaskor/Unit");
    m->set_name(name);
    m->enableInstancing = instancing;
    return static_cast<Material*>(KeepAsset(m));
}

class InstancedDrawTest : public vaskor::test::RenderTest {
protected:
    // The recorder, the device info and the ambient probe are static state that outlives a test.
    // They are put back before the base class tears down, or the next test would start with this
    // one's draws, device or light.
    void TearDown() override {
        DrawRecorder::Clear();
        SystemInfo::Reset();
        LightProbes::set_ambientProbe({});
        RenderTest::TearDown();
    }
    // Puts matrix i at x = i, so each entry differs from its neighbours and a shifted or wrongly
    // cut copy shows in a comparison.
    std::vector<Matrix4x4> Matrices(int n) {
        std::vector<Matrix4x4> m;
        for (int i = 0; i < n; ++i) m.push_back(Matrix4x4::TRS({float(i), 0, 0}, Quaternion::identity(), {1, 1, 1}));
        return m;
    }
};

TEST_F(InstancedDrawTest, RefusedCallsThrowAndRecordNothing) {
    Mesh* mesh = NewMesh("m");
    Material* mat = NewMaterial("mat", true);
    Material* plain = NewMaterial("plain", false);
    // Long enough for 1024 instances, so the first case can fail only by the limit of 1023 and not
    // by a lack of matrices.
    const auto many = Matrices(1024);
    struct Case {
        const char* what;
        Mesh* mesh;
        int subMesh;
        Material* mat;
        int count;
    } cases[] = {
        {"more than 1023", mesh, 0, mat, 1024},
        {"negative count", mesh, 0, mat, -1},
        {"no mesh", nullptr, 0, mat, 1},
        {"no material", mesh, 0, nullptr, 1},
        {"material without instancing", mesh, 0, plain, 1},
        {"missing sub-mesh", mesh, 1, mat, 1},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Graphics::DrawMeshInstanced(c.mesh, c.subMesh, c.mat, many, c.count), std::invalid_argument)
            << c.what;
    // Here the count is within the limit but the span holds only three matrices, so reading a
    // fourth would run past its end.
    EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, mat, std::span(many).first(3), 4), std::invalid_argument)
        << "count beyond the matrices";
    DeviceInfo noInstancing = SystemInfo::Get();
    noInstancing.supportsInstancing = false;
    SystemInfo::Set(noInstancing);
    // The arguments are all valid this time and the device is what refuses, so the error is a
    // logic_error. The same material and mesh draw without trouble once the device info is reset.
    EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, mat, many, 1), std::logic_error);
    EXPECT_TRUE(DrawRecorder::Draws().empty());

    SystemInfo::Reset();
    // Exactly the limit is allowed. The record keeps 1023 matrices out of the 1024 passed, cut to
    // the count.
    Graphics::DrawMeshInstanced(mesh, 0, mat, many, 1023);
    ASSERT_EQ(DrawRecorder::Draws().size(), 1u);
    EXPECT_EQ(DrawRecorder::Draws()[0].count, 1023);
    EXPECT_EQ(DrawRecorder::Draws()[0].matrices.size(), 1023u);
    EXPECT_EQ(DrawRecorder::Draws()[0].matrices[1022], many[1022]);
}

TEST_F(InstancedDrawTest, DrawsAreRecordedPerFrameAndCamera) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    Mesh* mesh = NewMesh("m");
    Material* mat = NewMaterial("mat", true);
    const auto m = Matrices(5);
    MaterialPropertyBlock block;
    block.SetFloat("_Gray", 0.25f);

    Frame();
    Graphics::DrawMeshInstanced(mesh, 0, mat, m, 5, &block, Renderer::ShadowCastingMode::Off, false, 7, a,
                                LightProbeUsage::CustomProvided);
    block.SetFloat("_Gray", 0.75f);  // the record keeps the values of the call
    // Without a camera the draw goes to all of them, which the record marks with allCameras rather
    // than by a null target alone.
    Graphics::DrawMesh(mesh, m[2], mat, 3, nullptr);
    auto draws = DrawRecorder::Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_TRUE(draws[0].instanced);
    EXPECT_EQ(draws[0].count, 5);
    EXPECT_EQ(draws[0].layer, 7);
    EXPECT_EQ(draws[0].targetCamera(), a);
    EXPECT_FALSE(draws[0].allCameras);
    EXPECT_EQ(draws[0].castShadows, Renderer::ShadowCastingMode::Off);
    EXPECT_FALSE(draws[0].receiveShadows);
    EXPECT_EQ(draws[0].lightProbeUsage, LightProbeUsage::CustomProvided);
    EXPECT_FLOAT_EQ(draws[0].block.GetFloat("_Gray"), 0.25f);
    EXPECT_FALSE(draws[1].instanced);
    EXPECT_EQ(draws[1].count, 1);
    EXPECT_EQ(draws[1].matrices.at(0), m[2]);
    EXPECT_TRUE(draws[1].allCameras);
    // Camera A gets its own draw and the shared one, B only the shared one. Draws are counted, not
    // instances, so the five instances add one.
    EXPECT_EQ(DrawRecorder::CountFor(a), 2);
    EXPECT_EQ(DrawRecorder::CountFor(b), 1);

    Frame();
    EXPECT_TRUE(DrawRecorder::Draws().empty()) << "a frame without draws has none";
    Graphics::DrawMeshInstanced(mesh, 0, mat, m, 0);  // zero instances: nothing to draw
    EXPECT_TRUE(DrawRecorder::Draws().empty());
    Graphics::DrawMeshInstanced(mesh, 0, mat, m, 2, nullptr, Renderer::ShadowCastingMode::On, true, 0, b);
    ASSERT_EQ(DrawRecorder::Draws().size(), 1u);
    EXPECT_EQ(DrawRecorder::Draws()[0].targetCamera(), b);
    EXPECT_FALSE(DrawRecorder::Draws()[0].hasBlock);
}

// Draws of different blocks, some skipped for a frame, and a culling group
// with changing visibility: once every record has held its block, nothing
// allocates.
TEST_F(InstancedDrawTest, SteadyDrawsAndCullsAllocateNothing) {
    Camera* cam = MakeCamera("Cam");
    Mesh* mesh = NewMesh("m");
    Material* mat = NewMaterial("mat", true);
    const auto m = Matrices(600);
    MaterialPropertyBlock units, lines;
    std::vector<float> f(600, 1.0f);
    std::vector<Vector4> v(600);
    units.SetFloatArray("_FrameIndex", f);
    units.SetVectorArray("_ParticleColor", v);
    lines.SetMatrixArray("_RotaMatrix", m);
    // The group goes on reading this array after SetBoundingSpheres, which is how the loop can
    // move spheres without setting them again. It is declared before the group so that it outlives
    // it.
    std::array<BoundingSphere, 64> spheres{};
    CullingGroup group;
    group.set_targetCamera(cam);
    group.SetBoundingSpheres(spheres);
    group.SetBoundingSphereCount(64);
    int events = 0;
    group.onStateChanged = [&](const CullingGroupEvent&) { ++events; };

    // Puts a third of the spheres behind the camera each frame, a different third each time:
    // sphere 0 is behind at i = 0 and ahead at 1 and 2. The units draw is left out when i % 3 is
    // 1, which moves the lines draw to the first record. Records therefore have to take over
    // blocks of another shape without allocating.
    auto frame = [&](int i) {
        for (size_t k = 0; k < spheres.size(); ++k)
            spheres[k] = {{0, 0, (k + static_cast<size_t>(i)) % 3 ? 10.0f : -10.0f}, 1};
        Frame();
        if (i % 3 != 1) Graphics::DrawMeshInstanced(mesh, 0, mat, m, 100 + i % 5, &units);
        Graphics::DrawMeshInstanced(mesh, 0, mat, m, 600, &lines, Renderer::ShadowCastingMode::Off, false, 0, cam);
        Graphics::DrawMesh(mesh, m[1], mat, 0);
    };
    // The skipping repeats every 3 frames and the instance counts every 5, so the whole pattern
    // repeats every 15. Sixty frames run through it four times, leaving nothing new for the
    // counted frames.
    for (int i = 0; i < 60; ++i) frame(i);
    vaskor::test::AllocationCount counted;
    for (int i = 60; i < 120; ++i) frame(i);
    EXPECT_EQ(counted.Stop(), 0);
    // About two thirds of the 64 spheres change state each frame, so far more than 60 events
    // arrive. The check makes sure the group was at work while allocations were counted.
    EXPECT_GT(events, 60);
    // The last frame has i = 119, and 119 % 3 is 2, so the units draw was not skipped.
    EXPECT_EQ(DrawRecorder::Draws().size(), 3u);
}

// Writes down the camera's pre-cull and every event of one group, in order.
class CullLog : public MonoBehaviour, public ICameraRenderCallbacks {
public:
    // The group's handler writes here too, so one list shows the order of the pre-cull call and
    // the events.
    std::vector<std::string> lines;
    void OnPreCull(Camera&) override { lines.push_back("precull"); }
};

TEST_F(InstancedDrawTest, CullingGroupReportsVisibilityChangesInItsCamerasCull) {
    Camera* cam = MakeCamera("Cam");  // at the origin, looking down +z
    Camera* other = MakeCamera("Other", {0, 0, 100}, {0, 180, 0});
    auto* log = cam->gameObject()->AddComponent<CullLog>();
    std::array<BoundingSphere, 4> spheres{};
    spheres[0] = {{0, 0, 10}, 1};      // ahead
    spheres[1] = {{0, 0, -10}, 1};     // behind
    // It reaches from z -2.5 to 1.5, past the near plane at 0.3, so testing the centre alone would
    // get it wrong.
    spheres[2] = {{0, 0, -0.5f}, 2};   // behind the near plane, but reaching over it
    spheres[3] = {{0, 0, 10}, 1};      // past the count: never tested

    CullingGroup group;
    group.set_targetCamera(cam);
    group.SetBoundingSpheres(spheres);
    group.SetBoundingSphereCount(3);
    // Writes the index and then the flags. A sphere seen for the first time gives "0 in"; one that
    // leaves gives "0 out was", since wasVisible holds the state before the change.
    group.onStateChanged = [&](const CullingGroupEvent& e) {
        log->lines.push_back(std::to_string(e.index) + (e.hasBecomeVisible() ? " in" : "") +
                             (e.hasBecomeInvisible() ? " out" : "") + (e.wasVisible ? " was" : ""));
    };
    Frame();
    // Spheres start out as not visible, so sphere 1 behind the camera is no change and gives no
    // event. The pre-cull call comes first, which lets a handler there still move spheres for this
    // cull.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"precull", "0 in", "2 in"}));
    EXPECT_TRUE(group.IsVisible(0));
    EXPECT_FALSE(group.IsVisible(1));
    // Sphere 3 has the same place as sphere 0, but an index past the count reads as not visible.
    EXPECT_FALSE(group.IsVisible(3));

    log->lines.clear();
    Frame();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"precull"})) << "no change, no event";

    log->lines.clear();
    spheres[0].position = {0, 0, -10};  // written in place by the owner
    spheres[1].position = {0, 0, 10};
    Frame();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"precull", "0 out was", "1 in"}));

    // Leaving the count forgets the state silently; coming back reports again.
    log->lines.clear();
    group.SetBoundingSphereCount(1);
    EXPECT_FALSE(group.IsVisible(1));
    Frame();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"precull"}));
    group.SetBoundingSphereCount(2);
    Frame();
    // The log was not cleared in between, so it holds one pre-cull from the frame with count 1 and
    // one from the frame with count 2. Sphere 1 had been visible before, yet it comes in without
    // "was".
    EXPECT_EQ(log->lines, (std::vector<std::string>{"precull", "precull", "1 in"}));

    // A group of another camera is tested in that camera's cull only.
    CullingGroup far;
    far.set_targetCamera(other);
    // The other camera stands at z 100 and is turned to look down -z, so this sphere is 110 ahead
    // of it and behind the first. An event can come only from the second camera's cull.
    std::array<BoundingSphere, 1> behindCam{{{{0, 0, -10}, 1}}};
    far.SetBoundingSpheres(behindCam);
    far.SetBoundingSphereCount(1);
    int farEvents = 0;
    far.onStateChanged = [&](const CullingGroupEvent&) { ++farEvents; };
    Frame();
    EXPECT_EQ(farEvents, 1) << "ahead of the other camera";

    log->lines.clear();
    group.Dispose();
    // Sphere 1 was visible, so this move would give "1 out was" if the group were still tested.
    spheres[1].position = {0, 0, -10};
    Frame();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"precull"})) << "disposed: no more events";
    EXPECT_TRUE(group.disposed());
}

TEST_F(InstancedDrawTest, AHandlerMayDisposeGroupsDuringTheCull) {
    Camera* cam = MakeCamera("Cam");
    // Declared before the groups so that it outlives both, as they read it during the cull.
    std::array<BoundingSphere, 1> s{{{{0, 0, 10}, 1}}};
    auto first = std::make_unique<CullingGroup>();
    auto second = std::make_unique<CullingGroup>();
    int secondEvents = 0;
    for (auto* g : {first.get(), second.get()}) {
        g->set_targetCamera(cam);
        g->SetBoundingSpheres(s);
        g->SetBoundingSphereCount(1);
    }
    // Destroys a group that is still waiting its turn in the same cull. The cull has to notice the
    // gap instead of calling through the old pointer, and second's handler must not run.
    first->onStateChanged = [&](const CullingGroupEvent&) { second.reset(); };
    second->onStateChanged = [&](const CullingGroupEvent&) { ++secondEvents; };
    Frame();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondEvents, 0);
    Frame();  // the hole is gone; nothing dangles
}

TEST_F(InstancedDrawTest, AmbientProbeLightsEveryPositionAndBecomesShaderArrays) {
    SphericalHarmonicsL2 ambient;
    // Ambient light has no direction, so any normal must give the same colour back.
    ambient.AddAmbientLight(Color(0.2f, 0.4f, 0.6f));
    for (Vector3 n : {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)}) {
        const Color c = ambient.Evaluate(n);
        EXPECT_FLOAT_EQ(c.r, 0.2f);
        EXPECT_FLOAT_EQ(c.b, 0.6f);
    }
    LightProbes::set_ambientProbe(ambient);

    const std::vector<Vector3> positions = {{0, 0, 0}, {100, -5, 3}, {-1e4f, 0, 1e4f}};
    // The outputs may be longer than the positions, here 600 entries for 3. Only the first three
    // are written, so the rest can hold values of the caller's own.
    std::vector<SphericalHarmonicsL2> probes(600);
    std::vector<Vector4> occlusion(600);
    LightProbes::CalculateInterpolatedLightAndOcclusionProbes(positions, probes, occlusion);
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(probes[i], ambient);
        EXPECT_EQ(occlusion[i], Vector4(1, 1, 1, 1));
    }
    EXPECT_EQ(probes[3], SphericalHarmonicsL2{}) << "past the positions: untouched";
    // Two entries cannot take three results, so the call throws rather than writing past the end
    // or filling only part.
    std::vector<Vector4> tooShort(2);
    EXPECT_THROW(LightProbes::CalculateInterpolatedLightAndOcclusionProbes(positions, probes, tooShort),
                 std::invalid_argument);

    // A directional term lands where the shader's evaluation expects it.
    std::fill(probes.begin() + 3, probes.end(), ambient);
    probes[1](0, 3) = 0.5f;  // red, along x
    MaterialPropertyBlock block;
    block.CopySHCoefficientArraysFrom(probes);
    block.CopyProbeOcclusionArrayFrom(occlusion);
    // These pointers are read again after a later copy into the same block, so that copy must
    // write into the existing arrays and not replace them.
    const auto* ar = block.GetVectorArray(Shader::PropertyToID("_SHAr"));
    const auto* ab = block.GetVectorArray(Shader::PropertyToID("_SHAb"));
    const auto* c = block.GetVectorArray(Shader::PropertyToID("_SHC"));
    const auto* occ = block.GetVectorArray(Shader::PropertyToID("_ProbesOcclusion"));
    ASSERT_TRUE(ar && ab && c && occ);
    for (const char* name : MaterialPropertyBlock::kSHArrayNames)
        EXPECT_EQ(block.GetVectorArray(Shader::PropertyToID(name))->size(), 600u) << name;
    // The constant term lands in w and the directional ones in x, y and z, so pure ambient light
    // leaves the first three at zero.
    EXPECT_EQ((*ar)[0], Vector4(0, 0, 0, 0.2f));
    EXPECT_EQ((*ar)[1], Vector4(0.5f, 0, 0, 0.2f));
    EXPECT_FLOAT_EQ((*ab)[2].w, 0.6f);
    EXPECT_EQ((*c)[0], Vector4(0, 0, 0, 1));
    EXPECT_EQ((*occ)[2], Vector4(1, 1, 1, 1));
    EXPECT_EQ((*occ)[599], Vector4(0, 0, 0, 0)) << "copied whole, past the positions as it was";
    // Along +x the two terms add up: 0.2 + 0.5 = 0.7. Against it they give 0.2 - 0.5 = -0.3, and
    // the result is not clamped at zero.
    EXPECT_FLOAT_EQ(probes[1].Evaluate({1, 0, 0}).r, 0.7f);
    EXPECT_FLOAT_EQ(probes[1].Evaluate({-1, 0, 0}).r, -0.3f);

    // The arrays keep their length: a shorter copy fills the front.
    std::vector<SphericalHarmonicsL2> few(3, SphericalHarmonicsL2{});
    block.CopySHCoefficientArraysFrom(few);
    EXPECT_EQ(ar->size(), 600u);
    EXPECT_EQ((*ar)[0], Vector4(0, 0, 0, 0));
    // Entry 4 is past the three copied probes and keeps its ambient value.
    EXPECT_EQ((*ar)[4], Vector4(0, 0, 0, 0.2f));

    // A copy naming the prefix that changed converts every entry while the
    // block's arrays are new, and the prefix once they exist.
    MaterialPropertyBlock fresh;
    std::vector<SphericalHarmonicsL2> lit(600, ambient);
    fresh.CopySHCoefficientArraysFrom(lit, 1);
    fresh.CopyProbeOcclusionArrayFrom(std::vector<Vector4>(600, Vector4(1, 1, 1, 1)), 1);
    const auto* freshAr = fresh.GetVectorArray(Shader::PropertyToID("_SHAr"));
    ASSERT_TRUE(freshAr);
    // Entry 599 is far beyond the named prefix of 1 but is filled, because the first copy creates
    // the arrays. Left alone, it would hold no light.
    EXPECT_EQ((*freshAr)[599], Vector4(0, 0, 0, 0.2f));
    EXPECT_EQ((*fresh.GetVectorArray(Shader::PropertyToID("_ProbesOcclusion")))[599], Vector4(1, 1, 1, 1));
    // The change is in entry 0, inside the prefix of 1 that the next copy names. A change further
    // back would need a longer prefix to be sure of arriving.
    lit[0](0, 3) = 0.5f;
    fresh.CopySHCoefficientArraysFrom(lit, 1);
    EXPECT_EQ((*freshAr)[0], Vector4(0.5f, 0, 0, 0.2f));
}

TEST_F(InstancedDrawTest, MatrixArraysKeepTheirLength) {
    MaterialPropertyBlock block;
    std::vector<Matrix4x4> six(6, Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1}));
    EXPECT_TRUE(block.SetMatrixArray("_RotaMatrix", six));
    EXPECT_FALSE(block.SetMatrixArray("_RotaMatrix", Matrices(7))) << "longer: cut, with an error";
    const auto* got = block.GetMatrixArray(Shader::PropertyToID("_RotaMatrix"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 6u);
    // A false result does not mean that nothing was written: the first six matrices were taken.
    // Entry 5 now stands at x 5, not at the old (1, 2, 3).
    EXPECT_EQ((*got)[5], Matrices(7)[5]);
    EXPECT_TRUE(console_->Contains("exceeds previous array size"));
}

}  // namespace
