#pragma once
// The virtual-camera rig, as data. A virtual camera names the transform it
// follows and the one it looks at, and a priority; a brain on a camera's
// object is what lets the rig drive that camera. The rig's own solving
// (blending between virtual cameras, damping, framing) is not part of the
// headless engine: these components hold what game code sets, and nothing
// moves a camera by them.
//
// Template data (VirtualCamera): {"priority": n}; Follow and LookAt are set
// by code.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
    ENGINE_CLASS("Engine.Rig.VirtualCamera")
public:
    // A destroyed target reads as none.
    Transform* Follow() const { return follow_.get(); }
    void set_Follow(Transform* t) { follow_ = Ref<Transform>(t); }
    Transform* LookAt() const { return lookAt_.get(); }
    void set_LookAt(Transform* t) { lookAt_ = Ref<Transform>(t); }
    int priority = 10;

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
};

class VirtualCameraBrain : public Behaviour {
    ENGINE_CLASS("Engine.Rig.VirtualCameraBrain")
};

}  // namespace engine
