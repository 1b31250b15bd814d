/*
 * Works out where a collider's spheres lie and reads its settings from template data. Both
 * position queries call FindChild first, so the axis child is settled on first use.
 */
#include "animation/SpringCollider.h"

#include <nlohmann/json.hpp>

void SpringCollider::FindChild() {
    if (m_Init) return;
    m_Init = true;
    // An assigned Child takes precedence. The search is not repeated, so a child added after the
    // first query is not picked up.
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
    // With Offset 0.5 and ColliderDis 1, index 2 lies 2.5 units from this object towards the
    // child.
    return pos + dir * Offset + dir * (ColliderDis * static_cast<float>(index));
}

namespace {

// A field of the right type, else the default (template data is content).
template <class T>
T Read(const nlohmann::json& f, const char* key, T def) {
    auto it = f.find(key);
    if (it == f.end()) return def;
    if constexpr (std::is_integral_v<T>) {
        // Integer fields refuse a number such as 2.5 and keep the default, while float fields also
        // accept whole numbers.
        return it->is_number_integer() ? it->get<T>() : def;
    } else {
        return it->is_number() ? it->get<T>() : def;
    }
}

}  // namespace

void SpringCollider::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    Layer = Read(f, "Layer", Layer);
    Radius = Read(f, "Radius", Radius);
    Offset = Read(f, "Offset", Offset);
    Count = Read(f, "Count", Count);
    ColliderDis = Read(f, "ColliderDis", ColliderDis);
}
