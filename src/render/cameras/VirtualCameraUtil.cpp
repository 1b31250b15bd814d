/*
 * Sets the targets of a virtual camera and gives an object a brain, in two independent calls that
 * share no state and need no order.
 */
#include "render/cameras/VirtualCameraUtil.h"

#include "engine/render/VirtualCamera.h"

namespace vaskor::render {

void VirtualCameraUtil::SetVirtualCamera(engine::GameObject* virtualCamera, engine::GameObject* follow,
                                         engine::GameObject* lookAt) {
    if (!engine::IsAlive(virtualCamera)) return;
    auto* vc = virtualCamera->GetComponent<engine::VirtualCamera>();
    if (!vc) return;
    if (engine::IsAlive(follow)) vc->set_Follow(follow->transform());
    if (engine::IsAlive(lookAt)) vc->set_LookAt(lookAt->transform());
}

void VirtualCameraUtil::AddVirtualCameraBrain(engine::GameObject* go) {
    // The lookup lets callers repeat this without adding a second brain.
    if (!engine::IsAlive(go) || go->GetComponent<engine::VirtualCameraBrain>()) return;
    go->AddComponent<engine::VirtualCameraBrain>();
}

}  // namespace vaskor::render
