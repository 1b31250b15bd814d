#pragma once
// 2-D colliders: box, circle and polygon shapes in the object's local x-y
// plane (offset by `offset`), answering whether a world point lies inside
// them. The point is taken into the object's local space (its transform's
// inverse), so the shape follows position, rotation and scale. No 2-D
// dynamics: only the contains-point test that touch areas need.
//
// Template fields: "enabled", "offset": [x, y]; box "size": [w, h];
// circle "radius"; polygon "points": [[x, y], ...].

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Component {
    ENGINE_CLASS("Engine.Collider2D")
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }
    Vector2 offset;
    // Whether the world point (z ignored) falls inside the shape; false
    // while disabled or on an inactive object.
    bool OverlapPoint(Vector2 worldPoint) const;
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    // The test in the shape's own plane, offset already taken off.
    virtual bool ContainsLocal(Vector2 p) const = 0;

private:
    bool enabled_ = true;
};

class BoxCollider2D final : public Collider2D {
    ENGINE_CLASS("Engine.BoxCollider2D")
public:
    Vector2 size{1, 1};
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    bool ContainsLocal(Vector2 p) const override;
};

class CircleCollider2D final : public Collider2D {
    ENGINE_CLASS("Engine.CircleCollider2D")
public:
    float radius = 0.5f;
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    bool ContainsLocal(Vector2 p) const override;
};

// A closed polygon (last point joined to the first); even-odd rule, so a
// self-crossing outline leaves holes where it overlaps itself.
class PolygonCollider2D final : public Collider2D {
    ENGINE_CLASS("Engine.PolygonCollider2D")
public:
    std::vector<Vector2> points;
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    bool ContainsLocal(Vector2 p) const override;
};

void RegisterCollider2DComponents();

}  // namespace engine
