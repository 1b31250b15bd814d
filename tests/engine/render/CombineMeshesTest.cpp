/*
 * Checks that several meshes can be joined into one, and that a game object can be stripped down
 * to chosen component types. The combine tests build small source meshes, pass a list of mesh,
 * sub-mesh and matrix entries to CombineMeshes, and read the result from a separate target. They
 * cover index shifting, missing vertex data, refused sources and the change to wide indices. The
 * last test counts what DestroyComponentsExcept removes and looks at what is left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/ComponentStrip.h"
#include "engine/render/CombineMeshes.h"
#include "engine/render/Light.h"
#include "RenderFixture.h"

namespace {

using namespace engine;

class CombineMeshesTest : public vaskor::test::RenderTest {
protected:
    // A triangle in the xz plane facing up, with a second sub-mesh of one
    // more triangle over the same vertices.
    static Mesh* Quad(const std::string& name, bool withUV = true) {
        // KeepAsset takes the shared pointer, which lets the tests work with plain Mesh pointers.
        auto* m = static_cast<Mesh*>(KeepAsset(std::make_shared<Mesh>()));
        m->set_name(name);
        m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
        m->normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        // Without UVs the array stays empty, which gives the combine a source that lacks data its
        // neighbour has.
        if (withUV) m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        m->triangles = {0, 2, 1};
        // The list assigned above becomes sub-mesh 0. The count has to grow before index 1 can be
        // filled.
        m->set_subMeshCount(2);
        const int second[] = {1, 2, 3};
        // An ASSERT would not compile here, because it returns without a value from a function
        // that returns a pointer.
        EXPECT_TRUE(m->SetTriangles(second, 1));
        return m;
    }
    static Mesh* Target() { return static_cast<Mesh*>(KeepAsset(std::make_shared<Mesh>())); }
};

TEST_F(CombineMeshesTest, SourcesAreMovedByTheirMatricesAndMerged) {
    Mesh* a = Quad("a");
    Mesh* b = Quad("b", false);
    // Scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), is unchanged by a turn
    // about x, and ends at (12, 0, 0).
    const Matrix4x4 turn = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler({90, 0, 0}), {2, 2, 2});
    const CombineInstance combine[] = {{a, 0, Matrix4x4::identity()}, {b, 1, turn}};
    Mesh* out = Target();
    ASSERT_TRUE(CombineMeshes(*out, combine));
    // All four vertices of each source are copied, although the chosen sub-mesh uses three of
    // them.
    ASSERT_EQ(out->vertices.size(), 8u);
    EXPECT_EQ(out->subMeshCount(), 1);
    // Indices of b are shifted by the four vertices of a, so {1, 2, 3} becomes {5, 6, 7}.
    EXPECT_EQ(out->triangles, (std::vector<int>{0, 2, 1, 5, 6, 7}));
    EXPECT_TRUE(Approximately(out->vertices[5], turn.MultiplyPoint3x4({1, 0, 0}), 1e-4f));
    EXPECT_TRUE(Approximately(out->vertices[5], {12, 0, 0}, 1e-4f));
    EXPECT_TRUE(Approximately(out->normals[4], Quaternion::Euler({90, 0, 0}) * Vector3{0, 1, 0}, 1e-4f))
        << "normals turn with the matrix and stay unit length";
    ASSERT_EQ(out->uv.size(), 8u);
    EXPECT_EQ(out->uv[3], (Vector2{1, 1}));
    EXPECT_EQ(out->uv[6], (Vector2{0, 0})) << "a source without UVs gets zeros";

    const CombineInstance apart[] = {{a, 0, turn}, {b, 1, turn}};
    // The two flags turn off merging and the matrices. The target still holds the earlier result,
    // which this call has to replace.
    ASSERT_TRUE(CombineMeshes(*out, apart, false, false));
    EXPECT_EQ(out->subMeshCount(), 2);
    EXPECT_EQ(out->GetTriangles(1), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(out->vertices[5], (Vector3{1, 0, 0})) << "without matrices the vertices stay put";
}

TEST_F(CombineMeshesTest, RefusedSourcesLeaveTheTargetAlone) {
    Mesh* a = Quad("a");
    Mesh* locked = Quad("locked");
    locked->isReadable = false;
    Mesh* out = Target();
    const CombineInstance first[] = {{a, 0, {}}};
    // Fills the target with four vertices first, so a refused call that cleared it or appended to
    // it would show up in the count.
    ASSERT_TRUE(CombineMeshes(*out, first));
    const struct {
        CombineInstance ci;
        const char* why;
    } cases[] = {{{locked, 0, {}}, "not readable"}, {{a, 2, {}}, "no sub-mesh 2"}, {{out, 0, {}}, "the target itself"},
                 {{nullptr, 0, {}}, "has no mesh"}};
    for (const auto& c : cases) {
        console_->Clear();
        // The good source comes first, so the bad one must be found before anything is written to
        // the target.
        const CombineInstance list[] = {{a, 0, {}}, c.ci};
        EXPECT_FALSE(CombineMeshes(*out, list)) << c.why;
        EXPECT_TRUE(console_->Contains(c.why)) << c.why;
        EXPECT_EQ(out->vertices.size(), 4u) << c.why;
    }
    const std::shared_ptr<Asset> copy = locked->Clone();
    EXPECT_FALSE(static_cast<Mesh&>(*copy).isReadable) << "a copy is as readable as its original";
}

TEST_F(CombineMeshesTest, ManyVerticesSwitchToWideIndices) {
    auto* big = static_cast<Mesh*>(KeepAsset(std::make_shared<Mesh>()));
    big->vertices.resize(40000);
    big->triangles = {0, 1, 39999};
    // Each source fits in 16-bit indices alone, but together they have 80000 vertices, and the
    // last index is 40000 + 39999 = 79999.
    const CombineInstance twice[] = {{big, 0, {}}, {big, 0, {}}};
    Mesh* out = Target();
    ASSERT_TRUE(CombineMeshes(*out, twice));
    EXPECT_EQ(out->indexFormat, Mesh::IndexFormat::UInt32);
    EXPECT_EQ(out->triangles.back(), 79999);
}

TEST_F(CombineMeshesTest, TrimmingKeepsTheTransformAndTheNamedKinds) {
    auto* go = GameObject::Create("Rig");
    go->AddComponent<Camera>();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    Ref<Light> light(go->AddComponent<Light>());
    Ref<MeshRenderer> renderer(go->AddComponent<MeshRenderer>());
    // The light and the renderer are counted. The transform survives without being named, so two
    // components remain.
    EXPECT_EQ(DestroyComponentsExcept<Camera>(go), 2);
    EXPECT_FALSE(light);
    EXPECT_FALSE(renderer);
    ASSERT_EQ(go->components().size(), 2u);
    EXPECT_NE(go->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(go->components()[0].get(), go->transform());
    // With nothing left to remove, and with a null object, the result is zero.
    EXPECT_EQ(DestroyComponentsExcept<Camera>(go), 0);
    EXPECT_EQ(DestroyComponentsExcept<Camera>(nullptr), 0);
}

}  // namespace
