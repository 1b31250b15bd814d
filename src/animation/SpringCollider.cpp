#include "animation/SpringCollider.h"

#include <nlohmann/json.hpp>

void SpringCollider::FindChild() {
    if (m_Init) return;
    m_Init = true;
    if (!Child && transform()->childCount() > 0) Child = engine::Ref<engine::Transform>(transform()->GetChild(0));
}

bool SpringCollider::HasChild() {
    FindChild();
    return static_cast<bool>(Child);
}

engine::Vector3 SpringCollider::GetColliderPos(int index) {
    FindChild();
    const engine::Vector3 pos = transform()->position();
    engine::Transform* child = Child.get();
    if (!child) return pos;
    const engine::Vector3 dir = (child->position() - pos).Normalized();
    return pos + dir * Offset + dir * (ColliderDis * static_cast<float>(index));
}

void SpringCollider::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    Layer = f.value("Layer", Layer);
    Radius = f.value("Radius", Radius);
    Offset = f.value("Offset", Offset);
    Count = f.value("Count", Count);
    ColliderDis = f.value("ColliderDis", ColliderDis);
}
