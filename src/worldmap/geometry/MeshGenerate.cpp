/*
 * Computes the points and indices of circular shapes and hands them to NewMesh; the wall's mesh
 * then goes on to a collider. The builders check their counts before they reserve anything, so a
 * refused call leaves no mesh behind. Index formulas rely on the order in which the points were
 * stored, so the two must be changed together. Nothing is kept between calls.
 */
#include "worldmap/geometry/MeshGenerate.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "worldmap/geometry/NewMesh.h"

namespace vaskor::worldmap {

using engine::Vector2;
using engine::Vector3;

namespace {

// The point at radius r and angle a (degrees), turning clockwise seen from
// above.
Vector3 OnCircle(float r, float a) {
    // With r = 2 and a = 90 the point is about (0, 0, -2).
    const float rad = a * engine::kDeg2Rad;
    return {r * std::cos(rad), 0, -r * std::sin(rad)};
}

// The vertex number is 64-bit so that count + 2 or 2 * (count + 1) cannot overflow before it is
// tested. The limit admits 65534 segments for a sector and 32767 for a ring.
void CheckSegments(const char* member, int32_t count, int64_t vertices) {
    if (count < 1) throw std::invalid_argument(std::string(member) + ": count must be at least 1");
    if (vertices > MeshGenerate::kMaxVertices)
        throw std::invalid_argument(std::string(member) + ": " + std::to_string(vertices) + " vertices is too many");
}

std::vector<int> SectorTriangles(int32_t count) {
    std::vector<int> t;
    t.reserve(static_cast<size_t>(count) * 3);
    // A count of 3 gives (0, 1, 2), (0, 2, 3), (0, 3, 4); the highest index is count + 1, hence
    // the count + 2 vertices.
    for (int i = 0; i < count; ++i) t.insert(t.end(), {0, i + 1, i + 2});
    return t;
}

}  // namespace

engine::Mesh* MeshGenerate::GenSectorMesh(float r, float angle, int32_t count) {
    CheckSegments("GenSectorMesh", count, int64_t{count} + 2);
    std::vector<Vector3> v;
    v.reserve(static_cast<size_t>(count) + 2);
    v.push_back({});
    // Both ends are included: angle 90 with count 3 puts rim points at 0, 30, 60 and 90 degrees. A
    // full circle therefore stores its first rim point twice.
    for (int i = 0; i <= count; ++i) v.push_back(OnCircle(r, angle * static_cast<float>(i) / static_cast<float>(count)));
    return NewMesh(std::move(v), {}, SectorTriangles(count));
}

engine::Mesh* MeshGenerate::GenRingMesh(float r, float innerR, float angle, int32_t count) {
    if (innerR <= 0) return GenSectorMesh(r, angle, count);
    CheckSegments("GenRingMesh", count, 2 * (int64_t{count} + 1));
    std::vector<Vector3> v(2 * (static_cast<size_t>(count) + 1));
    for (int i = 0; i <= count; ++i) {
        const float a = angle * static_cast<float>(i) / static_cast<float>(count);
        v[static_cast<size_t>(i)] = OnCircle(r, a);
        v[static_cast<size_t>(count + 1 + i)] = OnCircle(innerR, a);
    }
    std::vector<int> t;
    t.reserve(static_cast<size_t>(count) * 6);
    // With count 2 the outer points are 0..2 and the inner ones 3..5, so segment 0 becomes (4, 3,
    // 0) and (1, 4, 0).
    for (int i = 0; i < count; ++i) t.insert(t.end(), {count + i + 2, count + i + 1, i, i + 1, count + i + 2, i});
    return NewMesh(std::move(v), {}, t);
}

engine::Mesh* MeshGenerate::GenDottedCircleMesh(float radius, float segWidth, int32_t segCountUnit, float rate) {
    // The product stays in double until it has passed the limit, because converting a huge value
    // or NaN to int would be undefined. A negative product passes and ends as n = 0, so the loop
    // that divides by n is not entered.
    const double dashes = std::floor(static_cast<double>(segCountUnit) * static_cast<double>(radius));
    if (!(dashes * 4 <= static_cast<double>(kMaxVertices)))  // NaN fails too
        throw std::invalid_argument("GenDottedCircleMesh: " + std::to_string(dashes) + " dashes is too many");
    const int n = dashes > 0 ? static_cast<int>(dashes) : 0;
    std::vector<Vector3> v;
    std::vector<int> t;
    v.reserve(static_cast<size_t>(n) * 4);
    t.reserve(static_cast<size_t>(n) * 6);
    for (int k = 0; k < n; ++k) {
        const float a0 = 360.0f * static_cast<float>(k) / static_cast<float>(n);
        // Radius 5 with segCountUnit 2 gives 10 dashes, one every 36 degrees; a rate of 0.5 draws
        // 18 of them and leaves a gap of 18.
        const float a1 = a0 + rate * 360.0f / static_cast<float>(n);
        v.push_back(OnCircle(radius, a0));
        v.push_back(OnCircle(radius, a1));
        v.push_back(OnCircle(radius - segWidth, a0));
        v.push_back(OnCircle(radius - segWidth, a1));
        const int b = 4 * k;
        t.insert(t.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    return NewMesh(std::move(v), {}, t);
}

void MeshGenerate::AddSector3D(engine::GameObject* go, float radius, float height, int32_t count, int32_t startAngle,
                               int32_t angle) {
    // 360 div count is the step: a count past 360 would make it 0.
    if (count < 1 || count > 360)
        throw std::invalid_argument("AddSector3D: count " + std::to_string(count) + " is outside 1..360");
    if (angle < 0) throw std::invalid_argument("AddSector3D: angle " + std::to_string(angle) + " is negative");
    // Both divisions drop the remainder. Count 8 gives step 45, and angle 100 then gives a = 2:
    // columns at 0, 45 and 90 degrees from startAngle, joined by two wall segments.
    const int step = 360 / count;
    const int a = angle / step;
    if ((int64_t{a} + 1) * 4 > kMaxVertices)
        throw std::invalid_argument("AddSector3D: angle " + std::to_string(angle) + " makes too many vertices");
    if (!go) return;
    std::vector<Vector3> v;
    v.reserve((static_cast<size_t>(a) + 1) * 4);
    // Runs a + 1 times, matching the reserve above and the indices below. The vertex limit also
    // keeps s far from integer overflow.
    for (int s = 0; s <= angle; s += step) {
        const float rad = static_cast<float>(startAngle + s) * engine::kDeg2Rad;
        const Vector3 dir{std::sin(rad), 0, std::cos(rad)};
        const Vector3 in = dir * radius, out = dir * (radius + 1);
        v.push_back(in);
        v.push_back(in + Vector3{0, height, 0});
        v.push_back(out);
        v.push_back(out + Vector3{0, height, 0});
    }
    std::vector<int> t;
    t.reserve(static_cast<size_t>(a) * 6);
    // The stride of 4 is the number of points pushed per column; segment 0 is (0, 1, 4) and (4, 1,
    // 5).
    for (int i = 0; i < a; ++i) t.insert(t.end(), {4 * i, 4 * i + 1, 4 * i + 4, 4 * i + 4, 4 * i + 1, 4 * i + 5});
    engine::Mesh* mesh = NewMesh(std::move(v), {}, t);
    go->AddComponent<engine::MeshCollider>()->set_sharedMesh(mesh);
}

}  // namespace vaskor::worldmap
