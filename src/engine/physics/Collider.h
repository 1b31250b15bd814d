#pragma once
// Colliders: the shapes of a scene object that ray casts hit and that
// overlap other colliders. A shape is given in the object's local space and
// follows its transform (position, rotation, scale; no shear). Sphere and
// capsule radii scale with the largest scale of the axes they span.
//
// A collider takes part while it is enabled and its object is active; its
// layer is the object's. Its rigid body is the first one on its object or
// above it.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ray.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

namespace physics_detail {
// A collider in world space: a capsule (segment a-b with a radius; a sphere
// when a == b) or an oriented box.
struct Shape {
    enum class Kind { Capsule, Box } kind = Kind::Box;
    Vector3 a, b;
    float radius = 0;
    Vector3 center;
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 half;
};
}  // namespace physics_detail

class Collider : public Component {
    ENGINE_CLASS("Engine.Collider")
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool t) { isTrigger_ = t; }
    // Enabled, not destroyed, object active.
    bool Participates() const;
    Rigidbody* attachedRigidbody() const;
    // World-aligned box around the shape.
    Bounds bounds() const;

    // The nearest hit of the ray within maxDistance; a ray that starts
    // inside a solid shape does not hit it. The base casts against WorldShape.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    virtual void WorldShape(physics_detail::Shape& out) const = 0;

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
    bool registered_ = false;
    size_t registrySlot_ = 0;  // in the physics state's list
    template <class> friend class OrderedRegistry;
};

class BoxCollider final : public Collider {
    ENGINE_CLASS("Engine.BoxCollider")
public:
    Vector3 center;
    Vector3 size = Vector3::one();
    void WorldShape(physics_detail::Shape& out) const override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class SphereCollider final : public Collider {
    ENGINE_CLASS("Engine.SphereCollider")
public:
    Vector3 center;
    float radius = 0.5f;
    void WorldShape(physics_detail::Shape& out) const override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class CapsuleCollider final : public Collider {
    ENGINE_CLASS("Engine.CapsuleCollider")
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis: 0 x, 1 y, 2 z
    void WorldShape(physics_detail::Shape& out) const override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

// Ray casts hit the mesh's triangles (either face); overlaps use the box of
// the mesh's bounds. A mesh collider that wakes without a mesh takes the
// mesh of its object's mesh filter, as one added to a drawn object expects.
class MeshCollider final : public Collider {
    ENGINE_CLASS("Engine.MeshCollider")
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void set_sharedMesh(Mesh* m) { mesh_ = Ref<Mesh>(m); }
    bool convex = false;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void WorldShape(physics_detail::Shape& out) const override;

protected:
    void Awake() override;

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
