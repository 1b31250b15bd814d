#pragma once
// The small components of battle scenes: the collider tag, the curve holder
// for scripts, the markers and the soldier formation data.
//
// Template data:
//   Vaskor.Tovra.Tovra3Collider:   {"GID": 7, "Type": 2, "Collider": {"$object": "", "$component": "BoxCollider"}}
//   Vaskor.WarCurve:               {"curveGO": {curve}, "curveBack": {curve}}   (engine/AnimationCurve.h)
//   Vaskor.Tovra.SoldierToolData:  {"hang": 3, "lie": 4, "sizeX": 1, "sizeZ": 1, "scale": 1, "gapX": 0.5,
//                                   "gapZ": 0.5, "obj": {"$asset": path}, "objAni": {"$asset": path}}

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/physics/Collider.h"

namespace vaskor::animation {

class Tovra3Collider : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Collider")
public:
    int32_t GID = 0;
    int32_t Type = 0;
    engine::Ref<engine::Collider> Collider;

    void Init(int32_t gId, engine::Collider* collider, int32_t type) {
        GID = gId;
        Collider = engine::Ref<engine::Collider>(collider);
        Type = type;
    }

    using engine::Component::ApplyTemplateData;
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
};

class WarCurve : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.WarCurve")
public:
    engine::AnimationCurve curveGO;
    engine::AnimationCurve curveBack;

    void ApplyTemplateData(const nlohmann::json& fields) override;
};

// Markers of scene roles; they carry nothing.
class EditorElementInfo : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.EditorElementInfo")
};
class TovraEnv : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.TovraEnv")
};
class TovraEnv2 : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.TovraEnv2")
};

// A formation of soldiers: hang rows by lie columns of `obj`.
class SoldierToolData : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.SoldierToolData")
public:
    int32_t hang = 0;
    int32_t lie = 0;
    float sizeX = 0;
    float sizeZ = 0;
    float scale = 0;
    float gapX = 0;
    float gapZ = 0;
    engine::Ref<engine::Object> obj;     // a template object
    engine::Ref<engine::Object> objAni;  // an animation state-machine asset

    using engine::Component::ApplyTemplateData;
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
};

}  // namespace vaskor::animation
