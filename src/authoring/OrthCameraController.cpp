/*
 * Drives a top-down orthographic camera that it creates itself in Awake. A drag runs from
 * OnTouchBegan through OnTouchMoved to OnTouchEnded and sets a target position, while zooming
 * changes the orthographic size. SetPosition works out the allowed range from the current size and
 * clamps the position to it, so the range follows a zoom the next time a position is set.
 */
#include "authoring/OrthCameraController.h"

#include <algorithm>

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "core/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace vaskor::tools {

void OrthCameraController::Awake() {
    m_sceneConfig = DataManager::I().scene.get();
    if (m_sceneConfig) {
        MaxOrthSize = static_cast<float>(std::max(m_sceneConfig->width, m_sceneConfig->height)) / 2;
        // A whole-number half: a width of 101 gives 50, whereas MaxOrthSize divides as a float and
        // would give 50.5.
        width = static_cast<float>(m_sceneConfig->width / 2);
        height = static_cast<float>(m_sceneConfig->height / 2);
    } else {
        core::Log::e("OrthCameraController: no scene config; the top view has no size range and no edges");
    }
    w2hRatio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    auto* cam = gameObject()->AddComponent<engine::Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(MinOrthSize);
    m_camera = engine::Ref<engine::Camera>(cam);
    transform()->SetEulerAngles({90, 0, 0});
    transform()->SetPosition({0, kHeight, 0});
    engine::GameObject* test = engine::GameObject::Create("Test");
    test->transform()->SetPosition(engine::Vector3::zero());
    mTest = test;
}

engine::Vector3 OrthCameraController::GrabPoint(engine::Vector3 mouse) {
    const engine::Camera* cam = m_camera.get();
    return cam ? cam->ScreenToWorldPoint(mouse) : engine::Vector3::zero();
}

engine::Vector3 OrthCameraController::DragPoint(engine::Vector3 mouse) {
    engine::Vector3 p = GrabPoint(mouse);
    p.y = 1;
    return p;
}

void OrthCameraController::OnTouchBegan(engine::Vector3 mouse) {
    // Holds for the whole gesture: a press that starts over the UI makes the later move and end
    // calls return at once, until the next press sets it anew.
    isTouchUI = OverUI(mouse);
    if (isTouchUI) return;
    isMoveAction = false;
    beginMousePos = mouse;
    originPos = targetPos = CameraPosition();
    isTouchUI = false;
}

void OrthCameraController::PanTarget(engine::Vector3 mouse) {
    const engine::Vector2 d{mouse.x - beginMousePos.x, mouse.y - beginMousePos.y};
    const float s = d.Magnitude();
    const engine::Vector2 n = d.Normalized();
    originPos = CameraPosition();
    // s * n is the drag itself, taken off so that the scene follows the pointer: 30 pixels right
    // and 10 up lower the target by 30 in x and by 10 in z.
    targetPos = {originPos.x - s * n.x, originPos.y, originPos.z - s * n.y};
}

void OrthCameraController::OnTouchMoved(engine::Vector3 mouse) {
    if (isTouchUI) return;
    const float s = engine::Vector3::Distance(beginMousePos, mouse);
    if (!isMoveAction && s > 0) isMoveAction = true;
    if (!isMoveAction || s <= 0) return;
    CameraManager::I()->ChangeState(CameraState::eMove);
    PanTarget(mouse);
    beginMousePos = mouse;
}

void OrthCameraController::OnTouchEnded(engine::Vector3 mouse) {
    if (isTouchUI) return;
    const float s = engine::Vector3::Distance(beginMousePos, mouse);
    // A quick drag may end without a move call; it still enters the move state and pans here.
    if (!isMoveAction && s > 0) {
        isMoveAction = true;
        CameraManager::I()->ChangeState(CameraState::eMove);
    }
    if (isMoveAction) PanTarget(mouse);
    isMoveAction = false;
    isTouchUI = false;
}

void OrthCameraController::BeginZoom() { CameraManager::I()->ChangeState(CameraState::eZoom); }

void OrthCameraController::OnZoomUpdate(float dt) {
    engine::Camera* cam = m_camera.get();
    if (!cam) return;
    const float size = cam->orthographicSize();
    const float goal = ClampLimit(size + scrollValue, MinOrthSize, MaxOrthSize);
    // At size 20 with a scroll value of -4 the goal is 16; with zoomSmooth at 100, a dt of 0.005
    // covers half the way, to 18. From 0.01 on, the factor is capped at 1 and the goal is reached
    // without overshoot.
    cam->set_orthographicSize(size + (goal - size) * std::min(1.0f, zoomSmooth * dt));
}

void OrthCameraController::SetPosition(engine::Vector3 pos) {
    engine::Camera* cam = m_camera.get();
    if (!cam) return;
    const float size = cam->orthographicSize();
    // With half sizes 100 and 60, size 20 and a height-over-width ratio of 0.5625, x may run from
    // -45 to 45 and z from -40 to 40.
    edgeMinX = (size - width) * w2hRatio;
    edgeMaxX = (width - size) * w2hRatio;
    edgeMinZ = size - height;
    edgeMaxZ = height - size;
    cam->transform()->SetPosition({ClampLimit(pos.x, edgeMinX, edgeMaxX), pos.y, ClampLimit(pos.z, edgeMinZ, edgeMaxZ)});
}

void OrthCameraController::MoveCameraViewToWorldPoint(engine::Vector3 pos) {
    JumpTo(pos, [this] {
        const engine::Camera* cam = m_camera.get();
        return cam->ScreenToWorldPoint(
            {static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f, 0});
    });
}

}  // namespace vaskor::tools
