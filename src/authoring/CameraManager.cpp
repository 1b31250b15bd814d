/*
 * Routes the editor's per-frame camera and pointer work to one of two view controllers. Init finds
 * the scene objects and creates both controllers, and cc() then picks the one that matches
 * viewState; nearly everything else goes through cc() and does nothing when it is null. Update
 * first runs the hover or drag step of the editing mode, then the action named by the camera
 * state. Coordinate conversions use the active view's camera, so their results depend on the
 * current view.
 */
#include "authoring/CameraManager.h"

#include "authoring/EventManager.h"
#include "authoring/OrthCameraController.h"
#include "authoring/PersCameraController.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace vaskor::tools {

CameraManager* CameraManager::I() {
    // The instance is held by a handle, not an owning pointer: if its scene object is destroyed,
    // the handle reads as none and the next call creates a fresh manager, which needs Init again.
    if (!instance_) instance_ = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    return instance_.get();
}

void CameraManager::Init() {
    goWalkplane = engine::GameObject::Find(kWalkplaneName);
    // A missing walk plane is only logged. The views still work, while GetTerrainOffsetY answers
    // false from then on.
    if (!goWalkplane) core::Log::e("Couldn't find Adventure_Walkplane in this scene!!!");
    if (engine::GameObject* uiCamera = engine::GameObject::Find("UICamera"))
        set_ui(uiCamera->GetComponent<engine::Camera>());
    if (!uiRoot) {
        if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
            if (engine::Transform* root = canvas->transform()->Find("UIRoot"))
                uiRoot = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(root));
    }
    if (engine::GameObject* mainCamera = engine::GameObject::Find("Main Camera"))
        pers = mainCamera->AddComponent<PersCameraController>();
    else
        core::Log::e("com.vaskor.tools.CameraManager: no \"Main Camera\" in this scene; the game view is missing");
    engine::GameObject* top = engine::GameObject::Create("OrthCameraController");
    orth = top->AddComponent<OrthCameraController>();
    // Matches the initial eGame view, so that only the game view's object is active. SetViewState
    // relies on this, because it returns early when the requested view is already the current one.
    top->SetActive(false);
    viewState = ViewState::eGame;
    active_ = true;
}

// Null before Init, and also when the controller of the current view does not exist, for example
// in the game view of a scene without a main camera. The callers treat both cases alike.
ICameraController* CameraManager::cc() const {
    if (!active_) return nullptr;
    if (viewState == ViewState::eTop) return orth.get();
    return pers.get();
}

engine::Camera* CameraManager::main() {
    ICameraController* c = cc();
    return c ? c->GetCamera() : nullptr;
}

// The state is stored before the event goes out, so listeners already see the new one. Unlike the
// setters below, this one also works without an active controller.
void CameraManager::ChangeState(CameraState s) {
    state = s;
    if (s != CameraState::eDefault) EventManager::I().Dispatch(Events::UI_CLOSE_ALL);
}

void CameraManager::SetModeState(ModeState m) {
    if (cc()) modeState = m;
}

void CameraManager::SetWalkableToolState(WalkableToolState t) {
    if (cc()) walkableToolState = t;
}

// Ignored without an active controller, whereas set_brushRadius writes the same field
// unconditionally.
void CameraManager::SetWalkableToolRadius(float r) {
    if (cc()) brushRadius_ = r;
}

void CameraManager::SetViewState(ViewState v) {
    if (!cc() || v == viewState) return;
    viewState = v;
    engine::GameObject* top = orth ? orth->gameObject() : nullptr;
    engine::GameObject* game = pers ? pers->gameObject() : nullptr;
    const bool isTop = v == ViewState::eTop;
    if (top) top->SetActive(isTop);
    if (game) game->SetActive(!isTop);
}

void CameraManager::MoveCameraViewToWorldPoint(engine::Vector3 pos) {
    if (ICameraController* c = cc()) c->MoveCameraViewToWorldPoint(pos);
}

engine::Vector3 CameraManager::ScreePos2UguiPos(engine::Vector3 screenPos) const {
    engine::Vector2 local;
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(uiRoot.get(), {screenPos.x, screenPos.y},
                                                                         ui_.get(), local);
    return {local.x, local.y, 0};
}

engine::Vector3 CameraManager::WorldPos2UguiPos(engine::Vector3 worldPos) {
    engine::Camera* cam = main();
    if (!cam) return engine::Vector3::zero();
    const engine::Vector3 screen = cam->WorldToScreenPoint(worldPos);
    const engine::Vector3 local = ScreePos2UguiPos(screen);
    core::Log::c(worldPos.ToString(), screen.ToString(), local.ToString());
    return local;
}

engine::Vector3 CameraManager::MousePos2WorldPos(engine::Vector3 mousePos) {
    engine::Camera* cam = main();
    if (!cam) return engine::Vector3::zero();
    // The view decides the method: a perspective camera has no single world point for a screen
    // point, so the game view needs a ray cut with the ground plane, while the orthographic view
    // can convert the point directly.
    if (viewState == ViewState::eTop) return cam->ScreenToWorldPoint(mousePos);
    return PlanePoint(cam->ScreenPointToRay(mousePos), 0);
}

bool CameraManager::GetTerrainOffsetY(engine::Vector3 pos, float& hitY) const {
    if (!goWalkplane) return false;
    engine::RaycastHit hit;
    // The height of pos is ignored: the ray starts at world height 100, so surfaces above that are
    // not found. hitY is written only on a hit.
    if (!engine::Physics::Raycast(engine::Ray({pos.x, kProbeHeight, pos.z}, {0, -1, 0}), hit)) return false;
    hitY = hit.point.y;
    return true;
}

void CameraManager::Update() {
    ICameraController* c = cc();
    if (!c) return;
    const float dt = engine::Time::deltaTime();
    switch (modeState) {
        case ModeState::eNormal: c->OnDragUpdate(); break;
        case ModeState::eWalkable:
        case ModeState::eArea: c->OnBrushUpdate(); break;
        case ModeState::eInteractive:
        case ModeState::eTrigger: c->OnEditorNodeUpdate(); break;
    }
    // Read after the mode's step above, so a state set during that step already takes effect in
    // this frame.
    switch (state) {
        case CameraState::eZoom: c->OnZoomUpdate(dt); break;
        case CameraState::eMove: c->OnMoveUpdate(dt); break;
        case CameraState::eEditor:
            switch (modeState) {
                case ModeState::eWalkable: c->ClickWalkableGrid(); break;
                case ModeState::eArea: c->ClickAreaGrid(); break;
                case ModeState::eInteractive: c->EditorUpdate(); break;
                case ModeState::eTrigger: c->OnEditorTriggerUpdate(); break;
                case ModeState::eNormal: return;  // a click means nothing in the view-only mode
            }
            // In the four editing modes a click is handled once and the state then drops back to
            // default. eBrush below is not reset here, so a stroke continues on each frame until
            // the state is changed.
            state = CameraState::eDefault;
            break;
        case CameraState::eBrush:
            if (modeState == ModeState::eWalkable) c->EditWalkableGrid(dt);
            else if (modeState == ModeState::eArea) c->EditAreaGrid(dt);
            break;
        default: break;
    }
}

void CameraManager::LateUpdate() {
    if (ICameraController* c = cc()) c->OnLateUpdate();
}

}  // namespace vaskor::tools
