/*
 * Turns collider components into world-space shapes and casts rays against them. Each type's
 * WorldShape builds a capsule or an oriented box from the current transform, so nothing is cached
 * and moves show at once; bounds() and the base Raycast work from that shape. MeshCollider
 * replaces the ray cast with a test of its triangles and keeps a box for the rest. Awake and
 * OnDestroy enter and remove a collider in the shared physics state, and template data overwrites
 * only the fields it holds in a valid form.
 */
#include "engine/physics/Collider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"

namespace engine {

using physics_detail::Shape;

namespace {

// All or nothing: an array of the wrong length or with one non-number, such as [1, "a", 3], yields
// the default for all three components.
Vector3 ReadVec3(const nlohmann::json& f, const char* key, Vector3 def) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 3) return def;
    for (const auto& v : *it)
        if (!v.is_number()) return def;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

float ReadFloat(const nlohmann::json& f, const char* key, float def) {
    auto it = f.find(key);
    return it != f.end() && it->is_number() ? it->get<float>() : def;
}

// The axes come from the rotation alone and keep unit length; scale goes into the half extents.
// The absolute value keeps these positive on mirrored objects: size 2 with scale -3 gives a half
// extent of 3.
void BoxShape(const Transform* t, Vector3 center, Vector3 size, Shape& out) {
    out.kind = Shape::Kind::Box;
    const Quaternion r = t->rotation();
    const Vector3 s = t->lossyScale();
    out.center = t->TransformPoint(center);
    out.axis[0] = r * Vector3::right();
    out.axis[1] = r * Vector3::up();
    out.axis[2] = r * Vector3::forward();
    out.half = {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2};
}

// Always returns true, so callers can chain it after their hit test with && and leave the hit
// untouched on a miss.
bool FinishHit(const Collider* c, const Ray& ray, float distance, Vector3 normal, RaycastHit& hit) {
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.collider = const_cast<Collider*>(c);
    return true;
}

}  // namespace

bool Collider::Participates() const {
    return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
    Shape s;
    WorldShape(s);
    return physics_detail::ShapeBounds(s);
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Shape s;
    WorldShape(s);
    Vector3 n;
    float d;
    // The normal and distance are read only after RayShape reports a hit, which the && guarantees.
    return physics_detail::RayShape(s, ray, maxDistance, n, d) && FinishHit(this, ray, d, n, hit);
}

// The flag keeps a second call from listing the collider twice, and lets OnDestroy skip one that
// never woke.
void Collider::Awake() {
    if (registered_) return;
    registered_ = true;
    physics_detail::State().colliders.Add(this);
}

void Collider::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    physics_detail::State().colliders.Remove(this);
}

void Collider::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("isTrigger"); it != f.end() && it->is_boolean()) isTrigger_ = it->get<bool>();
    if (auto it = f.find("enabled"); it != f.end() && it->is_boolean()) enabled_ = it->get<bool>();
}

// --- box

void BoxCollider::WorldShape(Shape& out) const { BoxShape(transform(), center, size, out); }

void BoxCollider::ApplyTemplateData(const nlohmann::json& f) {
    Collider::ApplyTemplateData(f);
    center = ReadVec3(f, "center", center);
    size = ReadVec3(f, "size", size);
}

// --- sphere

