/*
 * Checks how point outlines are cut into triangle lists and how those lists become meshes with
 * colliders and border texture coordinates. The helpers at the top build flat outlines, run the
 * cutter on a fresh index list and compare the summed triangle area with the outline's own area,
 * so the concave cases need no fixed triangle order. The mesh tests then go through the creator,
 * which takes outlines lying in the x, z plane, and look at what it leaves on the game object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"
#include "worldmap/geometry/MeshCreater.h"
#include "worldmap/geometry/Triangulation.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using vaskor::worldmap::MeshCreater;
using vaskor::worldmap::Triangulation;

std::vector<Vector3> Xy(std::initializer_list<Vector2> pts) {
    std::vector<Vector3> out;
    for (Vector2 p : pts) out.push_back({p.x, p.y, 0});
    return out;
}

std::vector<int32_t> Iota(size_t n) {
    std::vector<int32_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The cutter takes the index list by reference and removes vertices from it as it goes, so each
// call gets its own list, numbered from 0, and what remains is dropped.
std::vector<int32_t> Cut(std::vector<Vector3> pts) {
    std::vector<int32_t> idx = Iota(pts.size());
    return Triangulation::WidelyTriangleIndex(pts, idx);
}

// Shoelace area of a polygon or a triangle list in the x, y plane.
double Area(const std::vector<Vector3>& p) {
    // The sum is kept in double because the cross products of the star's coordinates are large
    // against their differences. The absolute value at the end makes clockwise and
    // counter-clockwise outlines compare alike.
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector3 u = p[i], v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::fabs(a) / 2;
}
double TriangleArea(const std::vector<Vector3>& p, const std::vector<int32_t>& t) {
    double sum = 0;
    // Each triangle adds its unsigned area, so overlapping triangles or ones outside the outline
    // push the total above the outline's area instead of cancelling out.
    for (size_t i = 0; i + 2 < t.size(); i += 3) sum += Area({p[t[i]], p[t[i + 1]], p[t[i + 2]]});
    return sum;
}

class TriangulationTest : public vaskor::test::EngineTest {};

TEST_F(TriangulationTest, ConvexOutlinesAreFans) {
    const auto square = Xy({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(Cut(square), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    // A closing point equal to the first adds no triangle.
    const auto closed = Xy({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_EQ(Triangulation::ConvexTriangleIndex(closed, Iota(5)), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(Cut(closed), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    // The fan emits the caller's indices.
    EXPECT_EQ(Triangulation::ConvexTriangleIndex(square, std::vector<int32_t>{7, 8, 9, 10}),
              (std::vector<int32_t>{7, 8, 9, 7, 9, 10}));
    // Two points enclose nothing: the result is an empty list, not an error.
    EXPECT_TRUE(Cut(Xy({{0, 0}, {1, 0}})).empty());
}

TEST_F(TriangulationTest, ConcaveOutlinesAreCoveredExactly) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        size_t triangles;
    };
    // A simple outline of n points gives n - 2 triangles: 6 points give 4 for the L, 12 give 10
    // for the comb. The comb runs clockwise, so the cutter has to cope with both windings.
    std::vector<Case> cases = {
        {"L hexagon", Xy({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}), 4},
        {"arrow", Xy({{0, 0}, {4, 2}, {0, 4}, {1, 2}}), 2},
        {"U", Xy({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}), 6},
        {"comb, clockwise", Xy({{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 1}, {4, 1}, {4, 3}, {5, 3}, {5, 0}, {0, 0}}), 10},
    };
    // A long star: the clipper loops once per point, whatever the count.
    std::vector<Vector3> star;
    // Radii alternate between 100 and 60, so every odd point is a reflex corner and cannot be cut
    // until a neighbour has gone.
    for (int i = 0; i < 1000; ++i) {
        const float a = static_cast<float>(i) * 2 * engine::kPi / 1000, r = i % 2 ? 60.0f : 100.0f;
        star.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    cases.push_back({"star of 1000", star, 998});
    for (const Case& c : cases) {
        std::vector<int32_t> tris = Cut(c.points);
        EXPECT_EQ(tris.size(), c.triangles * 3) << c.name;
        EXPECT_NEAR(TriangleArea(c.points, tris), Area(c.points), Area(c.points) * 1e-4) << c.name;
    }
}

TEST_F(TriangulationTest, InsideTestCountsCrossingsAboveThePoint) {
    // At (1, 1) only the top edge lies above, one crossing, so inside. At (3, 1) and (1, 3) no
    // edge lies above.
    const auto square = Xy({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_TRUE(Triangulation::IsInside({1, 1, 0}, square));
    EXPECT_FALSE(Triangulation::IsInside({3, 1, 0}, square));
    EXPECT_FALSE(Triangulation::IsInside({1, 3, 0}, square));
    // Left out, the square's third corner no longer closes it round (1.5, 1.8).
    EXPECT_TRUE(Triangulation::IsInside({1.5f, 1.8f, 0}, square));
    // Without corner 2 the outline is the triangle (0, 0), (2, 0), (0, 2). Its slanted side is at
    // y = 0.5 for x = 1.5, below the point, so nothing is crossed above it.
    EXPECT_FALSE(Triangulation::IsInside({1.5f, 1.8f, 0}, square, 2));
}

TEST_F(TriangulationTest, NoEarLogsAndKeepsWhatWasCut) {
    // A crossed outline: one ear is cut, then every candidate is reflex or
    // holds a point.
    std::vector<Vector3> pts = Xy({{4, 4}, {3, 1}, {3, 2}, {2, 3}, {4, 0}, {1, 0}});
    std::vector<int32_t> idx = Iota(pts.size());
    // The single ear is 2, 3, 4. Its middle vertex 3 leaves the index list, and the triangle is
    // still returned although the rest cannot be cut.
    EXPECT_EQ(Triangulation::WidelyTriangleIndex(pts, idx), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_TRUE(console_->Contains("数据有误找不到可划分顶点"));
    EXPECT_EQ(idx, (std::vector<int32_t>{0, 1, 2, 4, 5}));  // the points left when it gave up
}

class MeshCreaterTest : public vaskor::test::EngineTest {};

TEST_F(MeshCreaterTest, PolygonMeshGoesToTheFilterAndAConcaveCollider) {
    auto* obj = engine::GameObject::Create("Area");
    // An L on the ground; y rides along.
    const std::vector<Vector3> pts = {{0, 1, 0}, {2, 1, 0}, {2, 1, 1}, {1, 1, 1}, {1, 1, 2}, {0, 1, 2}};
    auto diy = MeshCreater::CreatePolygon2DMesh(obj, pts);
    ASSERT_TRUE(diy);
    engine::Mesh* mesh = diy->mesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices, pts);
    // Six points give 4 triangles, hence 12 indices. With y the same everywhere, this works only
    // if the outline is cut in the x, z plane.
    EXPECT_EQ(mesh->triangles.size(), 12u);
    EXPECT_EQ(mesh->name(), "Area");
    EXPECT_TRUE(mesh->isDynamic());
    EXPECT_EQ(obj->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
    auto* collider = obj->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // A convex collider would fill in the notch of the L.
    EXPECT_FALSE(collider->convex);
    EXPECT_EQ(collider->sharedMesh(), mesh);
    EXPECT_EQ(MeshCreater::CreatePolygon2DMesh(nullptr, pts), nullptr);
}

TEST_F(MeshCreaterTest, MaskUvsRunRoundTheBorderInReverse) {
    auto* obj = engine::GameObject::Create("Mask");
    auto* material = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("UI/Mask")));
    const std::vector<Vector3> square = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    EXPECT_EQ(MeshCreater::BorderUVs(square), (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    auto diy = MeshCreater::CreateMeshMask(obj, square, material);
    ASSERT_TRUE(diy);
    EXPECT_EQ(diy->mesh->uv, (std::vector<Vector2>{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(diy->mesh->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(obj->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);

    // A 3 x 1 rectangle: the long sides take 3/8 of the border each.
    const auto uv = MeshCreater::BorderUVs(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 0, 1}, {0, 0, 1}});
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_NEAR(uv[1].y, 0.5f, 1e-5f);   // s = 0.5 (the closing side, 1 of 8)
    EXPECT_NEAR(uv[2].x, 1.0f, 1e-5f);   // s = 2
    EXPECT_NEAR(uv[3].y, 0.5f, 1e-5f);   // s = 2.5, down the right side
    // All points in one place: no share of the border, no NaN.
    for (Vector2 p : MeshCreater::BorderUVs(std::vector<Vector3>{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}})) EXPECT_EQ(p, (Vector2{0, 0}));
}

}  // namespace
