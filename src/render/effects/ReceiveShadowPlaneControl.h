#pragma once
// Keeps a shadow-receiving plane beside a model, on the side away from the
// main light, at the ground distance from one of the model's bones that it
// had when it woke.
//
// Wake: without a followed bone it logs "fellow_Target loss!!! add Bip001
// Spine." as an error, without an object tagged `_tag` "dont find light";
// either way it then stays where it is. After every frame's updates the
// light's Euler angles (x, y, z) give L = Rz(z) Rx(x) Ry(y) (0, 0, 1) (this
// product order, not the engine's rotation order); the plane turns towards
// its position + (L.x, 0, L.z) normalised and sits that far, `dis`, from the
// bone in that direction, at its own height.
//
// Authored fields: "fellow_Target" (a transform of the template), "_tag".

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

class ReceiveShadowPlaneControl final : public engine::MonoBehaviour {
    ENGINE_CLASS("ReceiveShadowPlaneControl")
public:
    engine::Ref<engine::Transform> fellow_Target;
    std::string _tag = "MainDirectLight";
    engine::Ref<engine::Transform> direct;
    float dis = 0;
    engine::Ref<engine::Renderer> _render;

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    // The ground direction (x, z), unit length, away from a light with these
    // Euler angles in degrees; zero when the light points straight down.
    static engine::Vector2 GroundDirection(engine::Vector3 lightEuler);

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace vaskor::render
