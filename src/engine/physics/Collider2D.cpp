/*
 * Tests whether world points fall inside flat shapes. OverlapPoint in the base class rejects
 * colliders that are not taking part, moves the point into local space, subtracts the offset and
 * passes it to the shape's ContainsLocal, so the shapes deal with neither transform nor offset.
 * Template loading runs the base fields first, then the shape's own, and keeps the present value
 * where a field is absent or malformed.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Writes out only after both numbers have been checked, so a failed read leaves the caller's value
// as it was.
bool ReadVector2(const nlohmann::json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!enabled_ || IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) return false;
    // The point is given the object's own depth, so it has no z distance from the object that a
    // tilt could turn into local x or y.
    const Vector3 local = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, transform()->position().z});
    return ContainsLocal({local.x - offset.x, local.y - offset.y});
}

void Collider2D::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    if (auto it = f.find("enabled"); it != f.end() && it->is_boolean()) enabled_ = it->get<bool>();
    if (auto it = f.find("offset"); it != f.end()) ReadVector2(*it, offset);
}

// Edges count as inside: a width of 1 accepts x from -0.5 to 0.5.
bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}
void BoxCollider2D::ApplyTemplateData(const nlohmann::json& f) {
    Collider2D::ApplyTemplateData(f);
    if (auto it = f.find("size"); f.is_object() && it != f.end()) ReadVector2(*it, size);
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.x * p.x + p.y * p.y <= radius * radius; }
void CircleCollider2D::ApplyTemplateData(const nlohmann::json& f) {
    Collider2D::ApplyTemplateData(f);
    if (auto it = f.find("radius"); f.is_object() && it != f.end() && it->is_number()) radius = it->get<float>();
}

// Counts the edges crossed to the right of the point; an odd number means inside. For the square
// (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the edge at x = 2 toggles. With no points,
// n - 1 wraps around, but the loop never runs.
bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = points[i], b = points[j];
        // The first comparison must stay in front: it rejects horizontal edges, for which b.y -
        // a.y would be a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}
void PolygonCollider2D::ApplyTemplateData(const nlohmann::json& f) {
    Collider2D::ApplyTemplateData(f);
    auto it = f.is_object() ? f.find("points") : f.end();
    if (it == f.end() || !it->is_array()) return;
    // Points are gathered apart, so one malformed entry leaves the old outline whole.
    std::vector<Vector2> pts;
    for (const auto& e : *it) {
        Vector2 v;
        if (!ReadVector2(e, v)) return;
        pts.push_back(v);
    }
    points = std::move(pts);
}

void RegisterCollider2DComponents() {
    ComponentFactory::Register<BoxCollider2D>();
    ComponentFactory::Register<CircleCollider2D>();
    ComponentFactory::Register<PolygonCollider2D>();
}

}  // namespace engine
