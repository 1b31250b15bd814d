#pragma once
// Script helpers over the virtual-camera rig (engine/render/VirtualCamera.h):
// point a virtual camera at its targets, give a camera object the rig's
// brain. Scripts reach it as "Vaskor.VirtualCameraUtil" and may construct
// it (the instance has no state).

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace vaskor::render {

class VirtualCameraUtil {
public:
    // Nothing without `virtualCamera` or a virtual camera on it; a given
    // `follow` / `lookAt` object's transform becomes that target, an absent
    // one leaves the target as it was.
    static void SetVirtualCamera(engine::GameObject* virtualCamera, engine::GameObject* follow,
                                 engine::GameObject* lookAt);
    // Adds the brain unless the object has one; nothing for none.
    static void AddVirtualCameraBrain(engine::GameObject* go);
};

// An event record carrying a camera target position ("Tools.CameraEvent").
struct CameraEvent {
    explicit CameraEvent(engine::Vector3 target) : targetPos(target) {}
    engine::Vector3 targetPos;
};

}  // namespace vaskor::render
