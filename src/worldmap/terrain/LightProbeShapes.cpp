/*
 * Computes probe positions for the editor shapes. Validating a shape takes the object's probe
 * group and then rebuilds _pos from the current settings. The line and the box place their points
 * directly, the cylinder uses GenerateRing, and the prism and pyramid use GenerateCylinder with a
 * different number of levels. The generators append to the list they are given, so callers clear
 * _pos first.
 */
#include "worldmap/terrain/LightProbeShapes.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::worldmap {

using engine::Vector3;

namespace {
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A missing or non-numeric field keeps the shape's current value.
void Number(const nlohmann::json& f, const char* key, float& out) {
    if (auto it = f.find(key); it != f.end() && it->is_number()) out = it->get<float>();
}

float LevelY(float height, unsigned levels, unsigned i) {
    // Height 2 on 3 levels gives 0, 1 and 2. A single level lies at 0, which also avoids dividing
    // by zero.
    return levels <= 1 ? 0.0f : height * static_cast<float>(i) / static_cast<float>(levels - 1);
}
}  // namespace

void LightProbePrimitiveShapeBase::DestroyGameObject() {
    if (engine::GameObject* go = gameObject()) engine::Object::DestroyImmediate(go);
}

void LightProbePrimitiveShapeBase::TakeGroup() {
    _lightProbe = gameObject() ? gameObject()->GetComponent<engine::LightProbeGroup>() : nullptr;
}

void LightProbePrimitiveShapeBase::AttemptAdding(Vector3 position, Vector3 center, float distanceCutoffSquared,
                                                 std::vector<Vector3>& out) {
    if ((position - center).SqrMagnitude() < distanceCutoffSquared) out.push_back(position);
}

unsigned LightProbePrimitiveShapeBase::CalculateCylinderIterations(const TriangleProps& p, float radius) {
    // Written as a negation so that a NaN height is rejected too.
    if (!(p.height > 0)) return 0;
    // Number of nested triangles to try. Side 2 has height 1.732 and inscribed radius 0.577, so
    // radius 1.165 gives ceil(2.32 / 1.732) = 2.
    const float c = std::ceil((p.height + radius - p.inscribedCircleRadius) / p.height);
    return c > 0 && std::isfinite(c) ? static_cast<unsigned>(c) : 0u;
}

void LightProbePrimitiveShapeBase::GenerateRing(const TriangleProps& props, float radius, float innerRadius,
                                                float height, unsigned levels, std::vector<Vector3>& out) {
    // A side longer than the diameter fits no chord: the arc is then a
    // half turn (the arcsine's argument held at 1) rather than undefined.
    const float chord = radius > 0 ? std::clamp(props.side / (2 * radius), -1.0f, 1.0f) : 1.0f;
    const float a = std::asin(chord);
    // 2 * a is the angle a chord of one side spans, so this is how many sides fit round the outer
    // ring. Side 0.8 at radius 1 gives 6.283 / 0.823, rounded down to 7. The 0.01 floor caps the
    // count at 628 for tiny sides.
    const int most = static_cast<int>(std::floor(kTwoPi / std::clamp(2 * a, 0.01f, kTwoPi)));
    int rings = 0;
    if (props.height > 0) {
        const float c = std::ceil((radius - innerRadius) / props.height);
        rings = c > 0 && std::isfinite(c) ? static_cast<int>(c) : 0;
    }
    for (unsigned i = 0; i < levels; ++i) {
        const float y = LevelY(height, levels, i);
        for (int j = 0; j < rings; ++j) {
            // Rings are spread evenly with both ends included: inner radius 1, radius 3 and 3
            // rings give 1, 2 and 3. A lone ring goes to the outer radius, which also avoids
            // dividing by zero.
            const float r = innerRadius + (radius - innerRadius) *
                                              (rings == 1 ? 1.0f : static_cast<float>(j) / static_cast<float>(rings - 1));
            // A radius at the 0.1 floor has no span to grade over: the ring
            // is as dense as the outermost.
            float t = radius - 0.1f != 0 ? (r - 0.1f) / (radius - 0.1f) : 1.0f;
            t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 1.0f;
            // Blends the point count from 4 at radius 0.1 to the full count at the outer ring.
            const int n = static_cast<int>(std::ceil(4 + static_cast<float>(most - 4) * t));
            if (n <= 0) continue;
            // Odd levels and odd rings each turn by half a step, so neighbouring points
            // interleave. Where both are odd the halves add up to a whole step, and the ring lines
            // up with an unturned one again.
            const float offset = (i % 2 == 1 ? 0.5f : 0.0f) + (j % 2 == 1 ? 0.5f : 0.0f);
            for (int k = 0; k < n; ++k) {
                const float theta = (static_cast<float>(k) + offset) * 360.0f / static_cast<float>(n) * kDegToRad;
                out.push_back({r * std::cos(theta), y, -r * std::sin(theta)});
            }
        }
    }
}

