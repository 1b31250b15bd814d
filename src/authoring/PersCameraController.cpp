/*
 * Moves a perspective camera over the map while keeping the ground it sees inside the scene's
 * rectangle. Points on screen become world points where a view ray meets a horizontal plane, and
 * the same method finds the ground corners from which the camera's limits are derived. Awake must
 * fetch the camera before Start reads the scene configuration and sets the first limits.
 * OnLateUpdate then renews the limits, and SetPosition also renews them when the height changes.
 */
#include "authoring/PersCameraController.h"

#include <algorithm>
#include <cmath>

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "core/Log.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace vaskor::tools {

void PersCameraController::Awake() { camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>()); }

void PersCameraController::Start() {
    if (const tpl_scene_config* cfg = DataManager::I().scene.get()) {
        low = cfg->low;
        high = cfg->high;
        edgeMinX = cfg->edgeMinX;
        edgeMaxX = cfg->edgeMaxX;
        edgeMinZ = cfg->edgeMinZ;
        edgeMaxZ = cfg->edgeMaxZ;
    } else {
        core::Log::e("PersCameraController: no scene config; the view has no height range and no edges");
    }
    cameraHeight = (low + high) * 0.5f;
    SetBoundLimit(edgeMinX, edgeMinZ, edgeMaxX, edgeMaxZ, 0);
}

engine::Vector3 PersCameraController::ViewportGround(float vx, float vy, float height) const {
    const engine::Camera* cam = camera.get();
    if (!cam) return engine::Vector3::zero();
    return PlanePoint(cam->ViewportPointToRay({vx, vy, 0}), height);
}

engine::Vector3 PersCameraController::GrabPoint(engine::Vector3 mouse) {
    const engine::Camera* cam = camera.get();
    return cam ? PlanePoint(cam->ScreenPointToRay(mouse), 0) : engine::Vector3::zero();
}

engine::Vector3 PersCameraController::CellPoint(engine::Vector3 mouse) {
    const engine::Camera* cam = CameraManager::I()->main();
    return cam ? PlanePoint(cam->ScreenPointToRay(mouse), 0) : engine::Vector3::zero();
}

void PersCameraController::BeginZoom() {
    CameraManager::I()->ChangeState(CameraState::eZoom);
    originPos = targetPos = CameraPosition();
}

void PersCameraController::ContinueZoom(float previousAxis) {
    float d = previousAxis * 100;
    // Axis values below 0.001 in size are ignored: times 100 they stay under 0.1.
    if (std::fabs(d) < 0.1f || !camera) return;
    const engine::Transform* t = camera->transform();
    const engine::Vector3 pos = t->position();
    const engine::Vector3 f = t->forward();
    originPos = pos;
    const float y = pos.y + f.y * d;
    // A level camera never reaches a height limit along its view: no cap.
    if (std::fabs(f.y) > 1e-4f) {
        // The step is shortened along the view line instead of clamping y alone, which would shift
        // the point looked at. At height 28 with high 30, f.y -0.8 and d -10, the step would reach
        // 36, so d becomes 2 / -0.8 = -2.5 and the move ends at 30.
        if (d < 0 && y > high) d = (high - pos.y) / f.y;
        else if (d >= 0 && y < low) d = (low - pos.y) / f.y;
    }
    targetPos = pos + f * d;
}

void PersCameraController::OnZoomUpdate(float dt) {
    originPos = engine::Vector3::Lerp(originPos, targetPos, engine::Clamp01(zoomSmooth * dt));
    SetPosition(originPos);
}

void PersCameraController::SetPosition(engine::Vector3 pos) {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    engine::Transform* t = cam->transform();
    if (pos.y != cameraHeight) {
        cameraHeight = pos.y;
        const engine::Vector3 c = t->position();
        // The camera must stand at the new height before the corners are measured, because the
        // rays start from it.
        t->SetPosition({c.x, pos.y, c.z});
        const engine::Vector3 lowLeft = ViewportGround(0, bttomScreen, groundHeight);
        const engine::Vector3 lowRight = ViewportGround(1, bttomScreen, groundHeight);
        const engine::Vector3 topLeft = ViewportGround(0, topScreen, groundHeight);
        const engine::Vector3 topRight = ViewportGround(1, topScreen, groundHeight);
        // The gap between camera and corner stays the same as the camera slides, so a camera at x
        // 50 with its corner at 40 and a bound of 0 may go down to 50 + 0 - 40 = 10.
        cameraMinX = c.x + bound.x - lowLeft.x;
        cameraMinZ = c.z + bound.y - lowRight.z;
        cameraMaxX = c.x + bound.z - topRight.x;
        cameraMaxZ = c.z + bound.w - topLeft.z;
    }
    t->SetPosition({ClampLimit(pos.x, cameraMinX, cameraMaxX), pos.y, ClampLimit(pos.z, cameraMinZ, cameraMaxZ)});
}

void PersCameraController::SetBoundLimit(float minX, float minZ, float maxX, float maxZ, float ground) {
    bound = {minX, minZ, maxX, maxZ};
    groundHeight = ground;
    engine::Camera* cam = camera.get();
    if (!cam) return;
    const engine::Vector3 corners[4] = {
        ViewportGround(0, bttomScreen, ground), ViewportGround(1, bttomScreen, ground),
        ViewportGround(0, topScreen, ground), ViewportGround(1, topScreen, ground)};
    float loX = corners[0].x, hiX = corners[0].x, loZ = corners[0].z, hiZ = corners[0].z;
    for (const engine::Vector3& p : corners) {
        loX = std::min(loX, p.x);
        hiX = std::max(hiX, p.x);
        loZ = std::min(loZ, p.z);
        hiZ = std::max(hiZ, p.z);
    }
    const engine::Vector3 c = cam->transform()->position();
    // Takes the outermost corners: with the camera at x 50, corners from 30 to 70 and bounds 0 to
    // 200, x may run from 20 to 180.
    cameraMinX = c.x + minX - loX;
    cameraMaxX = c.x + maxX - hiX;
    cameraMinZ = c.z + minZ - loZ;
    cameraMaxZ = c.z + maxZ - hiZ;
    // The map's rectangle in the scene view.
    engine::Debug::DrawLine({minX, 0, minZ}, {maxX, 0, minZ});
    engine::Debug::DrawLine({maxX, 0, minZ}, {maxX, 0, maxZ});
    engine::Debug::DrawLine({maxX, 0, maxZ}, {minX, 0, maxZ});
    engine::Debug::DrawLine({minX, 0, maxZ}, {minX, 0, minZ});
}

void PersCameraController::OnLateUpdate() { SetBoundLimit(edgeMinX, edgeMinZ, edgeMaxX, edgeMaxZ, 0); }

void PersCameraController::MoveCameraViewToWorldPoint(engine::Vector3 pos) {
    // The view centre is measured on the plane at the target's own height, so that both points lie
    // on the same level.
    JumpTo(pos, [this, pos] { return ViewportGround(0.5f, 0.5f, pos.y); });
}

}  // namespace vaskor::tools
