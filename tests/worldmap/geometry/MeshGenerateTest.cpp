/*
 * Checks the generators for flat sectors, rings and dashed circles, and the curved wall that is
 * attached to an object as a mesh collider. A table of build functions compares counts, chosen
 * points and leading indices with hand-worked values. Further tests cover the ring that falls back
 * to a sector, repeated wall calls, and counts that must be refused before anything is attached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "support/EngineFixture.h"
#include "worldmap/geometry/MeshGenerate.h"

namespace {

using engine::Mesh;
using engine::Vector3;
using vaskor::worldmap::MeshGenerate;

class MeshGenerateTest : public vaskor::test::EngineTest {};

void ExpectMeshNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// The point at radius r and angle a on the map's clockwise circle.
Vector3 At(float r, float a) {
    const float rad = a * engine::kDeg2Rad;
    return {r * std::cos(rad), 0, -r * std::sin(rad)};
}

// The wall's mesh: the one a new collider on the object uses.
Mesh* WallOf(engine::GameObject* go) {
    auto* c = go->GetComponent<engine::MeshCollider>();
    return c ? c->sharedMesh() : nullptr;
}

TEST_F(MeshGenerateTest, GeneratorsBuildTheirVerticesAndTriangles) {
    auto* wallObj = engine::GameObject::Create("Wall");
    struct Case {
        const char* name;
        std::function<Mesh*()> build;
        size_t vertices, indices;
        std::vector<std::pair<size_t, Vector3>> points;  // vertex index -> position
        std::vector<int> firstIndices;
    };
    // A sector of 2 steps has a centre plus 3 rim points; a ring has 3 outer points, then 3 inner
    // ones. The dash count is the radius times the third argument, rounded down: 2 * 3 = 6 dashes,
    // 60 degrees apart and half filled, hence 30 degrees long. A radius of 0.2 gives 0.6, so no
    // dash and an empty mesh.
    const Case cases[] = {
        {"sector", [] { return MeshGenerate::GenSectorMesh(1, 90, 2); }, 4, 6,
         {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {0.7071f, 0, -0.7071f}}, {3, {0, 0, -1}}}, {0, 1, 2, 0, 2, 3}},
        {"ring", [] { return MeshGenerate::GenRingMesh(2, 1, 90, 2); }, 6, 12,
         {{0, {2, 0, 0}}, {2, {0, 0, -2}}, {3, {1, 0, 0}}, {5, {0, 0, -1}}}, {4, 3, 0, 1, 4, 0, 5, 4, 1, 2, 5, 1}},
        {"dashes", [] { return MeshGenerate::GenDottedCircleMesh(2, 0.2f, 3, 0.5f); }, 24, 36,
         {{0, At(2, 0)}, {1, At(2, 30)}, {2, At(1.8f, 0)}, {3, At(1.8f, 30)}, {4, At(2, 60)}, {21, At(2, 330)}},
         {0, 1, 2, 2, 1, 3, 4, 5, 6}},
        {"no dashes", [] { return MeshGenerate::GenDottedCircleMesh(0.2f, 0.1f, 3, 0.5f); }, 0, 0, {}, {}},
        {"wall", [wallObj] {
             // The step is 360 / 36 = 10 degrees, so 90 degrees need 9 steps and 10 columns. A
             // column has 4 vertices, bottom and top at radius 5, then at radius 6: 40 in total.
             // The triangles join 0, 1, 4 and 5, the radius 5 face, with 9 * 6 = 54 indices.
             // Angles start at +z and turn towards +x.
             MeshGenerate::AddSector3D(wallObj, 5, 2, 36, 0, 90);
             return WallOf(wallObj);
         },
         40, 54,
         {{0, {0, 0, 5}}, {1, {0, 2, 5}}, {2, {0, 0, 6}}, {3, {0, 2, 6}},
          {4, {5 * std::sin(10 * engine::kDeg2Rad), 0, 5 * std::cos(10 * engine::kDeg2Rad)}}, {36, {5, 0, 0}}},
         {0, 1, 4, 4, 1, 5, 4, 5, 8}},
    };
    for (const Case& c : cases) {
        Mesh* m = c.build();
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(m->triangles.size(), c.indices) << c.name;
        for (auto& [i, p] : c.points) {
            ASSERT_LT(i, m->vertices.size()) << c.name;
            ExpectMeshNear(m->vertices[i], p, std::string(c.name) + " vertex " + std::to_string(i));
        }
        ASSERT_GE(m->triangles.size(), c.firstIndices.size()) << c.name;
        EXPECT_EQ(std::vector<int>(m->triangles.begin(), m->triangles.begin() + c.firstIndices.size()), c.firstIndices)
            << c.name;
    }
}

TEST_F(MeshGenerateTest, RingWithoutInnerRadiusIsTheSector) {
    for (float inner : {0.0f, -1.0f}) {
        // Five steps make a sector of 7 vertices and 15 indices, whereas a true ring would have 12
        // and 30, so equality shows that the fallback was taken.
        Mesh* ring = MeshGenerate::GenRingMesh(3, inner, 120, 5);
        Mesh* sector = MeshGenerate::GenSectorMesh(3, 120, 5);
        EXPECT_EQ(ring->vertices, sector->vertices);
        EXPECT_EQ(ring->triangles, sector->triangles);
    }
}

TEST_F(MeshGenerateTest, WallStartsAtItsAngleAndEachCallAddsACollider) {
    auto* go = engine::GameObject::Create("Wall");
    MeshGenerate::AddSector3D(go, 5, 1, 4, 90, 180);  // step 90: three columns
    MeshGenerate::AddSector3D(go, 5, 1, 360, 0, 0);   // one column, no triangles
    auto colliders = go->GetComponents<engine::MeshCollider>();
    ASSERT_EQ(colliders.size(), 2u);
    Mesh* first = colliders[0]->sharedMesh();
    ASSERT_EQ(first->vertices.size(), 12u);
    ExpectMeshNear(first->vertices[0], {5, 0, 0}, "forward turned by 90");
    // Vertex 8 opens the third column, two steps of 90 past the start: 90 + 180 = 270 degrees.
    ExpectMeshNear(first->vertices[8], {-5, 0, 0}, "forward turned by 270");
    EXPECT_EQ(first->triangles.size(), 12u);
    EXPECT_EQ(colliders[1]->sharedMesh()->vertices.size(), 4u);
    EXPECT_TRUE(colliders[1]->sharedMesh()->triangles.empty());
}

TEST_F(MeshGenerateTest, CountsOutsideTheirRangeAreRefused) {
    auto* go = engine::GameObject::Create("Wall");
    const std::function<void()> refused[] = {
        [go] { MeshGenerate::AddSector3D(go, 5, 1, 0, 0, 90); },    // 360 div 0
        [go] { MeshGenerate::AddSector3D(go, 5, 1, 361, 0, 90); },  // step 0
        [go] { MeshGenerate::AddSector3D(go, 5, 1, -4, 0, 90); },
        [go] { MeshGenerate::AddSector3D(go, 5, 1, 36, 0, -10); },
        [go] { MeshGenerate::AddSector3D(go, 5, 1, 360, 0, 2000000000); },
        [] { MeshGenerate::GenSectorMesh(1, 90, 0); },
        [] { MeshGenerate::GenRingMesh(2, 1, 90, -3); },
        [] { MeshGenerate::GenSectorMesh(1, 90, 1 << 30); },
        [] { MeshGenerate::GenDottedCircleMesh(1e9f, 0.1f, 3, 0.5f); },
    };
    for (size_t i = 0; i < std::size(refused); ++i) EXPECT_THROW(refused[i](), std::invalid_argument) << "case " << i;
    // The refused walls left no collider behind, so the arguments are checked before the component
    // is added.
    EXPECT_EQ(go->GetComponent<engine::MeshCollider>(), nullptr);
    // A step of 1 degree over 359 degrees gives 360 columns, one short of closing the circle onto
    // its first column.
    MeshGenerate::AddSector3D(go, 5, 1, 360, 0, 359);  // the largest count is fine
    ASSERT_NE(WallOf(go), nullptr);
    EXPECT_EQ(WallOf(go)->vertices.size(), 360u * 4);
}

}  // namespace