void LightProbePrimitiveShapeBase::GenerateCylinder(const TriangleProps& p, float radius, float height,
                                                    unsigned levels, std::vector<Vector3>& out) {
    const unsigned c = CalculateCylinderIterations(p, radius);
    const float cut = radius * radius;
    const float h = p.halfSide, ri = p.inscribedCircleRadius, rc = p.circumscribedCircleRadius;
    for (unsigned i = 0; i < levels; ++i) {
        const float y = LevelY(height, levels, i);
        const Vector3 center{0, y, 0};
        const bool even = i % 2 == 0;
        for (unsigned j = 0; j < c; ++j) {
            // The lattice is built as nested triangles around the axis, scaled 1, 4, 7 on even
            // levels and 0, 3, 6 on odd ones. Even levels thus have a triangle round the axis, odd
            // levels a lattice point on it.
            const float f = even ? 1.0f + 3.0f * static_cast<float>(j) : 3.0f * static_cast<float>(j);
            const Vector3 A{f * rc, y, 0}, B{-f * ri, y, -f * h}, C{-f * ri, y, f * h};
            AttemptAdding(A, center, cut, out);
            AttemptAdding(B, center, cut, out);
            AttemptAdding(C, center, cut, out);
            // An edge of a triangle scaled by f is f sides long and needs f - 1 points between its
            // corners: for f 4, three points at the quarters. At scale 0 steps is -1, so the loop
            // is skipped and the zero divisor is never used.
            const int steps = even ? 3 * static_cast<int>(j) : 3 * static_cast<int>(j) - 1;
            const float div = even ? 3.0f * static_cast<float>(j) + 1.0f : 3.0f * static_cast<float>(j);
            for (int g = 1; g <= steps; ++g) {
                const float u = static_cast<float>(g) / div;
                AttemptAdding(B + (A - B) * u, center, cut, out);
                AttemptAdding(A + (C - A) * u, center, cut, out);
                AttemptAdding(C + (B - C) * u, center, cut, out);
            }
        }
    }
}

// Line

void LightProbeLine::CreateLine() {
    const float h = _height;
    // Four points at the thirds of the height: 0, 1, 2 and 3 for a height of 3.
    _pos = {{0, 0, 0}, {0, h / 3, 0}, {0, 2 * h / 3, 0}, {0, h, 0}};
}

void LightProbeLine::OnValidate() {
    TakeGroup();
    CreateLine();
}

void LightProbeLine::ApplyTemplateData(const nlohmann::json& f) { Number(f, "_height", _height); }

// Box

