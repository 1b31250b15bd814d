#pragma once
// A collider of the spring bones: one sphere, or `Count` spheres in a row
// along the axis from this object to its child (its first child, found
// once). Sphere 0 sits `Offset` along the axis, sphere i `ColliderDis` x i
// further; without a child there is only sphere 0, at this object.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class SpringCollider final : public engine::MonoBehaviour {
    ENGINE_CLASS("SpringCollider")
public:
    int32_t Layer = 0;
    float Radius = 0.5f;
    float Offset = 0;
    int32_t Count = 1;
    float ColliderDis = 1;
    engine::Ref<engine::Transform> Child;

    bool HasChild();
    engine::Vector3 GetColliderPos(int index);

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    void FindChild();
    bool m_Init = false;
};
