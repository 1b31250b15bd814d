/*
 * Checks the built-in meshes and the templates made from them, the limits of the quality settings
 * and the screen size, the visibility callbacks that culling sends, and the tangents computed for
 * a mesh. Most cases are tables of inputs and expected results, run through one loop. Quality
 * settings and screen size are static state of the engine, so a test that changes them affects
 * what later calls read until Restart sets the engine up anew. The callback test instead runs
 * whole frames and compares the recorded calls in order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Assets.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RendererCallbacks.h"
#include "engine/render/Rendering.h"

namespace {

using namespace engine;

class QualityAndPrimitivesTest : public vaskor::test::RenderTest {};

TEST_F(QualityAndPrimitivesTest, PrimitiveMeshesHaveTheirTriangleCountsAndValidIndices) {
    // Each name is expected from both PrimitiveTypeName and the mesh itself. The flat shapes have
    // a size of exactly zero on one axis: y for the plane, z for the quad.
    struct Row { PrimitiveType type; const char* name; int triangles; Vector3 size; } rows[] = {
        {PrimitiveType::Sphere, "Sphere", 768, {1, 1, 1}},   {PrimitiveType::Capsule, "Capsule", 832, {1, 2, 1}},
        {PrimitiveType::Cylinder, "Cylinder", 80, {1, 2, 1}}, {PrimitiveType::Cube, "Cube", 12, {1, 1, 1}},
        {PrimitiveType::Plane, "Plane", 200, {10, 0, 10}},    {PrimitiveType::Quad, "Quad", 2, {1, 1, 0}},
    };
    for (const Row& r : rows) {
        Mesh* m = Primitives::GetMesh(r.type);
        ASSERT_NE(m, nullptr) << r.name;
        EXPECT_EQ(PrimitiveTypeName(r.type), r.name);
        EXPECT_EQ(m->name(), r.name);
        // The index list holds three entries for each triangle, so the cube's 12 triangles make
        // 36.
        EXPECT_EQ(static_cast<int>(m->triangles.size()), r.triangles * 3) << r.name;
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        std::set<int> used;
        for (size_t i = 0; i < m->triangles.size(); i += 3) {
            const int a = m->triangles[i], b = m->triangles[i + 1], c = m->triangles[i + 2];
            // This has to be an ASSERT: the indices are used to read vertices right below, and a
            // bad one must end the test before that.
            for (int v : {a, b, c}) ASSERT_TRUE(v >= 0 && v < static_cast<int>(m->vertices.size())) << r.name;
            // No degenerate triangles: three distinct positions.
            EXPECT_FALSE(m->vertices[a] == m->vertices[b] || m->vertices[b] == m->vertices[c] ||
                         m->vertices[a] == m->vertices[c])
                << r.name << " triangle " << i / 3;
        }
        const Vector3 size = m->bounds().size;
        EXPECT_TRUE(vaskor::test::Near(size, r.size, 0.01f)) << r.name;  // rings fall between the axes
        EXPECT_EQ(Primitives::GetMesh(r.type), m) << "made once";
    }
    // Values outside the enum, one above and one below, give null and an empty name.
    EXPECT_EQ(Primitives::GetMesh(static_cast<PrimitiveType>(6)), nullptr);
    EXPECT_TRUE(PrimitiveTypeName(static_cast<PrimitiveType>(-1)).empty());
}

TEST_F(QualityAndPrimitivesTest, BuiltinTemplatesCarryTheMeshAndABoundedRenderer) {
    // An unknown name gives null and not some default shape.
    EXPECT_EQ(Primitives::GetTemplate("Cone"), nullptr);
    const Prefab* cube = Primitives::GetTemplate("Cube");
    ASSERT_NE(cube, nullptr);
    GameObject* go = cube->Instantiate();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Cube(Clone)");
    auto* filter = go->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), Primitives::GetMesh(PrimitiveType::Cube));
    auto* renderer = go->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The instance already has the cube's unit box as its bounds, though nothing here sets it.
    EXPECT_TRUE(vaskor::test::Near(renderer->localBounds().size, {1, 1, 1}, 1e-5f));
}

TEST_F(QualityAndPrimitivesTest, QualitySettingsKeepTheirValuesInRangeAndShutdownResetsThem) {
    // These values differ from the defaults expected at the end, so the reset by Restart can be
    // seen.
    QualitySettings::set_shadows(ShadowQuality::HardOnly);
    QualitySettings::set_shadowResolution(ShadowResolution::VeryHigh);
    // Values are rounded down to the nearest of 0, 1, 2, 4 and 8: 3 gives 2, 7 gives 4, 64 gives
    // 8, and a negative number gives 0.
    struct Row { int in, out; } aa[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {64, 8}};
    for (Row r : aa) {
        QualitySettings::set_antiAliasing(r.in);
        EXPECT_EQ(QualitySettings::antiAliasing(), r.out) << r.in;
    }
    QualitySettings::set_masterTextureLimit(-1);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);
    QualitySettings::set_masterTextureLimit(99);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), QualitySettings::kMaxTextureLimit);
    QualitySettings::set_pixelLightCount(-2);
    EXPECT_EQ(QualitySettings::pixelLightCount(), 0);
    Restart();
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    EXPECT_EQ(QualitySettings::shadowResolution(), ShadowResolution::Medium);
    EXPECT_EQ(QualitySettings::pixelLightCount(), 4);
}

// Setting the game's resolution changes Screen's width and height but leaves the display's 1920 x
// 1080 alone. Only the call with two arguments, the host's, changes both.
TEST_F(QualityAndPrimitivesTest, TheGameResolutionIsItsOwnBesideTheDisplays) {
    Camera* cam = MakeCamera("Cam");
    Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution().width, 1920);
    EXPECT_EQ(Screen::currentResolution().height, 1080);
    // A camera without a target texture takes its pixel size from the game's resolution, not from
    // the display.
    EXPECT_EQ(cam->pixelWidth(), 1280);
    // Zero and negative sizes are both raised to 1, so a ratio of width to height can still be
    // computed.
    Screen::SetResolution(0, -5, false);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::SetResolution(2400, 1080);  // the host: a new display
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::currentResolution().width, 2400);
}

// Records the renderer callbacks of its object.
class Watcher : public MonoBehaviour, public IRendererCallbacks {
    ENGINE_CLASS("Test.Watcher")
public:
    // All three callbacks write to one list, so their order relative to each other can be checked
    // too.
    std::vector<std::string> calls;
    void OnWillRenderObject(Camera& c) override { calls.push_back("will:" + c.gameObject()->name()); }
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

// OnWillRenderObject comes once for each camera that sees the object. Visible and invisible come
// only on a change, after the cameras are done, and count for all cameras together.
TEST_F(QualityAndPrimitivesTest, CullingCallsTheRendererCallbacksOfTheObject) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    // The higher depth makes B render after A, which fixes the order of the two "will" entries.
    b->set_depth(1);
    MeshRenderer* box = MakeBox("Box", {0, 0, 10});
    auto* w = box->gameObject()->AddComponent<Watcher>();
    Frame();
    EXPECT_EQ(w->calls, (std::vector<std::string>{"will:A", "will:B", "visible"}));
    w->calls.clear();
    Frame();
    EXPECT_EQ(w->calls, (std::vector<std::string>{"will:A", "will:B"})) << "visible once";
    w->calls.clear();
    // The box was at z = 10 in front of both cameras; at -10 neither sees it, so no "will" call
    // comes, only the change.
    box->transform()->SetPosition({0, 0, -10});  // behind both cameras
    Frame();
    EXPECT_EQ(w->calls, (std::vector<std::string>{"invisible"}));
    w->calls.clear();
    box->transform()->SetPosition({0, 0, 10});
    // The renderer stays enabled, so the box does become visible in this frame; only the call to
    // the sleeping watcher is left out.
    w->set_enabled(false);
    Frame();
    EXPECT_TRUE(w->calls.empty()) << "a disabled component hears nothing";
    w->set_enabled(true);
    box->set_enabled(false);
    Frame();
    // Visibility is tracked for the renderer, not for the listener, so the watcher hears
    // "invisible" without ever having heard the matching "visible".
    EXPECT_EQ(w->calls, (std::vector<std::string>{"invisible"})) << "seen last pass while the watcher slept";
}

TEST_F(QualityAndPrimitivesTest, PostProcessLayerAndMeshFilterAreCreatableByName) {
    RegisterRenderComponents();
    auto* go = GameObject::Create("Cam");
    // The cast checks the type that was made and also covers a failed creation, because a null
    // pointer stays null.
    EXPECT_NE(dynamic_cast<PostProcessLayer*>(go->AddComponent("Engine.Rendering.PostProcessing.PostProcessLayer")), nullptr);
    EXPECT_NE(dynamic_cast<MeshFilter*>(go->AddComponent("Engine.MeshFilter")), nullptr);
}

}  // namespace

// The tangent points where u grows. Its w is the sign that turns normal cross tangent into the
// direction where v grows, so mirroring v changes only w.
TEST_F(QualityAndPrimitivesTest, TangentsFollowTheUDirectionAndFlipWithAMirroredV) {
    struct Case {
        const char* name;
        std::vector<Vector2> uv;
        Vector4 tangent;
    };
    const Case cases[] = {
        // Facing -z, as the built-in quad: its bitangent (+y) is the normal
        // cross the tangent turned round, w -1.
        {"u along x", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 0, 0, -1}},
        {"u along -x", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {-1, 0, 0, 1}},
        {"v mirrored", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {1, 0, 0, 1}},
        {"no uvs", {}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        // The winding sets the normal: for 0, 2, 1 the edges (1,1,0) and (1,0,0) have the cross
        // product (0,0,-1).
        m.triangles = {0, 2, 1, 0, 3, 2};  // facing -z
        m.uv = c.uv;
        // Normals come first, because the sign in w is worked out from them.
        m.RecalculateNormals();
        m.RecalculateTangents();
        ASSERT_EQ(m.tangents.size(), 4u) << c.name;
        for (const Vector4& t : m.tangents) {
            EXPECT_NEAR(t.x, c.tangent.x, 1e-5) << c.name;
            EXPECT_NEAR(t.y, c.tangent.y, 1e-5) << c.name;
            EXPECT_NEAR(t.z, c.tangent.z, 1e-5) << c.name;
            // w is a sign, exactly 1 or -1, so it is compared without a tolerance.
            EXPECT_EQ(t.w, c.tangent.w) << c.name;
        }
    }
}