void SphereCollider::WorldShape(Shape& out) const {
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    out.kind = Shape::Kind::Capsule;
    out.a = out.b = t->TransformPoint(center);
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with scale
    // (1, 2, -3) becomes 1.5.
    out.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void SphereCollider::ApplyTemplateData(const nlohmann::json& f) {
    Collider::ApplyTemplateData(f);
    center = ReadVec3(f, "center", center);
    radius = ReadFloat(f, "radius", radius);
}

// --- capsule

void CapsuleCollider::WorldShape(Shape& out) const {
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    // The field is public and can hold any value, so it is clamped here as well before it indexes
    // the scale array.
    const int dir = std::clamp(direction, 0, 2);
    const float scale[3] = {s.x, s.y, s.z};
    const float along = std::fabs(scale[dir]);
    // The modulo picks the two axes other than dir: for 1 (y) these are 2 (z) and 0 (x).
    const float across = std::max(std::fabs(scale[(dir + 1) % 3]), std::fabs(scale[(dir + 2) % 3]));
    const Vector3 unit = dir == 0 ? Vector3::right() : dir == 1 ? Vector3::up() : Vector3::forward();
    out.kind = Shape::Kind::Capsule;
    out.radius = std::fabs(radius) * across;
    // The height includes the caps, so the radius comes off each half: height 2 and radius 0.5 at
    // scale 1 leave 0.5 either way. A capsule shorter than its two caps shrinks to a sphere
    // instead of getting a negative length.
    const float halfSegment = std::max(std::fabs(height) * along / 2 - out.radius, 0.0f);
    const Vector3 c = t->TransformPoint(center);
    const Vector3 axis = t->rotation() * unit;
    out.a = c - axis * halfSegment;
    out.b = c + axis * halfSegment;
}

void CapsuleCollider::ApplyTemplateData(const nlohmann::json& f) {
    Collider::ApplyTemplateData(f);
    center = ReadVec3(f, "center", center);
    radius = ReadFloat(f, "radius", radius);
    height = ReadFloat(f, "height", height);
    if (auto it = f.find("direction"); it != f.end() && it->is_number_integer()) direction = std::clamp(it->get<int>(), 0, 2);
}

// --- mesh

void MeshCollider::Awake() {
    Collider::Awake();
    // A mesh assigned before waking is kept; the filter's mesh is only the fallback.
    if (mesh_) return;
    if (auto* filter = gameObject()->GetComponent<MeshFilter>()) mesh_ = Ref<Mesh>(filter->sharedMesh());
}

void MeshCollider::WorldShape(Shape& out) const {
    const Mesh* m = mesh_.get();
    const Bounds b = m ? m->bounds() : Bounds{};
    BoxShape(transform(), b.center, b.size, out);
}

// Möller-Trumbore intersection, run on every triangle in world space, so each cast transforms the
// vertices anew and its cost grows with the triangle count.
bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Mesh* m = mesh_.get();
    if (!m || ray.direction.SqrMagnitude() == 0) return false;
    const Matrix4x4 w = transform()->localToWorldMatrix();
    const auto& v = m->vertices;
    const auto& tri = m->triangles;
    float best = maxDistance;
    bool found = false;
    Vector3 bestNormal;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const int i0 = tri[i], i1 = tri[i + 1], i2 = tri[i + 2];
        // Triangles with an index outside the vertex list are skipped rather than read out of
        // bounds.
        if (i0 < 0 || i1 < 0 || i2 < 0 || static_cast<size_t>(std::max({i0, i1, i2})) >= v.size()) continue;
        const Vector3 p0 = w.MultiplyPoint3x4(v[i0]), p1 = w.MultiplyPoint3x4(v[i1]), p2 = w.MultiplyPoint3x4(v[i2]);
        const Vector3 e1 = p1 - p0, e2 = p2 - p0;
        const Vector3 pv = Vector3::Cross(ray.direction, e2);
        const float det = Vector3::Dot(e1, pv);
        // A determinant near zero means that the ray runs parallel to the triangle or the triangle
        // has no area; dividing by it would give useless values.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 tv = ray.origin - p0;
        const float u = Vector3::Dot(tv, pv) * inv;
        if (u < 0 || u > 1) continue;
        const Vector3 qv = Vector3::Cross(tv, e1);
        const float vv = Vector3::Dot(ray.direction, qv) * inv;
        // u and vv are weights along the two edges and must not sum to more than 1: 0.7 and 0.5
        // lie beyond the third edge.
        if (vv < 0 || u + vv > 1) continue;
        const float t = Vector3::Dot(e2, qv) * inv;
        // best starts at maxDistance and shrinks with each hit, so this one test enforces both the
        // range and the nearest hit. At equal distance the later triangle wins.
        if (t < 0 || t > best) continue;
        best = t;
        found = true;
        Vector3 n = Vector3::Cross(e1, e2).Normalized();
        if (Vector3::Dot(n, ray.direction) > 0) n = -n;  // facing the ray
        bestNormal = n;
    }
    return found && FinishHit(this, ray, best, bestNormal, hit);
}

}  // namespace engine
