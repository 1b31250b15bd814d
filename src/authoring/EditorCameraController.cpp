/*
 * Turns mouse input into camera pans, zoom steps, jumps and edits of map cells. The polling
 * methods pass a press, its movement and its release to PanBegan, PanMoved and PanEnded, which
 * record a grabbed ground point, derive a target and switch the CameraManager state. OnMoveUpdate
 * and Stroke then ease originPos towards targetPos and set eDefault on arrival. The press must
 * come first, because the later steps measure from the points it stored.
 */
#include "authoring/EditorCameraController.h"

#include <any>

#include "authoring/AdventureMap.h"
#include "authoring/CameraManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNode.h"
#include "authoring/MapNodeManager.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::tools {

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

}  // namespace

engine::Vector3 PlanePoint(const engine::Ray& ray, float height) {
    const engine::Plane plane(engine::Vector3::up(), engine::Vector3{0, height, 0});
    float enter = 0;
    plane.Raycast(ray, enter);
    return ray.GetPoint(enter);
}

bool EditorCameraController::OverUI(engine::Vector3 mouse) {
    return ui::LuaHelper::IsPointerOverUIObject(mouse.x, mouse.y);
}

engine::Vector3 EditorCameraController::CameraPosition() {
    engine::Camera* cam = GetCamera();
    return cam ? cam->transform()->position() : engine::Vector3::zero();
}

void EditorCameraController::JumpTo(engine::Vector3 pos, const std::function<engine::Vector3()>& centre) {
    CameraManager::I()->ChangeState(CameraState::eJump);
    if (engine::Camera* cam = GetCamera()) {
        const engine::Vector3 mid = centre();
        const engine::Vector3 at = cam->transform()->position();
        // The camera shifts by the gap between the wanted point and the view's centre, keeping its
        // height. With the centre at x 30, the camera at x 32 and pos at x 50, it goes to x 52.
        const engine::Vector3 to{pos.x + at.x - mid.x, at.y, pos.z + at.z - mid.z};
        core::Log::f("格子坐标:{0}, 当前视野中心坐标:{1}, 当前摄像机坐标:{2}, 新坐标:{3}", pos.ToString(), mid.ToString(),
                     at.ToString(), to.ToString());
        cam->transform()->SetPosition(to);
    }
    CameraManager::I()->ChangeState(CameraState::eDefault);
}

// scrollValue holds the previous frame's axis, which tells the start of a scroll from its
// continuation. For axis values 0.1, 0.2, 0 the calls are BeginZoom, ContinueZoom(0.1), then none.
// That last frame still answers true, so the buttons are polled again only one frame later.
bool EditorCameraController::PollWheel() {
    const float axis = engine::Input::GetAxis("Mouse ScrollWheel");
    if (axis == 0 && scrollValue == 0) return false;
    if (axis != 0 && scrollValue == 0) BeginZoom();
    else if (axis != 0) ContinueZoom(scrollValue);
    scrollValue = axis;
    return true;
}

void EditorCameraController::PollRightButton() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(kRight)) OnTouchBegan(mouse);
    else if (engine::Input::GetMouseButton(kRight)) OnTouchMoved(mouse);
    else if (engine::Input::GetMouseButtonUp(kRight)) OnTouchEnded(mouse);
}

void EditorCameraController::OnDragUpdate() {
    if (PollWheel()) return;
    PollRightButton();
}

void EditorCameraController::OnBrushUpdate() {
    if (PollWheel()) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(kLeft)) PanBegan(mouse, true);
    else if (engine::Input::GetMouseButton(kLeft)) PanMoved(mouse, true);
    else if (engine::Input::GetMouseButtonUp(kLeft)) PanEnded(mouse, true);
    else PollRightButton();
}

void EditorCameraController::OnEditorNodeUpdate() {
    if (PollWheel()) return;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(kRight) || engine::Input::GetMouseButton(kRight) ||
        engine::Input::GetMouseButtonUp(kRight)) {
        PollRightButton();
    } else if (engine::Input::GetMouseButtonDown(kLeft)) {
        isTouchUI = OverUI(mouse);
        if (!isTouchUI) isClickMouseLeft = true;
    } else if (engine::Input::GetMouseButtonUp(kLeft) && !isTouchUI && isClickMouseLeft) {
        CameraManager::I()->ChangeState(CameraState::eEditor);
    }
}

void EditorCameraController::PanBegan(engine::Vector3 mouse, bool) {
    isTouchUI = OverUI(mouse);
    if (isTouchUI) return;
    isMoveAction = false;
    beginMousePos = mouse;
    beginWorldPos = GrabPoint(mouse);
    // Both ends of the easing start at the camera, so no target of an earlier pan carries over.
    originPos = targetPos = CameraPosition();
    isTouchUI = false;
}

void EditorCameraController::Retarget(engine::Vector3 mouse) {
    originPos = CameraPosition();
    curWorldPos = DragPoint(mouse);
    // Moving the camera against the drag brings the grabbed point back under the cursor. If x 5
    // was grabbed, the cursor is now over x 8 and the camera is at x 20, the target is x 17.
    // beginWorldPos therefore stays fixed for the whole drag.
    targetPos = originPos - (curWorldPos - beginWorldPos);
}

