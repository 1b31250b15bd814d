/*
 * Places the plane from two values that Awake prepares: the light's transform and the plane's
 * ground distance to the bone. If the bone or the light is missing, Awake leaves `direct` unset
 * and LateUpdate's guard skips the work. Working in LateUpdate lets the plane use the bone's
 * position after the frame's updates.
 */
#include "render/effects/ReceiveShadowPlaneControl.h"

#include <cmath>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "render/effects/EffectFields_private.h"

namespace vaskor::render {

using engine::Vector2;
using engine::Vector3;

void ReceiveShadowPlaneControl::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    effect_fields::Read(f, "fellow_Target", fellow_Target, scope);
    // A missing or non-string tag keeps the default; the type check also prevents get from
    // throwing.
    if (f.is_object())
        if (auto it = f.find("_tag"); it != f.end() && it->is_string()) _tag = it->get<std::string>();
}

void ReceiveShadowPlaneControl::Awake() {
    _render = GetComponent<engine::Renderer>();
    if (!fellow_Target) {
        engine::Debug::LogError("fellow_Target loss!!! add Bip001 Spine.");
        return;
    }
    engine::GameObject* light = engine::GameObject::FindWithTag(_tag);
    if (!light) {
        engine::Debug::Log("dont find light");
        return;
    }
    direct = light->transform();
    const Vector3 a = transform()->position();
    const Vector3 b = fellow_Target->position();
    // Height is left out: a plane at (0, 5, 0) and a bone at (3, 1, 4) give 5.
    dis = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

Vector2 ReceiveShadowPlaneControl::GroundDirection(Vector3 e) {
    constexpr float kDegToRad = 3.1415927f / 180.0f;
    const float ax = e.x * kDegToRad, ay = e.y * kDegToRad, az = e.z * kDegToRad;
    // Ry(y) (0, 0, 1), then Rx(x), then Rz(z).
    Vector3 v{std::sin(ay), 0, std::cos(ay)};
    v = {v.x, std::cos(ax) * v.y - std::sin(ax) * v.z, std::sin(ax) * v.y + std::cos(ax) * v.z};
    v = {std::cos(az) * v.x - std::sin(az) * v.y, std::sin(az) * v.x + std::cos(az) * v.y, v.z};
    const float len = std::sqrt(v.x * v.x + v.z * v.z);
    // A tiny length counts as zero because the float cosine of 90 degrees is not exactly 0. Angles
    // (50, 0, 0) give (0, 1) after normalising.
    if (len <= 1e-6f) return {0, 0};
    return {v.x / len, v.z / len};
}

void ReceiveShadowPlaneControl::LateUpdate() {
    engine::Transform* light = direct.get();
    engine::Transform* target = fellow_Target.get();
    if (!light || !target) return;
    const Vector2 h = GroundDirection(light->eulerAngles());
    engine::Transform* self = transform();
    const Vector3 pos = self->position();
    // The look target shares the plane's height, so the plane does not tilt towards the bone or
    // the light.
    self->LookAt(pos + Vector3{h.x, 0, h.y});
    const Vector3 t = target->position();
    self->SetPosition({t.x + h.x * dis, pos.y, t.z + h.y * dis});
}

}  // namespace vaskor::render