void LightProbeBox::CreateBox() {
    const float L = _length, W = _wide, H = _height;
    Vector3 corners[8] = {{L / 2, 0, W / 2}, {L / 2, 0, -W / 2}, {-L / 2, 0, -W / 2}, {-L / 2, 0, W / 2},
                          {L / 2, H, W / 2}, {L / 2, H, -W / 2}, {-L / 2, H, -W / 2}, {-L / 2, H, W / 2}};
    engine::Transform* t = transform();
    // Edge points are spaced in world space and converted back at the end, so _density is a world
    // distance whatever the object's scale.
    const engine::Matrix4x4 toWorld = t ? engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale())
                                        : engine::Matrix4x4::identity();
    const engine::Matrix4x4 toLocal = toWorld.Inverse();
    std::vector<Vector3> world;
    for (const Vector3& c : corners) world.push_back(toWorld.MultiplyPoint3x4(c));
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                          {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
    // Without a positive density the box has only its eight corners.
    if (_density > 0) {
        for (const auto& e : kEdges) {
            // Copied by value because the push_back below can reallocate world and would leave
            // references dangling. The corners stay at indices 0 to 7, since points are only
            // appended.
            const Vector3 p = world[static_cast<size_t>(e[0])], q = world[static_cast<size_t>(e[1])];
            const float len = (q - p).Magnitude();
            if (len <= 0) continue;
            const Vector3 dir = (q - p) / len;
            // An edge of length 1 with density 0.4 gets 2 points, at 0.4 and 0.8 from its first
            // corner.
            const int n = static_cast<int>(std::floor(len / _density));
            for (int k = 1; k <= n; ++k) world.push_back(p + dir * (static_cast<float>(k) * _density));
        }
    }
    _pos.clear();
    for (const Vector3& w : world) _pos.push_back(toLocal.MultiplyPoint3x4(w));
}

void LightProbeBox::OnValidate() {
    TakeGroup();
    CreateBox();
}

void LightProbeBox::ApplyTemplateData(const nlohmann::json& f) {
    Number(f, "_density", _density);
    Number(f, "_wide", _wide);
    Number(f, "_length", _length);
    Number(f, "_height", _height);
}

// Cylinder

void LightProbeCylinder::CreateCylinder() {
    _pos.clear();
    // The defaults (density 0.8, size 1) make the 0.2 band narrower than the triangle height
    // 0.693, so each level has one ring of 7 points, 21 in all.
    GenerateRing(TriangleProps(_density), _size, _size - 0.2f, _height, 3, _pos);
}

void LightProbeCylinder::OnValidate() {
    TakeGroup();
    CreateCylinder();
}

void LightProbeCylinder::ApplyTemplateData(const nlohmann::json& f) {
    Number(f, "_density", _density);
    Number(f, "_size", _size);
    Number(f, "_height", _height);
}

// Prism and pyramid

void LightProbeThreePrism::CreateThreePrism() {
    const TriangleProps props(_size);
    _pos.clear();
    // The triangle's corners lie exactly on the circumscribed circle and the distance test is
    // strict, so the extra 0.01 keeps them. At size 2 the bottom and top levels keep the three
    // corners and the middle one the centre.
    GenerateCylinder(props, props.circumscribedCircleRadius + 0.01f, _height, 3, _pos);
}

void LightProbeThreePrism::OnValidate() {
    TakeGroup();
    CreateThreePrism();
}

void LightProbeThreePrism::ApplyTemplateData(const nlohmann::json& f) {
    Number(f, "_size", _size);
    Number(f, "_height", _height);
}

void LightProbeThreePyramid::CreateThreePyramid() {
    const TriangleProps props(_size);
    _pos.clear();
    // Two levels form the pyramid: level 0 is even and holds the base corners, level 1 is odd and,
    // at size 2, keeps just the point on the axis at _height, the apex.
    GenerateCylinder(props, props.circumscribedCircleRadius + 0.01f, _height, 2, _pos);
}

void LightProbeThreePyramid::OnValidate() {
    TakeGroup();
    CreateThreePyramid();
}

void LightProbeThreePyramid::ApplyTemplateData(const nlohmann::json& f) {
    Number(f, "_size", _size);
    Number(f, "_height", _height);
}

}  // namespace vaskor::worldmap