void EditorCameraController::PanMoved(engine::Vector3 mouse, bool brush) {
    if (isTouchUI) return;
    const float s = engine::Vector3::Distance(beginMousePos, mouse);
    // Until the threshold is passed beginMousePos stays at the press, so slow movement adds up:
    // from a press at x 100, x 106 does nothing and x 111 starts the drag. After that s is the
    // distance since the last handled position, and any movement counts.
    if (s > kDragThreshold && !isMoveAction) {
        beginMousePos = mouse;
        isMoveAction = true;
    } else if (!(isMoveAction && s > 0)) {
        return;
    }
    beginMousePos = mouse;
    CameraManager::I()->ChangeState(brush ? CameraState::eBrush : CameraState::eMove);
    Retarget(mouse);
}

void EditorCameraController::PanEnded(engine::Vector3 mouse, bool brush) {
    if (isTouchUI) return;
    const float s = engine::Vector3::Distance(beginMousePos, mouse);
    // A release can be the first frame to see the pointer beyond the threshold; it then still
    // counts as a drag, not a click.
    if (!isMoveAction && s > kDragThreshold) {
        isMoveAction = true;
        CameraManager::I()->ChangeState(brush ? CameraState::eBrush : CameraState::eMove);
    }
    if (!isMoveAction) {
        if (brush) CameraManager::I()->ChangeState(CameraState::eEditor);
        isMoveAction = false;
        isTouchUI = false;
        return;
    }
    Retarget(mouse);
    // MoveSmooth answers a reference, so this sets the controller's own easing rate for the glide
    // after release.
    MoveSmooth() = 10;
    isMoveAction = false;
    isTouchUI = false;
}

void EditorCameraController::OnMoveUpdate(float dt) {
    // The step is a share of the remaining gap: at rate 10 and dt 0.02 it covers a fifth. The
    // clamp stops a long frame from overshooting the target.
    originPos = engine::Vector3::Lerp(originPos, targetPos, engine::Clamp01(MoveSmooth() * dt));
    SetPosition(originPos);
    if (engine::Vector3::Distance(originPos, targetPos) < kArriveDistance)
        CameraManager::I()->ChangeState(CameraState::eDefault);
}

MapGrid* EditorCameraController::GridUnderMouse() {
    const engine::Vector3 p = CellPoint(engine::Input::mousePosition());
    return MapGridManager::I().GetGridByPos(p - AdventureConst::MapOffset);
}

MapGrid* EditorCameraController::AreaGridUnderMouse() {
    const engine::Vector3 p = CellPoint(engine::Input::mousePosition());
    return MapAreaManager::I().GetGridByPos(p - AdventureConst::MapOffset);
}

void EditorCameraController::EditorUpdate() {
    MapGrid* cell = GridUnderMouse();
    if (!cell) return;
    // An empty cell, or one whose node is not a MapNode, takes the create branch.
    if (auto* node = dynamic_cast<MapNode*>(cell->node.get())) {
        // The std::any holds a MapNode* here and a MapGrid* in the other branch; a handler must
        // cast to exactly that type. The event lives on the stack, so its address must not be kept
        // after Dispatch.
        ObjEvent e{std::any(node)};
        EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
    } else {
        ObjEvent e{std::any(cell)};
        EventManager::I().Dispatch(Events::CREATE_MAP_NODE, &e);
    }
    core::Log::c("点击鼠标左键", cell->row, cell->col);
}

void EditorCameraController::OnEditorTriggerUpdate() {
    MapGrid* cell = GridUnderMouse();
    if (!cell) return;
    if (MapNode* node = MapNodeManager::I().curNode.get()) node->AddTriggerArea(cell);
}

namespace {

// Outside brush mode the same click or stroke erases, returning the cell to Default.
void PaintWalkable(MapGrid* cell) {
    cell->ChangeState(CameraManager::I()->IsBrush() ? MapGridState::Road : MapGridState::Default);
}

void PaintArea(MapGrid* cell) {
    if (CameraManager::I()->IsBrush()) MapAreaManager::I().AddAreaScope(cell);
    else MapAreaManager::I().DelAreaScope(cell);
}

}  // namespace

void EditorCameraController::ClickWalkableGrid() {
    if (MapGrid* cell = GridUnderMouse()) PaintWalkable(cell);
}

void EditorCameraController::ClickAreaGrid() {
    if (MapGrid* cell = AreaGridUnderMouse()) PaintArea(cell);
}

template <class Paint>
void EditorCameraController::Stroke(float dt, Paint&& paint) {
    // The capsule stands upright through the brush point, from height 20 to -20, so cells at
    // differing ground heights are still hit.
    const engine::Vector3 top{curWorldPos.x, kBrushHalfHeight, curWorldPos.z};
    const engine::Vector3 bottom{curWorldPos.x, -kBrushHalfHeight, curWorldPos.z};
    engine::Physics::OverlapCapsule(top, bottom, CameraManager::I()->brushRadius(), brushHits_);
    // Cells that stay covered are painted again on each frame, so paint must tolerate repeats.
    // Colliders without a MapGrid are skipped.
    for (engine::Collider* c : brushHits_)
        if (auto* cell = c->GetComponent<MapGrid>()) paint(cell);
    // Only originPos is eased; the camera itself is not moved here. The shrinking gap serves as
    // the stroke's countdown, and painting goes on at curWorldPos until it falls below
    // kArriveDistance.
    originPos = engine::Vector3::Lerp(originPos, targetPos, engine::Clamp01(MoveSmooth() * dt));
    if (engine::Vector3::Distance(originPos, targetPos) < kArriveDistance)
        CameraManager::I()->ChangeState(CameraState::eDefault);
}

void EditorCameraController::EditWalkableGrid(float dt) { Stroke(dt, PaintWalkable); }
void EditorCameraController::EditAreaGrid(float dt) { Stroke(dt, PaintArea); }

}  // namespace vaskor::tools
